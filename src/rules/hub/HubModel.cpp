/*
 * Turns career state into what the hub shows: captions, image names, counters and press targets.
 * The next-match and finance buttons each have two forms: one gathers values from the career, and
 * the other decides from plain values alone, so the decision can be run without a career. The
 * model keeps no state, so each call reads the career afresh. The finance button and its press are
 * decided separately and agree only because both test the vault first and the cash bonus second.
 */
#include "rules/hub/HubModel.h"

#include "foundation/Helper.h"
#include "foundation/LanguageHelper.h"
#include "model/career/GameFactory.h"
#include "model/career/UpgradeType.h"
#include "model/world/AbstractLeague.h"
#include "model/world/Team.h"
#include "platform/Console.h"
#include "rules/hub/ReviewReward.h"

namespace kelvray {

namespace {

// Both weeks come in 0-based and are shown 1-based: week 6 of a season whose last week is 37 reads
// "7/38".
std::string weekCounter(int weekNo, int lastWeekNo) { return platform::format("%d/%d", weekNo + 1, lastWeekNo + 1); }

}  // namespace

HubModel::NextMatchButton HubModel::nextMatchButton(const FixtureEntry* userFixture, const std::string& opponentLogo,
                                                    int lastWeekNo, int weekOfYearNo) {
  // A fixture in hand wins over the calendar, and the counter then shows the fixture's own week,
  // not the calendar's.
  if (userFixture)
    return {"GameMenu_NextMatch", opponentLogo, true, weekCounter(userFixture->getWeekNo(), lastWeekNo)};
  // Strictly greater, because the last week is still part of the season: with a last week of 37,
  // calendar week 37 shows "38/38" and week 38 offers the next season.
  if (weekOfYearNo > lastWeekNo) return {"GameMenu_NextSeason", kSeasonOverImage, false, ""};
  return {"GameMenu_NextMatch", kNoMatchImage, true, weekCounter(weekOfYearNo, lastWeekNo)};
}

HubModel::NextMatchButton HubModel::nextMatchButton(GameFactory& career, const FixtureList& weeklyFixtures) {
  const Team* club = career.userPlayer().getTeam();
  // Held in a local so that the raw pointer handed on below stays valid for the whole call.
  const FixturePtr fixture = club ? FixtureEntry::getFixture(weeklyFixtures, club) : nullptr;
  const Team* opponent = fixture ? fixture->getUserOpponent() : nullptr;
  return nextMatchButton(fixture.get(), opponent ? opponent->getLogoPath() : std::string(),
                         career.gameData().getLastWeekNo(), career.userSeason().weekOfYearNo());
}

std::optional<std::string> HubModel::badgeText(int count) {
  if (count <= 0) return std::nullopt;
  if (count > 9) return std::string("+9");
  return std::to_string(count);
}

HubModel::FinanceButton HubModel::financeButton(std::int32_t vaultMoney, bool cashBonusDue, std::int64_t balance,
                                                std::int32_t cashBonusWeeks, std::int32_t cashBonusInterval) {
  if (vaultMoney > 0) return {FinanceMode::Vault, "Vault", Helper::commasToMoney(vaultMoney), true, false, ""};
  if (cashBonusDue)
    return {FinanceMode::CashBonus, "ColourMoney", LanguageHelper::get("GameMenu_CashGame"), true, false, ""};
  return {FinanceMode::Balance, "ColourMoney", Helper::moneyToShorthand(balance), false, true,
          platform::format("%d / %d", cashBonusWeeks, cashBonusInterval)};
}

HubModel::FinanceButton HubModel::financeButton(GameFactory& career) {
  const GameUpgrade* interval = career.userUpgrades().getUpgrade(upgrade_type::kCashBonusWeeks);
  return financeButton(career.userVault().getMoneyAvailable(), career.userPlayer().isCashBonusAvailable(),
                       career.userFinance().getBalance(), career.userPlayer().cashBonusWeeks(),
                       interval ? interval->getCurrentValueAsInt() : 0);
}

// Must test in the same order as financeButton, or a press would do something other than what the
// button offers.
HubModel::FinancePress HubModel::financePress(std::int32_t vaultMoney, bool cashBonusDue) {
  if (vaultMoney > 0) return FinancePress::CollectVault;
  if (cashBonusDue) return FinancePress::CashBonusGame;
  return FinancePress::FinanceScreen;
}

StyledText HubModel::leagueCaption(int leaguePosition) {
  const std::string word = LanguageHelper::get("GameMenu_League");
  const std::string caption =
      leaguePosition < 0 ? word : platform::format("%s (%s)", word.c_str(), Helper::suffix(leaguePosition + 1).c_str());
  // The word passed for highlighting is the same looked-up string that opens the caption, so the
  // two match in every language.
  return Helper::highlightWithAttributeFont(caption, kLeagueCaptionColour, word, kLeagueWordColour);
}

int HubModel::userLeaguePosition(GameFactory& career) {
  const Team* club = career.userPlayer().getTeam();
  // The -1 here is what leagueCaption takes as having no position, leaving out the brackets.
  if (!club || !club->league()) return -1;
  return club->league()->getLeaguePositionForTeam(*club);
}

const char* HubModel::upgradeScreenForTab(int tab) {
  switch (tab) {
    case 1:
      return "UpgradeTransferOutViewController";
    case 2:
      return "UpgradeStadiumViewController";
    case 3:
      return "UpgradeFinanceViewController";
    case 4:
      return "UpgradeFootyViewController";
    case 5:
      return "UpgradePerformanceViewController";
    default:
      return "UpgradeTransferInViewController";
  }
}

std::string HubModel::reviewText(bool rewardOn) {
  // The amount comes from the constant that ReviewReward::accept books, so the offer and the
  // payment cannot drift apart.
  if (rewardOn) return LanguageHelper::get("GameMenu_RateGameDesc", {Helper::moneyToShorthand(ReviewReward::kAmount)});
  return LanguageHelper::get("GameMenu_RateGame1Desc");
}

}  // namespace kelvray
