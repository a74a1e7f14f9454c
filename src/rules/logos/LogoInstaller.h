#pragma once

#include <atomic>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace kelvray {
class Team;

// Installs a logo package into the world data. A package is a zip made with
// the package password; each top-level folder is named after a region of the
// world data and holds club logos as PNG files (names ending "png"). A logo
// named N goes into that region's Logos folder under whichever of N and its
// letter-swapped form is the name a club of that region is drawn from (the
// world's names may be either); the region's Logos folder is made when it
// has none yet. Logos of the same names are replaced; others stay.
//
// The package comes from the network, so nothing in it is trusted: the zip
// is extracted by the game's safe extraction (no entry outside its folder,
// no links, entry count and size capped), entries that are no club's logo
// are never even written, and each image must pass the image check (a real
// PNG of a sensible size) before it is copied.
//
// The work is all files and pictures, so it runs on a worker: only the
// names of the clubs are taken from the world, beforehand, on the main
// thread.
class LogoInstaller {
 public:
  using Path = std::filesystem::path;
  // True for an image the game may show. Called on the installing thread.
  using ImageCheck = std::function<bool(const Path& image)>;
  // The file names each region's clubs are drawn from, by region folder.
  using ClubLogos = std::map<std::string, std::set<std::string>>;

  struct Report {
    int installed = 0;  // logos copied to at least one club's name
    int refused = 0;    // not a regular file, or failed the image check
    int failed = 0;     // no such region, or the copy failed
  };

  enum class Result {
    Installed,         // at least one logo is in place
    NotExtracted,      // no zip there, wrong password, or an unsafe or damaged entry
    NothingInstalled,  // extracted, but not a single logo could be used
    Cancelled,         // stopped part-way; what was in place stays
  };

  // The names the clubs' downloaded logos are looked up under, by the
  // folder of their country. Main thread: it reads the world.
  static ClubLogos clubLogos(const std::vector<Team*>& clubs);

  // Of a package's logo `name` in `region`, the names under which it is
  // some club's logo: `name` itself, its letter-swapped form, both or none.
  static std::vector<std::string> targetsFor(const ClubLogos& clubs, const std::string& region,
                                             const std::string& name);

  // Copies the logos of an extracted package (the region folders under
  // `extracted`) into the world data. A raised `cancel` stops it between
  // logos.
  static Report install(const Path& extracted, const ClubLogos& clubs, const ImageCheck& acceptImage,
                        const std::atomic<bool>* cancel = nullptr);

  // The whole install of a downloaded package: extracts the club logos of
  // `zip` with `password` into the download folder's "Extracted", installs
  // them, and deletes the download folder, whatever happened. Any thread.
  static Result installPackage(const Path& zip, const std::string& password, const ClubLogos& clubs,
                               const ImageCheck& acceptImage, const std::atomic<bool>* cancel = nullptr);
};

}  // namespace kelvray
