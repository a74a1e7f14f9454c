/*
 * Checks a football club's reputation, squad lists, player status, fill-ins, match bookkeeping,
 * colours, badge and archive. Most tests build a FakeWorld, add players, hand their uuids to a
 * club and compare the result of a call with hand-worked values. Player uuids run from 0 in the
 * order of addition, so a uuid is also an index into world.players. The random source, the lineup
 * builder and the name and country singletons are shared by the whole process; the fixtures reset
 * the builder and close the singletons they use.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "foundation/FileHelper.h"
#include "model/world/CountryFactory.h"
#include "model/world/FakeWorld.h"
#include "model/world/FootyManager.h"
#include "model/world/FootyPlayer.h"
#include "model/world/NameBuilder.h"
#include "model/world/Team.h"
#include "platform/KeyedArchive.h"
#include "support/NameLists.h"
#include "support/ScopedPlatform.h"

namespace kelvray {
namespace {

using testing::FakeWorld;

// Keeps the order of the ratings given, so in an empty world the first rating belongs to
// world.players[0].
std::vector<int> addPlayers(FakeWorld& world, std::initializer_list<float> reputations) {
  std::vector<int> uuids;
  for (const float reputation : reputations) uuids.push_back(world.addPlayer(reputation).uuid());
  return uuids;
}

// ---- Reputation ----

TEST(ClubTest, ReputationAveragesTheBestSixteenAndTheManagerScaledBySquadSize) {
  // The expected value is the mean of the manager and at most sixteen players, times a factor that
  // grows with the squad: 0.2 for nobody, 0.6 for seven, 1.0 for fourteen and for twenty. Seven
  // players and a manager at 50 average 400 / 8 = 50, and 50 x 0.6 gives 30.
  struct Case {
    const char* what;
    int players;           // rated 41, 42, ... in squad order, so the best come last
    float flatReputation;  // when not 0, every player has this instead
    float manager;
    float expected;
  } cases[] = {
      {"no players: 0.2 x the manager", 0, 0, 40, 8.0f},
      {"seven players: factor 0.6", 7, 50, 50, 30.0f},
      {"fourteen players: factor 1.0", 14, 50, 20, (20.0f + 14 * 50.0f) / 15.0f},
      // 20 players rated 41..60: only 45..60 (sum 840) and the manager count.
      {"twenty players: the best sixteen only", 20, 0, 30, (30.0f + 840.0f) / 17.0f},
  };
  for (const auto& c : cases) {
    FakeWorld world;
    std::vector<int> squad;
    // With the weakest first, taking the first sixteen of twenty would add up 41..56 (776) instead
    // of 45..60 (840), so the last case tells the two apart.
    for (int i = 1; i <= c.players; ++i)
      squad.push_back(world.addPlayer(c.flatReputation != 0 ? c.flatReputation : 40.0f + static_cast<float>(i)).uuid());
    Team& club = world.addTeam("Club", squad, c.manager);
    // The getter does not compute on demand: a new club reports -1 until recalcReputation has run.
    EXPECT_EQ(club.getReputation(), -1) << c.what;
    club.recalcReputation();
    EXPECT_FLOAT_EQ(club.getReputation(), c.expected) << c.what;
  }
}

TEST(ClubTest, TheCachedReputationChangesOnlyWhenRecalculated) {
  FakeWorld world;
  Team& club = world.addTeam("Club", addPlayers(world, {50, 50, 50, 50, 50, 50, 50}), 50);
  club.recalcReputation();
  // The cached 30 must survive this change. After the second recalculation the mean is (7 x 50 +
  // 99) / 8 = 56.125, and x 0.6 that is about 33.7.
  world.players[0]->setReputation(99);
  EXPECT_FLOAT_EQ(club.getReputation(), 30.0f);
  club.recalcReputation();
  EXPECT_GT(club.getReputation(), 30.0f);
}

// ---- Squad ----

TEST(ClubTest, SquadListsKeepSquadOrder) {
  FakeWorld world;
  const std::vector<int> squad = {
      world.addPlayer(60, kRoleAT).uuid(), world.addPlayer(60, kRoleMC).uuid(), world.addPlayer(60, kRoleDL).uuid(),
      world.addPlayer(60, kRoleGK).uuid(), world.addPlayer(60, kRoleML).uuid(), world.addPlayer(60, kRoleDC).uuid(),
  };
  Team& club = world.addTeam("Club", squad);
  const auto uuids = [](const std::vector<FootyPlayer*>& players) {
    std::vector<int> out;
    for (const FootyPlayer* player : players) out.push_back(player->uuid());
    return out;
  };
  // Outfield players come in groups, the D roles, then the M roles, then AT, and keep squad order
  // only within a group: DL 2 and DC 5, MC 1 and ML 4, AT 0. The goalkeeper, 3, is left out.
  EXPECT_EQ(uuids(club.getOutfieldPlayers()), (std::vector<int>{2, 5, 1, 4, 0}));
  EXPECT_EQ(uuids(club.getGoalKeepers()), std::vector<int>{3});
  EXPECT_EQ(uuids(club.getPlayersForRole(kRoleDC)), std::vector<int>{5});

  // One injury and one suspension each rule a player out. The list of fit players is not grouped
  // by role, so goalkeeper 3 stays between 2 and 5.
  world.players[1]->addInjuryWeeks(2);
  world.players[4]->addSuspendMatches(1);
  EXPECT_EQ(uuids(club.getAvailableAndFitPlayersOnly()), (std::vector<int>{0, 2, 3, 5}));
}

// Gives every rank exactly one player, since no two ratings are equal, and leaves the lineup
// builder to each test.
class SquadStatusTest : public ::testing::Test {
 protected:
  SquadStatusTest() {
    // 22 players rated 80, 79, ..., 59, listed weakest first so that the
    // squad order is not the rating order.
    std::vector<int> squad;
    // Rank 21 (rated 59) goes in first and rank 0 (rated 80) last, so rank n sits at index 21 - n.
    // ranked() relies on this; players added later do not disturb it.
    for (int rank = 21; rank >= 0; --rank) squad.push_back(world.addPlayer(80.0f - static_cast<float>(rank)).uuid());
    club = &world.addTeam("Club", squad);
  }
  // The builder is static, and the lambda a test installs captures that test's locals by
  // reference. Left in place, it would be called by later tests after those locals are gone.
  ~SquadStatusTest() override { Team::setLineupBuilder(nullptr); }

  // The squad's player ranked n by rating (0 the best).
  const FootyPlayer& ranked(int n) const { return *world.players[static_cast<std::size_t>(21 - n)]; }

  FakeWorld world;
  Team* club = nullptr;
};

TEST_F(SquadStatusTest, StartersAmongTheBestTwoAre3OtherStarters2BenchOrTopNineteen1) {
  const Team* asked = nullptr;
  Team::setLineupBuilder([&](Team& c) {
    asked = &c;
    // The first list holds the starters, the second the bench. The -1 entries stand for no player
    // and must not match anyone in the squad.
    return Team::SquadLineup{{ranked(0).uuid(), ranked(1).uuid(), ranked(2).uuid(), ranked(10).uuid(), -1},
                             {ranked(20).uuid(), -1}};
  });
  // Ranks 2 and 10 start but are not among the best two, so they get 2. Ranks 3 and 18 are
  // unpicked but within the top nineteen (0..18), so they get 1, and 19 is the first to miss out.
  // Rank 20 owes its 1 to the bench alone.
  const struct {
    int rank;
    int status;
  } cases[] = {{0, 3}, {1, 3}, {2, 2}, {10, 2}, {3, 1}, {18, 1}, {19, 0}, {20, 1}, {21, 0}};
  for (const auto& c : cases) EXPECT_EQ(club->getSquadStatusForPlayer(ranked(c.rank)), c.status) << "rank " << c.rank;
  EXPECT_EQ(asked, club);

  // Rated above the whole squad, so only the missing squad membership can bring the status down to
  // 0.
  FootyPlayer& outsider = world.addPlayer(99);
  EXPECT_EQ(club->getSquadStatusForPlayer(outsider), 0);
}

TEST_F(SquadStatusTest, WithoutTeamSelectionNobodyCountsAsPicked) {
  // With no builder set, the best player drops from 3 to the 1 that the top nineteen get.
  EXPECT_EQ(club->getSquadStatusForPlayer(ranked(0)), 1);
  EXPECT_EQ(club->getSquadStatusForPlayer(ranked(19)), 0);
}

// ---- Fill-ins ----

class FillInTest : public ::testing::Test {
 protected:
  // Members are built before this body runs, so the scoped root already exists when the lists are
  // written into it.
  FillInTest() {
    testing::writeNameLists(scoped.root);
  }
  // Drops the names cached from this root, which would otherwise reach later tests.
  ~FillInTest() override { NameBuilder::closeHandler(); }

  testing::ScopedPlatform scoped;
  FakeWorld world;
};

TEST_F(FillInTest, AFillInIsALittleBelowTheClubAndBelongsToNoSquad) {
  // The rating is the club's reputation times a drawn factor, cut to a whole number and held in
  // 0..99. For youths the factor is 0.65 plus 0.1 x the draw: 0xF0000000 is 0.9375, giving
  // 0.74375, and 60 x 0.74375 = 44.625 becomes 44. For the others it runs from 0.9 to 1.0. Their
  // age is 24 plus the draw modulo 8, so 7 gives 31 and 8 gives 24 again.
  struct Case {
    bool youth;
    float clubReputation;
    std::uint32_t factorDraw;
    std::uint32_t ageDraw;
    int reputation;
    int age;
  } cases[] = {
      {true, 60, 0, 0, 39, 18},                // factor 0.65
      {true, 60, 0xF0000000u, 3, 44, 21},      // factor 0.74375
      {false, 60, 0, 8, 54, 24},               // factor 0.9; the age wraps
      {false, 99.5f, 0xFFFFFFFFu, 7, 99, 31},  // factor 1.0: 99.5 held at 99
      {false, -10, 0x80000000u, 0, 0, 24},     // below 0: held at 0
  };
  for (const auto& c : cases) {
    Team& club = world.addTeam("Club");
    club.setReputation(c.clubReputation);
    // The order is the order of consumption: factor, age, names. A new source for each case keeps
    // unused draws from leaking into the next one.
    auto random = std::make_shared<platform::testing::ScriptedRandomSource>(
        std::initializer_list<std::uint32_t>{c.factorDraw, c.ageDraw, 0, 0, 0, 0, 0, 0});  // then the names
    platform::Platform::setRandom(random);

    const auto player = club.generateReplacementPlayerForRole(kRoleDC, c.youth);
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->getReputation(), static_cast<float>(c.reputation)) << c.clubReputation;
    EXPECT_EQ(player->age(), c.age) << c.clubReputation;
    EXPECT_EQ(player->role(), kRoleDC);
    EXPECT_EQ(player->countryCode(), "ENG");
    EXPECT_EQ(player->surname(), "ENGSur");
    // A fill-in gets no number of its own and is not entered in the club's list, so it cannot be
    // found through the squad.
    EXPECT_EQ(player->uuid(), -1);
    EXPECT_TRUE(club.playerUUIDs().empty());
  }
}

// ---- Match bookkeeping ----

TEST(ClubTest, AMatchPlayedServesSuspensionsAndBooksTheResultOnTheManager) {
  // Result 0 counts as a win, 1 as a draw and 2 as a defeat. Other values, here 3 and -1, change
  // no tally, yet suspensions are still served.
  struct Case {
    int result;
    int won, drawn, lost;
  } cases[] = {{0, 1, 0, 0}, {1, 0, 1, 0}, {2, 0, 0, 1}, {3, 0, 0, 0}, {-1, 0, 0, 0}};
  for (const auto& c : cases) {
    FakeWorld world;
    Team& club = world.addTeam("Club", addPlayers(world, {50, 50, 50}));
    world.players[0]->addSuspendMatches(1);
    world.players[1]->addSuspendMatches(2);
    FootyPlayer& elsewhere = world.addPlayer(50);
    elsewhere.addSuspendMatches(1);

    // The ban of 1 runs out and the ban of 2 drops to 1. Player 2 has no ban and must stay at 0
    // instead of going below it; the player outside the squad keeps his.
    club.matchPlayed(c.result, {world.players[2].get()});

    EXPECT_FALSE(world.players[0]->isSuspended()) << c.result;
    EXPECT_EQ(world.players[1]->suspendMatches(), 1) << c.result;
    EXPECT_EQ(world.players[2]->suspendMatches(), 0) << c.result;
    EXPECT_EQ(elsewhere.suspendMatches(), 1) << c.result;
    const FootyManager& manager = *club.getManager();
    EXPECT_EQ(manager.statMatchWon(), c.won) << c.result;
    EXPECT_EQ(manager.statMatchDrawn(), c.drawn) << c.result;
    EXPECT_EQ(manager.statMatchLost(), c.lost) << c.result;
  }
}

// ---- Colours ----

TEST(ClubTest, TextOnTheClubColourIsBlackOnLightColoursAndWhiteOnDark) {
  // Luminance weighs red 0.2126, green 0.7152 and blue 0.0722, so yellow gives 0.2126 + 0.7152 =
  // 0.9278. The switch from white to black text lies between pure red and pure green; these cases
  // pin it no closer.
  struct Case {
    std::uint32_t colour;
    float luminance;
    std::uint32_t text;
  } cases[] = {
      {0xFFFF00, 0.9278f, 0x000000}, {0x0000FF, 0.0722f, 0xFFFFFF}, {0x00FF00, 0.7152f, 0x000000},
      {0xFF0000, 0.2126f, 0xFFFFFF}, {0xFFFFFF, 1.0f, 0x000000},    {0x000000, 0.0f, 0xFFFFFF},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(Team::calculateLuminance(c.colour), c.luminance, 1e-5) << std::hex << c.colour;
    Team club(0, "Club", "ENG", "Park", "Badge1", 100, static_cast<int>(c.colour), {}, 0);
    EXPECT_EQ(club.getBackColour(), c.text) << std::hex << c.colour;
  }
}

// ---- Badge ----

class LogoTest : public ::testing::Test {
 protected:
  LogoTest() {
    // Badge folders carry the country's name while a club holds only its code, so the table must
    // be loaded to get from "ENG" to "England".
    CountryFactory::closeFactory();
    CountryFactory::sharedInstance().preLoad();
  }
  ~LogoTest() override { CountryFactory::closeFactory(); }

  std::filesystem::path logos() const { return FileHelper::getGameDataRegionFolder() / "England" / "Logos"; }
  // The contents are no real image: these tests need only a file at that path.
  void touch(const std::filesystem::path& file) const {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << "png";
  }

  testing::ScopedPlatform scoped;
};

TEST_F(LogoTest, ADownloadedBadgeNamedAfterTheClubWinsOverTheStoredLogo) {
  Team club(0, "Müller FC", "ENG", "Park", "Badge7", 100, 0, {}, 0);
  // No file exists yet, so the stored name comes back. The same call finds the file once it is
  // created, so the first answer must not be cached.
  EXPECT_EQ(club.getLogoPath(), "Badge7");

  touch(logos() / "Muller FC.png");
  EXPECT_EQ(club.getLogoPath(), (logos() / "Muller FC.png").string());

  club.setCountryCode("XXX");  // no such country: no folder to look in
  EXPECT_EQ(club.getLogoPath(), "Badge7");
}

TEST_F(LogoTest, ATypedClubNameNeverLeadsOutOfTheLogoFolder) {
  // Each slash or backslash becomes "_", and so does each dot at the start; later dots stay.
  // "../x" thus turns into three underscores and an x. In "Ölund/.." the accent goes, the slash is
  // replaced, and the two last dots meet the one of ".png".
  const struct {
    const char* name;
    const char* file;
  } cases[] = {
      {"../x", "___x.png"},
      {"a/b", "a_b.png"},
      {"..\\c", "___c.png"},
      {".hidden", "_hidden.png"},
      {"A.F.C. Bay", "A.F.C. Bay.png"},
      {"Ölund/..", "Olund_...png"},
  };
  for (const auto& c : cases) EXPECT_EQ(Team::downloadedLogoFileName(c.name), c.file) << c.name;

  // A file where "../x" would have pointed is not taken for the club's badge.
  touch(logos().parent_path() / "x.png");
  // Unaltered, this name would lead from the logo folder up to the file just created.
  Team club(0, "../x", "ENG", "Park", "Badge7", 100, 0, {}, 0);
  EXPECT_EQ(club.getLogoPath(), "Badge7");
  touch(logos() / "___x.png");
  EXPECT_EQ(club.getLogoPath(), (logos() / "___x.png").string());
}

// ---- Saving ----

TEST(ClubTest, AClubArchivesEveryFieldUnderItsKeysAndReadsBackWithoutLeague) {
  // The empty squad is saved as an empty string and must come back as an empty list, not as a list
  // with one number.
  for (const std::vector<int>& squad : {std::vector<int>{3, 17, 254}, std::vector<int>{}}) {
    Team club(12, "Kelvray Rovers", "SCO", "Rovers Park", "/home/me/badge.png", 25000, 0xA0B0C0, squad, 7);
    // 61.375 is an exact binary fraction, so the float can be compared with EXPECT_EQ after the
    // round trip.
    club.setReputation(61.375f);

    const platform::Value value = platform::KeyedArchiver::valueOf(club);
    ASSERT_NE(value.object(), nullptr);
    const platform::Object& fields = *value.object();
    EXPECT_EQ(fields.className, "Team");
    std::vector<std::string> keys;
    for (const auto& [key, field] : fields.fields) keys.push_back(key);
    // The list is exact, so a field added to, renamed in or dropped from the archive fails here.
    EXPECT_EQ(keys, (std::vector<std::string>{"Team.countryCode", "Team.foreColour", "Team.logoFilename",
                                              "Team.managerUUID", "Team.name", "Team.playerUUIDs", "Team.reputation",
                                              "Team.stadium", "Team.stadiumCapacity", "Team.uuid"}));
    ASSERT_NE(fields.fields.at("Team.playerUUIDs").string(), nullptr);
    EXPECT_EQ(*fields.fields.at("Team.playerUUIDs").string(), squad.empty() ? "" : "3|17|254");
    EXPECT_EQ(fields.fields.at("Team.reputation").kind(), platform::Value::Kind::Float);

    std::string error;
    // The squad travels as one string joined by "|", so strings and numbers are the only classes
    // named besides Team.
    const auto back = platform::unarchiveObject<Team>(
        platform::KeyedArchiver::archivedData(club),
        {"Team", platform::archive_class::kString, platform::archive_class::kNumber}, &error);
    ASSERT_NE(back, nullptr) << error;
    EXPECT_EQ(back->uuid(), 12);
    EXPECT_EQ(back->name(), "Kelvray Rovers");
    EXPECT_EQ(back->countryCode(), "SCO");
    EXPECT_EQ(back->stadium(), "Rovers Park");
    EXPECT_EQ(back->logoFilename(), "/home/me/badge.png");
    EXPECT_EQ(back->stadiumCapacity(), 25000);
    EXPECT_EQ(back->foreColour(), 0xA0B0C0);
    EXPECT_EQ(back->playerUUIDs(), squad);
    EXPECT_EQ(back->managerUUID(), 7);
    EXPECT_EQ(back->getReputation(), 61.375f);
    // The league has no key in the archive, so a club read back starts without one.
    EXPECT_EQ(back->league(), nullptr);
  }
}

}  // namespace
}  // namespace kelvray
