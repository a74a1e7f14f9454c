#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Svg.h"

namespace kelvray::artgen {

// One line of the badge list: the image name and the club colour the game
// reads from it.
struct BadgeEntry {
  std::string name;
  Colour colour;
};

// The badge list: "<Name> <RRGGBB>" per line, "#" comments and blank lines
// skipped. nullopt with `error` set on an unreadable file or a bad line.
std::optional<std::vector<BadgeEntry>> readBadgeList(const std::filesystem::path& file, std::string& error);

// The colour words of a badge name, main colour first, each with its shade:
// "BadgeBlueDarkWhite" gives {"BlueDark", "White"}. nullopt when the name is
// not "Badge" followed by known colour words.
std::optional<std::vector<std::string>> badgeColourWords(std::string_view name);

// The badge drawn as a 64×64 shield. The shield's upper-left area is filled
// with exactly the entry's colour, so the game reads the club colour back
// from the pixel at (40, 40) of a 180×180 rendering.
std::optional<SvgDocument> drawBadge(const BadgeEntry& entry, std::string& error);

}  // namespace kelvray::artgen
