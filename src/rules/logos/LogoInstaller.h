#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace kelvray {

// Installs a logo package into the world data. A package is a zip made with
// the package password; each top-level folder is named after a region of the
// world data and holds club logos as PNG files (names ending "png"). Each
// logo is copied into that region's Logos folder twice: under its own name
// and under its letter-swapped name, which is the name the club lookup asks
// for; the region's Logos folder is made when it has none yet. Logos of the
// same names are replaced; others stay.
//
// The package comes from the network, so nothing in it is trusted: the zip
// is extracted by the game's safe extraction (no entry outside its folder,
// no links, entry count and size capped), only regions that exist are
// written to, and each image must pass the image check (a real PNG of a
// sensible size) before it is copied.
class LogoInstaller {
 public:
  using Path = std::filesystem::path;
  // True for an image the game may show.
  using ImageCheck = std::function<bool(const Path& image)>;

  struct Report {
    int installed = 0;  // logos copied to at least one of their two names
    int refused = 0;    // not a regular file, or failed the image check
    int failed = 0;     // no such region, or the copy failed
  };

  enum class Result {
    Installed,         // at least one logo is in place
    NotExtracted,      // no zip there, wrong password, or an unsafe or damaged entry
    NothingInstalled,  // extracted, but not a single logo could be used
  };

  // Copies the logos of an extracted package (the region folders under
  // `extracted`) into the world data.
  static Report install(const Path& extracted, const ImageCheck& acceptImage);

  // The whole install of a downloaded package: extracts `zip` with
  // `password` into the download folder's "Extracted", installs the logos,
  // and deletes the download folder, whatever happened.
  static Result installPackage(const Path& zip, const std::string& password, const ImageCheck& acceptImage);
};

}  // namespace kelvray
