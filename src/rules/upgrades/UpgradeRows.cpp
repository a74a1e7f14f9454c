/*
 * Translates upgrades, the count setting and the balance into finished texts, colours, pictures
 * and visibility flags for the upgrade screens. Each make builds a fresh state from its arguments
 * and leaves the upgrade as it was. One-column rows ask UpgradeRules how many levels can be
 * bought, while transfer columns compare the balance with the price directly.
 */
#include "rules/upgrades/UpgradeRows.h"

#include <charconv>

#include "foundation/Helper.h"
#include "foundation/LanguageHelper.h"
#include "model/career/GameUpgrade.h"
#include "model/career/UserUpgrades.h"
#include "rules/common/Palette.h"
#include "rules/upgrades/UpgradeRules.h"

namespace kelvray {
namespace {

namespace c = upgrade_colours;

// One run covers the whole text; an empty text gets no run, so no run has zero length.
StyledText plain(std::string text, std::uint32_t colour) {
  StyledText styled;
  styled.text = std::move(text);
  if (!styled.text.empty()) styled.runs.push_back({0, styled.text.size(), StyledText::Style::Main, colour, {}});
  return styled;
}

// A maxed upgrade's value reads red all through, fraction and all.
StyledText recoloured(StyledText text, std::uint32_t colour) {
  for (StyledText::Run& run : text.runs) run.colour = colour;
  return text;
}

// A fraction of 0.25 gives "25", without a percent sign. to_chars ignores the locale and writes no
// terminator, so the string is built from the start and end pointers.
std::string wholePercent(float fraction) {
  char buffer[64];
  const auto written = std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(fraction * 100.0f),
                                     std::chars_format::fixed, 0);
  return written.ec == std::errc() ? std::string(buffer, written.ptr) : std::string("0");
}

}  // namespace

std::uint32_t upgradeRowShade(int row) { return row % 2 == 0 ? palette::kRowEven : palette::kRowOdd; }

UpgradeRowState UpgradeRowState::make(const UpgradeRules& rules, const GameUpgrade& upgrade, int row, int count,
                                      std::int64_t balance) {
  const int affordable = rules.getMaxCount(upgrade, count, balance);
  const bool valid = rules.isValidPurchase(upgrade);
  UpgradeRowState state;
  // When nothing is affordable the row still quotes one level, so the price and the next value
  // remain meaningful.
  state.shownCount = affordable > 1 ? affordable : 1;
  state.shade = upgradeRowShade(row);
  state.image = UpgradeRules::getUpgradeLogo(upgrade.uType());
  state.name = UserUpgrades::getDisplayName(upgrade.uType());
  state.currentValue = UpgradeRules::getValueFormattedString(upgrade, upgrade.getCurrentLevel());
  // From level 10 with 3 affordable levels this is the value at level 13, matching the price
  // below, which covers the same 3 levels.
  state.nextValue = UpgradeRules::getValueFormattedString(upgrade, upgrade.getCurrentLevel() + state.shownCount);
  state.currentColour = c::kLight;
  state.nextColour = c::kDim;
  // Tested before validity, so a maxed upgrade shows its caption and not the block picture. With
  // the current value and the arrow hidden, the next-value text is the one left showing, in red.
  if (upgrade.isMaxed()) {
    state.caption = LanguageHelper::get("Misc_MaxShort");
    state.captionColour = c::kRed;
    state.nextColour = c::kRed;
    state.currentVisible = false;
    state.markerVisible = false;
  } else if (valid) {
    state.caption = Helper::moneyToShorthand(upgrade.getCostForCount(state.shownCount));
    // Tests the original number, because shownCount has already been raised to at least 1 and
    // would never turn the price red.
    state.captionColour = affordable >= 1 ? c::kLight : c::kRed;
  } else {
    state.buttonIcon = UpgradeRules::getInvalidIcon(upgrade.uType());
    state.captionColour = c::kLight;
  }
  return state;
}

TransferColumnState TransferColumnState::make(Kind kind, const GameUpgrade& upgrade, int count,
                                              std::int64_t balance) {
  TransferColumnState state;
  // Comes before the maxed test, so a shut upgrade that is also maxed shows "not applicable". The
  // early return leaves the value and the picture empty.
  if (upgrade.isDisabled()) {
    state.valueVisible = false;
    state.enabled = false;
    state.caption = LanguageHelper::get("Misc_NotApplicable");
    state.captionColour = c::kLight;
    return state;
  }
  std::uint32_t valueColour = c::kLight;
  if (upgrade.isMaxed()) {
    state.caption = LanguageHelper::get("Misc_MaxShort");
    state.captionColour = c::kRed;
    valueColour = c::kRed;
  } else {
    const std::int64_t cost = upgrade.getCostForCount(count);
    state.caption = Helper::moneyToShorthand(cost);
    // A balance exactly equal to the price is enough and keeps the caption light.
    state.captionColour = balance < cost ? c::kRed : c::kLight;
  }
  const float fraction = upgrade.getCurrentValueAsFloat();
  switch (kind) {
    case Kind::Interest:
      state.image = Helper::getStarImage(upgrade.getCurrentValueAsInt());
      state.value = plain(std::to_string(upgrade.getCurrentValueAsInt()), valueColour);
      break;
    case Kind::List:
      state.image = "Percent";
      state.value = plain(wholePercent(fraction), valueColour);
      break;
    case Kind::Buy:
    case Kind::Sell: {
      state.image = "Percent";
      StyledText percent = Helper::getPercentAttributedString(fraction * 100.0f, true, false);
      // The helper's text arrives with its own run colours, which stand unless the upgrade is
      // maxed; valueColour is therefore not applied to the normal case.
      state.value = upgrade.isMaxed() ? recoloured(std::move(percent), valueColour) : std::move(percent);
      break;
    }
  }
  return state;
}

// The names and the colour are looked up separately, and a role missing from a lookup falls back
// to an empty name or the standard text colour.
TransferRoleState TransferRoleState::make(std::uint32_t leftType) {
  TransferRoleState state;
  state.role = UserUpgrades::getFootyRole(leftType);
  state.shortName = Helper::positionToStringShort(state.role).value_or("");
  state.longName = Helper::positionToString(state.role).value_or("");
  state.colour = Helper::getColourForRole(state.role).value_or(palette::kText);
  return state;
}

}  // namespace kelvray
