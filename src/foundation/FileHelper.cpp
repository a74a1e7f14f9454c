/*
 * Builds the game's folder paths and wraps file system calls so that most failures come back as
 * false or an empty optional. Text reads run in a chain: a bundle name is resolved to a path, the
 * file is read whole, its bytes are checked against the encoding, and the text is split into
 * lines. Bundle lookups share one cached listing behind a mutex, and each hit is checked on disk
 * before it is returned. Creating, deleting, copying and moving first ask whether anything lies at
 * the path, counting broken links as something.
 */
#include "foundation/FileHelper.h"

#include <sys/xattr.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <mutex>
#include <system_error>
#include <unordered_map>

#include "foundation/Utf8.h"
#include "platform/AtomicFile.h"
#include "platform/Console.h"
#include "platform/Platform.h"

namespace kelvray {

using platform::Console;
namespace fs = std::filesystem;

namespace {

constexpr const char* kBackupAttribute = "user.xdg.robots.backup";

// Turns raw bytes into UTF-8 text, or nothing when they break the rules of the encoding.
std::optional<std::string> decode(const platform::Bytes& bytes, TextEncoding encoding) {
  std::string text(bytes.begin(), bytes.end());
  switch (encoding) {
    case TextEncoding::UTF8:
      if (!isValidUtf8(text)) return std::nullopt;
      return text;
    case TextEncoding::ASCII:
      // Bytes below 0x80 mean the same in ASCII and UTF-8, so a text that passes needs no
      // conversion.
      if (std::any_of(bytes.begin(), bytes.end(), [](std::uint8_t b) { return b >= 0x80; })) return std::nullopt;
      return text;
    case TextEncoding::Latin1: {
      std::string utf8;
      utf8.reserve(bytes.size());
      // Each Latin-1 byte is the code point of the same number.
      for (const std::uint8_t b : bytes) appendUtf8(utf8, b);
      return utf8;
    }
  }
  return std::nullopt;
}

// Takes the text by value because line ends may be rewritten before the split.
std::vector<std::string> split(std::string text, const std::string& separator) {
  if (separator == "\n") {
    std::string unified;
    unified.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
      // Drops a carriage return only when a line feed follows: "a\r\nb" becomes "a\nb", while a
      // lone one stays in the text.
      if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
      unified += text[i];
    }
    text.swap(unified);
  }
  std::vector<std::string> parts;
  // An empty separator matches without advancing `start`, so the loop below would never end.
  if (separator.empty()) {
    parts.push_back(text);
    return parts;
  }
  std::size_t start = 0;
  for (;;) {
    const auto at = text.find(separator, start);
    if (at == std::string::npos) break;
    parts.push_back(text.substr(start, at - start));
    start = at + separator.size();
  }
  // The rest is added even when empty: "a\n" gives "a" and "", and an empty text gives one empty
  // item.
  parts.push_back(text.substr(start));
  return parts;
}

// Looks at the path itself without following a link, so a link whose target is gone still counts.
// fileExists follows links and answers false for the same path.
bool somethingAt(const fs::path& path) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(path, ec));
}

}  // namespace

// The root is asked of the platform on each call. The getters below only put paths together; none
// of them creates a folder.
FileHelper::Path FileHelper::getDocsDirectory() { return platform::Platform::paths().documentsRoot; }
FileHelper::Path FileHelper::filePathInDocuments(const std::string& name) { return getDocsDirectory() / name; }
FileHelper::Path FileHelper::getGameDataFolder() { return filePathInDocuments("GameData"); }
FileHelper::Path FileHelper::getGameDataGenericFolder() { return getGameDataFolder() / "Generic"; }
FileHelper::Path FileHelper::getGameDataRegionFolder() { return getGameDataFolder() / "Regions"; }
FileHelper::Path FileHelper::getDownloadFolder() { return filePathInDocuments("Download"); }
FileHelper::Path FileHelper::getExportFolder() { return filePathInDocuments("Export"); }

bool FileHelper::createDirectoryIfRequired(const Path& path, bool skipBackup) {
  if (!somethingAt(path)) {
    std::error_code ec;
    fs::create_directories(path, ec);
    if (ec || !isDirectory(path)) {
      Console::linef("Could not create %s folder!", path.c_str());
      return false;
    }
  }
  // The mark's result is left out of the answer: a failure is logged there, but the folder is
  // still usable.
  if (skipBackup) addSkipBackupAttributeToItemAtURL(path);
  return true;
}

