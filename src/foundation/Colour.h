#pragma once

#include <cstdint>

namespace kelvray {

// A colour as the screens take it: red, green, blue and alpha, each 0 to 1.
// Game code names colours as packed 0xRRGGBBAA numbers and turns them into
// this only at the edge (Helper::colourFromRGBA).
struct Colour {
  float r = 0;
  float g = 0;
  float b = 0;
  float a = 1;
  bool operator==(const Colour&) const = default;
};

}  // namespace kelvray
