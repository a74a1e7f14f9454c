// Zip extraction of FileHelper.
//
// minizip walks the archive and inflates plain entries. Encrypted entries
// (the traditional PKWARE scheme the logo packages use) are read raw through
// minizip and decrypted, inflated and checked here with zlib: the system's
// minizip is built without decryption.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <unzip.h>
#include <zlib.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <optional>
#include <system_error>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "foundation/FileHelper.h"
#include "platform/AtomicFile.h"
#include "platform/Console.h"
#include "platform/Value.h"

namespace kelvray {

namespace fs = std::filesystem;

namespace {

constexpr unsigned long kEncryptedFlag = 0x1;
constexpr unsigned long kDataDescriptorFlag = 0x8;
constexpr std::size_t kCryptHeaderSize = 12;
constexpr int kStored = 0;

// What one archive may hold. A region archive has about a hundred entries
// and under 100 KB; a logo package one badge per club, some thousands of
// entries and tens of megabytes at the most. An archive past these is a
// bomb, not game data: a few kilobytes of zeros inflate to gigabytes, and
// many entries may share one compressed stream.
constexpr std::uint64_t kMaxEntries = 20000;
constexpr std::uint64_t kMaxTotalBytes = 256ull * 1024 * 1024;

// The entry's place under the destination, or nothing when its name would
// reach outside it: absolute, a drive letter, or a ".." part. Both "/" and
// "\" separate folders. An entry naming the destination itself is allowed
// only as a folder.
std::optional<fs::path> safeEntryPath(std::string name, bool isFolder) {
  if (name.find('\0') != std::string::npos) return std::nullopt;
  std::replace(name.begin(), name.end(), '\\', '/');
  if (!name.empty() && name[0] == '/') return std::nullopt;
  if (name.size() >= 2 && std::isalpha(static_cast<unsigned char>(name[0])) && name[1] == ':') return std::nullopt;
  fs::path relative;
  std::size_t start = 0;
  while (start <= name.size()) {
    auto end = name.find('/', start);
    if (end == std::string::npos) end = name.size();
    const std::string part = name.substr(start, end - start);
    if (part == "..") return std::nullopt;
    if (!part.empty() && part != ".") relative /= part;
    start = end + 1;
  }
  if (relative.empty() && !isFolder) return std::nullopt;
  return relative;
}

// Folders under the destination already made or checked in this
// extraction, by their relative path.
using KnownFolders = std::unordered_set<std::string>;

// Makes each folder of `relative` under `destination` that is missing, one
// part at a time and without following links: a link already inside the
// destination (left by whatever else wrote there) would carry the entries
// wherever it points. Anything at a part that is not a real folder fails.
bool makeFolders(const fs::path& destination, const fs::path& relative, KnownFolders& known) {
  fs::path reached = destination;
  std::string key;
  for (const auto& part : relative) {
    reached /= part;
    key += part.native();
    key += '/';
    if (known.count(key)) continue;
    struct stat info {};
    if (::lstat(reached.c_str(), &info) != 0) {
      if (errno != ENOENT) return false;
      if (::mkdir(reached.c_str(), 0755) != 0 && errno != EEXIST) return false;
      // Made here, or by someone else just now: either way, look again.
      if (::lstat(reached.c_str(), &info) != 0) return false;
    }
    if (!S_ISDIR(info.st_mode)) return false;
    known.insert(key);
  }
  return true;
}

// The traditional PKWARE stream cipher: three 32-bit keys driven by the
// CRC-32 table, initialised from the password.
class PkwareDecrypter {
 public:
  explicit PkwareDecrypter(const std::string& password) : table_(get_crc_table()) {
    for (const char c : password) update(static_cast<std::uint8_t>(c));
  }

  void decrypt(std::uint8_t* data, std::size_t size) {
    for (std::size_t i = 0; i < size; ++i) {
      const std::uint32_t t = (keys_[2] & 0xFFFF) | 2;
      data[i] ^= static_cast<std::uint8_t>((t * (t ^ 1)) >> 8);
      update(data[i]);
    }
  }

