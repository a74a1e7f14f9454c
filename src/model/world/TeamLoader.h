#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "model/world/FootyManager.h"
#include "model/world/FootyPlayer.h"

namespace kelvray {

// One club as its team file gives it: the club line, the manager and the
// squad in line order, before the world numbers anyone.
//
// A team file is UTF-8 text, a line per entry (any line break ends a line),
// fields split on ";", the first character naming the kind of line:
//   T;club;stadium;capacity;country (unused);logo file;colour RRGGBB
//   M;first name;surname;age;(unused);reputation;country
//   P;first name;surname;age;role code;reputation;country
// Other lines, "C" ones and blank ones included, are skipped. The last "T"
// and "M" lines count.
class TeamLoader {
 public:
  using Players = std::vector<std::unique_ptr<FootyPlayer>>;

  TeamLoader() = default;
  TeamLoader(TeamLoader&&) noexcept = default;
  TeamLoader& operator=(TeamLoader&&) noexcept = default;

  // `decFilename` is the path relative to the regions root, `fullPath` where
  // the file lies. A file that cannot be read gives a club with no name and
  // no manager. A "T", "M" or "P" line of fewer than seven fields is corrupt
  // data and ends the process.
  static TeamLoader initFromDecFile(const std::string& decFilename, const std::filesystem::path& fullPath,
                                    bool realNames);
  // Reads the file into this loader; with `realNames` off every club,
  // stadium and person name is disguised as it is read.
  const Players& loadFromDecFile(const std::filesystem::path& fullPath, bool realNames);
  // The German data's rule: the surnames of the manager and every player are
  // drawn afresh from each one's own country; with `realNames` on, the club
  // and stadium names are disguised here (with it off they already were).
  void mixUp(bool realNames);

  // A club name and a manager were read.
  bool valid() const { return !name_.empty() && manager_ != nullptr; }

  int stadiumCapacity() const { return stadiumCapacity_; }
  const std::string& regionName() const { return regionName_; }
  const std::string& fileName() const { return fileName_; }
  Players& players() { return players_; }
  const Players& players() const { return players_; }
  // Nullptr when the file held no "M" line.
  std::unique_ptr<FootyManager>& manager() { return manager_; }
  const FootyManager* manager() const { return manager_.get(); }
  std::string& stadium() { return stadium_; }
  const std::string& stadium() const { return stadium_; }
  std::string& name() { return name_; }
  const std::string& name() const { return name_; }
  // Only the last path component of the file's logo field.
  std::string& logoPath() { return logoPath_; }
  const std::string& logoPath() const { return logoPath_; }
  const std::string& countryCode() const { return countryCode_; }
  const std::string& foreColour() const { return foreColour_; }

 private:
  int stadiumCapacity_ = 0;
  std::string regionName_;
  std::string fileName_;
  Players players_;
  std::unique_ptr<FootyManager> manager_;
  std::string stadium_;
  std::string name_;
  std::string logoPath_;
  std::string countryCode_;
  std::string foreColour_;
};

}  // namespace kelvray
