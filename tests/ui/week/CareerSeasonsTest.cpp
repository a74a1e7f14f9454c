#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "foundation/FileHelper.h"
#include "foundation/GameOptions.h"
#include "match/MatchReport.h"
#include "match/TeamSelection.h"
#include "model/career/GameFactory.h"
#include "model/career/NewClubSetup.h"
#include "model/world/CountryFactory.h"
#include "model/world/FixtureEntry.h"
#include "model/world/FootyManager.h"
#include "model/world/FootyPlayer.h"
#include "model/world/SuperLeague.h"
#include "model/world/Team.h"
#include "platform/Console.h"
#include "platform/Platform.h"
#include "support/BundledWorld.h"
#include "rules/hub/WeekRunner.h"
#include "rules/summaries/MatchDayBooking.h"
#include "rules/summaries/SeasonEndService.h"
#include "week/SeasonInvariants.h"

namespace kelvray {
namespace {

using namespace testing::seasons;

constexpr int kSeasons = 3;

// The bundle's world, extracted and founded on as a new career does it.
void startCareerFromBundle(testing::ScopedPlatform& platform) {
  ASSERT_NO_FATAL_FAILURE(testing::extractBundledWorld(platform));

  GameFactory::closeFactory();
  GameFactory& hub = GameFactory::sharedInstance();
  hub.newGame();
  NewClubSetup::Inputs inputs;
  inputs.selectedNat = "ENG";
  inputs.selectedLogo = TQPair<std::string, std::string>("151515", "BadgeBlack");
  inputs.clubName = "Harbour Town";
  inputs.stadiumName = "Quay Road";
  ASSERT_NE(NewClubSetup(inputs).startGame(), nullptr);
}

std::vector<platform::Bytes> savedCareer(const testing::ScopedPlatform& platform) {
  std::vector<platform::Bytes> saved;
  for (std::string_view key : GameFactory::kSaveKeys) {
    const auto value = platform.defaults->object(std::string(key));
    const platform::Bytes* bytes = value ? value->data() : nullptr;
    saved.push_back(bytes ? *bytes : platform::Bytes{});
  }
  return saved;
}

// One season of match days through the classes the hub and the match
// summary run: the week is started, the user's match rated as at full time
// and the match day booked. The line-ups may not field a man who was
// injured or banned when the week began.
void playSeason(GameFactory& hub, int season) {
  using Kind = WeekRunner::Outcome::Kind;
  for (int played = 0;; ++played) {
    const int week = hub.userSeason().weekOfYearNo();
    ASSERT_LT(played, 100) << "season " << season << " never ends";
    const FixtureList fixtures = WeekRunner::getWeeklyFixtures();
    std::set<const FootyPlayer*> unavailable;
    for (const auto& player : hub.gameData().allPlayers())
      if (!player->isAvailableForSelection()) unavailable.insert(player.get());
    const WeekRunner::Outcome outcome = WeekRunner::startWeek(fixtures);
    if (outcome.kind == Kind::SeasonOver) {
      EXPECT_TRUE(fixtures.empty()) << "season " << season << " ended with week " << week << " unplayed";
      return;
    }
    ASSERT_EQ(outcome.kind, Kind::Match) << "season " << season << " week " << week;
    // Until the week is booked the career holds a half-played week.
    EXPECT_FALSE(GameOptions::isSaveOnBackground());
    const MatchReportList& reports = outcome.weeklyReports;
    ASSERT_EQ(reports.size(), fixtures.size());
    for (const MatchReportPtr& report : reports)
      for (const MatchLineup* side : {&report->homeSquad(), &report->awaySquad()}) {
        EXPECT_EQ(side->startingPlayers.size(), 11u);
        for (const FootyPlayer* starter : side->startingPlayers)
          EXPECT_EQ(unavailable.count(starter), 0u)
              << "season " << season << " week " << week << ": an injured or suspended man started";
      }
    outcome.userReport->generatePlayerRatings();
    ASSERT_TRUE(MatchDayBooking::bookReport(hub, *outcome.userReport));
    ASSERT_EQ(hub.userSeason().weekOfYearNo(), week + 1);
    // What the hub does when it appears again.
    GameOptions::setSaveOnBackground(true);
  }
}

// Three seasons of the bundled world played as the screens play them, with
// the season-end payout and turn, its save, and a load on a fresh hub after
// each.
TEST(CareerSeasonsTest, ThreeSeasonsOfTheBundledWorldStayWhole) {
  testing::ScopedPlatform platform;
  platform.useSeededRandom(7319);
  TeamSelection::installAsLineupBuilder();
  // The review prompt would hold the first week of a season back.
  GameOptions::setGameReviewed(true);
  startCareerFromBundle(platform);
  ASSERT_FALSE(HasFatalFailure());

  std::int64_t carried = carriedIntoSeason(GameFactory::sharedInstance().userFinance());
  for (int season = 1; season <= kSeasons; ++season) {
    SCOPED_TRACE("season " + std::to_string(season));
    GameFactory& hub = GameFactory::sharedInstance();
    expectLeaguesWhole(hub.gameData(), nullptr);
    playSeason(hub, season);
    ASSERT_FALSE(HasFatalFailure());
    expectSeasonComplete(hub.gameData());
    expectNoNegativeCounters(hub.gameData());
    expectMoneyMatchesLedger(hub.userFinance(), carried);

    const std::map<int, std::string> expected = expectedLeaguesAfterTurn(hub.gameData());
    const std::size_t history = hub.userStats().seasonHistory().size();
    SeasonEndService::newSeason(hub);
    EXPECT_EQ(hub.userStats().seasonHistory().size(), history + 1);
    EXPECT_EQ(hub.userSeason().weekOfYearNo(), 0);
    expectLeaguesWhole(hub.gameData(), &expected);
    const std::vector<platform::Bytes> saved = savedCareer(platform);

    // The round trip alone must give back the same career, byte for byte;
    // continuing afterwards may refresh the clubs' cached reputations.
    GameFactory::closeFactory();
    GameFactory& loaded = GameFactory::sharedInstance();
    loaded.loadAll();
    loaded.saveAll();
    const std::vector<platform::Bytes> again = savedCareer(platform);
    for (std::size_t i = 0; i < saved.size(); ++i) {
      EXPECT_FALSE(saved[i].empty()) << GameFactory::kSaveKeys[i];
      EXPECT_TRUE(saved[i] == again[i]) << GameFactory::kSaveKeys[i] << " changed through a load";
    }
    loaded.continueGame();
    expectLeaguesWhole(loaded.gameData(), &expected);
    expectNoNegativeCounters(loaded.gameData());
    carried = carriedIntoSeason(loaded.userFinance());
  }
  GameFactory::closeFactory();
}

}  // namespace
}  // namespace kelvray
