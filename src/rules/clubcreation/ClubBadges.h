#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "foundation/TQPair.h"

namespace kelvray {

// The 128 badges a new club can pick, in display order. Each pair holds the
// club colour as six upper-case hexadecimal digits RRGGBB (left) and the
// badge's image name (right). The colours are fixed: they are what the club
// plays in, whatever the art draws.
class ClubBadges {
 public:
  using Badge = TQPair<std::string, std::string>;
  static constexpr std::size_t kCount = 128;

  static const std::vector<Badge>& getColoursAndTeamLogos();
  // The badge whose image name is the file name's last path component
  // without its extension ("/x/BadgeRed.png" and "BadgeRed" both find
  // "BadgeRed"); nothing for a logo that is not one of ours.
  static std::optional<Badge> findLogoEntry(const std::string& logoFilename);
  static std::optional<std::size_t> indexOf(const std::string& imageName);
};

}  // namespace kelvray
