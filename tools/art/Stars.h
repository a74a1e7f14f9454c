#pragma once

#include "Svg.h"

namespace kelvray::artgen {

// The reputation levels the game shows, 0 (unknown) to 6 (world class).
inline constexpr int kStarLevels = 7;

// Reputation level `level` as a row of three stars filled in half steps:
// level 0 shows three empty stars, level 6 three full ones.
SvgDocument drawStarRow(int level);

}  // namespace kelvray::artgen
