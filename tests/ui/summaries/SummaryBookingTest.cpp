#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "model/career/AchieveType.h"
#include "model/career/StatType.h"
#include "model/career/UpgradeType.h"
#include "model/world/FootyPlayer.h"
#include "summaries/SummaryCareerTest.h"
#include "rules/summaries/MatchDayBooking.h"
#include "rules/summaries/SeasonEndService.h"

namespace kelvray::ui {
namespace {

using testing::SummaryCareerTest;
using Booking = SummaryCareerTest::Booking;
namespace ft = finance_type;
namespace st = stat_type;
namespace at = achieve_type;

std::int64_t seasonTotal(FinanceType type) {
  const MoneyEntry* entry = GameFactory::sharedInstance().userFinance().getEntry(type, true);
  return entry ? entry->amount() : 0;
}

std::int64_t stat(StatType type) {
  const StatEntry* entry = GameFactory::sharedInstance().userStats().findEntry(type);
  return entry ? entry->longLongValue() : -1;
}

std::int64_t best(AchieveType type) {
  return GameFactory::sharedInstance().userAchievements().get(type)->currentBest();
}

// Snapshot of what a booking may touch, to compare before and after.
struct Record {
  std::map<FinanceType, std::int64_t> money;
  std::map<StatType, std::int64_t> stats;
  std::map<AchieveType, std::int64_t> tracks;
  std::string recordHolder;
  int week = 0;

