/*
 * Compares a balance with a cost and, on a refusal that is to be shown, builds the message from
 * localised text. It only decides; no money is moved here.
 */
#include "rules/common/Affordability.h"

#include "foundation/Helper.h"
#include "foundation/LanguageHelper.h"

namespace kelvray {

Affordability Affordability::check(std::int64_t balance, std::int64_t cost, bool showPopup, bool showAmount,
                                   const std::optional<std::string>& description) {
  Affordability result;
  // A balance equal to the cost is enough.
  result.affordable = balance >= cost;
  if (result.affordable || !showPopup) return result;
  const std::string what = description ? *description : LanguageHelper::get("Misc_Item");
  result.message = showAmount ? LanguageHelper::get("Misc_NoFundsValueDesc", {Helper::moneyToShorthand(cost), what})
                              : LanguageHelper::get("Misc_NoFundsNoValueDesc", {what});
  return result;
}

}  // namespace kelvray
