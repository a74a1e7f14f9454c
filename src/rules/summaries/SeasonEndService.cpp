/*
 * Carries the career from one season to the next. The short newSeason reads the facts and the
 * payout from the career and hands them to the long one, which runs the booking, the statistics,
 * the history and the season turn. Those steps share the same facts and payout, so what is booked,
 * counted and recorded agrees. A null facts pointer is the switch to a bare season turn, in which
 * the payout is ignored.
 */
#include "rules/summaries/SeasonEndService.h"

#include <string>
#include <vector>

#include "foundation/LanguageHelper.h"
#include "model/career/AchieveType.h"
#include "model/career/GameFactory.h"
#include "model/career/StatType.h"
#include "model/world/FootyPlayer.h"
#include "model/world/Team.h"
#include "platform/Console.h"

namespace kelvray {
namespace {

// The observer runs before the entry is added, so the finance object it may look at does not hold
// this amount yet. It may be empty, hence the test before the call.
void bookAmount(UserFinance& finance, FinanceType type, std::int32_t amount, const BookingObserver& observer) {
  if (amount <= 0) return;
  if (observer) observer(type, amount);
  finance.addEntry(type, amount);
}

// "<name> (<count>)" of the first player of the list; a club that sold its
// whole squad has nobody to name.
template <class Count>
std::string leader(const std::vector<FootyPlayer*>& players, Count count) {
  // Names the front entry, so the list must arrive with its leader first. A null front entry is
  // handled like an empty list.
  if (players.empty() || !players.front()) return LanguageHelper::get("Misc_NotApplicable");
  const FootyPlayer& first = *players.front();
  // The cast makes the count match %d whatever integer type the accessor returns.
  return platform::format("%s (%d)", first.getName().c_str(), static_cast<int>(count(first)));
}

}  // namespace

void SeasonEndService::giveUserMoney(UserFinance& finance, const SeasonEndPayout& payout,
                                     const BookingObserver& observer) {
  using namespace finance_type;
  // Merit and its bonus share a finance type but stay separate bookings, so the observer hears of
  // each one above 0.
  bookAmount(finance, kLeagueMerit, payout.meritPayment, observer);
  bookAmount(finance, kLeagueMerit, payout.meritBonus, observer);
  bookAmount(finance, kBonuses, payout.topHalfBonus, observer);
  bookAmount(finance, kBonuses, payout.bottomHalfBonus, observer);
  bookAmount(finance, kBonuses, payout.relegatedBonus, observer);
  bookAmount(finance, kBonuses, payout.promotedBonus, observer);
}

void SeasonEndService::handleUserStatsAndAchievements(GameFactory& hub, const SeasonEndFacts& facts,
                                                      const SeasonEndPayout& payout) {
  // Widening the first amount makes the addition 64-bit, so two large 32-bit amounts cannot
  // overflow.
  hub.userStats().incCurrency(stat_type::kLeagueMerit,
                              static_cast<std::int64_t>(payout.meritPayment) + payout.meritBonus);
  // Of 4 leagues, promotion out of index 3 offers 4 - 3 = 1 and out of index 1 offers 3, so the
  // value grows as the index falls.
  if (facts.isPromoted)
    if (Achievement* climb = hub.userAchievements().get(achieve_type::kReachLeague))
      climb->checkValue(facts.leagueCount - facts.leagueIndex);
}

StatSeasonHistory SeasonEndService::makeSeasonHistory(GameFactory& hub, const SeasonEndFacts& facts) {
  // These stay empty when the club itself is not found, unlike a club without players, which gets
  // the "not applicable" text.
  std::string goals, assists, apps;
  if (const Team* club = hub.getTeamWithUUID(hub.userTeamUuid())) {
    goals = leader(club->getTopScorers(), [](const FootyPlayer& p) { return p.statGoalsSuperLeague(); });
    assists = leader(club->getMostAssists(), [](const FootyPlayer& p) { return p.statAssistsSuperLeague(); });
    apps = leader(club->getMostApps(), [](const FootyPlayer& p) { return p.statAppsClub(); });
  }
  return StatSeasonHistory(facts.leagueIndex + 1, facts.points, facts.leaguePos, goals, assists, apps);
}

void SeasonEndService::newSeason(GameFactory& hub, const SeasonEndFacts* facts, const SeasonEndPayout& payout,
                                 const BookingObserver& observer) {
  hub.userMessages().removeAll();
  if (facts) {
    giveUserMoney(hub.userFinance(), payout, observer);
    handleUserStatsAndAchievements(hub, *facts, payout);
    hub.userStats().addSeasonHistory(makeSeasonHistory(hub, *facts));
  } else {
    platform::Console::line("SeasonEnd: the user's club is in no league; no season-end money");
  }
  // Saving after the turn puts the bookings, the history entry and the new season into the same
  // save.
  hub.newSeason();
  hub.saveAll();
}

void SeasonEndService::newSeason(GameFactory& hub, const BookingObserver& observer) {
  const std::optional<SeasonEndFacts> facts = SeasonEndFacts::fromCareer(hub);
  const SeasonEndPayout payout =
      facts ? SeasonEndPayout::calcUserFinances(*facts, SeasonEndUpgrades::fromCareer(hub.userUpgrades()))
            : SeasonEndPayout{};
  // The pointer refers to the local optional, so it is valid only during this call.
  newSeason(hub, facts ? &*facts : nullptr, payout, observer);
}

}  // namespace kelvray