 private:
  std::uint32_t crc(std::uint32_t value, std::uint8_t byte) const {
    return static_cast<std::uint32_t>(table_[(value ^ byte) & 0xFF]) ^ (value >> 8);
  }

  void update(std::uint8_t plain) {
    keys_[0] = crc(keys_[0], plain);
    keys_[1] = (keys_[1] + (keys_[0] & 0xFF)) * 134775813u + 1;
    keys_[2] = crc(keys_[2], static_cast<std::uint8_t>(keys_[1] >> 24));
  }

  const z_crc_t* table_;
  std::uint32_t keys_[3] = {305419896u, 591751049u, 878082192u};
};

// Copies a plain entry; minizip inflates it and checks its CRC on close.
bool copyPlainEntry(unzFile archive, int fd) {
  if (unzOpenCurrentFile(archive) != UNZ_OK) return false;
  char buffer[64 * 1024];
  bool ok = true;
  for (;;) {
    const int n = unzReadCurrentFile(archive, buffer, sizeof buffer);
    if (n < 0) ok = false;
    if (n <= 0) break;
    if (!platform::writeAll(fd, buffer, static_cast<std::size_t>(n))) {
      ok = false;
      break;
    }
  }
  // A damaged entry shows here, as a CRC mismatch.
  if (unzCloseCurrentFile(archive) != UNZ_OK) ok = false;
  return ok;
}

// Decrypts an encrypted entry read raw, inflates it when deflated, and
// checks its length and CRC: a wrong password fails here.
class EncryptedEntry {
 public:
  EncryptedEntry(const unz_file_info64& info, const std::string& password, int fd)
      : info_(info), decrypter_(password), fd_(fd) {}

  bool copy(unzFile archive) {
    int method = 0;
    int level = 0;
    if (unzOpenCurrentFile2(archive, &method, &level, 1) != UNZ_OK) return false;
    method_ = method;
    bool ok = (method_ == kStored || method_ == Z_DEFLATED) && inflateInit2(&stream_, -MAX_WBITS) == Z_OK;
    inflating_ = ok;
    std::uint8_t buffer[64 * 1024];
    while (ok) {
      const int n = unzReadCurrentFile(archive, buffer, sizeof buffer);
      if (n < 0) ok = false;
      if (n <= 0) break;
      ok = feed(buffer, static_cast<std::size_t>(n));
    }
    if (unzCloseCurrentFile(archive) != UNZ_OK) ok = false;
    if (inflating_) inflateEnd(&stream_);
    const bool complete = method_ == kStored || finished_;
    return ok && complete && headerRead_ == kCryptHeaderSize && written_ == info_.uncompressed_size &&
           crc_ == info_.crc;
  }

 private:
  bool feed(std::uint8_t* data, std::size_t size) {
    decrypter_.decrypt(data, size);
    if (headerRead_ < kCryptHeaderSize) {
      const std::size_t take = std::min(size, kCryptHeaderSize - headerRead_);
      headerRead_ += take;
      // The header's last byte repeats part of the CRC (or of the time when
      // the sizes follow the data): a quick word on a wrong password.
      if (headerRead_ == kCryptHeaderSize) {
        const auto check = data[take - 1];
        const auto expected = (info_.flag & kDataDescriptorFlag) ? (info_.dosDate >> 8) & 0xFF : info_.crc >> 24;
        if (check != expected) return false;
      }
      data += take;
      size -= take;
    }
    if (size == 0) return true;
    if (method_ == kStored) return output(data, size);
    // Anything after the end of the stream is not part of the file; the
    // length and CRC checks decide.
    if (finished_) return true;
    stream_.next_in = data;
    stream_.avail_in = static_cast<uInt>(size);
    std::uint8_t out[64 * 1024];
    do {
      stream_.next_out = out;
      stream_.avail_out = sizeof out;
      const int result = inflate(&stream_, Z_NO_FLUSH);
      if (result == Z_BUF_ERROR) break;  // wants the next piece
      if (result != Z_OK && result != Z_STREAM_END) return false;
      finished_ = result == Z_STREAM_END;
      if (!output(out, sizeof out - stream_.avail_out)) return false;
    } while (!finished_ && (stream_.avail_in > 0 || stream_.avail_out == 0));
    return true;
  }

