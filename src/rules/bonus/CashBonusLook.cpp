/*
 * Turns the game's values into captions and splits the tile area into a grid. The captions join a
 * translated label to a formatted number, and a tile's place follows from the width and height
 * left once the gaps are taken out. Nothing is stored, so the results depend only on the arguments
 * and the current language texts.
 */
#include "rules/bonus/CashBonusLook.h"

#include <charconv>
#include <cmath>

#include "foundation/Helper.h"
#include "foundation/LanguageHelper.h"
#include "rules/bonus/CashBonusGame.h"

namespace kelvray {

std::string CashBonusLook::timeText(float time) {
  const std::string label = LanguageHelper::get("Reward_Time");
  if (time <= 0) return label + ": --";
  // Written without the locale, so a German desktop still reads "9.5s".
  char digits[32];
  // to_chars adds no terminating zero, so the text is cut at the returned end. A rest of 0.04
  // reads "0.0s", not "--".
  const auto written = std::to_chars(digits, digits + sizeof digits, time, std::chars_format::fixed, 1);
  return label + ": " + std::string(digits, written.ptr) + "s";
}

std::string CashBonusLook::moneyText(double value) {
  // Converting an infinity or NaN to an integer is undefined, so those show as 0. Truncation goes
  // towards zero: -3.7 becomes -3.
  const auto whole = std::isfinite(value) ? static_cast<std::int64_t>(std::trunc(value)) : 0;
  return LanguageHelper::get("Reward_Claimed") + ": " + Helper::commasToMoney(whole);
}

std::uint32_t CashBonusLook::totalColour(std::int64_t total) { return total < 0 ? kTotalNegative : kTotalPositive; }

std::string CashBonusLook::tileText(std::int32_t sum) { return Helper::commasToLongLongNumber(sum); }

double CashBonusLook::getRewardWidth(double areaWidth) {
  // Gaps lie only between tiles, five for six columns: an area 620 wide gives (620 - 20) / 6 =
  // 100.
  return (areaWidth - (CashBonusGame::kColumns - 1) * getRewardGap()) / CashBonusGame::kColumns;
}

double CashBonusLook::getRewardHeight(double areaHeight) {
  return (areaHeight - (CashBonusGame::kRows - 1) * getRewardGap()) / CashBonusGame::kRows;
}

CashBonusLook::Rect CashBonusLook::getRewardPos(int xIndx, int yIndx, double areaWidth, double areaHeight) {
  const double width = getRewardWidth(areaWidth);
  const double height = getRewardHeight(areaHeight);
  // Each step is a tile plus a gap. In that 620 wide area column 5 starts at 520 and ends exactly
  // on the edge.
  return Rect{xIndx * (width + getRewardGap()), yIndx * (height + getRewardGap()), width, height};
}

}  // namespace kelvray
