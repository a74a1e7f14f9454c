/*
 * Runs a new career on the real bundled world instead of a small made one, from extraction through
 * loading to the creation of the user's club, and checks the sizes that come out.
 */
#include <gtest/gtest.h>

#include <string>

#include "foundation/FileHelper.h"
#include "model/career/GameFactory.h"
#include "model/career/NewClubSetup.h"
#include "model/world/CountryFactory.h"
#include "model/world/SuperLeague.h"
#include "platform/Console.h"
#include "support/BundledWorld.h"

namespace kelvray {
namespace {

// The bundle's own world, extracted as a new career extracts it, loaded and
// cut into leagues as club creation does.
TEST(FullWorldTest, TheBundledWorldLoadsAndFillsFiftyTwoLeagues) {
  testing::ScopedPlatform platform;
  platform.useSeededRandom(2026);
  // A fatal failure inside a helper ends only the helper; this wrapper stops the test as well.
  ASSERT_NO_FATAL_FAILURE(testing::extractBundledWorld(platform));

  GameFactory::closeFactory();
  GameFactory& hub = GameFactory::sharedInstance();
  hub.newGame();
  EXPECT_EQ(hub.gameData().allTeams().size(), 1040u);
  EXPECT_GT(hub.gameData().allPlayers().size(), 20000u);
  EXPECT_EQ(hub.gameData().allManagers().size(), 1040u);

  NewClubSetup::Inputs inputs;
  inputs.selectedNat = "ENG";
  inputs.selectedLogo = TQPair<std::string, std::string>("151515", "BadgeBlack");
  inputs.clubName = "Harbour Town";
  inputs.stadiumName = "Quay Road";
  Team* club = NewClubSetup(inputs).startGame();
  ASSERT_NE(club, nullptr);
  const auto leagues = hub.gameData().getAllLeagues();
  // 52 leagues of 20 make 1,040 places, as many as the clubs loaded, so the user's club must take
  // one of these places rather than add another.
  ASSERT_EQ(leagues.size(), 52u);
  for (const SuperLeague* league : leagues) EXPECT_EQ(league->teamUUIDs().size(), 20u);
  EXPECT_NE(club->league(), nullptr);

  GameFactory::closeFactory();
}

}  // namespace
}  // namespace kelvray
