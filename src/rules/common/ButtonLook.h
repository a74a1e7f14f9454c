#pragma once

#include <cstdint>

namespace kelvray {

// How a button looks in each of its states. The look is only paint: whether
// a button takes presses is its enabled flag, which screens set on their own.
struct ButtonLook {
  enum State : int { Deselected = 0, Selected = 1, Highlighted = 2, Disabled = 3 };

  // Applied to the caption and the icon.
  float contentAlpha = 0.9f;
  // 0xRRGGBBAA.
  std::uint32_t background = 0;
  std::uint32_t border = 0;

  // Any state outside 0-3 looks deselected.
  static ButtonLook forState(int state);

  bool operator==(const ButtonLook&) const = default;
};

}  // namespace kelvray