bool FileHelper::addSkipBackupAttributeToItemAtURL(const Path& path) {
  static constexpr char kExcluded[] = "false";
  // The size leaves out the closing zero byte, because isFileBackedUp compares the stored bytes
  // exactly with "false". Flags of 0 create the attribute or replace an old value.
  if (::setxattr(path.c_str(), kBackupAttribute, kExcluded, sizeof kExcluded - 1, 0) != 0) {
    Console::linef("Error excluding %s from backup %s", path.filename().c_str(), std::strerror(errno));
    return false;
  }
  return true;
}

// True means the path carries the exclusion mark, so the answer runs opposite to what the name
// suggests.
std::optional<bool> FileHelper::isFileBackedUp(const Path& path) {
  char value[16] = {};
  const ssize_t size = ::getxattr(path.c_str(), kBackupAttribute, value, sizeof value - 1);
  if (size < 0) {
    // ENODATA says the path was reached but has no such attribute, which is a plain "not marked".
    // Other errors, such as a missing path or a value too long for the buffer, give no answer.
    if (errno == ENODATA) return false;
    return std::nullopt;
  }
  return std::string(value, static_cast<std::size_t>(size)) == "false";
}

bool FileHelper::deleteItem(const Path& path) {
  Console::linef("Deleting: %s", path.c_str());
  // Broken links pass this test and are removed too. For a link, remove_all takes away the link
  // and leaves its target alone.
  if (!somethingAt(path)) {
    Console::linef("Not deleteing item as doesn't exist: %s", path.c_str());
    return true;
  }
  std::error_code ec;
  fs::remove_all(path, ec);
  if (ec) {
    Console::linef("Could not delete %s item!", path.c_str());
    return false;
  }
  return true;
}

bool FileHelper::deleteGameDataFolder() { return deleteItem(getGameDataFolder()); }
bool FileHelper::deleteGameDataGenericFolder() { return deleteItem(getGameDataGenericFolder()); }
bool FileHelper::deleteGameDataRegionFolder() { return deleteItem(getGameDataRegionFolder()); }
bool FileHelper::deleteDownloadFolder() { return deleteItem(getDownloadFolder()); }
bool FileHelper::deleteExportFolder() { return deleteItem(getExportFolder()); }

bool FileHelper::fileExists(const Path& path) {
  std::error_code ec;
  return fs::exists(path, ec);
}

bool FileHelper::isDirectory(const Path& path) {
  std::error_code ec;
  return fs::is_directory(path, ec);
}

