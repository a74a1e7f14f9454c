/*
 * Checks that a career saved to the platform defaults comes back as the same world, that a world
 * unpacked ahead of time is used just for the save it was read from, and that a damaged world ends
 * the load. The fixture builds a career in the shared GameFactory hub and plays one week of it;
 * the tests then save from that hub and load again, for the most part into a new one. Hub,
 * defaults and dispatcher are shared state, so the order of saving, closing and loading matters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/SortHelper.h"
#include "model/career/GameFactory.h"
#include "model/world/LinkedWorld.h"
#include "platform/Console.h"
#include "support/ScopedPlatform.h"

namespace kelvray {
namespace {

// A career on a world of 45 clubs (two leagues and five clubs left out),
// the user's club the weakest of them, one week played.
class SavedWorldTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform.useSeededRandom(5);
    GameFactory::closeFactory();
    platform::Console::setSink([](std::string_view) {});
    GameFactory& hub = GameFactory::sharedInstance();
    hub.newGame();
    std::vector<testing::WorldClub> clubs;
    // Club i is rated 80 - i and has two players, rated 60 - i and 50 - i: 90 players in all, with
    // club 44, rated 36, the weakest.
    for (int i = 0; i < 45; ++i)
      clubs.push_back({platform::format("C%03d", i), 80.0f - static_cast<float>(i), {60.0f - i, 50.0f - i}});
    testing::fillWorld(hub.gameData(), clubs);
    // Must come before buildSuperLeagues, because club 44 gets a league place that its rating
    // alone would not earn.
    hub.userPlayer().setTeamUUID(44);
    hub.gameData().buildSuperLeagues();
    hub.gameData().refreshCachedData();
    hub.gameData().newSeason();
    for (const FixturePtr& fixture : hub.gameData().getFixturesForWeekNo(0, false)) fixture->setResult(2, 1);
    hub.processWeek();
  }
  void TearDown() override {
    GameFactory::closeFactory();
    platform::Console::setSink(nullptr);
  }

  // Constructed before SetUp and destroyed after TearDown, so the hub is closed while the platform
  // still exists.
  testing::ScopedPlatform platform;
};

TEST_F(SavedWorldTest, TheUsersClubIsPlacedAndTheWorldComesBackAsItWasSaved) {
  GameFactory& hub = GameFactory::sharedInstance();
  const std::vector<SuperLeague*> leagues = hub.gameData().getAllLeagues();
  ASSERT_EQ(leagues.size(), 2u);
  EXPECT_EQ(hub.gameData().getTeamWithUUID(44)->league(), leagues[1]) << "the weakest club, but the user's";
  // By rating club 39 would be the fortieth and last to get a place, but the user's club takes it.
  EXPECT_EQ(hub.gameData().getTeamWithUUID(39)->league(), nullptr);
  EXPECT_EQ(hub.gameData().getFixturesForTeam(*hub.gameData().getTeamWithUUID(44)).size(), 38u);

  hub.saveAll();
  const platform::Bytes saved = platform::KeyedArchiver::archivedData(hub.gameData());
  GameFactory::closeFactory();

  GameFactory& loaded = GameFactory::sharedInstance();
  loaded.loadAll();
  // Compared before continueGame, so the bytes show what loadAll alone restored.
  EXPECT_EQ(platform::KeyedArchiver::archivedData(loaded.gameData()), saved);
  loaded.continueGame();
  GameData& world = loaded.gameData();
  const Team& user = *world.getTeamWithUUID(44);
  ASSERT_EQ(world.getAllLeagues().size(), 2u);
  EXPECT_EQ(user.league(), world.getAllLeagues()[1]);
  for (const FootyPlayer* player : world.getFootyPlayersWithUUIDs(user.playerUUIDs()))
    EXPECT_EQ(player->team(), &user);
  EXPECT_EQ(world.getFixturesForWeekNo(0, true).size(), 0u) << "the played week stays played";
}

// The world unpacked ahead at the menu serves only the save it came from;
// one not yet begun when the load comes is called off.
TEST_F(SavedWorldTest, AWorldUnpackedAheadServesOnlyTheSaveItCameFrom) {
  GameFactory& hub = GameFactory::sharedInstance();
  Team& club = *hub.gameData().getTeamWithUUID(3);
  club.setName("Later Rovers");
  hub.saveAll();
  // Two saves of one career that differ in the name of club 3; that name later tells which save a
  // loaded world came from.
  const platform::Dictionary laterSave = platform.defaults->dictionaryRepresentation();
  club.setName("C003");
  hub.saveAll();
  const platform::Dictionary save = platform.defaults->dictionaryRepresentation();
  struct Case {
    const char* name;
    bool unpackedInTime;
    bool savedOverMeanwhile;
  } cases[] = {
      {"unpacked, the save unchanged", true, false},
      {"unpacked, then another career saved over it", true, true},
      {"not begun when the load comes", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(platform.defaults->replaceAll(save));
    GameFactory::closeFactory();
    GameFactory::prepareLoad();
    // Without this run the unpacking is still queued when loadAll is called, which is the third
    // case.
    if (c.unpackedInTime) platform.dispatcher->runUntilIdle();
    // Swaps the save after the unpacking, so a world kept from before would still say "C003" where
    // "Later Rovers" is expected.
    if (c.savedOverMeanwhile) ASSERT_TRUE(platform.defaults->replaceAll(laterSave));
    GameFactory& loaded = GameFactory::sharedInstance();
    loaded.loadAll();
    loaded.continueGame();
    EXPECT_EQ(loaded.gameData().getTeamWithUUID(3)->name(), c.savedOverMeanwhile ? "Later Rovers" : "C003");
    EXPECT_EQ(loaded.gameData().getTeamWithUUID(44)->league(), loaded.gameData().getAllLeagues()[1]);
    // A world called off is never used later.
    platform.dispatcher->runUntilIdle();
  }
}

TEST_F(SavedWorldTest, ADamagedWorldIsRefusedAsAnUnreadableSave) {
  GameFactory& hub = GameFactory::sharedInstance();
  hub.saveAll();
  hub.gameData().getTeamWithUUID(3)->setPlayerUUIDs({6, 500});
  // Only the world is replaced, so the rest of the save stays as saveAll wrote it.
  platform.defaults->set("PERSIST_USER_GAME_DATA_SAVE",
                         platform::Value(platform::KeyedArchiver::archivedData(hub.gameData())));
  const auto before = platform.defaults->dictionaryRepresentation();
  // The exit happens in a child process whose stderr is matched, so the sink that swallows console
  // lines is removed there first.
  EXPECT_EXIT(
      {
        platform::Console::setSink(nullptr);
        GameFactory::sharedInstance().loadAll();
      },
      ::testing::ExitedWithCode(1),
      "Unarchive Error: PERSIST_USER_GAME_DATA_SAVE: the saved world is damaged: club 3 names player 500 of 90");
  EXPECT_EQ(platform.defaults->dictionaryRepresentation(), before);
}

}  // namespace
}  // namespace kelvray
