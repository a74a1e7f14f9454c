/*
 * Tests GameData, which holds a world of clubs, managers, players and leagues. The steps depend on
 * their order: a world is loaded or built, buildSuperLeagues places clubs in leagues of twenty,
 * refreshCachedData connects the objects by pointers, and newSeason draws the fixtures. The tests
 * stop after different steps to check numbering, balancing, queries and the search for a suitable
 * club. Saving is tested by reading a world back, where uuids must equal list positions and the
 * pointers stay null until refreshCachedData runs again.
 */
#include "model/world/GameData.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/ConsoleLog.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <numeric>
#include <set>
#include <string>
#include <vector>

#include "foundation/RemoteSwitches.h"
#include "foundation/SortHelper.h"
#include "model/world/CountryFactory.h"
#include "model/world/GameDataLoader.h"
#include "model/world/LinkedWorld.h"
#include "platform/Console.h"
#include "platform/KeyedArchive.h"
#include "support/ScopedPlatform.h"

namespace kelvray {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using testing::LinkedWorld;

using testing::ConsoleLog;

std::vector<int> uuidsOf(const std::vector<Team*>& clubs) { return GameData::getUUIDsFromTeams(clubs); }

// n clubs with distinct reputations in a scrambled uuid order, so that the
// leagues must sort them: club i is rated 10 + (7i mod n).
std::vector<float> scrambledReputations(int n) {
  // The values are distinct as long as n is no multiple of 7, which holds for the sizes used
  // below. For n = 20 clubs 0 to 3 are rated 10, 17, 24 and 11.
  std::vector<float> reputations;
  for (int i = 0; i < n; ++i) reputations.push_back(10.0f + static_cast<float>((i * 7) % n));
  return reputations;
}

// ---- A new world ----

TEST(GameDataNewGameTest, ANewWorldIsReadNumberedAndBalancedWithoutLeagues) {
  testing::ScopedPlatform platform;
  // The country data and the remote switches are shared instances, so what is set here would reach
  // later tests. The last two lines of the test put it back.
  CountryFactory::sharedInstance().preLoad();
  RemoteSwitches::sharedInstance().setRealNames(true);
  const auto write = [](const std::string& relative, const std::string& text) {
    const std::filesystem::path path = GameDataLoader::getRootFolder() / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
  };
  write("England/Leagues/One.tms", "England/Teams/Rovers.txt,England/Teams/United.txt");
  write("England/Teams/Rovers.txt",
        "T;Rovers;Rovers Park;21000;ENG;Logos/LogoRed.png;FF0000\n"
        "M;Alan;Boss;52;MG;50.0;ENG\n"
        "P;Tom;One;27;GK;50.0;ENG\nP;Tom;Two;27;MC;50.0;ENG\nP;Tom;Star;27;AT;95.0;ENG\n");
  write("England/Teams/United.txt",
        "T;United;United Road;9000;ENG;Logos/LogoBlue.png;0000FF\n"
        "M;Bill;Boss;60;MG;30.0;ENG\n"
        "P;Sam;Three;22;DC;30.0;ENG\n");

  LinkedWorld link;
  ConsoleLog log;
  link.world.newGame();

  EXPECT_EQ(link.world.allRegions(), nullptr);
  ASSERT_EQ(link.world.allTeams().size(), 2u);
  EXPECT_EQ(link.world.allManagers().size(), 2u);
  ASSERT_EQ(link.world.allPlayers().size(), 4u);
  // Numbers run on across squads: the three Rovers players take 0 to 2 and the one United player
  // takes 3. A uuid equal to the list position is also what a saved world is checked for when it
  // is read.
  for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(link.world.allPlayers()[i]->uuid(), static_cast<int>(i));

  // The star stood 20 or more above his club's first reputation, so he was
  // pulled halfway down to it and the club was worked out again.
  const FootyPlayer& star = *link.world.getFootyPlayerWithUUID(2);
  EXPECT_LT(star.getReputation(), 95.0f);
  EXPECT_EQ(link.club(0).getReputation(), link.club(0).calcTeamReputation());
  EXPECT_NE(std::find(log.lines.begin(), log.lines.end(), "_allTeams:      2"), log.lines.end());
  EXPECT_NE(std::find(log.lines.begin(), log.lines.end(), "_allPlayers:    4"), log.lines.end());

  RemoteSwitches::sharedInstance().restoreDefaults();
  CountryFactory::closeFactory();
}

// ---- League building ----

TEST(GameDataBuildTest, LeaguesOfTwentyByReputationAlwaysPlacingTheUsersClub) {
  // Only full leagues are built: 45 clubs make two and leave five out, and 19 make none. Three
  // rows go up and three go down between neighbouring leagues, so the top league has no promotion
  // rows, the bottom one no relegation rows, and a single league has neither.
  struct Case {
    int clubs;
    bool userIsWeakest;
    std::vector<std::pair<int, int>> rows;  // promotion and relegation rows per league
  } cases[] = {
      {40, false, {{0, 3}, {3, 0}}},
      {45, false, {{0, 3}, {3, 0}}},
      {45, true, {{0, 3}, {3, 0}}},
      {19, true, {}},
      {20, false, {{0, 0}}},
      {59, true, {{0, 3}, {3, 0}}},
      {60, false, {{0, 3}, {3, 3}, {3, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.clubs << " clubs, user weakest " << c.userIsWeakest);
    LinkedWorld link;
    link.build(LinkedWorld::clubsRated(scrambledReputations(c.clubs)));
    std::vector<Team*> byReputation = SortHelper::sortTeamsByReputation(link.world.getAllTeams());
    const int user = c.userIsWeakest ? byReputation.back()->uuid() : -1;

    link.world.buildSuperLeagues(user);
    link.world.refreshCachedData();

    ASSERT_NE(link.world.allRegions(), nullptr);
    ASSERT_EQ(link.world.allRegions()->size(), 1u);
    EXPECT_EQ(link.world.allRegions()->begin()->first, "SUPER_LEAGUE");
    const std::vector<SuperLeague*> leagues = link.world.getAllLeagues();
    ASSERT_EQ(leagues.size(), c.rows.size());

    // The expected placing: the strongest, with the user's club taking the
    // last place from the weakest of the others when it would be left out.
    const std::size_t placed = leagues.size() * 20;
    std::vector<Team*> expected(byReputation.begin(), byReputation.begin() + static_cast<std::ptrdiff_t>(placed));
    // With 45 clubs and the weakest as the user's, the club ranked 40th gives up its place to the
    // one ranked 45th. Checking placed first keeps back() off an empty list when 19 clubs make no
    // league.
    if (user >= 0 && placed > 0 && expected.back()->uuid() != user) expected.back() = &link.club(user);

    for (std::size_t i = 0; i < leagues.size(); ++i) {
      const SuperLeague& league = *leagues[i];
      EXPECT_EQ(league.name(), "Super League " + std::to_string(i + 1));
      EXPECT_EQ(std::make_pair(league.highlightTopRows(), league.highlightBottomRows()), c.rows[i]);
      EXPECT_EQ(league.numTimesPlay(), 2);
      EXPECT_TRUE(league.getAllFixtures().empty());
      // Leagues are consecutive blocks of the ranking: the first takes ranks 1 to 20, the second
      // 21 to 40. The uuids must match in order as well as in membership.
      const std::vector<Team*> members(expected.begin() + static_cast<std::ptrdiff_t>(i * 20),
                                       expected.begin() + static_cast<std::ptrdiff_t>(i * 20 + 20));
      EXPECT_THAT(league.teamUUIDs(), ElementsAreArray(uuidsOf(members)));
      float total = 0;
      for (const Team* club : members) total += club->getReputation();
      EXPECT_EQ(league.getTVMoney(), SuperLeague::financesForReputation(total / 20).tvMoney);
      for (const Team* club : members) EXPECT_EQ(club->league(), &league);
    }
    std::size_t leftOut = 0;
    for (const Team* club : link.world.getAllTeams())
      if (!club->league()) ++leftOut;
    EXPECT_EQ(leftOut, static_cast<std::size_t>(c.clubs) - placed);
    if (user >= 0 && !leagues.empty()) {
      EXPECT_EQ(link.club(user).league(), leagues.back());
    }
  }
}

// ---- Balancing ----

TEST(GameDataBalanceTest, PlayersTwentyOrMoreFromTheirClubMoveHalfwayAndOnlyChangedClubsAreWorkedOut) {
  LinkedWorld link;
  // Players exactly 20 away from their club's 50 move: 70 becomes 60 and 30 becomes 40. Those 19.9
  // away stay, so the second club sees no move and must be neither worked out again nor logged.
  link.build({{"Movers", 50, {70, 69.9f, 30, 30.1f}}, {"Keepers", 50, {69.9f, 30.1f}}});
  ConsoleLog log;
  link.world.balanceTeams();

  std::vector<float> reputations;
  for (const FootyPlayer* player : link.world.getAllPlayers()) reputations.push_back(player->getReputation());
  EXPECT_THAT(reputations, ElementsAre(60, 69.9f, 40, 30.1f, 69.9f, 30.1f));

  Team& movers = link.club(0);
  EXPECT_EQ(movers.getReputation(), movers.calcTeamReputation());
  EXPECT_EQ(link.club(1).getReputation(), 50) << "a club nobody moved in keeps its reputation as it was";
  EXPECT_THAT(log.lines, ElementsAre("-----------------", "balanceTeams", "-----------------",
                                     platform::format("%-30s - %.1f -> %.1f", "Movers", 50.0,
                                                      static_cast<double>(movers.getReputation())),
                                     "-----------------"));
}

// ---- The suitable-club search ----

class SuitableTeamTest : public ::testing::Test {
 protected:
  void SetUp() override { platform.useSeededRandom(3); }

  // The reputations of the clubs picked in many searches for player 0 of
  // club 0.
  std::set<float> picks(float playerReputation, float ownReputation, const std::vector<float>& others, bool exclude,
                        int minTeams, bool withoutClub = false) {
    // The search picks at random, so a single result proves little; 200 draws under a fixed seed
    // collect the clubs that can come up. Clubs are told apart by reputation, which therefore has
    // to differ within a case, and -1 stands for a search that found none.
    std::vector<LinkedWorld::Club> clubs = {{"Own", ownReputation, {playerReputation}}};
    for (const auto& club : LinkedWorld::clubsRated(others)) clubs.push_back(club);
    link.build(clubs);
    FootyPlayer& player = *link.world.getFootyPlayerWithUUID(0);
    // Detaching him after the build leaves the club in the world but no longer his, so the exclude
    // flag has nothing to act on.
    if (withoutClub) player.transferPlayer(nullptr);
    std::set<float> picked;
    for (int draw = 0; draw < 200; ++draw) {
      const Team* club = link.world.getSuitableTeamForPlayer(player, exclude, minTeams);
      picked.insert(club ? club->getReputation() : -1.0f);
    }
    return picked;
  }

  testing::ScopedPlatform platform;
  LinkedWorld link;
};

// The window reaches 6 to each side of the player's reputation, ends included, and moves up by 2
// as a whole. It stops at the first position that holds minTeams clubs, so weaker clubs drop out
// as stronger ones come in.
TEST_F(SuitableTeamTest, TheWindowMovesUpUntilItHoldsEnoughClubs) {
  // [44, 56] holds two, [46, 58] two, [48, 60] three: 44 is out of reach.
  EXPECT_THAT(picks(50, 50, {43, 44, 56, 57, 59}, true, 3), ElementsAre(56, 57, 59));
  // The own club counts when it is not excluded: [44, 56] holds 44, 50, 56.
  EXPECT_THAT(picks(50, 50, {43, 44, 56, 57, 59}, false, 3), ElementsAre(44, 50, 56));
}

TEST_F(SuitableTeamTest, ASearchPastTheBestClubEndsAmongTheStrongest) {
  // For a star at 99 the window starts at [93, 105], already above the best other club at 80, so
  // moving up finds nothing. The search then draws from the strongest three, 80, 70 and 60, and
  // leaves 50 out. With fewer clubs it uses what there is, and with none it answers null.
  struct Case {
    const char* name;
    float player, own;
    std::vector<float> others;
    bool exclude, withoutClub;
    std::set<float> expected;  // -1: no club
  } cases[] = {
      {"a star above every other club", 99, 90, {80, 70, 60, 50}, true, false, {60, 70, 80}},
      {"fewer other clubs than needed", 99, 90, {80, 70}, true, false, {70, 80}},
      {"no other club at all", 99, 90, {}, true, false, {-1}},
      {"his own club when it may count", 99, 90, {}, false, false, {90}},
      {"a player without a club excludes none", 40, 40, {}, true, true, {40}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(picks(c.player, c.own, c.others, c.exclude, 3, c.withoutClub), c.expected);
  }
}

TEST_F(SuitableTeamTest, TheSearchEndsWhateverTheReputations) {
  // Numbers a damaged save or a runaway sum can leave behind; a window moved
  // on in steps of 2 would stand still out there and never end.
  const float inf = std::numeric_limits<float>::infinity();
  // Floats near 1e9 lie 64 apart, so adding 2 changes nothing there, and the gaps from -1e9 to
  // clubs rated 50 to 80 all become 1000000064. That is why this case can draw all four clubs,
  // while a player at minus infinity or NaN gets the strongest three.
  struct Case {
    const char* name;
    float player;
    std::vector<float> others;
    std::set<float> expected;
  } cases[] = {
      // Every gap rounds to the same float, so one window holds them all.
      {"a player far below everyone", -1e9f, {80, 70, 60, 50}, {50, 60, 70, 80}},
      {"a player infinitely far below", -inf, {80, 70, 60, 50}, {60, 70, 80}},
      {"a player with no number at all", std::nanf(""), {80, 70, 60, 50}, {60, 70, 80}},
      {"a club far above everyone", 50, {1e30f, 45, 55}, {45, 55, 1e30f}},
      {"a club infinitely far above", 50, {inf, 45, 55}, {45, 55, inf}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(picks(c.player, 90, c.others, true, 3), c.expected);
  }
}

// ---- Queries over a season ----

class GameDataSeasonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Reputations falling from 80 to 36 make uuid order the order of strength: clubs 0 to 19 form
    // the first league, 20 to 39 the second, and 40 to 44 stay out. Club i owns players 2i and 2i
    // + 1. The seed has to be set before newSeason draws the fixtures.
    platform.useSeededRandom(11);
    std::vector<LinkedWorld::Club> clubs;
    for (int i = 0; i < 45; ++i)
      clubs.push_back({platform::format("C%03d", i), 80.0f - static_cast<float>(i), {60.0f - i, 55.0f - i}});
    link.build(clubs);
    link.world.buildSuperLeagues(-1);
    link.world.refreshCachedData();
    link.world.newSeason();
    leagues = link.world.getAllLeagues();
  }

  testing::ScopedPlatform platform;
  LinkedWorld link;
  std::vector<SuperLeague*> leagues;
};

TEST_F(GameDataSeasonTest, QueriesAnswerByWeekClubAndLeague) {
  const FixtureList all = link.world.getAllFixtures();
  ASSERT_EQ(all.size(), 760u);
  EXPECT_EQ(link.world.getLastWeekNo(), all.back()->getWeekNo());

  link.world.getFixturesForWeekNo(0, false).front()->setResult(1, 0);
  for (const bool ignorePlayed : {false, true}) {
    // A plain scan serves as the yardstick. One week 0 fixture has just been given a result, so
    // the two passes differ by that entry.
    FixtureList scanned;
    for (const FixturePtr& fixture : all)
      if (fixture->getWeekNo() == 0 && !(ignorePlayed && fixture->isPlayed())) scanned.push_back(fixture);
    EXPECT_EQ(link.world.getFixturesForWeekNo(0, ignorePlayed), scanned);
  }

  EXPECT_EQ(link.world.getFixturesForTeam(link.club(0)).size(), 38u);
  EXPECT_TRUE(link.world.getFixturesForTeam(link.club(44)).empty()) << "a club left out has no fixtures";

  std::vector<int> squads;
  for (const FootyPlayer* player : link.world.getAllPlayersInLeague(*leagues[1])) squads.push_back(player->uuid());
  EXPECT_EQ(squads.size(), 40u);
  EXPECT_EQ(squads.front(), 40) << "club 20's first player leads";
  EXPECT_EQ(link.world.getAllManagersInLeague(*leagues[1]).front()->uuid(), 20);

  // The lookup covers clubs placed in the region's leagues. C044 exists in the world but has no
  // league, so it is not found, and an unknown region answers null as well.
  EXPECT_EQ(link.world.findTeamInRegion("SUPER_LEAGUE", "C021"), &link.club(21));
  EXPECT_EQ(link.world.findTeamInRegion("SUPER_LEAGUE", "C044"), nullptr);
  EXPECT_EQ(link.world.findTeamInRegion("Elsewhere", "C021"), nullptr);
}

// ---- Saving ----

platform::AllowedClasses worldClasses() {
  namespace k = platform::archive_class;
  // Names the classes the reader may meet. Players, managers and fixtures are not listed although
  // they come back, so their data travels inside the listed types. A class newly written as an
  // object of its own has to be added here.
  return {k::kArray, k::kDictionary, k::kString, k::kNumber, "GameData", "Team", "Region", "SuperLeague"};
}

// Writes the world and reads it back; the reason when it cannot be read.
std::unique_ptr<GameData> readBack(const GameData& world, std::string* error) {
  return platform::unarchiveObject<GameData>(platform::KeyedArchiver::archivedData(world), worldClasses(), error);
}

TEST_F(GameDataSeasonTest, AWorldReadBackIsTheSameAndItsPointersWaitForTheRefresh) {
  link.world.getFixturesForWeekNo(0, false).front()->setResult(2, 0);
  link.world.getFootyPlayerWithUUID(5)->addInjuryWeeks(3);

  std::string error;
  std::unique_ptr<GameData> read = readBack(link.world, &error);
  ASSERT_TRUE(read) << error;
  // Archiving the copy again and comparing the two archives covers whatever is saved, without
  // naming the fields one by one.
  EXPECT_EQ(platform::KeyedArchiver::archivedData(*read), platform::KeyedArchiver::archivedData(link.world));

  // Pointers are not restored by reading. The uuids come back, and refreshCachedData turns them
  // into links from player to club, from club to league and between leagues, so code that follows
  // those links has to wait for it.
  for (const FootyPlayer* player : read->getAllPlayers()) EXPECT_EQ(player->team(), nullptr);
  for (const Team* club : read->getAllTeams()) EXPECT_EQ(club->league(), nullptr);
  read->refreshCachedData();
  for (const Team* club : read->getAllTeams())
    for (const FootyPlayer* player : read->getFootyPlayersWithUUIDs(club->playerUUIDs()))
      EXPECT_EQ(player->team(), club);
  const std::vector<SuperLeague*> leagues = read->getAllLeagues();
  ASSERT_EQ(leagues.size(), 2u);
  EXPECT_EQ(read->getTeamWithUUID(20)->league(), leagues[1]);
  EXPECT_EQ(read->getTeamWithUUID(44)->league(), nullptr);
  EXPECT_EQ(leagues[1]->getPromoteLeague(), leagues[0]);
  EXPECT_EQ(read->getFootyPlayerWithUUID(5)->injuryWeeks(), 3);

  // Before the leagues are built the world saves none.
  GameData bare;
  read = readBack(bare, &error);
  ASSERT_TRUE(read) << error;
  EXPECT_EQ(read->allRegions(), nullptr);
}

TEST_F(GameDataSeasonTest, AWorldWhoseReferencesLeadNowhereIsRefused) {
  FootyManager stranger;
  stranger.setUuid(999);
  // A reference is valid from 0 to one below the count: 90 players are numbered 0 to 89, so a
  // squad naming 90 is refused as "player 90 of 90". An object's own uuid must equal its place in
  // the list, so player 3 carrying 4 is refused although 4 exists.
  struct Case {
    const char* name;
    std::function<void()> damage;
    const char* reason;
  } cases[] = {
      {"a player out of place", [&] { link.world.getFootyPlayerWithUUID(3)->setUuid(4); },
       "player 3 carries uuid 4"},
      {"a manager out of place", [&] { link.world.getFootyManagerWithUUID(1)->setUuid(-1); },
       "manager 1 carries uuid -1"},
      {"a squad naming a missing player", [&] { link.club(2).setPlayerUUIDs({4, 90}); },
       "club 2 names player 90 of 90"},
      {"a club naming a missing manager", [&] { link.club(7).setManager(stranger); },
       "club 7 names manager 999 of 45"},
      {"a league naming a missing club", [&] { leagues[1]->addTeamUUID(45); },
       "league Super League 2 names club 45 of 45"},
      {"a fixture naming a missing club", [&] { leagues[0]->getAllFixtures()[3]->setHomeTeamUUID(-7, 2); },
       "a fixture of Super League 1 names club -7 of 45"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Rebuilds the world, so that damage from the case before cannot decide this one's error. The
    // lambdas read link and leagues when they are called and therefore see the new objects.
    SetUp();
    c.damage();
    std::string error;
    EXPECT_EQ(readBack(link.world, &error), nullptr);
    EXPECT_EQ(error, std::string("the saved world is damaged: ") + c.reason);
  }

  // A club out of place.
  GameData::TeamList teams;
  // The club carries uuid 3 at list position 0. Manager 0 sits in its proper place, so the error
  // has to be about the club.
  teams.push_back(std::make_unique<Team>(3, "Stray", std::vector<int>{}, 0));
  GameData::ManagerList managers;
  managers.push_back(std::make_unique<FootyManager>());
  managers.back()->setUuid(0);
  GameData stray;
  stray.setWorld(std::move(teams), std::move(managers), {});
  std::string error;
  EXPECT_EQ(readBack(stray, &error), nullptr);
  EXPECT_EQ(error, "the saved world is damaged: club 0 carries uuid 3");
}

}  // namespace
}  // namespace kelvray
