#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "foundation/RemoteSwitches.h"
#include "foundation/SortHelper.h"
#include "model/career/CareerTestWorld.h"
#include "model/career/GameFactory.h"
#include "model/career/NewClubSetup.h"
#include "model/world/NameBuilder.h"
#include "platform/Console.h"
#include "support/NameLists.h"
#include "support/ScopedPlatform.h"

namespace kelvray {
namespace {

namespace f = finance_type;

constexpr int kClubs = 41;
constexpr int kFirstTeam = 16;
constexpr int kReserves = 40;

// 41 clubs (two leagues of twenty and one club over), each with a first
// team of sixteen and forty reserves, the roles in turn (GK, DL ... AT) in
// both. "Club 00" has the best first team, rated 99 down to 98.25, far above
// the rest: club i >= 1 has one rated 80 - i down to 79.25 - i. The 1,640
// reserves are all rated between 1 and 9.2, each differently, so the 1,100
// lowest-rated players of the world are reserves, and a squad rebuilt from
// them makes its club the weakest of all. Every name list holds one name:
// "<CODE>First" and "<CODE>Sur".
class NewClubSetupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform.useSeededRandom(3);
    testing::useShippedEnglish(platform.root);
    RemoteSwitches::sharedInstance().restoreDefaults();
    platform::Console::setSink([](std::string_view) {});
    testing::writeNameLists(platform.root);
    buildCareer();
  }

  void TearDown() override {
    GameFactory::closeFactory();
    NameBuilder::closeHandler();
    platform::Console::setSink(nullptr);
  }

  static void buildCareer() {
    testing::freshCareer();
    testing::CareerTestWorld world;
    int reserveCount = 0;
    for (int i = 0; i < kClubs; ++i) {
      const float top = i == 0 ? 99.0f : 80.0f - static_cast<float>(i);
      std::vector<int> squad;
      for (int j = 0; j < kFirstTeam; ++j)
        squad.push_back(world.addPlayer(top - 0.05f * static_cast<float>(j), static_cast<FootyRole>(j % 8)).uuid());
      for (int j = 0; j < kReserves; ++j, ++reserveCount)
        squad.push_back(
            world.addPlayer(1.0f + 0.005f * static_cast<float>(reserveCount), static_cast<FootyRole>(j % 8)).uuid());
      world.addClub(platform::format("Club %02d", i), squad);
    }
    world.install(world_());
  }

  static GameData& world_() { return GameFactory::sharedInstance().gameData(); }
  static Team& club(int uuid) { return *world_().getTeamWithUUID(uuid); }

  static NewClubSetup::Inputs inputs(int existingTeamUUID) {
    return {existingTeamUUID, "BRA", {"1414FF", "BadgeBlue"}, "Kelvray Rovers", "Riverside"};
  }

  testing::ScopedPlatform platform;
};

// The reputation of the 1,100th lowest-rated player of the world.
float signingPoolCeiling() {
  const auto players =
      SortHelper::sortFootyPersonByReputation(GameFactory::sharedInstance().gameData().getAllPlayers());
  return players[players.size() - NewClubSetup::kSigningPoolSize]->getReputation();
}