  static Record take() {
    Record r;
    for (FinanceType type = 0; type < ft::kCount; ++type) r.money[type] = seasonTotal(type);
    for (StatType type = 0; type < st::kCount; ++type) r.stats[type] = stat(type);
    for (AchieveType type = 0; type < at::kCount; ++type) r.tracks[type] = best(type);
    const auto& holder = GameFactory::sharedInstance().userStats().findEntry(st::kRecordHomeAttendance)->str();
    r.recordHolder = holder.value_or("");
    r.week = GameFactory::sharedInstance().userSeason().weekOfYearNo();
    return r;
  }
};

MatchDayIncome everything() {
  MatchDayIncome income;
  income.matchResult = 0;
  income.matchBonusWinDrawLoss = 40'000;
  income.attendanceHomeMoney = 125'012;
  income.execBoxMoney = 30'000;
  income.clubShopMoney = 7'000;
  income.clubBarMoney = 3'000;
  income.goalBonusMoney = 8'000;
  income.conceededBonusMoney = 6'000;
  income.motmBonusMoney = 2'000;
  return income;
}

MatchDayFacts facts(std::uint64_t result, bool home, int userGoals, int attendance, bool motm) {
  MatchDayFacts f;
  f.matchResult = result;
  f.isHome = home;
  f.userGoals = userGoals;
  f.attendance = attendance;
  f.motmIsUsers = motm;
  f.awayClubName = "Eastbrook";
  return f;
}

class MatchDayBookingTest : public SummaryCareerTest {};

// A home win 2-0 with our man of the match: eight bookings in the fixed
// order (the bonus kind four times), each into the club's ledger, then the
// match's statistics and tracks, then the week moves on.
TEST_F(MatchDayBookingTest, AHomeWinBooksEveryEarningInOrderThenTheWeekMovesOn) {
  ASSERT_NO_FATAL_FAILURE(startCareer());
  Record before = Record::take();
  MatchDayBooking::book(hub(), facts(0, true, 2, 12'345, true), everything(), spy());

  const std::vector<Booking> expected = {
      {ft::kBonuses, 40'000}, {ft::kHomeGate, 125'012}, {ft::kExecutiveBoxes, 30'000}, {ft::kClubShop, 7'000},
      {ft::kClubBar, 3'000},  {ft::kBonuses, 8'000},    {ft::kBonuses, 6'000},         {ft::kBonuses, 2'000}};
  EXPECT_EQ(bookings, expected);
  Record after = Record::take();
  EXPECT_EQ(after.money[ft::kBonuses] - before.money[ft::kBonuses], 56'000);
  EXPECT_EQ(after.money[ft::kHomeGate] - before.money[ft::kHomeGate], 125'012);
  EXPECT_EQ(after.money[ft::kExecutiveBoxes] - before.money[ft::kExecutiveBoxes], 30'000);
  EXPECT_EQ(after.money[ft::kClubShop] - before.money[ft::kClubShop], 7'000);
  EXPECT_EQ(after.money[ft::kClubBar] - before.money[ft::kClubBar], 3'000);
  EXPECT_EQ(after.money[ft::kAwayGate], before.money[ft::kAwayGate]);

  const std::map<StatType, std::int64_t> grew = {{st::kMatchesWon, 1},
                                                 {st::kMatchesDrawn, 0},
                                                 {st::kMatchesLost, 0},
                                                 {st::kRecordHomeAttendance, 12'345},
                                                 {st::kTotalHomeAttendance, 12'345},
                                                 {st::kExecutiveBoxIncome, 30'000},
                                                 {st::kClubShopIncome, 7'000},
                                                 {st::kBarIncome, 3'000},
                                                 {st::kManOfTheMatchAwards, 1}};
  for (const auto& [type, by] : grew) EXPECT_EQ(after.stats[type] - before.stats[type], by) << "stat " << type;
  EXPECT_EQ(after.recordHolder, "Eastbrook");
  EXPECT_EQ(after.tracks[at::kWinGames], before.tracks[at::kWinGames] + 1);
  EXPECT_EQ(after.tracks[at::kScoreGoals], before.tracks[at::kScoreGoals] + 2);
  EXPECT_EQ(after.tracks[at::kAttendance], 12'345);
  EXPECT_EQ(after.week, before.week + 1);
}

// Away from home only the share is booked and nothing of the ground is
// recorded; a 0-0 draw without a draw bonus books the clean sheet alone; a
// crowd equal to the record leaves the record with its holder.
TEST_F(MatchDayBookingTest, AwayMatchesDrawsAndEqualCrowdsBookOnlyWhatTheyEarned) {
  ASSERT_NO_FATAL_FAILURE(startCareer());
  MatchDayIncome awayLoss;
  awayLoss.matchResult = 2;
  awayLoss.attendanceAwayMoney = 15'626;
  Record before = Record::take();
  MatchDayBooking::book(hub(), facts(2, false, 0, 30'000, false), awayLoss, spy());
  Record after = Record::take();
  EXPECT_EQ(bookings, (std::vector<Booking>{{ft::kAwayGate, 15'626}}));
  EXPECT_EQ(after.stats[st::kMatchesLost] - before.stats[st::kMatchesLost], 1);
  for (StatType untouched : {st::kRecordHomeAttendance, st::kTotalHomeAttendance, st::kExecutiveBoxIncome,
                             st::kClubShopIncome, st::kBarIncome, st::kManOfTheMatchAwards})
    EXPECT_EQ(after.stats[untouched], before.stats[untouched]) << "stat " << untouched;
  EXPECT_EQ(after.tracks[at::kAttendance], before.tracks[at::kAttendance]);

  bookings.clear();
  MatchDayIncome goallessDraw;
  goallessDraw.matchResult = 1;
  goallessDraw.conceededBonusMoney = 6'000;
  before = after;
  MatchDayBooking::book(hub(), facts(1, false, 0, 0, false), goallessDraw, spy());
  after = Record::take();
  EXPECT_EQ(bookings, (std::vector<Booking>{{ft::kBonuses, 6'000}}));
  EXPECT_EQ(after.stats[st::kMatchesDrawn] - before.stats[st::kMatchesDrawn], 1);
  EXPECT_EQ(after.tracks[at::kScoreGoals], before.tracks[at::kScoreGoals]);

  MatchDayBooking::book(hub(), facts(1, true, 1, 20'000, false), MatchDayIncome{}, spy());
  MatchDayFacts sameCrowd = facts(1, true, 1, 20'000, false);
  sameCrowd.awayClubName = "Westmoor";
  MatchDayBooking::book(hub(), sameCrowd, MatchDayIncome{}, spy());
  after = Record::take();
  EXPECT_EQ(after.stats[st::kRecordHomeAttendance], 20'000);
  EXPECT_EQ(after.recordHolder, "Eastbrook");
  EXPECT_EQ(after.stats[st::kTotalHomeAttendance] - before.stats[st::kTotalHomeAttendance], 40'000);
}

// Every press saves the week it booked, the week-24 save among them, so a
// quit or a crash in the next match loses only that match's week.
TEST_F(MatchDayBookingTest, EveryBookedWeekIsSaved) {
  ASSERT_NO_FATAL_FAILURE(startCareer());
  while (hub().userSeason().weekOfYearNo() < 22) hub().processWeek();
  takeSaved();
  for (int week : {22, 23, 24}) {
    SCOPED_TRACE("from week " + std::to_string(week));
    ASSERT_EQ(hub().userSeason().weekOfYearNo(), week);
    MatchDayBooking::book(hub(), facts(1, false, 0, 0, false), MatchDayIncome{});
    EXPECT_TRUE(takeSaved());
  }
}

// A simulated week's own report: the facts read from it agree with its
// fixture, and what reaches the ledger is the summary's total.
TEST_F(MatchDayBookingTest, TheUsersReportIsBookedAsTheSummaryShowsIt) {
  ASSERT_NO_FATAL_FAILURE(startCareer());
  // Upgrades that pay for every kind of result.
  for (UpgradeType type : {upgrade_type::kPerformWinGame, upgrade_type::kPerformDrawGame,
                           upgrade_type::kPerformLoseGame, upgrade_type::kPerformGoalBonus})
    hub().userUpgrades().getUpgrade(type)->setCurrentLevel(3);
  const MatchReportList reports = playWeek();
  const MatchReportPtr report = MatchDayFacts::getUserReport(reports);
  ASSERT_NE(report, nullptr);
  const auto read = MatchDayFacts::fromReport(*report, hub().userTeamUuid());
  ASSERT_TRUE(read.has_value());
  const FixtureEntry& fixture = *report->fixture();
  EXPECT_EQ(read->isHome, fixture.getHomeTeamUUID() == hub().userTeamUuid());
  EXPECT_EQ(read->userGoals, fixture.getGoalsForTeamUUID(hub().userTeamUuid()));
  EXPECT_EQ(read->matchResult, static_cast<std::uint64_t>(fixture.getResultForTeamUUID(hub().userTeamUuid())));
  EXPECT_EQ(read->attendance, report->attendance());
  ASSERT_TRUE(report->motm().has_value());
  EXPECT_EQ(read->motmIsUsers, report->motm()->player()->team() == &userClub());

  const MatchDayIncome income =
      MatchDayIncome::calcUserFinances(*read, MatchDayUpgrades::fromCareer(hub().userUpgrades()));
  // Someone else's report is refused and changes nothing.
  const int week = hub().userSeason().weekOfYearNo();
  for (const MatchReportPtr& other : reports)
    if (!other->fixture()->involvesUserTeam()) {
      EXPECT_FALSE(MatchDayBooking::bookReport(hub(), *other, spy()));
      break;
    }
  EXPECT_TRUE(bookings.empty());
  EXPECT_EQ(hub().userSeason().weekOfYearNo(), week);

  ASSERT_TRUE(MatchDayBooking::bookReport(hub(), *report, spy()));
  std::int64_t booked = 0;
  for (const Booking& b : bookings) booked += b.second;
  EXPECT_EQ(booked, income.total());
  EXPECT_GT(booked, 0);
  EXPECT_EQ(hub().userSeason().weekOfYearNo(), week + 1);
}

class SeasonEndServiceTest : public SummaryCareerTest {
 protected:
  // Every season-end upgrade paying something.
  void payEverything() {
    for (UpgradeType type = upgrade_type::kPerformRelegateBonus; type <= upgrade_type::kPerformChampionsBonus; ++type)
      hub().userUpgrades().getUpgrade(type)->setCurrentLevel(2);
  }
  static std::int32_t upgrade(UpgradeType type) {
    return GameFactory::sharedInstance().userUpgrades().getUpgrade(type)->getCurrentValueAsInt();
  }
};

// The champion of a lower league: the inbox is emptied first, merit and its
// bonus are booked as league merit and the title bonus in place of
// promotion; the climb is offered to the promotion track, whose message
// stays for the new season; the season is recorded, turned and saved.
TEST_F(SeasonEndServiceTest, ALowerLeagueChampionIsPaidRecordedPromotedAndSaved) {
  ASSERT_NO_FATAL_FAILURE(startCareer());
  payEverything();
  SuperLeague* league = middleLeague();
  ASSERT_NE(league, nullptr);
  finishAsUser(*league, 0);
  hub().userMessages().addMessageFrom("Board", "", "An old message", std::nullopt);
  const auto facts = SeasonEndFacts::fromCareer(hub());
  ASSERT_TRUE(facts.has_value());
  ASSERT_TRUE(facts->isChampion && facts->isPromoted);
  const SeasonEndPayout payout =
      SeasonEndPayout::calcUserFinances(*facts, SeasonEndUpgrades::fromCareer(hub().userUpgrades()));
  ASSERT_GT(payout.meritBonus, 0);
  const std::int64_t meritStat = stat(st::kLeagueMerit);
  const int seasons = hub().userSeason().seasonsPlayed();
  const int leagues = static_cast<int>(hub().gameData().getAllLeagues().size());
  const int clubs = static_cast<int>(league->teamUUIDs().size());
  takeSaved();

  SeasonEndService::newSeason(hub(), &*facts, payout, spy());

  EXPECT_EQ(bookings, (std::vector<Booking>{{ft::kLeagueMerit, payout.meritPayment},
                                            {ft::kLeagueMerit, payout.meritBonus},
                                            {ft::kBonuses, upgrade(upgrade_type::kPerformTopHalfBonus)},
                                            {ft::kBonuses, upgrade(upgrade_type::kPerformChampionsBonus)}}));
  EXPECT_EQ(stat(st::kLeagueMerit) - meritStat, payout.meritPayment + payout.meritBonus);
  EXPECT_EQ(best(at::kReachLeague), leagues - facts->leagueIndex);
  ASSERT_FALSE(hub().userMessages().messages().empty());
  for (const auto& message : hub().userMessages().messages()) EXPECT_NE(message->message(), "An old message");

  ASSERT_EQ(hub().userStats().seasonHistory().size(), 1u);
  const StatSeasonHistory& history = *hub().userStats().seasonHistory().front();
  EXPECT_EQ(history.leagueNo(), facts->leagueIndex + 1);
  EXPECT_EQ(history.pos(), 0);
  EXPECT_EQ(history.points(), 3 * 2 * (clubs - 1));

  EXPECT_EQ(hub().userSeason().seasonsPlayed(), seasons + 1);
  EXPECT_EQ(hub().userSeason().weekOfYearNo(), 0);
  EXPECT_EQ(userClub().league(), league->getPromoteLeague());
  EXPECT_TRUE(takeSaved());
}

// The champion of a top league earns the title bonus but, with no league
// to climb to, nothing on the promotion track; a relegated club in the
// bottom half books both bonuses; no merit money books nothing for it and
// adds nothing to the merit statistic.
TEST_F(SeasonEndServiceTest, TopChampionsRelegatedClubsAndNoMeritPayWhatTheyEarned) {
  ASSERT_NO_FATAL_FAILURE(startCareer());
  payEverything();
  SuperLeague* top = hub().gameData().getAllLeagues().front();
  ASSERT_TRUE(top->isTopLeague());
  finishAsUser(*top, 0);
  auto facts = SeasonEndFacts::fromCareer(hub());
  ASSERT_TRUE(facts && facts->isChampion && !facts->isPromoted);
  const std::int64_t climbed = best(at::kReachLeague);
  SeasonEndUpgrades upgrades = SeasonEndUpgrades::fromCareer(hub().userUpgrades());
  SeasonEndService::newSeason(hub(), &*facts, SeasonEndPayout::calcUserFinances(*facts, upgrades), spy());
  EXPECT_EQ(bookings.back(), (Booking{ft::kBonuses, upgrade(upgrade_type::kPerformChampionsBonus)}));
  EXPECT_EQ(best(at::kReachLeague), climbed);

  bookings.clear();
  SuperLeague* middle = middleLeague();
  const int clubs = static_cast<int>(middle->teamUUIDs().size());
  finishAsUser(*middle, clubs - 1);
  facts = SeasonEndFacts::fromCareer(hub());
  ASSERT_TRUE(facts && facts->isRelegated);
  SeasonEndService::newSeason(hub(), &*facts, SeasonEndPayout::calcUserFinances(*facts, upgrades), spy());
  ASSERT_GE(bookings.size(), 2u);
  EXPECT_EQ(bookings[bookings.size() - 2], (Booking{ft::kBonuses, upgrade(upgrade_type::kPerformBottomHalfBonus)}));
  EXPECT_EQ(bookings.back(), (Booking{ft::kBonuses, upgrade(upgrade_type::kPerformRelegateBonus)}));
  EXPECT_EQ(userClub().league(), middle->getReleagteLeague());

  bookings.clear();
  SeasonEndPayout noMerit;
  noMerit.bottomHalfBonus = 10'000;
  const std::int64_t meritStat = stat(st::kLeagueMerit);
  SeasonEndService::newSeason(hub(), &*facts, noMerit, spy());
  EXPECT_EQ(bookings, (std::vector<Booking>{{ft::kBonuses, 10'000}}));
  EXPECT_EQ(stat(st::kLeagueMerit), meritStat);
}

// The history keeps the league's number counted from the top of the world,
// the 0-based place and the points; a club with nobody left to name gets
// "not applicable" instead of a crash.
TEST_F(SeasonEndServiceTest, TheSeasonHistoryNamesTheLeadersOrNobody) {
  ASSERT_NO_FATAL_FAILURE(startCareer());
  SeasonEndFacts facts;
  facts.leagueIndex = 2;
  facts.leaguePos = 4;
  facts.points = 60;
  const FootyPlayer& scorer = *userClub().getTopScorers().front();
  StatSeasonHistory history = SeasonEndService::makeSeasonHistory(hub(), facts);
  EXPECT_EQ(history.leagueNo(), 3);
  EXPECT_EQ(history.pos(), 4);
  EXPECT_EQ(history.points(), 60);
  EXPECT_EQ(history.goals(), scorer.getName() + " (" + std::to_string(scorer.statGoalsSuperLeague()) + ")");

  for (FootyPlayer* player : userClub().getPlayers()) userClub().removePlayer(*player);
  history = SeasonEndService::makeSeasonHistory(hub(), facts);
  EXPECT_EQ(history.goals(), "N/A");
  EXPECT_EQ(history.assists(), "N/A");
  EXPECT_EQ(history.apps(), "N/A");
}

}  // namespace
}  // namespace kelvray::ui
