#pragma once

namespace kelvray {

// Where a progress bar draws its fill and its chevron, in the bar's own
// coordinates (logical pixels). Mode 0 fills from the left, mode 1 from the
// right.
class ProgressGeometry {
 public:
  struct Rect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    bool operator==(const Rect&) const = default;
  };

  // The horizontal path of one chevron sweep, and its fixed height.
  struct Sweep {
    double startX = 0;
    double endX = 0;
    double y = 0;
    bool operator==(const Sweep&) const = default;
  };

  // Below 0 reads as 0 and above 1 as 1 (NaN as 0).
  static double clampFraction(double fraction);

  // The fill inside a bar of width w and height h, inset half a pixel so the
  // rim stays visible. Mode 1 keeps the full width and slides in from the
  // right; what lies beyond the bar is clipped. Width and height never go
  // below 0: an empty bar is an empty rectangle, not a negative one.
  static Rect fillFrame(double fraction, int mode, double w, double h);

  static double cornerRadius(double h) { return 0.3 * h; }

  // Side of the square chevron: the bar's smaller side, cut to a whole
  // pixel, less 2; never below 0.
  static int chevronSide(double w, double h);

  // The chevron travels from just outside one end to just outside the other,
  // centred vertically: mode 0 left to right, mode 1 right to left.
  static Sweep chevronSweep(int mode, double w, double h, double chevronWidth, double chevronHeight);
};

}  // namespace kelvray
