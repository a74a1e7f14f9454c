/*
 * Works out what a match earned without changing the career. fromCareer copies the upgrade values
 * and fromReport reduces the report to facts seen from the user's side; calcUserFinances combines
 * the two into separate amounts, and total adds them up. Since the calculation sees only these two
 * plain structs, the same facts and upgrades give the same income.
 */
#include "rules/summaries/MatchDayIncome.h"

#include "model/career/GameUpgrade.h"
#include "model/career/UpgradeType.h"
#include "model/career/UserUpgrades.h"
#include "model/world/FootyPlayer.h"
#include "model/world/Team.h"

namespace kelvray {
namespace {

using summary_math::add32;
using summary_math::mul32;

// A missing track counts as 0, which makes the amount built on it 0 as well: three goals with no
// goal bonus track earn 3 x 0 = 0.
std::int32_t whole(const UserUpgrades& upgrades, UpgradeType type) {
  const GameUpgrade* track = upgrades.getUpgrade(type);
  return track ? track->getCurrentValueAsInt() : 0;
}

float fraction(const UserUpgrades& upgrades, UpgradeType type) {
  const GameUpgrade* track = upgrades.getUpgrade(type);
  return track ? track->getCurrentValueAsFloat() : 0.0f;
}

}  // namespace

MatchDayUpgrades MatchDayUpgrades::fromCareer(const UserUpgrades& upgrades) {
  using namespace upgrade_type;
  MatchDayUpgrades values;
  values.winBonus = whole(upgrades, kPerformWinGame);
  values.drawBonus = whole(upgrades, kPerformDrawGame);
  values.lossBonus = whole(upgrades, kPerformLoseGame);
  values.ticketPrice = fraction(upgrades, kStadiumTicketPrice);
  values.awayGateShare = fraction(upgrades, kMatchTicketAway);
  values.execBoxesAvailable = whole(upgrades, kStadiumExecBoxAv);
  values.execBoxCost = whole(upgrades, kStadiumExecBoxCost);
  values.clubShop = whole(upgrades, kStadiumClubShop);
  values.clubBar = whole(upgrades, kStadiumBar);
  values.goalBonus = whole(upgrades, kPerformGoalBonus);
  values.cleanSheetBonus = whole(upgrades, kPerformCleanSheetBonus);
  values.motmBonus = whole(upgrades, kPerformMOTM);
  return values;
}

// Null reports and reports without a fixture are passed over. The match is recognised by the
// fixture's own user-team check, whereas fromReport compares uuids.
MatchReportPtr MatchDayFacts::getUserReport(const MatchReportList& weeklyReports) {
  for (const MatchReportPtr& report : weeklyReports)
    if (report && report->fixture() && report->fixture()->involvesUserTeam()) return report;
  return nullptr;
}

std::optional<MatchDayFacts> MatchDayFacts::fromReport(const MatchReport& report, int userTeamUuid) {
  const FixtureEntry* fixture = report.fixture().get();
  if (!fixture || !fixture->involvesTeamUUID(userTeamUuid)) return std::nullopt;
  MatchDayFacts facts;
  // In a draw neither uuid is a club's.
  if (fixture->getWinnerTeamUUID() == userTeamUuid)
    facts.matchResult = 0;
  else if (fixture->getLoserTeamUUID() == userTeamUuid)
    facts.matchResult = 2;
  else
    facts.matchResult = 1;
  facts.isHome = fixture->getHomeTeamUUID() == userTeamUuid;
  // With club 7 at home to the user's club 12, isHome is false and the opponent is 7. Goals are
  // then asked for by uuid, so the two counts need no swapping for away matches.
  const int opponentUuid = facts.isHome ? fixture->getAwayTeamUUID() : fixture->getHomeTeamUUID();
  facts.userGoals = fixture->getGoalsForTeamUUID(userTeamUuid);
  facts.opponentGoals = fixture->getGoalsForTeamUUID(opponentUuid);
  facts.attendance = report.attendance();
  if (const auto& motm = report.motm(); motm && motm->player()) {
    const Team* club = motm->player()->team();
    // A youth fill-in belongs to no club, so he earns the club nothing.
    facts.motmIsUsers = club && club->uuid() == userTeamUuid;
    // The name is kept even when he plays for the other side; only motmIsUsers decides whether a
    // bonus is due.
    facts.motmName = motm->player()->getName();
  }
  // In an away match this is the user's own club. The booking reads it only for home matches,
  // where it names the visitors.
  if (const Team* away = fixture->getAwayTeam()) facts.awayClubName = away->name();
  return facts;
}

std::int32_t MatchDayIncome::total() const {
  std::int32_t sum = 0;
  for (std::int32_t amount : {matchBonusWinDrawLoss, attendanceHomeMoney, attendanceAwayMoney, execBoxMoney,
                              clubShopMoney, clubBarMoney, goalBonusMoney, conceededBonusMoney, motmBonusMoney})
    sum = add32(sum, amount);
  return sum;
}

MatchDayIncome MatchDayIncome::calcUserFinances(const MatchDayFacts& facts, const MatchDayUpgrades& upgrades) {
  MatchDayIncome income;
  income.matchResult = facts.matchResult;
  // Any result other than 0 or 2 is paid as a draw, in step with the booking's counts and the
  // summary's text.
  switch (facts.matchResult) {
    case 0:
      income.matchBonusWinDrawLoss = upgrades.winBonus;
      break;
    case 2:
      income.matchBonusWinDrawLoss = upgrades.lossBonus;
      break;
    default:
      income.matchBonusWinDrawLoss = upgrades.drawBonus;
      break;
  }

  // The gate is a single-precision product, cut toward zero; the away share
  // is a share of what the user's own ticket price would have taken.
  const float gatePrice = upgrades.ticketPrice * static_cast<float>(facts.attendance);
  // A price of 12.5 and a crowd of 8001 give 100012.5, cut to 100012.
  const auto gate = static_cast<std::int32_t>(gatePrice);
  if (facts.isHome) {
    income.attendanceHomeMoney = gate;
    if (upgrades.execBoxesAvailable >= 1)
      income.execBoxMoney = mul32(upgrades.execBoxesAvailable, upgrades.execBoxCost);
    // Shop and bar pay a flat amount per home match, whatever the crowd.
    income.clubShopMoney = upgrades.clubShop;
    income.clubBarMoney = upgrades.clubBar;
  } else {
    // The share is taken of the gate already cut to whole units, then cut again: 0.05 of 100012 is
    // about 5000.6, which pays 5000.
    const float share = upgrades.awayGateShare * static_cast<float>(gate);
    income.attendanceAwayMoney = static_cast<std::int32_t>(share);
  }

  income.goalBonusMoney = mul32(facts.userGoals, upgrades.goalBonus);
  // This depends on the opponent's goals alone, so a 0-0 draw earns the draw bonus and this one,
  // and a 0-1 defeat neither.
  if (facts.opponentGoals == 0) income.conceededBonusMoney = upgrades.cleanSheetBonus;
  if (facts.motmIsUsers) income.motmBonusMoney = upgrades.motmBonus;
  return income;
}

}  // namespace kelvray
