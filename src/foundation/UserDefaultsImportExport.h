#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "platform/Value.h"

namespace kelvray {

// Writes every key and value of the defaults store (device options and the
// saved career) to a property-list text file that a support mail carries, and
// reads such a file back as a developer tool.
class UserDefaultsImportExport {
 public:
  // Export folder + "exportFile.dtd".
  static std::filesystem::path getExportFilePath();
  static bool exportUserDefaultsToDefaultFile();
  // Makes the export folder (excluded from backups) when missing, then
  // writes the export atomically.
  static bool exportUserDefaultsToFile(const std::filesystem::path& path);
  // The whole store as an XML property list (version 1.0), keys sorted.
  static std::string exportFromUserDefaults();

  // Replaces the whole store by the top-level keys of the property-list
  // text, in one atomic step per file that keeps the previous career as its
  // last good copy. A text that does not parse, whose top level is not a
  // dictionary, or that does not hold a career the game can load, leaves the
  // store as it was. True once the imported career is in place, even when
  // the options written after it could not be.
  static bool importToUserDefaults(const std::string& plist);
  static bool importUserDefaultsFromFile(const std::filesystem::path& path);

  // Tells whether imported values hold a career the game can load, and why
  // not. The career hub installs it; until then every import is refused.
  using CareerCheck = std::function<bool(const platform::Dictionary& values, std::string* why)>;
  static void setCareerCheck(CareerCheck check);
};

}  // namespace kelvray