  bool output(const std::uint8_t* data, std::size_t size) {
    written_ += size;
    // Never more than the entry claims: a wrong key must not fill the disk.
    if (written_ > info_.uncompressed_size) return false;
    crc_ = crc32(crc_, data, static_cast<uInt>(size));
    return platform::writeAll(fd_, data, size);
  }

  const unz_file_info64& info_;
  PkwareDecrypter decrypter_;
  int fd_;
  int method_ = kStored;
  z_stream stream_{};
  bool inflating_ = false;
  bool finished_ = false;
  std::size_t headerRead_ = 0;
  std::uint64_t written_ = 0;
  uLong crc_ = crc32(0L, Z_NULL, 0);
};

// The entry's local date as a time; the last answer is kept because every
// conversion reads the zone file again, and an archive's entries mostly
// share one date.
std::optional<std::time_t> localTime(const tm_unz& date) {
  thread_local std::optional<std::pair<tm_unz, std::optional<std::time_t>>> last;
  const auto same = [&date](const tm_unz& other) {
    return date.tm_sec == other.tm_sec && date.tm_min == other.tm_min && date.tm_hour == other.tm_hour &&
           date.tm_mday == other.tm_mday && date.tm_mon == other.tm_mon && date.tm_year == other.tm_year;
  };
  if (last && same(last->first)) return last->second;
  std::tm local{};
  local.tm_sec = static_cast<int>(date.tm_sec);
  local.tm_min = static_cast<int>(date.tm_min);
  local.tm_hour = static_cast<int>(date.tm_hour);
  local.tm_mday = static_cast<int>(date.tm_mday);
  local.tm_mon = static_cast<int>(date.tm_mon);
  local.tm_year = static_cast<int>(date.tm_year) - 1900;
  local.tm_isdst = -1;
  const std::time_t when = std::mktime(&local);
  std::optional<std::time_t> result;
  if (when != static_cast<std::time_t>(-1)) result = when;
  last.emplace(date, result);
  return result;
}

void setModificationTime(int fd, const tm_unz& date) {
  const auto when = localTime(date);
  if (!when) return;
  const timespec times[2] = {{*when, 0}, {*when, 0}};
  ::futimens(fd, times);
}

// Fills an open file with the entry and stamps its date.
bool writeEntry(unzFile archive, const unz_file_info64& info, const std::optional<std::string>& password, int fd) {
  const bool encrypted = (info.flag & kEncryptedFlag) != 0;
  bool ok = encrypted ? EncryptedEntry(info, *password, fd).copy(archive) : copyPlainEntry(archive, fd);
  if (ok) setModificationTime(fd, info.tmu_date);
  if (::close(fd) != 0) ok = false;
  return ok;
}

// Where nothing lies at the name yet (a fresh extraction) the entry is
// created there, exclusively, so no link can be followed; a failure removes
// it again. Where something does, the entry is written beside it and
// renamed into place, so a file (or a link) is replaced rather than written
// through, and an entry that fails half-way leaves the old file whole.
bool extractFile(unzFile archive, const unz_file_info64& info, const std::optional<std::string>& password,
                 const fs::path& destination, const fs::path& relative, KnownFolders& known) {
  const bool encrypted = (info.flag & kEncryptedFlag) != 0;
  if (encrypted && !password) return false;
  if (!makeFolders(destination, relative.parent_path(), known)) return false;
  const fs::path target = destination / relative;

  const int fresh = ::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fresh >= 0) {
    const bool ok = writeEntry(archive, info, password, fresh);
    if (!ok) ::unlink(target.c_str());
    return ok;
  }
  if (errno != EEXIST) return false;

