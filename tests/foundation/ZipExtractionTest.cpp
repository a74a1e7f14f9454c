/*
 * Builds zip archives on disk with minizip and zlib, has FileHelper extract them, and checks the
 * return value, the files left behind and the console lines. Each test writes its archive beside a
 * sandbox folder and extracts two levels below that folder, so a listing of the sandbox also shows
 * writes that strayed out of the destination. The archive builders are void because they use
 * ASSERT macros, which end only the builder and not the test that called it. A full tree
 * comparison is preferred to single file checks, since it also catches leftovers nobody thought to
 * look for.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <zip.h>
#include <zlib.h>

#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "foundation/FileHelper.h"
#include "platform/AtomicFile.h"
#include "platform/Console.h"
#include "support/PkwareZip.h"
#include "support/ScopedPlatform.h"

namespace kelvray {
namespace {

namespace fs = std::filesystem;

// One entry to be written. Having a password selects the encrypted path in makeZip, and a name
// ending in a separator stands for a folder. For a symlink the content is the link's target, as
// zip tools on Unix store it.
struct ZipEntry {
  ZipEntry(std::string name, std::string content, std::optional<std::string> password = std::nullopt,
           bool symlink = false)
      : name(std::move(name)), content(std::move(content)), password(std::move(password)), symlink(symlink) {}

  std::string name;
  std::string content;
  std::optional<std::string> password;
  bool symlink = false;
};

// 14 March 2024, 10:20:30 local time, as every fixture entry is stamped.
constexpr tm_zip kEntryDate = {30, 20, 10, 14, 2, 2024};

// Writes an archive with minizip's writer; encrypted entries are deflated
// and encrypted here and stored raw.
void makeZip(const fs::path& path, const std::vector<ZipEntry>& entries) {
  // APPEND_STATUS_CREATE starts a new archive over whatever was at the path, so a test may call
  // this repeatedly on the same zipPath without carrying over entries.
  zipFile archive = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
  ASSERT_NE(archive, nullptr);
  for (const auto& entry : entries) {
    zip_fileinfo info{};
    info.tmz_date = kEntryDate;
    // The high byte names the host system and 3 is Unix. Readers take the upper half of
    // external_fa as a Unix mode only for such hosts, so without this the symlink bit set below
    // would mean nothing.
    constexpr unsigned long kMadeOnUnix = (3u << 8) | 20u;
    // The mode sits in the upper 16 bits: S_IFLNK | 0777 is 0xA1FF, stored as 0xA1FF0000.
    if (entry.symlink) info.external_fa = (S_IFLNK | 0777u) << 16;
    // The checksum covers the plain content, before deflating or encrypting. It is needed early
    // because the encryption header carries its top byte.
    const unsigned long crc = crc32(0L, reinterpret_cast<const Bytef*>(entry.content.data()),
                                    static_cast<uInt>(entry.content.size()));
    // Raw mode tells minizip to store the bytes as given. It is passed a null password, so the
    // flag base of 1 is what marks the entry as encrypted for readers.
    const bool raw = entry.password.has_value();
    ASSERT_EQ(zipOpenNewFileInZip4_64(archive, entry.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                      Z_DEFAULT_COMPRESSION, raw ? 1 : 0, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY, nullptr,
                                      0, kMadeOnUnix, raw ? 1 : 0, 0),
              ZIP_OK)
        << entry.name;
    std::string payload = entry.content;
    if (raw) {
      // The encryption header is 12 bytes: 11 of filler and one check byte, which a reader
      // compares after decrypting to reject a wrong password. One byte lets about 1 wrong password
      // in 256 through, so the filler is fixed rather than random to give the same result on every
      // run.
      std::string header = "0123456789A";
      header += static_cast<char>(crc >> 24);
      // Deflating comes first, as encrypted bytes no longer compress. Header and data go through a
      // single encrypt call because the cipher's keys carry on from the header into the data.
      payload = testing::PkwareCipher(*entry.password).encrypt(header + testing::deflateRaw(entry.content));
    }
    ASSERT_EQ(zipWriteInFileInZip(archive, payload.data(), static_cast<unsigned>(payload.size())), ZIP_OK);
    if (raw) {
      // In raw mode minizip sees only encrypted bytes, so it must be told the original size and
      // checksum. The compressed size it counts itself, including the 12 header bytes.
      ASSERT_EQ(zipCloseFileInZipRaw64(archive, entry.content.size(), crc), ZIP_OK);
    } else {
      ASSERT_EQ(zipCloseFileInZip(archive), ZIP_OK);
    }
  }
  // Closing writes the central directory, without which readers can't find the entries.
  ASSERT_EQ(zipClose(archive, nullptr), ZIP_OK);
}

// A raw deflate stream of `mib` MiB of zeros, made from one flushed block
// repeated, so a test holds a huge entry without compressing it.
std::string deflatedZeros(std::size_t mib) {
  const std::string zeros(1024 * 1024, '\0');
  z_stream stream{};
  // Negative window bits give raw deflate with no zlib header or trailer, the form a zip entry
  // holds.
  EXPECT_EQ(deflateInit2(&stream, Z_BEST_SPEED, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY), Z_OK);
  // Feeds one input through the shared stream and returns what came out. Calls depend on each
  // other, since the stream keeps its state between them.
  auto run = [&stream](const std::string& in, int flush) {
    // deflateBound is meant for finishing a stream in one call, and the 64 extra bytes leave room
    // for what a flush adds.
    std::string out(deflateBound(&stream, in.size()) + 64, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
    stream.avail_in = static_cast<uInt>(in.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, flush);
    // avail_out is the space left over, so a buffer of 1000 bytes with 900 unused is trimmed to
    // 100.
    out.resize(out.size() - stream.avail_out);
    return out;
  };
  // A full flush ends on a byte and forgets the history, so the block
  // decodes the same wherever it stands.
  const std::string block = run(zeros, Z_FULL_FLUSH);
  // Only this piece holds the block marked as last. The flushed block doesn't, which is why it can
  // be repeated and why the tail must come after all the copies.
  const std::string tail = run(std::string(), Z_FINISH);
  deflateEnd(&stream);
  std::string out;
  for (std::size_t i = 0; i < mib; ++i) out += block;
  return out + tail;
}

// An archive of entries that each inflate to `mib` MiB of zeros.
void makeZerosZip(const fs::path& path, const std::vector<std::string>& names, std::size_t mib) {
  const std::string stream = deflatedZeros(mib);
  const std::string zeros(1024 * 1024, '\0');
  const uLong blockCrc = crc32(0L, reinterpret_cast<const Bytef*>(zeros.data()), static_cast<uInt>(zeros.size()));
  uLong crc = crc32(0L, Z_NULL, 0);
  // crc32_combine joins the checksums of two adjoining pieces from their values and the second
  // one's length, so 257 MiB are covered after hashing a single MiB.
  for (std::size_t i = 0; i < mib; ++i) crc = crc32_combine(crc, blockCrc, static_cast<z_off_t>(zeros.size()));
  zipFile archive = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
  ASSERT_NE(archive, nullptr);
  for (const auto& name : names) {
    zip_fileinfo info{};
    info.tmz_date = kEntryDate;
    // The final 1 selects raw mode, as the stream is already deflated. The same stream serves
    // every name.
    ASSERT_EQ(zipOpenNewFileInZip2(archive, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                   Z_BEST_SPEED, 1),
              ZIP_OK);
    ASSERT_EQ(zipWriteInFileInZip(archive, stream.data(), static_cast<unsigned>(stream.size())), ZIP_OK);
    // The declared size is the inflated one: for 257 MiB it is 269,484,032 bytes, however short
    // the stored stream is.
    ASSERT_EQ(zipCloseFileInZipRaw64(archive, mib * zeros.size(), crc), ZIP_OK);
  }
  ASSERT_EQ(zipClose(archive, nullptr), ZIP_OK);
}

// An archive of `count` empty entries, stored.
void makeManyEntriesZip(const fs::path& path, std::size_t count) {
  zipFile archive = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
  ASSERT_NE(archive, nullptr);
  for (std::size_t i = 0; i < count; ++i) {
    zip_fileinfo info{};
    const std::string name = "logos/" + std::to_string(i) + ".png";
    ASSERT_EQ(zipOpenNewFileInZip(archive, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, 0, 0), ZIP_OK);
    ASSERT_EQ(zipCloseFileInZip(archive), ZIP_OK);
  }
  ASSERT_EQ(zipClose(archive, nullptr), ZIP_OK);
}

// Returns a marker for a file that can't be read, so a missing file is told apart from an empty
// one and shows up plainly in a failed comparison.
std::string readText(const fs::path& path) {
  const auto bytes = platform::readWholeFile(path, nullptr);
  return bytes ? std::string(bytes->begin(), bytes->end()) : std::string("<missing>");
}

void writeText(const fs::path& path, const std::string& text) {
  ASSERT_TRUE(platform::writeFileAtomically(path, platform::Bytes(text.begin(), text.end()), false, nullptr));
}

// Every path under `folder`, relative to it, without following links.
std::vector<std::string> tree(const fs::path& folder) {
  std::vector<std::string> paths;
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    paths.push_back(fs::relative(entry.path(), folder).string());
  // Directory order is unspecified, so the paths are sorted before comparing. The order is by
  // byte, with capitals before small letters: "WinEmpty" comes before "Windows" because 'E' is
  // less than 'd'.
  std::sort(paths.begin(), paths.end());
  return paths;
}

// Gives each test its own root folder and captures the console. The sandbox is created but the
// destination is not, so a test can tell whether the extraction made it.
class ZipExtractionTest : public ::testing::Test {
 protected:
  ZipExtractionTest() {
    // The sink holds a pointer to this fixture, so the destructor puts the old one back while log
    // still exists.
    previousSink = platform::Console::setSink([this](std::string_view line) { log.emplace_back(line); });
    fs::create_directories(sandbox);
  }
  ~ZipExtractionTest() override { platform::Console::setSink(previousSink); }

  // Matches a whole line, not a part of one.
  bool logged(const std::string& line) const { return std::find(log.begin(), log.end(), line) != log.end(); }

  // Must stay above the paths, which are initialized from its root in declaration order.
  testing::ScopedPlatform platform;
  // Lies outside the sandbox, so wiping or listing the sandbox leaves the archive out of it.
  fs::path zipPath = platform.root / "archive.zip";
  fs::path sandbox = platform.root / "sandbox";
  // Two levels down, so "../evil" and "../../evil" would both still land inside the sandbox, where
  // tree() shows them.
  fs::path destination = sandbox / "Download" / "Extracted";
  std::vector<std::string> log;
  platform::Console::Sink previousSink;
};

TEST_F(ZipExtractionTest, KeepsTheArchiveFoldersAndReplacesFiles) {
  // Covers both separators and both ways of naming a folder. A backslash separates folders just as
  // a slash does, and a trailing one of either kind makes an empty folder.
  makeZip(zipPath, {{"top.txt", "new top"},
                    {"England/Logos/club.png", "png bytes"},
                    {"Windows\\Sub\\file.txt", "backslashes"},
                    {"Empty/", ""},
                    {"WinEmpty\\Inner\\", ""}});
  // The destination already holds one file the archive also has and one it doesn't, to show that
  // extraction merges into a folder instead of replacing it.
  fs::create_directories(destination);
  writeText(destination / "top.txt", "old top");
  writeText(destination / "untouched.txt", "stays");

  ASSERT_TRUE(FileHelper::unzipFile(zipPath, destination));

  EXPECT_EQ(readText(destination / "top.txt"), "new top");
  EXPECT_EQ(readText(destination / "England/Logos/club.png"), "png bytes");
  EXPECT_EQ(readText(destination / "Windows/Sub/file.txt"), "backslashes");
  EXPECT_TRUE(fs::is_directory(destination / "Empty"));
  EXPECT_TRUE(fs::is_directory(destination / "WinEmpty/Inner"));
  EXPECT_EQ(readText(destination / "untouched.txt"), "stays");
  EXPECT_EQ(tree(destination),
            (std::vector<std::string>{"Empty", "England", "England/Logos", "England/Logos/club.png", "WinEmpty",
                                      "WinEmpty/Inner", "Windows", "Windows/Sub", "Windows/Sub/file.txt", "top.txt",
                                      "untouched.txt"}));

  std::tm stamped{};
  // std::tm counts years from 1900 and months from zero, so March is 2.
  stamped.tm_year = 2024 - 1900;
  stamped.tm_mon = 2;
  stamped.tm_mday = 14;
  stamped.tm_hour = 10;
  stamped.tm_min = 20;
  stamped.tm_sec = 30;
  // Zip times are local with no zone, so mktime is left to work out whether daylight saving
  // applied. The 30 seconds survive exactly because zip times count in steps of two.
  stamped.tm_isdst = -1;
  struct stat info {};
  ASSERT_EQ(::stat((destination / "England/Logos/club.png").c_str(), &info), 0);
  EXPECT_EQ(info.st_mtime, std::mktime(&stamped));
}

TEST_F(ZipExtractionTest, PasswordOpensOnlyTheEncryptedEntries) {
  const std::string password = "ETTR7P5BP3XORJ7DDMLP7SYFM03R6J3OOI4XDD6XLDDRWWLOTBQ6S2";
  // The plain entry comes first and must be read as it stands even though a password is supplied.
  makeZip(zipPath, {{"England/plain.png", "not encrypted"}, {"England/secret.png", "encrypted logo", password}});

  ASSERT_TRUE(FileHelper::unzipFileWithPwd(zipPath, password, destination));
  EXPECT_EQ(readText(destination / "England/plain.png"), "not encrypted");
  EXPECT_EQ(readText(destination / "England/secret.png"), "encrypted logo");

  // A wrong password and none at all must fail in the same way.
  for (const std::optional<std::string>& wrong : {std::optional<std::string>("WRONGPASSWORD"),
                                                  std::optional<std::string>()}) {
    SCOPED_TRACE(wrong.value_or("<none>"));
    fs::remove_all(destination);
    log.clear();
    EXPECT_FALSE(FileHelper::unzipFileWithPwd(zipPath, wrong, destination));
    EXPECT_TRUE(logged("Error unzipping file"));
    // The entry before the failing one stays; the failing one leaves nothing.
    EXPECT_EQ(tree(destination), (std::vector<std::string>{"England", "England/plain.png"}));
    // Neither the right password nor the one supplied may appear in the console output.
    for (const auto& line : log) {
      EXPECT_EQ(line.find(password), std::string::npos) << line;
      if (wrong) {
        EXPECT_EQ(line.find(*wrong), std::string::npos) << line;
      }
    }
  }
}

// An archive made by a common zip tool with its password option: one
// deflated and one stored entry, both with the sizes after the data, so the
// password check byte comes from the entry's time.
const unsigned char kKnownArchive[] = {
    0x50, 0x4b, 0x03, 0x04, 0x14, 0x00, 0x09, 0x00, 0x08, 0x00, 0x8f, 0x52, 0x6e, 0x58, 0xc5, 0xa4, 0x98, 0xa4, 0x24,
    0x00, 0x00, 0x00, 0x91, 0x00, 0x00, 0x00, 0x11, 0x00, 0x00, 0x00, 0x45, 0x6e, 0x67, 0x6c, 0x61, 0x6e, 0x64, 0x2f,
    0x6b, 0x6e, 0x6f, 0x77, 0x6e, 0x2e, 0x70, 0x6e, 0x67, 0xd5, 0xb4, 0xe0, 0xf1, 0x2c, 0x25, 0xd9, 0x56, 0x75, 0x5e,
    0x83, 0xad, 0x1f, 0x53, 0x4e, 0xc3, 0x02, 0x5a, 0x71, 0x08, 0x5c, 0xbc, 0xf2, 0xda, 0x24, 0x11, 0x37, 0x6d, 0xda,
    0xaa, 0x86, 0x78, 0xab, 0x88, 0xf6, 0xc8, 0x50, 0x4b, 0x07, 0x08, 0xc5, 0xa4, 0x98, 0xa4, 0x24, 0x00, 0x00, 0x00,
    0x91, 0x00, 0x00, 0x00, 0x50, 0x4b, 0x03, 0x04, 0x0a, 0x00, 0x09, 0x00, 0x00, 0x00, 0x8f, 0x52, 0x6e, 0x58, 0xbf,
    0x7f, 0x45, 0x40, 0x19, 0x00, 0x00, 0x00, 0x0d, 0x00, 0x00, 0x00, 0x12, 0x00, 0x00, 0x00, 0x45, 0x6e, 0x67, 0x6c,
    0x61, 0x6e, 0x64, 0x2f, 0x73, 0x74, 0x6f, 0x72, 0x65, 0x64, 0x2e, 0x74, 0x78, 0x74, 0x8b, 0xca, 0x7d, 0x1d, 0xf1,
    0x42, 0xf4, 0x82, 0x1c, 0x65, 0x83, 0xaa, 0x70, 0xd4, 0xbd, 0xcd, 0x6a, 0x9f, 0xd1, 0x43, 0x8f, 0x3e, 0x87, 0xde,
    0xc2, 0x50, 0x4b, 0x07, 0x08, 0xbf, 0x7f, 0x45, 0x40, 0x19, 0x00, 0x00, 0x00, 0x0d, 0x00, 0x00, 0x00, 0x50, 0x4b,
    0x01, 0x02, 0x1e, 0x03, 0x14, 0x00, 0x09, 0x00, 0x08, 0x00, 0x8f, 0x52, 0x6e, 0x58, 0xc5, 0xa4, 0x98, 0xa4, 0x24,
    0x00, 0x00, 0x00, 0x91, 0x00, 0x00, 0x00, 0x11, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00,
    0xa4, 0x81, 0x00, 0x00, 0x00, 0x00, 0x45, 0x6e, 0x67, 0x6c, 0x61, 0x6e, 0x64, 0x2f, 0x6b, 0x6e, 0x6f, 0x77, 0x6e,
    0x2e, 0x70, 0x6e, 0x67, 0x50, 0x4b, 0x01, 0x02, 0x1e, 0x03, 0x0a, 0x00, 0x09, 0x00, 0x00, 0x00, 0x8f, 0x52, 0x6e,
    0x58, 0xbf, 0x7f, 0x45, 0x40, 0x19, 0x00, 0x00, 0x00, 0x0d, 0x00, 0x00, 0x00, 0x12, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xa4, 0x81, 0x63, 0x00, 0x00, 0x00, 0x45, 0x6e, 0x67, 0x6c, 0x61, 0x6e, 0x64,
    0x2f, 0x73, 0x74, 0x6f, 0x72, 0x65, 0x64, 0x2e, 0x74, 0x78, 0x74, 0x50, 0x4b, 0x05, 0x06, 0x00, 0x00, 0x00, 0x00,
    0x02, 0x00, 0x02, 0x00, 0x7f, 0x00, 0x00, 0x00, 0xbc, 0x00, 0x00, 0x00, 0x00, 0x00,
};

TEST_F(ZipExtractionTest, ReadsArchivesEncryptedByOtherTools) {
  // The length is given explicitly because the archive contains zero bytes, at which a plain C
  // string would end.
  writeText(zipPath, std::string(reinterpret_cast<const char*>(kKnownArchive), sizeof kKnownArchive));
  ASSERT_TRUE(FileHelper::unzipFileWithPwd(zipPath, std::string("KNOWNANSWER1"), destination));
  std::string logo;
  // Eight copies of 18 characters and a newline make 145 bytes, repetitive enough to exercise the
  // deflated entry.
  for (int i = 0; i < 8; ++i) logo += "Known logo bytes. ";
  EXPECT_EQ(readText(destination / "England/known.png"), logo + "\n");
  EXPECT_EQ(readText(destination / "England/stored.txt"), "stored entry\n");

  fs::remove_all(destination);
  EXPECT_FALSE(FileHelper::unzipFileWithPwd(zipPath, std::string("KNOWNANSWER2"), destination));
  // The folder of the failing entry stays, but no file does, not even a partial one.
  EXPECT_EQ(tree(destination), (std::vector<std::string>{"England"}));
}

TEST_F(ZipExtractionTest, ANonZipFileDoesNotOpen) {
  writeText(zipPath, "<html>404 Not Found</html>");
  EXPECT_FALSE(FileHelper::unzipFile(zipPath, destination));
  EXPECT_TRUE(logged("Error opening zip"));
  // An archive that doesn't open must not bring the destination into being.
  EXPECT_FALSE(fs::exists(destination));

  // Cleared so that the message from the first attempt can't satisfy the second check.
  log.clear();
  EXPECT_FALSE(FileHelper::unzipFile(platform.root / "no-such.zip", destination));
  EXPECT_TRUE(logged("Error opening zip"));
}

// Names that would reach outside the destination stop the extraction there:
// nothing is written outside, and nothing after them.
TEST_F(ZipExtractionTest, EntriesLeavingTheDestinationWriteNothingOutside) {
  // Points into the sandbox, so a write that honoured the absolute path would show in the tree.
  const std::string absolute = (sandbox / "abs-target").string();
  std::string backslashAbsolute = absolute;
  std::replace(backslashAbsolute.begin(), backslashAbsolute.end(), '/', '\\');
  // Climbs with either separator, drive letters, and absolute paths. "sub/.." is refused as well,
  // although it never leaves: it resolves to the destination itself.
  const std::vector<std::string> hostile = {
      "../evil",       "../../evil",   "England/../../../evil", "a\\..\\..\\b",   "..\\z",
      "..",            "sub/..",       "C:\\x",                 "C:/x",           "c:x",
      absolute,        backslashAbsolute, "/",                  "England/..\\..\\evil",
  };
  for (const auto& name : hostile) {
    SCOPED_TRACE(name);
    fs::remove_all(sandbox);
    fs::create_directories(sandbox);
    log.clear();
    // The neighbours show where extraction stops: the file before the bad name is kept and the one
    // after it never appears.
    makeZip(zipPath, {{"first.txt", "before"}, {name, "payload"}, {"after.txt", "after"}});

    EXPECT_FALSE(FileHelper::unzipFile(zipPath, destination));
    EXPECT_TRUE(logged("Error unzipping file"));
    EXPECT_EQ(tree(sandbox), (std::vector<std::string>{"Download", "Download/Extracted",
                                                       "Download/Extracted/first.txt"}));
    // These lie above the sandbox, where tree(sandbox) can't see them.
    EXPECT_FALSE(fs::exists(platform.root / "evil"));
    EXPECT_FALSE(fs::exists(platform.root / "b"));
  }
}

TEST_F(ZipExtractionTest, LinkEntriesBecomePlainFilesAndLinksAreReplacedNotFollowed) {
  const auto outside = sandbox / "outside.txt";
  writeText(outside, "precious");
  fs::create_directories(destination);
  fs::create_symlink(outside, destination / "planted");

  // "link" is an archive entry marked as a symlink, which must become a file holding the target as
  // text. "planted" meets a symlink already on disk, which must be replaced without touching what
  // it points to.
  makeZip(zipPath, {{"link", "../../outside.txt", std::nullopt, true}, {"planted", "overwrite attempt"}});
  ASSERT_TRUE(FileHelper::unzipFile(zipPath, destination));

  EXPECT_FALSE(fs::is_symlink(destination / "link"));
  EXPECT_EQ(readText(destination / "link"), "../../outside.txt");
  EXPECT_FALSE(fs::is_symlink(destination / "planted"));
  EXPECT_EQ(readText(destination / "planted"), "overwrite attempt");
  EXPECT_EQ(readText(outside), "precious");
}

// A small archive may claim gigabytes, in one entry of zeros or spread over
// many entries; it is refused before anything is written.
TEST_F(ZipExtractionTest, ArchivesOverTheEntryOrByteLimitsAreRefusedWhole) {
  // The second case has no entry as large as the first, so it shows that sizes are added up: 2 x
  // 129 is 258 MiB. The archives are built only when the loop calls each function.
  const std::vector<std::pair<const char*, std::function<void()>>> bombs = {
      {"one entry of 257 MiB", [&] { makeZerosZip(zipPath, {"zeros.png"}, 257); }},
      {"two entries of 129 MiB", [&] { makeZerosZip(zipPath, {"a.png", "b.png"}, 129); }},
      {"20001 entries", [&] { makeManyEntriesZip(zipPath, 20001); }},
  };
  for (const auto& [what, make] : bombs) {
    SCOPED_TRACE(what);
    // Unlike in the other tests, the sandbox is not made again, so its absence afterwards proves
    // that nothing was written.
    fs::remove_all(sandbox);
    fs::remove(zipPath);
    log.clear();
    make();
    // Keeps the case honest: the file itself is small, so the refusal must come from what it
    // holds.
    ASSERT_LT(fs::file_size(zipPath), 4u * 1024 * 1024);

    EXPECT_FALSE(FileHelper::unzipFile(zipPath, destination));
    EXPECT_TRUE(logged("Error unzipping file"));
    EXPECT_FALSE(fs::exists(sandbox)) << "nothing is written, not even the destination";
  }
}

// Only the destination itself may be reached through a link. A folder link
// inside it, left by anything else that wrote there, is not followed, for
// files or for folders, at any depth.
TEST_F(ZipExtractionTest, AFolderLinkInsideTheDestinationIsNotWrittenThrough) {
  const auto outside = sandbox / "outside";
  // A file directly in the link, a file deeper below it, a folder entry, and a link one level
  // down.
  for (const std::string name : {"England/club.png", "England/Logos/club.png", "England/Sub/", "Deep/England/x.png"}) {
    SCOPED_TRACE(name);
    fs::remove_all(sandbox);
    fs::create_directories(outside);
    fs::create_directories(destination / "Deep");
    fs::create_directory_symlink(outside, destination / "England");
    fs::create_directory_symlink(outside, destination / "Deep" / "England");
    log.clear();
    makeZip(zipPath, {{"first.txt", "before"}, {name, name.back() == '/' ? "" : "payload"}});

    EXPECT_FALSE(FileHelper::unzipFile(zipPath, destination));
    EXPECT_TRUE(logged("Error unzipping file"));
    EXPECT_TRUE(fs::is_empty(outside));
    // A folder link in the way makes the extraction fail and is left in place, whereas a link
    // where a file itself should go is replaced.
    EXPECT_TRUE(fs::is_symlink(destination / "England"));
  }
}

}  // namespace
}  // namespace kelvray
