#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "foundation/StyledText.h"

namespace kelvray {
class GameUpgrade;
class UpgradeRules;

namespace upgrade_colours {
inline constexpr std::uint32_t kRed = 0xFF6666FF;
inline constexpr std::uint32_t kLight = 0xFFFFFFE6;
inline constexpr std::uint32_t kDim = 0xFFFFFF90;
// The resting look of the value boxes a purchase flashes, and the flash.
inline constexpr std::uint32_t kFlash = 0xFFFFFFFF;
inline constexpr std::uint32_t kFlashResting = 0xFFFFFF1A;
inline constexpr double kFlashSeconds = 0.5;
}  // namespace upgrade_colours

// Even rows first, from 0.
std::uint32_t upgradeRowShade(int row);

// What one row of a one-column upgrade screen shows. The next value and the
// price are those of the levels a press would buy now (at least one), not
// of the count setting alone.
struct UpgradeRowState {
  std::uint32_t shade = 0;
  std::optional<std::string> image;
  std::string name;
  std::string currentValue;
  std::string nextValue;
  std::uint32_t currentColour = 0;
  std::uint32_t nextColour = 0;
  // The current value's box and the arrow to the next value.
  bool currentVisible = true;
  bool markerVisible = true;
  // The buy button: a caption (the price, or MAX), or the block picture.
  std::string caption;
  std::uint32_t captionColour = 0;
  std::optional<std::string> buttonIcon;
  int shownCount = 1;

  static UpgradeRowState make(const UpgradeRules& rules, const GameUpgrade& upgrade, int row, int count,
                              std::int64_t balance);
};

// What the two transfer screens show of one upgrade in a two-column row.
// Unlike the one-column rows, the price is the full count setting's, red
// when the balance falls short of it, though a press still buys what the
// balance allows.
struct TransferColumnState {
  enum class Kind { Interest, Buy, List, Sell };

  StyledText value;
  std::optional<std::string> image;
  // Shut upgrades (the manager's listing and sale) show no value and no
  // picture, and their button takes no presses.
  bool valueVisible = true;
  bool enabled = true;
  std::string caption;
  std::uint32_t captionColour = 0;

  static TransferColumnState make(Kind kind, const GameUpgrade& upgrade, int count, std::int64_t balance);
};

// The football role a transfer row is for, from its left upgrade, and how
// the role is named.
struct TransferRoleState {
  int role = 8;
  std::string shortName;
  std::string longName;
  std::uint32_t colour = 0;
  static TransferRoleState make(std::uint32_t leftType);
};

}  // namespace kelvray