  std::string temporary = (target.parent_path() / ("." + target.filename().string() + ".unzip-XXXXXX")).string();
  const int fd = ::mkstemp(temporary.data());
  if (fd < 0) return false;
  ::fchmod(fd, 0644);
  bool ok = writeEntry(archive, info, password, fd);
  if (ok && ::rename(temporary.c_str(), target.c_str()) != 0) ok = false;
  if (!ok) ::unlink(temporary.c_str());
  return ok;
}

bool extractEntry(unzFile archive, const std::optional<std::string>& password, const fs::path& destination,
                  const FileHelper::EntryFilter& keep, KnownFolders& known) {
  unz_file_info64 info{};
  // Most names fit the first buffer; a longer one is read again at its size.
  std::string name(256, '\0');
  if (unzGetCurrentFileInfo64(archive, &info, name.data(), name.size(), nullptr, 0, nullptr, 0) != UNZ_OK)
    return false;
  if (info.size_filename > name.size()) {
    name.resize(info.size_filename);
    if (unzGetCurrentFileInfo64(archive, &info, name.data(), name.size(), nullptr, 0, nullptr, 0) != UNZ_OK)
      return false;
  }
  name.resize(info.size_filename);

  const bool isFolder = !name.empty() && (name.back() == '/' || name.back() == '\\');
  const auto relative = safeEntryPath(name, isFolder);
  if (!relative) return false;
  if (keep && (isFolder || !keep(*relative))) return true;
  if (isFolder) return makeFolders(destination, *relative, known);
  return extractFile(archive, info, password, destination, *relative, known);
}

// The whole archive held in memory: minizip's own file functions would seek
// and read the disk in small pieces for every entry header, and a new career
// extracts over a thousand entries.
struct MemoryArchive {
  platform::Bytes bytes;
  std::uint64_t position = 0;
};

voidpf openMemory(voidpf opaque, const void* /*filename*/, int /*mode*/) {
  static_cast<MemoryArchive*>(opaque)->position = 0;
  return opaque;
}

uLong readMemory(voidpf /*opaque*/, voidpf stream, void* buffer, uLong size) {
  auto& archive = *static_cast<MemoryArchive*>(stream);
  const std::uint64_t left = archive.bytes.size() - std::min<std::uint64_t>(archive.position, archive.bytes.size());
  const auto count = static_cast<uLong>(std::min<std::uint64_t>(size, left));
  if (count > 0) std::memcpy(buffer, archive.bytes.data() + archive.position, count);
  archive.position += count;
  return count;
}

uLong writeMemory(voidpf, voidpf, const void*, uLong) { return 0; }

ZPOS64_T tellMemory(voidpf /*opaque*/, voidpf stream) { return static_cast<MemoryArchive*>(stream)->position; }

long seekMemory(voidpf /*opaque*/, voidpf stream, ZPOS64_T offset, int origin) {
  auto& archive = *static_cast<MemoryArchive*>(stream);
  const std::uint64_t size = archive.bytes.size();
  std::uint64_t base = 0;
  if (origin == ZLIB_FILEFUNC_SEEK_CUR) base = std::min(archive.position, size);
  if (origin == ZLIB_FILEFUNC_SEEK_END) base = size;
  if (offset > size - base) return -1;
  archive.position = base + offset;
  return 0;
}

int closeMemory(voidpf, voidpf) { return 0; }

int errorMemory(voidpf, voidpf) { return 0; }

// Counts the entries and adds up the sizes they claim, before anything is
// written, so an archive over the limits is refused whole. The claims bind:
// minizip stops a plain entry at its claimed size and EncryptedEntry does
// the same, so what is written never exceeds what was added up here.
bool withinLimits(unzFile archive) {
  std::uint64_t entries = 0;
  std::uint64_t bytes = 0;
  int step = unzGoToFirstFile(archive);
  while (step == UNZ_OK) {
    unz_file_info64 info{};
    if (unzGetCurrentFileInfo64(archive, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK) return false;
    if (++entries > kMaxEntries || info.uncompressed_size > kMaxTotalBytes - bytes) return false;
    bytes += info.uncompressed_size;
    step = unzGoToNextFile(archive);
  }
  return step == UNZ_END_OF_LIST_OF_FILE;
}

bool extractAll(unzFile archive, const std::optional<std::string>& password, const fs::path& destination,
                const FileHelper::EntryFilter& keep) {
  if (!withinLimits(archive)) return false;
  std::error_code ec;
  fs::create_directories(destination, ec);
  if (ec) return false;
  KnownFolders known;
  int step = unzGoToFirstFile(archive);
  while (step == UNZ_OK) {
    if (!extractEntry(archive, password, destination, keep, known)) return false;
    step = unzGoToNextFile(archive);
  }
  return step == UNZ_END_OF_LIST_OF_FILE;
}

// Opens the archive at `zipPath`, read whole into `memory`; null when it
// cannot be read or is no archive.
unzFile openArchive(const fs::path& zipPath, MemoryArchive* memory, zlib_filefunc64_def* functions) {
  auto read = platform::readWholeFile(zipPath, nullptr);
  if (!read) return nullptr;
  memory->bytes = std::move(*read);
  *functions = {openMemory, readMemory, writeMemory, tellMemory, seekMemory, closeMemory, errorMemory, memory};
  return unzOpen2_64(zipPath.c_str(), functions);
}

}  // namespace

bool FileHelper::unzipFile(const Path& zipPath, const Path& destination) {
  return unzipFileWithPwd(zipPath, std::nullopt, destination);
}

bool FileHelper::unzipFileWithPwd(const Path& zipPath, const std::optional<std::string>& password,
                                  const Path& destination, const EntryFilter& keep) {
  MemoryArchive bytes;
  zlib_filefunc64_def functions{};
  unzFile archive = openArchive(zipPath, &bytes, &functions);
  if (!archive) {
    platform::Console::line("Error opening zip");
    return false;
  }
  const bool extracted = extractAll(archive, password, destination, keep);
  // Why it stopped (a full disk above all) outlives the clean-up.
  const int why = errno;
  if (!extracted) platform::Console::line("Error unzipping file");
  if (unzClose(archive) != UNZ_OK) {
    if (extracted) platform::Console::line("Error closing zip");
    return false;
  }
  errno = why;
  return extracted;
}

std::optional<std::uintmax_t> FileHelper::roomToUnzip(const Path& zipPath, std::uintmax_t blockSize) {
  MemoryArchive bytes;
  zlib_filefunc64_def functions{};
  unzFile archive = openArchive(zipPath, &bytes, &functions);
  if (!archive) return std::nullopt;
  blockSize = std::max<std::uintmax_t>(blockSize, 1);
  const auto blocks = [blockSize](std::uint64_t size) { return (size + blockSize - 1) / blockSize * blockSize; };
  std::uintmax_t room = 0;
  // Each folder by the entries its listing holds.
  std::unordered_map<std::string, std::uint64_t> folders;
  int step = unzGoToFirstFile(archive);
  for (; step == UNZ_OK; step = unzGoToNextFile(archive)) {
    unz_file_info64 info{};
    std::string name(1024, '\0');
    if (unzGetCurrentFileInfo64(archive, &info, name.data(), name.size(), nullptr, 0, nullptr, 0) != UNZ_OK) break;
    name.resize(std::min<std::size_t>(info.size_filename, name.size()));
    const bool isFolder = !name.empty() && (name.back() == '/' || name.back() == '\\');
    const auto relative = safeEntryPath(name, isFolder);
    if (!relative) continue;
    for (fs::path folder = isFolder ? *relative : relative->parent_path(); !folder.empty();
         folder = folder.parent_path())
      if (folders.try_emplace(folder.string(), 0).second) ++folders[folder.parent_path().string()];
    if (isFolder) continue;
    // Each file takes whole blocks, however small: a world of a thousand
    // small files takes several times its bytes.
    room += blocks(info.uncompressed_size);
    ++folders[relative->parent_path().string()];
  }
  unzClose(archive);
  if (step != UNZ_END_OF_LIST_OF_FILE) return std::nullopt;
  // A folder's listing takes a block, and more once its entries (a few
  // dozen bytes each, by their names) outgrow it. The destination itself
  // exists already.
  constexpr std::uint64_t kEntryBytes = 64;
  for (const auto& [folder, entries] : folders)
    if (!folder.empty()) room += blocks(std::max<std::uint64_t>(1, entries * kEntryBytes));
  return room;
}

}  // namespace kelvray
