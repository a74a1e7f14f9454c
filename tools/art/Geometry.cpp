/*
 * Builds polygons, cuts them and writes them as SVG path data. Clipping rests on the sign of one
 * cross product: with y pointing down, it is positive on the clockwise side of a directed line.
 * Cutting to a convex shape repeats the half-plane cut for each of its edges, feeding each result
 * into the next.
 */
#include "Geometry.h"

#include <cmath>
#include <cstdio>
#include <numbers>

namespace kelvray::artgen {

namespace {

double cross(Point a, Point b, Point p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); }

// The cross products act as signed distances from the line a→b, so -2 at p and 6 at q give t =
// 0.25. Callers must pass points on different sides, or the divisor can be zero.
Point intersection(Point p, Point q, Point a, Point b) {
  const double cp = cross(a, b, p);
  const double cq = cross(a, b, q);
  const double t = cp / (cp - cq);
  return {p.x + t * (q.x - p.x), p.y + t * (q.y - p.y)};
}

double signedArea(const Polygon& polygon) {
  double area = 0;
  for (std::size_t i = 0; i < polygon.size(); ++i) {
    const Point& a = polygon[i];
    const Point& b = polygon[(i + 1) % polygon.size()];
    area += a.x * b.y - b.x * a.y;
  }
  return area / 2;
}

// Sutherland-Hodgman against one edge; keeps points where cross >= 0.
Polygon keepInside(const Polygon& subject, Point a, Point b) {
  Polygon out;
  for (std::size_t i = 0; i < subject.size(); ++i) {
    const Point& current = subject[i];
    const Point& previous = subject[(i + subject.size() - 1) % subject.size()];
    const bool currentIn = cross(a, b, current) >= 0;
    const bool previousIn = cross(a, b, previous) >= 0;
    // The crossing point goes in before the current point to keep the outline in order. When the
    // edge leaves the kept side, only the crossing is added.
    if (currentIn != previousIn) out.push_back(intersection(previous, current, a, b));
    if (currentIn) out.push_back(current);
  }
  return out;
}

}  // namespace

Polygon clipToHalfPlane(const Polygon& subject, Point a, Point b) {
  if (subject.size() < 3) return {};
  return keepInside(subject, a, b);
}

Polygon clipToConvex(const Polygon& subject, const Polygon& clip) {
  if (subject.size() < 3 || clip.size() < 3) return {};
  // In y-down coordinates a positive area is clockwise on screen, and the
  // inside of each clockwise edge is where the cross product is positive.
  const bool clockwise = signedArea(clip) > 0;
  Polygon out = subject;
  for (std::size_t i = 0; i < clip.size() && out.size() >= 3; ++i) {
    Point a = clip[i];
    Point b = clip[(i + 1) % clip.size()];
    // Swapping the ends turns the kept side inwards for a counter-clockwise clip, so the edges can
    // still be visited in their given order.
    if (!clockwise) std::swap(a, b);
    out = keepInside(out, a, b);
  }
  // A shape cut away entirely comes back empty, which pathData turns into an empty string.
  return out.size() >= 3 ? out : Polygon{};
}

Polygon rectangle(double left, double top, double right, double bottom) {
  return {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
}

Polygon star(Point centre, double outerRadius, double innerRadius) {
  Polygon points;
  for (int i = 0; i < 10; ++i) {
    const double radius = i % 2 == 0 ? outerRadius : innerRadius;
    const double angle = -std::numbers::pi / 2 + i * std::numbers::pi / 5;
    points.push_back({centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle)});
  }
  return points;
}

std::string pathData(const Polygon& polygon) {
  if (polygon.size() < 3) return {};
  std::string data;
  char buffer[48];
  for (std::size_t i = 0; i < polygon.size(); ++i) {
    // "+ 0.0" turns a rounded -0.00 into 0.00.
    std::snprintf(buffer, sizeof buffer, "%s%.2f %.2f", i == 0 ? "M" : " L", polygon[i].x + 0.0,
                  polygon[i].y + 0.0);
    data += buffer;
  }
  data += " Z";
  return data;
}

}  // namespace kelvray::artgen
