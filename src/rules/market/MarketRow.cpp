/*
 * Turns one person of the market into texts, colours and image names that can be drawn without
 * going back to the world. Whether he belongs to the user is settled first, and the text colour,
 * the share beside his value and the style of his reputation follow from it. forPerson fills the
 * row and leaves the value's text to valueText.
 */
#include "rules/market/MarketRow.h"

#include "foundation/Helper.h"
#include "foundation/LanguageHelper.h"
#include "model/world/CountryFactory.h"
#include "model/world/FootyPerson.h"
#include "model/world/Team.h"
#include "rules/market/MarketRules.h"

namespace kelvray {

StyledText MarketRow::valueText(std::int64_t valuation, float share, bool ownClub) {
  // The suffix is used twice, as the end of the text and as the run to highlight, so both must be
  // the same string. A zero share makes it empty.
  const std::string suffix = MarketRules::shareSuffix(share);
  return Helper::highlightWithAttributeFont(Helper::moneyToShorthand(static_cast<std::int32_t>(valuation)) + suffix,
                                            ownClub ? kOwnText : kText, suffix, ownClub ? kSellShare : kBuyShare);
}

MarketRow MarketRow::forPerson(const FootyPerson& person, int row, int userTeamUuid) {
  MarketRow shown;
  const int role = static_cast<int>(person.role());
  const Team* club = person.team();
  shown.ownClub = MarketRules::isOwnClub(person, userTeamUuid);
  shown.hasClub = club != nullptr;
  shown.shade = row % 2 == 0 ? kShadeEven : kShadeOdd;
  shown.textColour = shown.ownClub ? kOwnText : kText;
  shown.role = Helper::positionToStringShort(role).value_or(std::string());
  // A role with no colour of its own falls back to the ordinary text colour, even on the user's
  // rows.
  shown.roleColour = Helper::getColourForRole(role).value_or(kText);
  shown.flag = CountryFactory::getFlagForCountry(person.countryCode()).string();
  shown.name = person.getName();
  if (club) {
    shown.club = club->name();
    shown.logo = club->getLogoPath();
  } else {
    // The logo stays empty here; hasClub tells this text from a real club name.
    shown.club = LanguageHelper::get("Misc_None");
  }
  // The cast drops the fraction, so a reputation of 3.9 gets the image for 3.
  shown.stars = Helper::getStarImage(static_cast<int>(person.getReputation()));
  const float share = shown.ownClub ? MarketRules::sellShare(role) : MarketRules::buyShare(role);
  shown.value = valueText(person.getValuation(), share, shown.ownClub);
  shown.reputation = shown.ownClub
                         ? Helper::getReputationAttributedString(person.getReputation(), kOwnText, kOwnFraction)
                         : Helper::getReputationAttributedString(person.getReputation());
  return shown;
}

}  // namespace kelvray
