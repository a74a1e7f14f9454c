/*
 * Works out which speed buttons are enabled and how each looks from the upgrade's value and the
 * saved speed.
 */
#include "rules/match/SpeedPanelModel.h"

#include "rules/common/ButtonLook.h"

namespace kelvray {

SpeedPanelModel::Buttons SpeedPanelModel::buttons(int speedUpgradeValue, std::uint32_t matchSpeed) {
  Buttons made;
  made[1].enabled = speedUpgradeValue >= 2;
  made[2].enabled = speedUpgradeValue >= 3;
  for (Button& button : made) button.look = button.enabled ? ButtonLook::Deselected : ButtonLook::Disabled;
  // Must follow the loop, which would overwrite it. Only the look changes: with upgrade 1 and
  // speed 2, 3x is highlighted but still not enabled.
  made[selectedIndex(matchSpeed)].look = ButtonLook::Highlighted;
  return made;
}

std::size_t SpeedPanelModel::selectedIndex(std::uint32_t matchSpeed) { return matchSpeed < kButtons ? matchSpeed : 0; }

}  // namespace kelvray
