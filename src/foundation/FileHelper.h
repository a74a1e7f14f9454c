#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/Value.h"

namespace kelvray {

enum class TextEncoding { UTF8, ASCII, Latin1 };

// The game's files: the folder layout under the documents root, reading and
// writing, listings and zip extraction. Failures log one line and answer
// false or nothing; what was already done stays.
//
// Listings are sorted by name (bytewise), so the same files are met in the
// same order on every machine; a new world numbers its clubs by that order.
class FileHelper {
 public:
  using Path = std::filesystem::path;

  static Path getDocsDirectory();
  static Path filePathInDocuments(const std::string& name);
  static Path getGameDataFolder();         // "GameData"
  static Path getGameDataGenericFolder();  // "GameData/Generic"
  static Path getGameDataRegionFolder();   // "GameData/Regions"
  static Path getDownloadFolder();         // "Download"
  static Path getExportFolder();           // "Export"

  // Makes the folder and its missing parents when nothing is at the path;
  // with `skipBackup`, then marks it excluded from backups (also when it
  // already existed). False only when the folder could not be made.
  static bool createDirectoryIfRequired(const Path& path, bool skipBackup);
  // Sets the freedesktop "user.xdg.robots.backup" attribute to "false",
  // which backup tools read as "leave this out".
  static bool addSkipBackupAttributeToItemAtURL(const Path& path);
  // Whether the path is marked excluded from backups; nothing when the
  // attributes cannot be read.
  static std::optional<bool> isFileBackedUp(const Path& path);

  // Removes a file, or a folder with everything in it. A missing path counts
  // as deleted.
  static bool deleteItem(const Path& path);
  static bool deleteGameDataFolder();
  static bool deleteGameDataGenericFolder();
  static bool deleteGameDataRegionFolder();
  static bool deleteDownloadFolder();
  static bool deleteExportFolder();

  static bool fileExists(const Path& path);
  static bool isDirectory(const Path& path);
  // Names of the folder's direct entries; nothing when it cannot be read.
  static std::optional<std::vector<std::string>> listFileAtPath(const Path& folder);
  // `listFileAtPath` that also logs "LISTING <folder>" and, for each entry,
  // "File <n>: <name> SkipBacked:<1, 0, or (null) when unreadable>", counting
  // from 1. For looking at a folder's backup marks by hand.
  static std::optional<std::vector<std::string>> listFileAtPath2(const Path& folder);
  // Names of the direct entries that are folders; nothing when the folder is
  // empty or cannot be read, an empty list when it holds only files.
  static std::optional<std::vector<std::string>> getDirectoriesAtPath(const Path& folder);
  // Names of the direct entries ending exactly in `suffix` (no dot added,
  // letter case counts: "png" also matches "xpng", not "PNG").
  static std::vector<std::string> getFilesWithExtension(const Path& folder, const std::string& suffix);
  static std::int64_t getFileSize(const Path& path);

  // The whole file as UTF-8 text; nothing when unreadable or not valid in
  // the encoding.
  static std::optional<std::string> readFromFileSystem(const Path& path, TextEncoding encoding);
  // A bundle resource by file name, as UTF-8 text split on `separator`. With
  // "\n", Windows line ends count as "\n". A final separator gives a last,
  // empty item. Nothing when missing or not UTF-8.
  static std::optional<std::vector<std::string>> readFileFromBundleStringLines(const std::string& name,
                                                                               const std::string& separator);
  static std::optional<std::vector<std::string>> readFileFromFileSystemStringLines(const Path& path,
                                                                                   TextEncoding encoding,
                                                                                   const std::string& separator);
  static bool doesBundleFileExist(const std::string& name);
  // Where a bundle resource of that name lies: at the bundle's top, else in
  // the first of its folders (by name) that holds it. The bundle keeps some
  // resources in folders of their own (names, string tables) while the game
  // asks for every resource by its file name alone.
  static std::optional<Path> bundlePathForResource(const std::string& name);

  // Atomic: the file holds either its old or its new contents, complete.
  static bool writeTxt(const std::string& text, const Path& path);
  static bool writeData(const platform::Bytes& data, const Path& path);
  // Copies a file or a folder with its contents; false when the destination
  // exists or the copy fails.
  static bool copyFile(const Path& source, const Path& destination);
  static bool moveFile(const Path& source, const Path& destination);

  static bool unzipFile(const Path& zipPath, const Path& destination);
  // Extracts every entry, in archive order, into `destination` (made when
  // missing), keeping the archive's folders; "\" counts as "/". A password
  // decrypts the entries that are encrypted. Files are replaced, never
  // written through, and get the entry's time. An entry whose name would
  // leave the destination (absolute, drive letter, a ".." part) stops the
  // extraction as an unreadable entry does; links are never made, and a
  // folder link met inside the destination is never followed: it stops the
  // extraction too. An archive of more than 20000 entries or claiming more
  // than 256 MiB in all is refused before anything is written.
  // With `keep`, only the files it accepts (by their place under the
  // destination, after the checks above) are written; folders are made for
  // those alone, and the rest are passed over without being decompressed.
  // On failure errno tells why, so that a full disk can be told apart.
  using EntryFilter = std::function<bool(const Path& relative)>;
  static bool unzipFileWithPwd(const Path& zipPath, const std::optional<std::string>& password,
                               const Path& destination, const EntryFilter& keep = {});
  // The disk room the archive's files and folders take once extracted, on
  // a disk of `blockSize` blocks; nothing when it cannot be read.
  static std::optional<std::uintmax_t> roomToUnzip(const Path& zipPath, std::uintmax_t blockSize);
};

}  // namespace kelvray
