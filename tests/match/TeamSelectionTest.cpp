/*
 * Checks how a squad becomes a match side: who fills the eleven starting and five bench slots, how
 * youths fill gaps, which formation is chosen, and who becomes captain or set-piece taker. A test
 * writes its squad as rows, club() builds a team from them in the fake world, and label() turns
 * picked players back into surnames, so lineups compare as lists of strings. Where chance matters,
 * a test either seeds the random source or pushes exact draws, which must be queued before the
 * call that consumes them. Players and teams pile up in one world for the length of a test.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "foundation/HelperMaths.h"
#include "match/Formation.h"
#include "match/TeamSelection.h"
#include "model/world/FakeWorld.h"
#include "model/world/FootyManager.h"
#include "model/world/FootyPlayer.h"
#include "model/world/NameBuilder.h"
#include "model/world/Team.h"
#include "support/NameLists.h"
#include "support/ScopedPlatform.h"

namespace kelvray {
namespace {

using testing::FakeWorld;

// A squad member: surname, role, reputation, age, and whether he is out.
struct Man {
  const char* name;
  FootyRole role;
  float reputation;
  int age = 25;
  bool injured = false;
  bool suspended = false;
};

// Member order matters: scoped is built before world and destroyed after it. The destructor body
// runs before either goes, so the static state is reset while both still exist.
class TeamSelectionTest : public ::testing::Test {
 protected:
  TeamSelectionTest() {
    // Youth fill-ins take names from the bundle's lists.
    testing::writeNameLists(scoped.root);
  }
  ~TeamSelectionTest() override {
    NameBuilder::closeHandler();
    // The lineup builder is static, so one installed by a test would outlive it and serve the next
    // test. An empty one clears it.
    Team::setLineupBuilder({});
  }

  // Adds the players in row order and hands their uuids over in that order. Tests of ties and of
  // squad indices depend on it: row 1 of the squad is entry 1 of the team's list. The team count
  // goes into the name, so clubs built in one test are named apart.
  Team& club(const std::vector<Man>& squad, float managerReputation = 50) {
    std::vector<int> uuids;
    for (const Man& man : squad) {
      FootyPlayer& player = world.addPlayer(man.reputation, man.role, man.name);
      player.setAge(man.age);
      if (man.injured) player.addInjuryWeeks(2);
      if (man.suspended) player.addSuspendMatches(1);
      uuids.push_back(player.uuid());
    }
    return world.addTeam("Club" + std::to_string(world.teams.size()), uuids, managerReputation);
  }

  // A squad member by surname; a generated youth as "Y" and his role code.
  static std::string label(const Team& team, const FootyPlayer* player) {
    if (!player) return "";
    // Membership is what tells a squad man from a generated youth, who is never added to the team.
    // A youth keeper therefore reads "YGK", whatever surname he was given.
    if (team.containsPlayer(*player)) return player->surname();
    return "Y" + std::string(kFootyRoleCodes[player->role()]);
  }
  static std::vector<std::string> labels(const Team& team, const std::vector<FootyPlayer*>& players) {
    std::vector<std::string> out;
    for (const FootyPlayer* player : players) out.push_back(label(team, player));
    return out;
  }

  testing::ScopedPlatform scoped;
  FakeWorld world;
};

// Squads listed out of reputation order on purpose: the lists are sorted.
const std::vector<Man> kFullSquad = {
    {"G2", kRoleGK, 60}, {"G1", kRoleGK, 80},  {"L1", kRoleDL, 70},  {"C3", kRoleDC, 60}, {"C1", kRoleDC, 75},
    {"C2", kRoleDC, 74}, {"R1", kRoleDR, 70},  {"ML1", kRoleML, 70}, {"M3", kRoleMC, 50}, {"M1", kRoleMC, 72},
    {"M2", kRoleMC, 71}, {"MR1", kRoleMR, 70}, {"A3", kRoleAT, 55},  {"A1", kRoleAT, 78}, {"A2", kRoleAT, 77},
};

TEST_F(TeamSelectionTest, SlotsFollowEachFormationsPlacementFillInsAndBenchOrder) {
  // Slot 0 is the keeper and slots 11 to 15 are the bench; the formation decides what lies
  // between. In 4-4-2 the centre pairs keep their best men and the next best cover the flanks:
  // with C1 80, C2 79, C3 78 and C4 50, C3 goes to slot 1 and C4 to the bench. M3 and M4 likewise
  // take slots 5 and 8 behind M1 and M2. In 4-3-3 slots 5 to 7 are midfield and 8 to 10 the front
  // three.
  struct Case {
    const char* what;
    unsigned formation;
    std::vector<Man> squad;
    std::vector<std::string> slots;  // sixteen, "" for empty
  } cases[] = {
      {"4-4-2 full: one bench call per slot, the MR call finds none left",
       0,
       kFullSquad,
       {"G1", "L1", "C1", "C2", "R1", "ML1", "M1", "M2", "MR1", "A1", "A2", "G2", "C3", "M3", "A3", ""}},
      {"4-4-2 without left back, wingers or a second striker: centre backs and centre mids fill in",
       0,
       {{"G1", kRoleGK, 60},
        {"C4", kRoleDC, 50},
        {"C1", kRoleDC, 80},
        {"C2", kRoleDC, 79},
        {"C3", kRoleDC, 78},
        {"R1", kRoleDR, 60},
        {"M1", kRoleMC, 70},
        {"M2", kRoleMC, 69},
        {"M3", kRoleMC, 68},
        {"M4", kRoleMC, 67},
        {"A1", kRoleAT, 60}},
       // The bench's keeper call finds none and leaves slot 11 to the centre back.
       {"G1", "C3", "C1", "C2", "R1", "M3", "M1", "M2", "M4", "A1", "", "C4", "", "", "", ""}},
      {"4-4-2 without left back and with two centre backs: slot 1 stays empty",
       0,
       {{"G1", kRoleGK, 60}, {"C1", kRoleDC, 70}, {"C2", kRoleDC, 69}, {"R1", kRoleDR, 68}},
       {"G1", "", "C1", "C2", "R1", "", "", "", "", "", "", "", "", "", "", ""}},
      {"4-3-3 without attackers: any midfielders take the front three",
       1,
       {{"G1", kRoleGK, 60},
        {"L1", kRoleDL, 60},
        {"C1", kRoleDC, 60},
        {"C2", kRoleDC, 60},
        {"R1", kRoleDR, 60},
        {"M2", kRoleMC, 75},
        {"ML1", kRoleML, 90},
        {"M1", kRoleMC, 85},
        {"MR1", kRoleMR, 80},
        {"ML2", kRoleML, 70},
        {"M3", kRoleMC, 65},
        {"MR2", kRoleMR, 60}},
       {"G1", "L1", "C1", "C2", "R1", "ML1", "M1", "MR1", "M2", "ML2", "M3", "MR2", "", "", "", ""}},
      {"5-3-2 without right back or fourth centre back: slot 5 stays empty; right back called before left",
       2,
       {{"G1", kRoleGK, 60},
        {"L1", kRoleDL, 60},
        {"C1", kRoleDC, 80},
        {"C2", kRoleDC, 79},
        {"C3", kRoleDC, 78},
        {"M1", kRoleMC, 70},
        {"ML1", kRoleML, 69},
        {"MR1", kRoleMR, 68},
        {"M2", kRoleMC, 50},
        {"A1", kRoleAT, 60},
        {"A2", kRoleAT, 59},
        {"A3", kRoleAT, 58},
        {"G2", kRoleGK, 40},
        {"L2", kRoleDL, 40}},
       {"G1", "L1", "C1", "C2", "C3", "", "M1", "ML1", "MR1", "A1", "A2", "G2", "M2", "A3", "L2", ""}},
      {"an unknown formation places nobody", 3, kFullSquad, std::vector<std::string>(16, "")},
  };
  for (const auto& c : cases) {
    // Surnames repeat between cases although the players differ, so labels are made with the team
    // of the same case.
    const Team& team = club(c.squad);
    const TeamSelection::Slots slots = TeamSelection::pickSelectionWithFormation(team, c.formation, false);
    EXPECT_EQ(labels(team, slots), c.slots) << c.what;
  }
}

TEST_F(TeamSelectionTest, InjuredAndSuspendedStayOutOnlyWhenAvailableOnly) {
  scoped.useSeededRandom(7);
  // The only keeper injured, the best centre back suspended.
  std::vector<Man> squad;
  for (const Man& man : kFullSquad) {
    // With G2 left out, G1 is the one keeper, and his injury leaves slot 0 with no candidate.
    if (std::string(man.name) == "G2") continue;
    Man copy = man;
    // One side must be a std::string: comparing two const char* values would compare addresses,
    // not letters.
    copy.injured = copy.name == std::string("G1");
    copy.suspended = copy.name == std::string("C1");
    squad.push_back(copy);
  }
  Team& team = club(squad);
  // Without youths an empty slot is dropped from the lists, so the second case has ten starters
  // and begins with L1. With C1 out, C3 starts, and the bench finds only M3 and A3 for slots 11
  // and 12. The youths then take slots 13, 14 and 15 as midfielder, attacker and midfielder.
  struct Case {
    bool availableOnly;
    bool youth;
    std::vector<std::string> starters;
    std::vector<std::string> subs;
  } cases[] = {
      {true,
       true,
       {"YGK", "L1", "C2", "C3", "R1", "ML1", "M1", "M2", "MR1", "A1", "A2"},
       {"M3", "A3", "YMC", "YAT", "YMC"}},
      {true, false, {"L1", "C2", "C3", "R1", "ML1", "M1", "M2", "MR1", "A1", "A2"}, {"M3", "A3"}},
      {false, false, {"G1", "L1", "C1", "C2", "R1", "ML1", "M1", "M2", "MR1", "A1", "A2"}, {"C3", "M3", "A3"}},
  };
  for (const auto& c : cases) {
    const TeamSelection selection(team, 0, c.availableOnly, c.youth);
    EXPECT_EQ(labels(team, selection.startingPlayers()), c.starters) << c.availableOnly << c.youth;
    EXPECT_EQ(labels(team, selection.subPlayers()), c.subs) << c.availableOnly << c.youth;
    EXPECT_EQ(selection.formation(), 0u);
    EXPECT_EQ(selection.manager(), team.getManager());
  }
}

TEST_F(TeamSelectionTest, YouthFillInsTakeTheirRoleFromTheSlotNumberWhateverTheFormation) {
  scoped.useSeededRandom(11);
  // The role of a youth by slot: 0 keeper, 1 to 4 centre back, 5 to 7 midfielder, 8 to 10
  // attacker, then keeper, centre back, midfielder, attacker and midfielder on the bench. So slot
  // 8, the right midfielder in 4-4-2, gets an attacker, and slot 5, the right back in 5-3-2, gets
  // a midfielder.
  struct Case {
    const char* what;
    unsigned formation;
    std::vector<Man> squad;
    std::vector<std::string> starters;
    std::vector<std::string> subs;
  } cases[] = {
      {"an empty squad",
       0,
       {},
       {"YGK", "YDC", "YDC", "YDC", "YDC", "YMC", "YMC", "YMC", "YAT", "YAT", "YAT"},
       {"YGK", "YDC", "YMC", "YAT", "YMC"}},
      {"4-4-2 short of a left back: a youth centre back",
       0,
       {{"G1", kRoleGK, 60}, {"C1", kRoleDC, 70}, {"C2", kRoleDC, 69}, {"R1", kRoleDR, 68}},
       {"G1", "YDC", "C1", "C2", "R1", "YMC", "YMC", "YMC", "YAT", "YAT", "YAT"},
       {"YGK", "YDC", "YMC", "YAT", "YMC"}},
      {"5-3-2 short of a right back and a fourth centre back: a youth midfielder at right back",
       2,
       {{"G1", kRoleGK, 60},
        {"L1", kRoleDL, 60},
        {"C1", kRoleDC, 80},
        {"C2", kRoleDC, 79},
        {"C3", kRoleDC, 78},
        {"M1", kRoleMC, 70},
        {"M2", kRoleMC, 69},
        {"M3", kRoleMC, 68},
        {"A1", kRoleAT, 60},
        {"A2", kRoleAT, 59}},
       {"G1", "L1", "C1", "C2", "C3", "YMC", "M1", "M2", "M3", "A1", "A2"},
       {"YGK", "YDC", "YMC", "YAT", "YMC"}},
  };
  for (const auto& c : cases) {
    Team& team = club(c.squad);
    const TeamSelection selection(team, c.formation, true, true);
    EXPECT_EQ(labels(team, selection.startingPlayers()), c.starters) << c.what;
    EXPECT_EQ(labels(team, selection.subPlayers()), c.subs) << c.what;
    for (const FootyPlayer* player : selection.startingPlayers()) {
      if (!team.containsPlayer(*player)) {
        // A youth made for the match belongs to no team, not even the one he fills in for.
        EXPECT_EQ(player->team(), nullptr) << c.what;
      }
    }
  }
}

TEST_F(TeamSelectionTest, NobodyIsPlacedTwiceAcrossSeededSquads) {
  scoped.useSeededRandom(3);
  const FootyRole roles[] = {kRoleGK, kRoleDL, kRoleDC, kRoleDR, kRoleML, kRoleMC, kRoleMR, kRoleAT};
  for (int squadSize : {0, 5, 11, 16, 25}) {
    std::vector<Man> squad;
    std::vector<std::string> names;
    // The names are finished before any row points at them. Man keeps a bare pointer, and a
    // growing vector moves its strings, which could leave earlier pointers dangling.
    for (int i = 0; i < squadSize; ++i) names.push_back("S" + std::to_string(i));
    for (int i = 0; i < squadSize; ++i) {
      // The array has eight entries, so this relies on randomInt leaving out its upper bound.
      const auto role = roles[HelperMaths::randomInt(0, 8)];
      // Braces evaluate from left to right, so the reputation is drawn before the injury and a
      // seed gives the same squads again.
      squad.push_back({names[static_cast<std::size_t>(i)].c_str(), role, HelperMaths::randomFloat(30, 90), 25,
                       HelperMaths::oneInXChance(5), false});
    }
    Team& team = club(squad);
    for (unsigned formation = 0; formation < 3; ++formation) {
      const TeamSelection selection(team, formation, true, true);
      // The sizes hold even for the squad of 0, since youths fill what the squad cannot.
      ASSERT_EQ(selection.startingPlayers().size(), 11u);
      ASSERT_EQ(selection.subPlayers().size(), 5u);
      std::set<const FootyPlayer*> seen;
      // One set spans both lists, so a man who starts and also sits on the bench is caught, not
      // just a repeat within one list.
      for (const auto* list : {&selection.startingPlayers(), &selection.subPlayers()}) {
        for (const FootyPlayer* player : *list) {
          EXPECT_TRUE(seen.insert(player).second) << squadSize << " " << formation;
          EXPECT_TRUE(player->isAvailableForSelection());
        }
      }
    }
  }
}

TEST_F(TeamSelectionTest, FormationFollowsTheReputationGapAgainstOneDraw) {
  const std::uint32_t low = 0;             // t = 4
  const std::uint32_t high = 0xFFFFFE00u;  // t = 8 - 2^-21, the top of the range
  // The gap is measured against t. Being better needs a gap of at least t: 64 v 60 with t = 4
  // gives formation 1. Being worse needs strictly more: 60 v 64 stays at 0, while 60 v 64.5 gives
  // 2. A lead of 7 against t just under 8 is too small and stays at 0.
  struct Case {
    float own, opponent;
    std::uint32_t draw;
    unsigned formation;
  } cases[] = {
      {68, 60, high, 1}, {60, 68, high, 2}, {63.9f, 60, low, 0}, {60, 63.9f, low, 0},
      {64, 60, low, 1},  {60, 64, low, 0},  {60, 64.5f, low, 2}, {67, 60, high, 0},
  };
  for (const auto& c : cases) {
    scoped.random->push(c.draw);
    EXPECT_EQ(TeamSelection::pickFormation(c.own, c.opponent), c.formation) << c.own << " v " << c.opponent;
    // An empty queue shows that the draw was used, and leaves nothing behind to shift the next
    // case.
    EXPECT_EQ(scoped.random->remaining(), 0u);
  }
}

TEST_F(TeamSelectionTest, AgainstAnOpponentTheFormationIsDrawnFirstThenTheTakers) {
  Team& team = club(kFullSquad);
  team.setReputation(60);
  // The opponent needs no players here, as the formation depends on the two team reputations.
  Team& opponent = club({});
  opponent.setReputation(55);
  scoped.random->push(0);            // t = 4: five better plays 4-3-3
  scoped.random->push(0xFFFFFFFFu);  // penalty: the second best outfield starter
  scoped.random->push(0);            // free kick: the best

  const TeamSelection selection(team, opponent, true, false);

  EXPECT_EQ(selection.formation(), 1u);
  // Index 8 would be the right midfielder MR1 in 4-4-2, so A1 there shows that the drawn formation
  // also shaped the side. The index matches the slot because no starting slot is empty.
  EXPECT_EQ(label(team, selection.startingPlayers()[8]), "A1");  // the front three
  EXPECT_EQ(label(team, selection.penaltyTaker()), "A2");
  EXPECT_EQ(label(team, selection.freeKickTaker()), "A1");
  EXPECT_EQ(scoped.random->remaining(), 0u);
}

TEST_F(TeamSelectionTest, CaptainScoresAgeThenRoleAndTheFirstOfEqualScoresWins) {
  // A score is the reputation plus an age part and a role part, each cut to a whole number. The
  // reputation keeps its fraction, which is why 92.5 beats 92. The best score starts at 0 and must
  // be exceeded, so equal scores keep the earlier man and a score of 0 elects nobody.
  struct Case {
    const char* what;
    std::vector<Man> starters;
    const char* captain;  // "" for none
  } cases[] = {
      // 80 + 4 = 84, + 8 = 92.
      {"30-year-old centre back ties an attacker on 92", {{"DC30", kRoleDC, 80, 30}, {"AT", kRoleAT, 92, 23}}, "DC30"},
      {"a tie goes to the earlier starter", {{"AT", kRoleAT, 92, 23}, {"DC30", kRoleDC, 80, 30}}, "AT"},
      {"strictly higher wins", {{"DC30", kRoleDC, 80, 30}, {"AT", kRoleAT, 92.5f, 23}}, "AT"},
      // 50 - 5 = 45.
      {"a 21-year-old loses a tenth", {{"AT22", kRoleAT, 45, 22}, {"AT21", kRoleAT, 50, 21}}, "AT22"},
      {"a 21-year-old loses a tenth, rounded down", {{"AT21", kRoleAT, 50, 21}, {"AT22", kRoleAT, 45.5f, 22}}, "AT22"},
      // Keeper 60 + 1 (1.8 cut) = 61 ties the midfielder 59 + 2 (2.95 cut) = 61.
      {"25 to 29 gain three per cent, midfielders five, each cut",
       {{"GK", kRoleGK, 60, 25}, {"MC", kRoleMC, 59, 24}},
       "GK"},
      {"no score above 0 gives no captain", {{"Z1", kRoleAT, 0, 25}, {"Z2", kRoleDC, 0, 30}}, ""},
      {"no starters", {}, ""},
  };
  for (const auto& c : cases) {
    const Team& team = club(c.starters);
    EXPECT_EQ(label(team, TeamSelection::pickCaptain(team.getPlayers())), c.captain) << c.what;
  }
}

TEST_F(TeamSelectionTest, SetPieceTakersAreTheBestOrSecondBestOutfieldStarter) {
  // These references are held while more clubs are added, so the world must not move its teams
  // when it grows.
  const Team& team = club({{"GK", kRoleGK, 99}, {"AT", kRoleAT, 50}, {"MC", kRoleMC, 70}, {"DC", kRoleDC, 60}});
  const Team& lone = club({{"GK", kRoleGK, 99}, {"AT", kRoleAT, 50}});
  const Team& keepers = club({{"GK", kRoleGK, 99}});
  // Keepers are skipped however good they are, which leaves MC 70, DC 60 and AT 50 in that order.
  // A draw below 0.7 takes the first and a higher one the second: 0xB4000000 is 180/256, or 0.703.
  struct Case {
    const Team* team;
    std::uint32_t draw;
    const char* taker;
  } cases[] = {
      {&team, 0, "MC"},           {&team, 0xB3333333u, "MC"},  // just under 0.7
      {&team, 0xB4000000u, "DC"},                              // just over
      {&team, 0xFFFFFFFFu, "DC"}, {&lone, 0xFFFFFFFFu, "AT"},  // no second: the first
  };
  for (const auto& c : cases) {
    scoped.random->push(c.draw);
    EXPECT_EQ(label(*c.team, TeamSelection::pickPenaltyTaker(c.team->getPlayers())), c.taker) << c.draw;
    // Each picker uses up a draw of its own, so the same value is queued again.
    scoped.random->push(c.draw);
    EXPECT_EQ(label(*c.team, TeamSelection::pickFreeKickTaker(c.team->getPlayers())), c.taker) << c.draw;
  }
  // With no outfield player there is no candidate and the result is null, so no draw is queued for
  // these calls.
  EXPECT_EQ(TeamSelection::pickPenaltyTaker(keepers.getPlayers()), nullptr);
  EXPECT_EQ(TeamSelection::pickFreeKickTaker(keepers.getPlayers()), nullptr);
  EXPECT_EQ(TeamSelection::pickPenaltyTaker({}), nullptr);
}

TEST_F(TeamSelectionTest, SquadReputationCountsYouthFillInsAndTheManagerOnce) {
  scoped.useSeededRandom(5);
  // At a club reputation of 0 every fill-in is rated 0.
  Team& team = club({{"G1", kRoleGK, 90}, {"A1", kRoleAT, 60}}, 30);
  team.setReputation(0);
  const TeamSelection withYouth(team, 0, true, true);
  // The sum is 180 over 17 heads: sixteen players, fourteen of them youths rated 0, and the
  // manager. That is about 10.6, so fill-ins pull the rating down.
  EXPECT_FLOAT_EQ(withYouth.getSquadReputation(), (90.0f + 60 + 30) / 17);
  const TeamSelection without(team, 0, true, false);
  // Empty slots do not count: two players and the manager give 180 / 3 = 60.
  EXPECT_FLOAT_EQ(without.getSquadReputation(), (90.0f + 60 + 30) / 3);

  Team& stars = club({{"G1", kRoleGK, 99}, {"A1", kRoleAT, 99}}, 99);
  EXPECT_FLOAT_EQ(TeamSelection(stars, 0, true, false).getSquadReputation(), 99);
}

TEST_F(TeamSelectionTest, TheSquadStatusJudgesByThe442OfTheWholeSquad) {
  scoped.useSeededRandom(9);
  std::vector<Man> squad = kFullSquad;
  squad[1].injured = true;  // G1, the best keeper, still counts as picked
  // These six rank below M3 at 50 and bring the squad to 21, so the last of them has index 20 and
  // is left out of the side.
  for (int i = 0; i < 6; ++i) squad.push_back({"X", kRoleMC, 10});
  Team& team = club(squad);
  // Finds a player by his row in the squad, as uuids index the world's player list. The written
  // return type matters: without it the lambda would return a copy.
  const auto player = [&](std::size_t index) -> const FootyPlayer& {
    return *world.players[static_cast<std::size_t>(team.playerUUIDs()[index])];
  };

  // This must come before the status calls, which judge a player by the side the installed builder
  // picks.
  TeamSelection::installAsLineupBuilder();

  EXPECT_EQ(team.getSquadStatusForPlayer(player(1)), 3);   // G1: starter, second best
  EXPECT_EQ(team.getSquadStatusForPlayer(player(6)), 2);   // R1: starter
  EXPECT_EQ(team.getSquadStatusForPlayer(player(0)), 1);   // G2: bench
  EXPECT_EQ(team.getSquadStatusForPlayer(player(20)), 0);  // the last X: neither, rank 20
}

}  // namespace
}  // namespace kelvray
