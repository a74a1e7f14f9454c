#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace kelvray::artgen {

// One line of the flag table: the game's country code and the package's
// image name, or "-" for a flag drawn by hand.
struct FlagSource {
  std::string code;
  std::string packageName;

  bool handDrawn() const { return packageName == "-"; }
};

// "<CODE> <name>" per line, "#" comments and blank lines skipped. nullopt with
// `error` set on an unreadable file, a bad line or a code listed twice.
std::optional<std::vector<FlagSource>> readFlagTable(const std::filesystem::path& file, std::string& error);

// Copies every flag to <out>/<CODE>.svg: from `packageDir`/<name>.svg, or
// from `handDir`/<CODE>.svg for the hand-drawn ones. False with `error` set
// when a source is missing or a copy fails.
bool copyFlags(const std::vector<FlagSource>& flags, const std::filesystem::path& packageDir,
               const std::filesystem::path& handDir, const std::filesystem::path& out, std::string& error);

}  // namespace kelvray::artgen
