/*
 * Draws a row of three stars from a level counted in half stars, with a darker gold edge beneath a
 * smaller gold star.
 */
#include "Stars.h"

#include <algorithm>

namespace kelvray::artgen {

namespace {

constexpr double kStarWidth = 32;
constexpr double kOuterRadius = 14.5;
constexpr double kInnerRadius = 6.2;
constexpr Colour kEmpty{0x9A, 0xA3, 0xB4};
constexpr Colour kGoldEdge{0xC7, 0x8C, 0x00};

}  // namespace

SvgDocument drawStarRow(int level) {
  SvgDocument svg(3 * kStarWidth, kStarWidth);
  for (int i = 0; i < 3; ++i) {
    const Point centre{kStarWidth * i + kStarWidth / 2, kStarWidth / 2 + 1.2};
    const Polygon shape = star(centre, kOuterRadius, kInnerRadius);
    // Each star takes up to two halves: level 3 gives 2, 1 and 0. Levels below 0 or above 6 end up
    // as an empty or full row.
    const int halves = std::max(0, std::min(2, level - 2 * i));
    // The empty star stays readable on the dark screens and on white.
    if (halves < 2) svg.polygon(shape, kEmpty, 0.45);
    if (halves == 2) {
      svg.polygon(shape, kGoldEdge);
      svg.polygon(star(centre, kOuterRadius - 1.6, kInnerRadius - 0.7), kGold);
    } else if (halves == 1) {
      const Point top{centre.x, 0};
      const Point bottom{centre.x, kStarWidth};
      // Seen on screen, the clockwise side of a line heading down is its left, so the left half is
      // filled.
      svg.polygon(clipToHalfPlane(shape, top, bottom), kGoldEdge);
      svg.polygon(clipToHalfPlane(star(centre, kOuterRadius - 1.6, kInnerRadius - 0.7), top, bottom), kGold);
    }
  }
  return svg;
}

}  // namespace kelvray::artgen
