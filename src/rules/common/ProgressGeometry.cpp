/*
 * Computes the rectangles and paths for a progress bar's fill and chevron from its size, fraction
 * and mode, without drawing anything.
 */
#include "rules/common/ProgressGeometry.h"

#include <algorithm>
#include <cmath>

namespace kelvray {

double ProgressGeometry::clampFraction(double fraction) {
  if (!(fraction > 0)) return 0;  // also NaN
  return std::min(fraction, 1.0);
}

ProgressGeometry::Rect ProgressGeometry::fillFrame(double fraction, int mode, double w, double h) {
  const double f = clampFraction(fraction);
  const double height = std::max(0.0, h - 1);
  // At width 100 and fraction 0.25 this gives x 75.5 and width 99, while mode 0 below gives x 0.5
  // and width 24.
  if (mode == 1) return Rect{w * (1 - f) + 0.5, 0.5, std::max(0.0, w - 1), height};
  return Rect{0.5, 0.5, std::max(0.0, w * f - 1), height};
}

int ProgressGeometry::chevronSide(double w, double h) {
  const double smaller = std::min(w, h);
  // Written as a negation so that a NaN size also gives 0 instead of reaching the integer cast.
  if (!(smaller > 0)) return 0;
  return std::max(0, static_cast<int>(std::trunc(smaller)) - 2);
}

ProgressGeometry::Sweep ProgressGeometry::chevronSweep(int mode, double w, double h, double chevronWidth,
                                                       double chevronHeight) {
  const double y = (h - chevronHeight) / 2;
  if (mode == 1) return Sweep{w, -chevronWidth, y};
  return Sweep{-chevronWidth, w, y};
}

}  // namespace kelvray
