/*
 * Exercises the file helpers on real files under the scoped platform's root, and the decoding of
 * logo import addresses on plain strings. The file tests lay out their input, call a helper, then
 * check its return value, the files left behind or the console lines the fixture has captured.
 * Setup steps may log as well, so a test that compares the log exactly clears it just before the
 * call it checks.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/FileHelper.h"
#include "foundation/LogoImportEntry.h"
#include "platform/AtomicFile.h"
#include "platform/Console.h"
#include "support/ScopedPlatform.h"

namespace kelvray {
namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::string>;

// Callers pass paths whose folders do not exist yet, so the write has to create the parents too. A
// failed ASSERT leaves only this helper: the test is marked as failed but carries on.
void writeBytes(const fs::path& path, const std::string& bytes) {
  ASSERT_TRUE(platform::writeFileAtomically(path, platform::Bytes(bytes.begin(), bytes.end()), false, nullptr));
}

class FileHelperTest : public ::testing::Test {
 protected:
  FileHelperTest() {
    // The sink holds a pointer to this fixture and appends to its log, so it must not outlive the
    // fixture.
    previousSink = platform::Console::setSink([this](std::string_view line) { log.emplace_back(line); });
  }
  // The destructor body runs before the members are destroyed, so the old sink is back in place
  // while the log still exists.
  ~FileHelperTest() override { platform::Console::setSink(previousSink); }

  // Compares whole lines, so a text that is only part of a logged line does not count.
  bool logged(const std::string& line) const { return std::find(log.begin(), log.end(), line) != log.end(); }

  // Shares its name with the namespace. What stands before "::" is looked up only among namespaces
  // and types, so "platform::" still reaches the namespace while "platform." means this member.
  testing::ScopedPlatform platform;
  std::vector<std::string> log;
  platform::Console::Sink previousSink;
};

TEST_F(FileHelperTest, ListingsAreSortedByName) {
  const auto folder = platform.root / "listing";
  for (const char* name : {"b.txt", "a.png", "C.PNG", "xpng", ".hidden"}) writeBytes(folder / name, "x");
  for (const char* name : {"Zeta", "alpha", "Beta"}) fs::create_directories(folder / name);

  // Files and folders are listed together, hidden ones included, in byte order: "." comes before
  // capitals, and capitals before small letters. A sort that ignored case would put "a.png" ahead
  // of "Beta".
  EXPECT_EQ(FileHelper::listFileAtPath(folder),
            (Names{".hidden", "Beta", "C.PNG", "Zeta", "a.png", "alpha", "b.txt", "xpng"}));
  EXPECT_EQ(FileHelper::getDirectoriesAtPath(folder), (Names{"Beta", "Zeta", "alpha"}));
  // The suffix is matched as given: no dot, letter case counts.
  EXPECT_EQ(FileHelper::getFilesWithExtension(folder, "png"), (Names{"a.png", "xpng"}));
}

TEST_F(FileHelperTest, EmptyFilesOnlyAndMissingFolders) {
  const auto empty = platform.root / "empty";
  const auto filesOnly = platform.root / "files";
  const auto missing = platform.root / "missing";
  fs::create_directories(empty);
  writeBytes(filesOnly / "one.tms", "x");

  // An empty list and no value mean different things here. Listing gives an empty list for an
  // empty folder, and no value for a missing path or a plain file. The folder query gives no value
  // for an empty folder too, but an empty list when there are entries and none is a folder. The
  // extension query gives an empty list even when the folder is missing.
  EXPECT_EQ(FileHelper::listFileAtPath(empty), Names{});
  EXPECT_EQ(FileHelper::getDirectoriesAtPath(empty), std::nullopt);
  EXPECT_EQ(FileHelper::getDirectoriesAtPath(filesOnly), Names{});
  EXPECT_EQ(FileHelper::listFileAtPath(missing), std::nullopt);
  EXPECT_EQ(FileHelper::getDirectoriesAtPath(missing), std::nullopt);
  EXPECT_EQ(FileHelper::getFilesWithExtension(missing, "tms"), Names{});
  EXPECT_EQ(FileHelper::listFileAtPath(filesOnly / "one.tms"), std::nullopt);
}

TEST_F(FileHelperTest, SecondListingAlsoLogsEachEntrysBackupMark) {
  const auto folder = platform.root / "listing";
  writeBytes(folder / "b.txt", "x");
  fs::create_directories(folder / "a");
  const bool marked = FileHelper::addSkipBackupAttributeToItemAtURL(folder / "a");
  // The condition asks whether the mark could be read, not what it says. This file was never
  // marked, so a readable mark is logged as 0.
  const std::string mark = FileHelper::isFileBackedUp(folder / "b.txt") ? "0" : "(null)";
  log.clear();

  EXPECT_EQ(FileHelper::listFileAtPath2(folder), (Names{"a", "b.txt"}));
  // Marking needs extended attributes, which some file systems lack.
  EXPECT_EQ(log, (Names{"LISTING " + folder.string(), marked ? "File 1: a SkipBacked:1" : "File 1: a SkipBacked:(null)",
                        "File 2: b.txt SkipBacked:" + mark}));

  log.clear();
  // The heading is logged before the folder turns out to be missing, so one line is expected even
  // though there is no list.
  EXPECT_EQ(FileHelper::listFileAtPath2(platform.root / "missing"), std::nullopt);
  EXPECT_EQ(log, Names{"LISTING " + (platform.root / "missing").string()});
}

TEST_F(FileHelperTest, CreateAndDeleteFolders) {
  const auto downloads = FileHelper::getDownloadFolder();
  EXPECT_EQ(downloads, platform.root / "home" / "Download");

  ASSERT_TRUE(FileHelper::createDirectoryIfRequired(downloads / "Extracted" / "England", true));
  EXPECT_TRUE(FileHelper::isDirectory(downloads / "Extracted" / "England"));
  // The folder already exists, made as a parent in the step above. Asking for it again must
  // succeed, and afterwards this folder itself should carry the mark.
  ASSERT_TRUE(FileHelper::createDirectoryIfRequired(downloads, true));
  // Marking needs extended attributes, which some file systems lack.
  if (const auto excluded = FileHelper::isFileBackedUp(downloads)) {
    // Despite the function's name, true here means the item is kept out of backups.
    EXPECT_TRUE(*excluded);
  }

  // A plain file cannot hold a folder, so creation fails here without depending on access rights.
  writeBytes(platform.root / "blocker", "a file");
  EXPECT_FALSE(FileHelper::createDirectoryIfRequired(platform.root / "blocker" / "inside", false));
  EXPECT_TRUE(logged("Could not create " + (platform.root / "blocker" / "inside").string() + " folder!"));

  // Puts a file deep in the tree, so the delete has to remove folders that are not empty.
  writeBytes(downloads / "Extracted" / "England" / "logo.png", "png");
  EXPECT_TRUE(FileHelper::deleteDownloadFolder());
  EXPECT_FALSE(FileHelper::fileExists(downloads));
  EXPECT_TRUE(logged("Deleting: " + downloads.string()));

  log.clear();
  // Deleting something that is already gone counts as success and is only logged.
  EXPECT_TRUE(FileHelper::deleteItem(downloads));
  EXPECT_TRUE(logged("Not deleteing item as doesn't exist: " + downloads.string()));
}

TEST_F(FileHelperTest, BundleLinesReadTheSameWithEitherLineEnd) {
  const auto bundle = platform.root / "bundle";
  writeBytes(bundle / "unix.txt", "Smith\nJones\n");
  writeBytes(bundle / "windows.txt", "Smith\r\nJones\r\n");
  // Stored in a subfolder but read below by its bare name, so the lookup has to search beneath the
  // bundle root.
  writeBytes(bundle / "names" / "ENG_Surnames.txt", "Brown\r\nGreen");
  writeBytes(bundle / "fields.txt", "a\r\n;b");
  writeBytes(bundle / "latin1.txt", "caf\xE9");

  // The line end that closes the file is followed by an empty last item, which is kept. The
  // surnames file has no closing line end and so yields just two items.
  const Names expected = {"Smith", "Jones", ""};
  EXPECT_EQ(FileHelper::readFileFromBundleStringLines("unix.txt", "\n"), expected);
  EXPECT_EQ(FileHelper::readFileFromBundleStringLines("windows.txt", "\n"), expected);
  EXPECT_EQ(FileHelper::readFileFromBundleStringLines("ENG_Surnames.txt", "\n"), (Names{"Brown", "Green"}));
  // Only a "\n" separator folds Windows line ends.
  EXPECT_EQ(FileHelper::readFileFromBundleStringLines("fields.txt", ";"), (Names{"a\r\n", "b"}));
  // A lone E9 byte is not valid UTF-8, so the read gives no value instead of damaged text. Read as
  // Latin-1 the same byte is an accented e, returned as the UTF-8 pair C3 A9; ASCII ends at 7F and
  // rejects it.
  EXPECT_EQ(FileHelper::readFileFromBundleStringLines("latin1.txt", "\n"), std::nullopt);
  EXPECT_EQ(FileHelper::readFileFromBundleStringLines("missing.txt", "\n"), std::nullopt);
  EXPECT_EQ(FileHelper::readFromFileSystem(bundle / "latin1.txt", TextEncoding::Latin1), "caf\xC3\xA9");
  EXPECT_EQ(FileHelper::readFromFileSystem(bundle / "latin1.txt", TextEncoding::ASCII), std::nullopt);
}

TEST_F(FileHelperTest, WritesReplaceWholeFilesAndReportFailures) {
  const auto path = FileHelper::getExportFolder() / "note.txt";
  // The first text is 18 bytes and the second 6, so writing over the old file without cutting it
  // short would leave a tail behind.
  ASSERT_TRUE(FileHelper::writeTxt("first, longer text", path));
  ASSERT_TRUE(FileHelper::writeTxt("second", path));
  EXPECT_EQ(FileHelper::readFromFileSystem(path, TextEncoding::UTF8), "second");
  // The note must be alone in its folder: no temporary file may remain after the writes.
  EXPECT_EQ(FileHelper::listFileAtPath(path.parent_path()), Names{"note.txt"});

  const auto folderInTheWay = FileHelper::getExportFolder() / "folder";
  fs::create_directories(folderInTheWay);
  EXPECT_FALSE(FileHelper::writeData(platform::Bytes{1, 2, 3}, folderInTheWay));
  ASSERT_FALSE(log.empty());
  // Only the start of the line is compared; the reason after the colon is left open.
  EXPECT_EQ(log.back().rfind("Cannot write " + folderInTheWay.string() + ": ", 0), 0u) << log.back();
}

TEST_F(FileHelperTest, CopyTakesFoldersWholeButNeverOverwrites) {
  const auto source = platform.root / "src";
  writeBytes(source / "England" / "a.png", "A");
  writeBytes(source / "b.png", "B");

  // The target does not exist yet, so it becomes the copy itself: "England" lands directly in it,
  // not under another "src".
  ASSERT_TRUE(FileHelper::copyFile(source, platform.root / "copy"));
  EXPECT_EQ(FileHelper::readFromFileSystem(platform.root / "copy" / "England" / "a.png", TextEncoding::UTF8), "A");
  EXPECT_FALSE(FileHelper::copyFile(source / "b.png", platform.root / "copy" / "England" / "a.png"));
  EXPECT_EQ(FileHelper::readFromFileSystem(platform.root / "copy" / "England" / "a.png", TextEncoding::UTF8), "A");
  // Copying does not create a missing parent folder.
  EXPECT_FALSE(FileHelper::copyFile(source / "b.png", platform.root / "no-folder" / "b.png"));
}

TEST(LogoImportEntryTest, DecryptedUrlUnscramblesExtensionlessNames) {
  // A name without a dot loses its first and last characters and the rest is reversed: "XpizABX"
  // becomes "pizAB", then "BAzip". A single character leaves nothing. Only a dot in the name
  // itself prevents this, not one in a folder or a query. With a trailing "/" the name is the part
  // before it, so "logos" turns into "ogo".
  const std::pair<const char*, const char*> cases[] = {
      {"https://packs.example/logos/package.zip", "https://packs.example/logos/package.zip"},
      {"https://packs.example/logos/XpizABX", "https://packs.example/logos/BAzip"},
      {"http://127.0.0.1:8080/a.b/QcbaZ", "http://127.0.0.1:8080/a.b/abc"},
      {"https://packs.example/logos/X", "https://packs.example/logos/"},
      {"XpizABX", "BAzip"},
      // The name is the path's last part: a trailing "/", a query or a
      // fragment is no part of it, and stays where it was.
      {"https://packs.example/logos/XpizABX/", "https://packs.example/logos/BAzip/"},
      {"https://packs.example/logos/XpizABX?v=2", "https://packs.example/logos/BAzip?v=2"},
      {"https://packs.example/logos/XpizABX/?v=2.1#top", "https://packs.example/logos/BAzip/?v=2.1#top"},
      {"https://packs.example/logos/package.zip?v=2", "https://packs.example/logos/package.zip?v=2"},
      {"https://packs.example/logos/", "https://packs.example/ogo/"},
      // No path: nothing to unscramble, not even a dot-less host.
      {"http://localhost:8080", "http://localhost:8080"},
      {"http://localhost/?v=2", "http://localhost/?v=2"},
  };
  for (const auto& [listed, real] : cases) {
    EXPECT_EQ(LogoImportEntry(listed, "", "", "").getDecryptedURL(), real) << listed;
  }
  // Works on whole characters, not bytes: the two-byte letters at the ends are dropped entire, and
  // those inside keep their byte order when reversed. The literal is split because "abc" would
  // otherwise be read as more hex digits of the escape before it.
  EXPECT_EQ(LogoImportEntry::decryptFilename("\xC3\x84" "abc" "\xC3\x96"), "cba");
  EXPECT_EQ(LogoImportEntry::decryptFilename("X\xC3\xA9y\xC3\xA8Y"), "\xC3\xA8y\xC3\xA9");
}

TEST(LogoImportEntryTest, HostIsTheAddressHostAlone) {
  // User details, the port and the brackets round an IPv6 address are all stripped. Text that is
  // not an address gives an empty host.
  const std::pair<const char*, const char*> cases[] = {
      {"https://packs.example/logos/XpizABX", "packs.example"},
      {"https://user:pw@packs.example:8443/x", "packs.example"},
      {"http://[::1]:8080/x", "::1"},
      {"http://127.0.0.1:8080", "127.0.0.1"},
      {"not an address", ""},
  };
  for (const auto& [listed, host] : cases) EXPECT_EQ(LogoImportEntry(listed, "", "", "").getHostOnly(), host) << listed;
}

}  // namespace
}  // namespace kelvray
