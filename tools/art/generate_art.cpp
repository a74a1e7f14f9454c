// Draws the art the bundle does not keep as files: the club badges and the
// reputation stars, and gathers the country flags.
//
//   generate_art --badges <badges.txt> --flags <flag-codes.txt> --flag-package <dir>
//                --hand-flags <dir> --out <bundle dir>
//
// Writes <out>/badges/<Name>.svg, <out>/images/StarRep0.svg … StarRep6.svg and
// <out>/flags/<CODE>.svg. The same tables always give the same files.

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>

#include "Badges.h"
#include "Flags.h"
#include "Stars.h"

namespace {

using namespace kelvray::artgen;
namespace fs = std::filesystem;

int fail(const std::string& message) {
  std::fprintf(stderr, "generate_art: %s\n", message.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  std::map<std::string, fs::path> options;
  for (int i = 1; i + 1 < argc; i += 2) options[argv[i]] = argv[i + 1];
  for (const char* required : {"--badges", "--flags", "--flag-package", "--hand-flags", "--out"}) {
    if (!options.contains(required) || argc % 2 == 0) {
      std::fprintf(stderr,
                   "usage: generate_art --badges <file> --flags <file> --flag-package <dir> --hand-flags <dir> "
                   "--out <dir>\n");
      return 2;
    }
  }
  const fs::path out = options["--out"];
  std::error_code ignored;
  for (const char* folder : {"badges", "images", "flags"}) fs::create_directories(out / folder, ignored);

  std::string error;
  const auto badges = readBadgeList(options["--badges"], error);
  if (!badges) return fail(error);
  for (const BadgeEntry& badge : *badges) {
    const auto svg = drawBadge(badge, error);
    if (!svg) return fail(error);
    if (!svg->write(out / "badges" / (badge.name + ".svg"))) return fail("cannot write badge " + badge.name);
  }

  for (int level = 0; level < kStarLevels; ++level) {
    const std::string name = "StarRep" + std::to_string(level) + ".svg";
    if (!drawStarRow(level).write(out / "images" / name)) return fail("cannot write " + name);
  }

  const auto flags = readFlagTable(options["--flags"], error);
  if (!flags) return fail(error);
  if (!copyFlags(*flags, options["--flag-package"], options["--hand-flags"], out / "flags", error)) return fail(error);
  return 0;
}