std::optional<std::vector<std::string>> FileHelper::listFileAtPath(const Path& folder) {
  std::error_code ec;
  fs::directory_iterator entries(folder, ec);
  if (ec) return std::nullopt;
  std::vector<std::string> names;
  for (const auto& entry : entries) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

std::optional<std::vector<std::string>> FileHelper::listFileAtPath2(const Path& folder) {
  Console::linef("LISTING %s", folder.c_str());
  const auto names = listFileAtPath(folder);
  int count = 0;
  // An unreadable folder logs just the heading, and the caller still gets nothing back rather than
  // an empty list.
  for (const auto& name : names.value_or(std::vector<std::string>{})) {
    const std::optional<bool> skipped = isFileBackedUp(folder / name);
    Console::linef("File %d: %s SkipBacked:%s", ++count, name.c_str(), skipped ? (*skipped ? "1" : "0") : "(null)");
  }
  return names;
}

std::optional<std::vector<std::string>> FileHelper::getDirectoriesAtPath(const Path& folder) {
  const auto names = listFileAtPath(folder);
  if (!names || names->empty()) return std::nullopt;
  std::vector<std::string> folders;
  for (const auto& name : *names) {
    if (isDirectory(folder / name)) folders.push_back(name);
  }
  return folders;
}

std::vector<std::string> FileHelper::getFilesWithExtension(const Path& folder, const std::string& suffix) {
  std::vector<std::string> matching;
  for (const auto& name : listFileAtPath(folder).value_or(std::vector<std::string>{})) {
    // The length test must come first: the sizes are unsigned, so a name shorter than the suffix
    // would wrap the subtraction to a huge position.
    if (name.size() >= suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
      matching.push_back(name);
  }
  return matching;
}

std::int64_t FileHelper::getFileSize(const Path& path) {
  std::error_code ec;
  const auto size = fs::file_size(path, ec);
  // Zero stands both for an empty file and for a size that could not be read, so callers cannot
  // tell them apart.
  return ec ? 0 : static_cast<std::int64_t>(size);
}

std::optional<std::string> FileHelper::readFromFileSystem(const Path& path, TextEncoding encoding) {
  const auto bytes = platform::readWholeFile(path, nullptr);
  if (!bytes) return std::nullopt;
  return decode(*bytes, encoding);
}

namespace {

// The bundle's folders and which of them holds each file, listed once rather
// than on every lookup: a new career looks up a hundred name lists, and the
// bundle does not change under a running game. A folder added since (tests
// assemble bundles) changes the root's modification time, which lists it all
// again; a file added to a folder since is found by the full search.
struct BundleListing {
  std::vector<std::string> folders;
  // Keyed by entry name, and subfolders are entered like files, so a hit has to be checked as a
  // regular file before use.
  std::unordered_map<std::string, std::string> folderOfFile;
};

BundleListing listBundle(const fs::path& root) {
  BundleListing listing;
  listing.folders = FileHelper::getDirectoriesAtPath(root).value_or(std::vector<std::string>{});
  // The first folder in listing order holding a name wins, as in the search.
  for (const auto& folder : listing.folders)
    for (const auto& file : FileHelper::listFileAtPath(root / folder).value_or(std::vector<std::string>{}))
      listing.folderOfFile.try_emplace(file, folder);
  return listing;
}

// Answers the cached listing, making it again when the root or its modification time differs or
// that time cannot be read. The shared pointer keeps a caller's listing alive while another thread
// replaces the cached one.
std::shared_ptr<const BundleListing> bundleListing(const fs::path& root) {
  static std::mutex guard;
  static fs::path listedRoot;
  static fs::file_time_type listedStamp;
  static std::shared_ptr<const BundleListing> listed;
  std::error_code ec;
  // Read before the folders are listed: a change during the listing then leaves an older stamp
  // behind, and the next call lists again.
  const auto stamp = fs::last_write_time(root, ec);
  // Held while listing too, so threads arriving together wait for one listing instead of each
  // making their own.
  std::lock_guard lock(guard);
  if (ec || !listed || listedRoot != root || listedStamp != stamp) {
    listed = std::make_shared<const BundleListing>(listBundle(root));
    listedRoot = root;
    listedStamp = stamp;
  }
  return listed;
}

}  // namespace

// Tries the bundle's top, then the folder remembered for the name, then each listed folder in
// turn.
std::optional<FileHelper::Path> FileHelper::bundlePathForResource(const std::string& name) {
  const Path root = platform::Platform::paths().bundleRoot;
  std::error_code ec;
  if (fs::is_regular_file(root / name, ec)) return root / name;
  const auto listing = bundleListing(root);
  if (const auto known = listing->folderOfFile.find(name); known != listing->folderOfFile.end()) {
    // The listing may be older than the disk, so a file that has gone since falls through to the
    // search below.
    if (fs::is_regular_file(root / known->second / name, ec)) return root / known->second / name;
  }
  // Reached for names the listing lacks, such as a file added to a known folder after it was
  // listed. A name found nowhere also pays for this whole search.
  for (const auto& folder : listing->folders) {
    if (fs::is_regular_file(root / folder / name, ec)) return root / folder / name;
  }
  return std::nullopt;
}

bool FileHelper::doesBundleFileExist(const std::string& name) { return bundlePathForResource(name).has_value(); }

std::optional<std::vector<std::string>> FileHelper::readFileFromBundleStringLines(const std::string& name,
                                                                                  const std::string& separator) {
  const auto path = bundlePathForResource(name);
  if (!path) return std::nullopt;
  return readFileFromFileSystemStringLines(*path, TextEncoding::UTF8, separator);
}

std::optional<std::vector<std::string>> FileHelper::readFileFromFileSystemStringLines(const Path& path,
                                                                                      TextEncoding encoding,
                                                                                      const std::string& separator) {
  auto text = readFromFileSystem(path, encoding);
  if (!text) return std::nullopt;
  return split(std::move(*text), separator);
}

bool FileHelper::writeTxt(const std::string& text, const Path& path) {
  return writeData(platform::Bytes(text.begin(), text.end()), path);
}

bool FileHelper::writeData(const platform::Bytes& data, const Path& path) {
  std::string error;
  if (!platform::writeFileAtomically(path, data, false, &error)) {
    Console::linef("Cannot write %s: %s", path.c_str(), error.c_str());
    return false;
  }
  return true;
}

bool FileHelper::copyFile(const Path& source, const Path& destination) {
  if (somethingAt(destination)) return false;
  std::error_code ec;
  // Links inside a folder are copied as links, not as the files they point to. A copy that fails
  // part-way leaves what it has already written.
  fs::copy(source, destination, fs::copy_options::recursive | fs::copy_options::copy_symlinks, ec);
  return !ec;
}

bool FileHelper::moveFile(const Path& source, const Path& destination) {
  // A rename would silently replace an existing file, so this test is what protects the
  // destination.
  if (somethingAt(destination)) return false;
  std::error_code ec;
  // Renaming does not work across file systems; such a move answers false and leaves the source
  // where it was.
  fs::rename(source, destination, ec);
  return !ec;
}

}  // namespace kelvray
