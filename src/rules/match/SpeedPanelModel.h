#pragma once

#include <array>
#include <cstdint>

namespace kelvray {

// The live match's speed buttons, 1x to 25x, as the match-speed upgrade and
// the career's speed setting leave them. 10x and 25x are always there; 2x
// and 3x are bought with the upgrade. A speed saved before (or bought and
// then lost to a new season's upgrade) still shows highlighted and plays,
// even on a button that is locked.
class SpeedPanelModel {
 public:
  static constexpr std::size_t kButtons = 5;
  static constexpr std::array<const char*, kButtons> kTitles = {"1x", "2x", "3x", "10x", "25x"};
  static constexpr std::array<const char*, kButtons> kNames = {"btnMatchSpeed1x", "btnMatchSpeed2x", "btnMatchSpeed3x",
                                                               "btnMatchSpeed10x", "btnMatchSpeed25x"};

  struct Button {
    bool enabled = true;
    // A ButtonLook state: deselected, highlighted or disabled.
    int look = 0;
    bool operator==(const Button&) const = default;
  };
  using Buttons = std::array<Button, kButtons>;

  // By the upgrade's current value (1 to 3) and the saved speed.
  static Buttons buttons(int speedUpgradeValue, std::uint32_t matchSpeed);
  // The button of a saved speed: 0 to 4 as they are, any other value 1x.
  static std::size_t selectedIndex(std::uint32_t matchSpeed);
  // The speed a button sets is its index.
  static std::uint32_t speedForButton(std::size_t index) { return static_cast<std::uint32_t>(index); }
};

}  // namespace kelvray
