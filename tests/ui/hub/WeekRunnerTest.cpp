#include <gtest/gtest.h>

#include <algorithm>

#include "foundation/GameOptions.h"
#include "hub/HubCareer.h"
#include "model/world/SuperLeague.h"
#include "support/UiTest.h"
#include "rules/hub/WeekRunner.h"

namespace kelvray::ui {
namespace {

using Kind = WeekRunner::Outcome::Kind;
using testing::HubCareer;

class WeekRunnerTest : public testing::UiTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(hub.build(platform));
    GameOptions::setGameReviewed(false);
    GameOptions::setSaveOnBackground(true);
  }

  static int week() { return HubCareer::career().userSeason().weekOfYearNo(); }
  static bool allPlayed(const FixtureList& fixtures) {
    return std::all_of(fixtures.begin(), fixtures.end(), [](const FixturePtr& f) { return f->isPlayed(); });
  }

  HubCareer hub;
};

// The press plays every league's unplayed fixtures of the week at once and
// hands over the user's report with all of them; the calendar stays where
// it is (the match summary moves it) and saving on going to the background
// is off until the hub appears again.
TEST_F(WeekRunnerTest, AWeekPlaysEveryLeagueAndHandsOverTheUsersReport) {
  HubCareer::moveCalendarTo(3);
  const FixtureList fixtures = WeekRunner::getWeeklyFixtures();
  ASSERT_GT(fixtures.size(), 10u);
  std::size_t leagues = 0;
  for (const FixturePtr& fixture : fixtures) {
    EXPECT_EQ(fixture->getWeekNo(), 3);
    EXPECT_FALSE(fixture->isPlayed());
  }
  for (const SuperLeague* league : HubCareer::career().gameData().getAllLeagues())
    leagues += std::any_of(fixtures.begin(), fixtures.end(),
                           [&](const FixturePtr& f) { return f->getHomeTeam()->league() == league; });
  EXPECT_EQ(leagues, HubCareer::career().gameData().getAllLeagues().size());

  EXPECT_EQ(WeekRunner::nextStep(), WeekRunner::Step::PlayWeek);
  const WeekRunner::Outcome outcome = WeekRunner::startWeek(fixtures);
  ASSERT_EQ(outcome.kind, Kind::Match);
  ASSERT_NE(outcome.userReport, nullptr);
  EXPECT_TRUE(outcome.userReport->fixture()->involvesTeam(HubCareer::club()));
  EXPECT_EQ(outcome.weeklyReports.size(), fixtures.size());
  EXPECT_NE(std::find(outcome.weeklyReports.begin(), outcome.weeklyReports.end(), outcome.userReport),
            outcome.weeklyReports.end());
  EXPECT_TRUE(allPlayed(fixtures));
  EXPECT_EQ(week(), 3);
  EXPECT_FALSE(GameOptions::isSaveOnBackground());
  EXPECT_TRUE(WeekRunner::getWeeklyFixtures().empty());
}

// In the review season's first week the prompt comes first: nothing is
// played, saving stays as it was, and the week is still there to play.
TEST_F(WeekRunnerTest, TheReviewPromptComesFirstAndPlaysNothing) {
  HubCareer::career().userSeason().setReviewSeason(0);
  const FixtureList fixtures = WeekRunner::getWeeklyFixtures();
  EXPECT_EQ(WeekRunner::nextStep(), WeekRunner::Step::ReviewNeeded);
  const WeekRunner::Outcome outcome = WeekRunner::startWeek(fixtures);
  EXPECT_EQ(outcome.kind, Kind::ReviewNeeded);
  EXPECT_EQ(outcome.userReport, nullptr);
  EXPECT_TRUE(outcome.weeklyReports.empty());
  EXPECT_TRUE(std::none_of(fixtures.begin(), fixtures.end(), [](const FixturePtr& f) { return f->isPlayed(); }));
  EXPECT_TRUE(GameOptions::isSaveOnBackground());

  HubCareer::career().userSeason().postponeReview();
  EXPECT_EQ(WeekRunner::startWeek(fixtures).kind, Kind::Match);
}

// A week whose fixtures were all decided but never booked (a save taken in
// the middle of a match day, by an older game) is not the season's end: it
// is finished as a week without a match, and the season goes on. Only a
// calendar past the last fixture's week ends the season.
TEST_F(WeekRunnerTest, TheSeasonEndsByTheWeekNotByAnEmptyWeek) {
  HubCareer::moveCalendarTo(5);
  const FixtureList fixtures = WeekRunner::getWeeklyFixtures();
  ASSERT_EQ(WeekRunner::startWeek(fixtures).kind, Kind::Match);
  GameOptions::setSaveOnBackground(true);

  // As loaded again: the week's fixtures are played, the calendar has not moved.
  ASSERT_TRUE(WeekRunner::getWeeklyFixtures().empty());
  EXPECT_FALSE(WeekRunner::isSeasonOver());
  EXPECT_EQ(WeekRunner::nextStep(), WeekRunner::Step::PlayWeek);
  const WeekRunner::Outcome interrupted = WeekRunner::startWeek(WeekRunner::getWeeklyFixtures());
  EXPECT_EQ(interrupted.kind, Kind::NoUserMatch);
  EXPECT_TRUE(interrupted.weeklyReports.empty());
  EXPECT_FALSE(GameOptions::isSaveOnBackground());
  WeekRunner::finishWeekWithoutMatch();
  EXPECT_EQ(week(), 6);
  // Closed like a match day, and saved like one.
  GameFactory::closeFactory();
  GameFactory::sharedInstance().loadAll();
  GameFactory::sharedInstance().continueGame();
  EXPECT_EQ(week(), 6);
  EXPECT_TRUE(GameOptions::isSaveOnBackground());
  EXPECT_FALSE(WeekRunner::getWeeklyFixtures().empty());

  const int lastWeek = HubCareer::career().gameData().getAllFixtures().back()->getWeekNo();
  HubCareer::moveCalendarTo(lastWeek);
  EXPECT_FALSE(WeekRunner::isSeasonOver());
  HubCareer::moveCalendarTo(lastWeek + 1);
  EXPECT_TRUE(WeekRunner::isSeasonOver());
  EXPECT_TRUE(WeekRunner::getWeeklyFixtures().empty());
  const WeekRunner::Outcome over = WeekRunner::startWeek({});
  EXPECT_EQ(over.kind, Kind::SeasonOver);
  EXPECT_TRUE(GameOptions::isSaveOnBackground());
}

}  // namespace
}  // namespace kelvray::ui
