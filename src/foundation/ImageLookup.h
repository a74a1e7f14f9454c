#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace kelvray {

// Finds the file behind an image name. The game names bundle images as the
// screens know them ("Goal", "BadgeRedWhite.png", a flag's country code);
// the bundle keeps them as SVG in images/, badges/ and flags/. An imported
// club logo is named by its absolute path instead.
class ImageLookup {
 public:
  // A bundle name, with or without ".png", resolves to the first of
  // <bundle>/images/<stem>.svg, <bundle>/badges/<stem>.svg and
  // <bundle>/flags/<stem>.svg that exists; an absolute path resolves to
  // itself when the file exists. Otherwise nullopt and one console line
  // naming the image. A relative name holding a folder part is no bundle
  // image name, so it never reaches outside those folders.
  static std::optional<std::filesystem::path> pathForImage(const std::string& name);

  static constexpr const char* kFolders[] = {"images", "badges", "flags"};
  static constexpr const char* kExtension = ".svg";
};

}  // namespace kelvray
