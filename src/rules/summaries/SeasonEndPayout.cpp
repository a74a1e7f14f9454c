/*
 * Turns a finished league season into money in three steps: the upgrade values and the table
 * results are copied out of the career into plain structs, the amounts are computed from those
 * structs alone, and the amounts become display lines. Only the two fromCareer readers touch the
 * live game, so the arithmetic and the lines depend on nothing but their arguments.
 */
#include "rules/summaries/SeasonEndPayout.h"

#include <algorithm>

#include "foundation/Helper.h"
#include "model/career/GameFactory.h"
#include "model/career/GameUpgrade.h"
#include "model/career/UpgradeType.h"
#include "model/career/UserUpgrades.h"
#include "model/world/SuperLeague.h"
#include "model/world/Team.h"
#include "platform/Console.h"
#include "rules/common/SummaryCareer.h"

namespace kelvray {
namespace {

// An upgrade the career has no track for counts as 0, so its bonus is neither added nor listed.
std::int32_t whole(const UserUpgrades& upgrades, UpgradeType type) {
  const GameUpgrade* track = upgrades.getUpgrade(type);
  return track ? track->getCurrentValueAsInt() : 0;
}

// Compares addresses, not ids, so the club must be the same object the league's lists point to.
bool contains(const std::vector<Team*>& clubs, const Team* club) {
  return std::find(clubs.begin(), clubs.end(), club) != clubs.end();
}

}  // namespace

SeasonEndUpgrades SeasonEndUpgrades::fromCareer(const UserUpgrades& upgrades) {
  using namespace upgrade_type;
  SeasonEndUpgrades values;
  const GameUpgrade* merit = upgrades.getUpgrade(kPerformMeritLeagueBonus);
  values.meritLeagueBonus = merit ? merit->getCurrentValueAsFloat() : 0.0f;
  values.topHalfBonus = whole(upgrades, kPerformTopHalfBonus);
  values.bottomHalfBonus = whole(upgrades, kPerformBottomHalfBonus);
  values.relegateBonus = whole(upgrades, kPerformRelegateBonus);
  values.promoteBonus = whole(upgrades, kPerformPromoteBonus);
  values.championsBonus = whole(upgrades, kPerformChampionsBonus);
  return values;
}

std::optional<SeasonEndFacts> SeasonEndFacts::fromCareer(GameFactory& hub) {
  const Team* club = hub.getTeamWithUUID(hub.userTeamUuid());
  SuperLeague* league = summary_career::userLeague(hub);
  // A club that cannot be found ends the same way as one without a league, before either pointer
  // is dereferenced.
  if (!club || !league) return std::nullopt;
  SeasonEndFacts facts;
  facts.leaguePos = league->getLeaguePositionForTeam(*club);
  facts.clubCount = static_cast<int>(league->teamUUIDs().size());
  facts.meritPayment = league->getMeritMoneyForTeam(*club);
  facts.isRelegated = contains(league->getRelegationTeams(), club);
  facts.isPromoted = contains(league->getPromotionTeams(), club);
  facts.isChampion = league->getChampionTeam() == club;
  facts.leagueIndex = summary_career::leagueIndex(hub, league);
  facts.leagueCount = static_cast<int>(hub.gameData().getAllLeagues().size());
  // Points stay at 0 when the league holds no entry for the club.
  if (const auto entry = league->getLeagueEntryForTeam(*club)) facts.points = entry->points();
  return facts;
}

std::int32_t SeasonEndPayout::total() const {
  std::int32_t sum = 0;
  for (std::int32_t amount : {meritPayment, meritBonus, topHalfBonus, bottomHalfBonus, relegatedBonus, promotedBonus})
    sum = summary_math::add32(sum, amount);
  return sum;
}

SeasonEndPayout SeasonEndPayout::calcUserFinances(const SeasonEndFacts& facts, const SeasonEndUpgrades& upgrades) {
  SeasonEndPayout payout;
  payout.leaguePos = facts.leaguePos;
  payout.meritPayment = facts.meritPayment;
  const float rate = upgrades.meritLeagueBonus;
  // A rate of 0.25 on merit money of 1001 gives 250.25, which becomes 250. At a rate of 0 or below
  // the bonus keeps its default of 0.
  if (rate > 0)
    payout.meritBonus = static_cast<std::int32_t>(static_cast<double>(rate) * static_cast<double>(payout.meritPayment));
  // Integer division on a 0-based position: of 20 clubs, positions 0 to 9 are the top half. Of 21
  // clubs, 21 / 2 is 10, so the middle club at position 10 falls in the bottom half. One branch
  // runs, so the two bonuses are never paid together.
  if (facts.leaguePos < facts.clubCount / 2)
    payout.topHalfBonus = upgrades.topHalfBonus;
  else
    payout.bottomHalfBonus = upgrades.bottomHalfBonus;
  if (facts.isRelegated) payout.relegatedBonus = upgrades.relegateBonus;
  // Has to come before the champion check, which overwrites this amount rather than adding to it.
  if (facts.isPromoted) payout.promotedBonus = upgrades.promoteBonus;
  // The title pays instead of promotion, even where it pays less.
  if (facts.isChampion) payout.promotedBonus = upgrades.championsBonus;
  return payout;
}

std::vector<MoneyLine> SeasonEndPayout::buildMoneyEntries(const SeasonEndPayout& payout,
                                                          const SeasonEndUpgrades& upgrades) {
  std::vector<MoneyLine> lines;
  lines.push_back({"Season_Merit", {Helper::suffix(payout.leaguePos + 1)}, payout.meritPayment});
  if (payout.meritBonus > 0) {
    // Shown as a whole percent: a fraction of 0.124 reads 12%, although the amount was worked out
    // with the full fraction.
    const float percent = upgrades.meritLeagueBonus * 100.0f;
    lines.push_back(
        {"Season_MeritBonus", {platform::format("%.0f%%", static_cast<double>(percent))}, payout.meritBonus});
  }
  // A champion's bonus appears under this same label, because it is kept in the promotion amount.
  if (payout.promotedBonus > 0) lines.push_back({"Season_Promote", {}, payout.promotedBonus});
  if (payout.relegatedBonus > 0) lines.push_back({"Season_Relegate", {}, payout.relegatedBonus});
  if (payout.topHalfBonus > 0) lines.push_back({"Season_TopHalf", {}, payout.topHalfBonus});
  if (payout.bottomHalfBonus > 0) lines.push_back({"Season_BottomHalf", {}, payout.bottomHalfBonus});
  lines.push_back({"Season_Total", {}, payout.total()});
  return lines;
}

}  // namespace kelvray