TEST_F(NewClubSetupTest, BothModesGiveALeagueClubOfFourteenLowRatedPlayersInTheRoleMix) {
  struct Row {
    int existingTeamUUID;
    int expectedClub;
  };
  // A new club founds on the weakest club; a take-over of the strongest club
  // sends its first team, rated far above everyone else, to the strongest
  // others. Either way the rebuilt club is the weakest of 41, and still
  // gets a league.
  for (const Row row : {Row{-1, kClubs - 1}, Row{0, 0}}) {
    SCOPED_TRACE(row.existingTeamUUID);
    buildCareer();
    const float ceiling = signingPoolCeiling();
    const Team before = club(row.expectedClub);
    NewClubSetup setup(inputs(row.existingTeamUUID));

    Team* user = setup.startGame();

    ASSERT_NE(user, nullptr);
    EXPECT_EQ(user->uuid(), row.expectedClub);
    EXPECT_EQ(GameFactory::sharedInstance().userPlayer().teamUUID(), row.expectedClub);
    // The club's own reserves may be signed back from the pool; its first
    // team, rated above the pool, has gone.
    std::map<FootyRole, int> roles;
    for (const FootyPlayer* player : user->getPlayers()) {
      ++roles[player->role()];
      EXPECT_LE(player->getReputation(), ceiling) << player->getName();
    }
    EXPECT_EQ(user->getPlayers().size(), 14u);
    EXPECT_EQ(roles, (std::map<FootyRole, int>{{kRoleGK, 2}, {kRoleDL, 1}, {kRoleDC, 3}, {kRoleDR, 1},
                                               {kRoleML, 1}, {kRoleMC, 2}, {kRoleMR, 1}, {kRoleAT, 3}}));

    const FootyManager& manager = *user->getManager();
    EXPECT_EQ(manager.countryCode(), "BRA");
    EXPECT_EQ(manager.getName(), "BRAFirst BRASur");
    EXPECT_GE(manager.getReputation(), 5.0f);
    EXPECT_LE(manager.getReputation(), 10.0f);

    if (row.existingTeamUUID == -1) {
      EXPECT_EQ(user->name(), "Kelvray Rovers");
      EXPECT_EQ(user->stadium(), "Riverside");
      EXPECT_EQ(user->countryCode(), "BRA");
      EXPECT_EQ(user->logoFilename(), "BadgeBlue");
      EXPECT_EQ(user->foreColour(), 0x1414FF);
    } else {
      EXPECT_EQ(user->name(), before.name());
      EXPECT_EQ(user->stadium(), before.stadium());
      EXPECT_EQ(user->countryCode(), before.countryCode());
      EXPECT_EQ(user->logoFilename(), before.logoFilename());
      EXPECT_EQ(user->foreColour(), before.foreColour());
    }

    // The club plays a season in a league and was paid for it; every person
    // and every league club points at where it is.
    EXPECT_EQ(SortHelper::sortTeamsByReputation(world_().getAllTeams()).back(), user);
    ASSERT_NE(user->league(), nullptr);
    EXPECT_TRUE(user->league()->containsTeam(*user));
    EXPECT_EQ(world_().getFixturesForTeam(*user).size(), 38u);
    EXPECT_GT(GameFactory::sharedInstance().userFinance().getEntry(f::kTelevisionRights, false)->amount(), 0);
    for (const SuperLeague* league : world_().getAllLeagues())
      for (const Team* member : league->getTeams()) EXPECT_EQ(member->league(), league);
    for (const FootyPlayer* player : world_().getAllPlayers()) {
      ASSERT_NE(player->team(), nullptr) << player->getName();
      EXPECT_TRUE(player->team()->containsPlayer(*player)) << player->getName();
    }
    // And it is on disk before the first week: a quit there keeps it.
    EXPECT_TRUE(GameFactory::isLoadAvailable());
  }
}

TEST_F(NewClubSetupTest, ANewClubFoundsOnTheWeakestClubAndAmongEqualsTheNameSortingLast) {
  club(kClubs - 1).setReputation(1);
  club(kClubs - 2).setReputation(1);
  club(kClubs - 3).setReputation(1.5f);
  NewClubSetup setup(inputs(-1));
  EXPECT_EQ(setup.buildUserTeam(true)->uuid(), kClubs - 1);  // "Club 40" after "Club 39"
}

TEST_F(NewClubSetupTest, ATakeOverOfAClubNotInTheWorldChangesNothing) {
  NewClubSetup setup(inputs(kClubs));
  EXPECT_EQ(setup.startGame(), nullptr);
  EXPECT_EQ(GameFactory::sharedInstance().userPlayer().teamUUID(), -1);
  EXPECT_FALSE(GameFactory::isLoadAvailable());
  EXPECT_EQ(world_().allRegions(), nullptr);
}

// Each signing takes the club's nationality and a name of it with a chance
// of 0.85, or keeps both.
TEST_F(NewClubSetupTest, AboutEightyFivePerCentOfTheSquadTakeTheClubsNationality) {
  int national = 0;
  int signed_ = 0;
  for (int seed = 1; seed <= 30; ++seed) {
    platform.useSeededRandom(static_cast<std::uint64_t>(seed));
    buildCareer();
    Team& user = *NewClubSetup(inputs(-1)).buildUserTeam(true);
    for (const FootyPlayer* player : user.getPlayers()) {
      ++signed_;
      if (player->countryCode() == "BRA") {
        ++national;
        EXPECT_EQ(player->getName(), "BRAFirst BRASur");
      } else {
        EXPECT_EQ(player->countryCode(), "ENG");
        EXPECT_EQ(player->getName(), "P" + std::to_string(player->uuid()));
      }
    }
  }
  const double share = static_cast<double>(national) / signed_;
  EXPECT_GT(share, 0.78);
  EXPECT_LT(share, 0.92);
}

TEST_F(NewClubSetupTest, GetUserPeopleTakesUpToTheCountOfTheRoleInPoolOrder) {
  // Club 00's players: 0-15 its first team, 16 on its reserves; the role of
  // each is its number mod 8 (0 GK, 2 DC, 7 AT).
  const std::vector<FootyPlayer*> pool = world_().getFootyPlayersWithUUIDs({2, 0, 8, 7, 16, 17});
  struct Row {
    FootyRole role;
    int count;
    std::vector<int> uuids;
  };
  for (const Row& row : {Row{kRoleGK, 2, {0, 8}}, Row{kRoleGK, 5, {0, 8, 16}}, Row{kRoleAT, 3, {7}},
                         Row{kRoleMC, 1, {}}, Row{kRoleGK, 0, {}}}) {
    std::vector<int> found;
    for (const FootyPlayer* player : NewClubSetup::getUserPeople(pool, row.role, row.count))
      found.push_back(player->uuid());
    EXPECT_EQ(found, row.uuids) << row.role << " x" << row.count;
  }
}

}  // namespace
}  // namespace kelvray
