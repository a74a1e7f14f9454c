#pragma once

#include <string>
#include <vector>

namespace kelvray::artgen {

struct Point {
  double x = 0;
  double y = 0;
};

using Polygon = std::vector<Point>;

// The part of `subject` inside the convex polygon `clip` (either winding).
// Our SVG renderer ignores clip paths, so shapes are cut to the shield here.
Polygon clipToConvex(const Polygon& subject, const Polygon& clip);

// The part of `subject` on the clockwise side of the directed line a→b as
// seen on screen (y down): for a line heading right, the part below it.
// Works for any simple polygon.
Polygon clipToHalfPlane(const Polygon& subject, Point a, Point b);

Polygon rectangle(double left, double top, double right, double bottom);

// A regular five-pointed star, point up.
Polygon star(Point centre, double outerRadius, double innerRadius);

// SVG path data of a closed polygon, coordinates to two decimals. Empty when
// the polygon has fewer than three points.
std::string pathData(const Polygon& polygon);

}  // namespace kelvray::artgen
