/*
 * Checks the events generated for one side of a match, and the smaller choices they are built
 * from. Whole matches run on seeded random numbers and are judged by rules that hold for any draw,
 * while tests of a single choice script the exact draws and expect an exact result. The fixture
 * owns the players, and line-ups, benches and events refer to them by plain pointer, so they must
 * not outlive the test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "match/MatchEvent.h"
#include "match/MatchEventGenerator.h"
#include "model/world/FootyPlayer.h"
#include "model/world/FootyRole.h"
#include "platform/Console.h"
#include "platform/Platform.h"
#include "support/ScopedPlatform.h"

namespace kelvray {
namespace {

using Players = MatchEventGenerator::Players;
using Events = MatchEventGenerator::Events;
using Gen = MatchEventGenerator;

// The roles of each formation's slots, keeper first.
const std::vector<FootyRole> kFormationRoles[] = {
    {kRoleGK, kRoleDL, kRoleDC, kRoleDC, kRoleDR, kRoleML, kRoleMC, kRoleMC, kRoleMR, kRoleAT, kRoleAT},
    {kRoleGK, kRoleDL, kRoleDC, kRoleDC, kRoleDR, kRoleMC, kRoleML, kRoleMR, kRoleAT, kRoleAT, kRoleAT},
    {kRoleGK, kRoleDL, kRoleDC, kRoleDC, kRoleDC, kRoleDR, kRoleMC, kRoleMC, kRoleML, kRoleAT, kRoleAT},
};
// One keeper and four outfielders covering defence, midfield and attack, so a replacement in the
// same line can be found for any outfielder at first.
const std::vector<FootyRole> kBenchRoles = {kRoleGK, kRoleDC, kRoleMC, kRoleAT, kRoleMC};

// Owns every player a test makes. They are held by unique_ptr so their addresses stay the same
// while the vector grows.
class MatchEventTest : public ::testing::Test {
 protected:
  FootyPlayer* make(FootyRole role, float reputation) {
    auto player = std::make_unique<FootyPlayer>();
    // The current count serves as both id and name, so the first player is 0 and "P0", and failure
    // messages can tell players apart.
    player->setUuid(static_cast<int>(people.size()));
    player->setFootyRole(role);
    player->setReputation(reputation);
    player->setName("", "P" + std::to_string(people.size()));
    people.push_back(std::move(player));
    return people.back().get();
  }
  Players makeAll(const std::vector<FootyRole>& roles, float reputation) {
    Players made;
    // Reputation rises by one per slot: eleven starters from 40 run up to 50, so no two in a
    // line-up are equal.
    for (std::size_t i = 0; i < roles.size(); ++i) made.push_back(make(roles[i], reputation + static_cast<float>(i)));
    return made;
  }
  // One draw per entry: a fraction u in [0, 1) is scripted as u * 2^32.
  void script(const std::vector<std::uint32_t>& draws) {
    // Each call installs a fresh source, dropping draws left from the case before. The pointer is
    // kept so a test can check that all of them were used.
    scripted = std::make_shared<platform::testing::ScriptedRandomSource>();
    for (const std::uint32_t draw : draws) scripted->push(draw);
    platform::Platform::setRandom(scripted);
  }
  static std::uint32_t fraction(double u) { return static_cast<std::uint32_t>(u * 4294967296.0); }

  testing::ScopedPlatform platform;
  std::shared_ptr<platform::testing::ScriptedRandomSource> scripted;
  std::vector<std::unique_ptr<FootyPlayer>> people;
};

// Compares by address, so two players with the same role and reputation are still different.
bool contains(const Players& players, const FootyPlayer* player) {
  return std::find(players.begin(), players.end(), player) != players.end();
}

// The whole story of one side must hold together whatever the draws.
void expectConsistentStory(const Events& events, const Players& starters, const Players& subs, int goals, int misses,
                           int redCards, int duration) {
  int goalEvents = 0;
  int missEvents = 0;
  // Filled at the end of each turn of the loop, after the check on who acts, so the event that
  // takes a player off doesn't count against him.
  std::map<const FootyPlayer*, int> leftAt;
  std::map<const FootyPlayer*, int> yellows;
  std::map<const FootyPlayer*, int> reds;
  int pairs = 0;
  for (std::size_t i = 0; i < events.size(); ++i) {
    const MatchEvent& event = events[i];
    const std::uint32_t type = event.type();
    SCOPED_TRACE(event.toString());
    // The checks below compare types by number and rely on their order: goals come lowest, misses
    // next, and injuries and substitutions at the top.
    ASSERT_LE(type, 10u);
    EXPECT_GE(event.time(), 0);
    // Minutes count from zero, so a duration of 91 allows 90 as the last.
    EXPECT_LE(event.time(), duration - 1);
    if (i > 0) {
      // Equal minutes are allowed, as an injury and its substitution share one.
      EXPECT_LE(events[i - 1].time(), event.time());
    }
    if (type <= MatchEvent::kYellowCard) {
      EXPECT_GE(event.time(), 1);
    }
    if (type <= MatchEvent::kGoalFreeKick) ++goalEvents;
    if (type >= MatchEvent::kChanceMiss && type <= MatchEvent::kChanceMissFreeKick) ++missEvents;
    // Only a plain goal may have an assist, not a penalty, a free kick or any other event.
    if (type != MatchEvent::kGoal) {
      EXPECT_EQ(event.assist(), nullptr);
    }
    if (event.assist()) {
      EXPECT_NE(event.assist(), event.player());
      EXPECT_TRUE(contains(starters, event.assist()));
    }
    if (type <= MatchEvent::kRedCard) {
      // Also rejects a null player, so this check suits only sides that have their set-piece
      // takers. Substitutes never score, miss or get a card.
      EXPECT_TRUE(contains(starters, event.player()));
    }
    if (type == MatchEvent::kYellowCard) ++yellows[event.player()];
    if (type == MatchEvent::kRedCard) ++reds[event.player()];
    // Nobody scores, misses, assists or is booked after leaving the pitch.
    for (const FootyPlayer* actor : {event.player(), event.assist()}) {
      const auto left = leftAt.find(actor);
      // Going off is exempt here because the emplace further down already reports anyone who
      // leaves twice. What counts is the place in the list, not the minute: a goal listed after a
      // red card in the same minute fails.
      if (actor && left != leftAt.end() && type != MatchEvent::kSubbieOff)
        ADD_FAILURE() << "acts after leaving at " << left->second;
    }
    if (type == MatchEvent::kInjury) {
      // An injury is followed by the substitution at the same minute.
      ASSERT_LT(i + 2, events.size());
      EXPECT_EQ(events[i + 1].type(), MatchEvent::kSubbieOn);
      EXPECT_EQ(events[i + 2].type(), MatchEvent::kSubbieOff);
      EXPECT_EQ(events[i + 2].player(), event.player());
      EXPECT_EQ(events[i + 2].time(), event.time());
    }
    if (type == MatchEvent::kSubbieOn) {
      // A substitution is two neighbouring events, the player coming on first and the one going
      // off right after.
      ++pairs;
      EXPECT_TRUE(contains(subs, event.player()));
      ASSERT_LT(i + 1, events.size());
      const MatchEvent& off = events[i + 1];
      EXPECT_EQ(off.type(), MatchEvent::kSubbieOff);
      EXPECT_EQ(off.time(), event.time());
      // An injury sits directly before its pair, which is how a forced change is told from a
      // chosen one. Chosen ones wait until minute 50 and never take off the keeper.
      const bool injured = i > 0 && events[i - 1].type() == MatchEvent::kInjury;
      if (!injured) {
        EXPECT_GE(event.time(), 50);
      }
      if (off.player()->isGoalKeeper()) {
        EXPECT_TRUE(injured);
      }
    }
    if (type == MatchEvent::kSubbieOff) {
      EXPECT_TRUE(contains(starters, event.player()));
    }
    if (type == MatchEvent::kRedCard || type == MatchEvent::kSubbieOff) {
      // emplace refuses a key it already has, so this catches a player sent off and then
      // substituted as well as one substituted twice.
      EXPECT_TRUE(leftAt.emplace(event.player(), event.time()).second) << "left twice";
    }
  }
  EXPECT_EQ(goalEvents, goals);
  EXPECT_EQ(missEvents, misses);
  EXPECT_LE(pairs, 3);
  // Counts different players, so the same one sent off twice would fall short of the total.
  EXPECT_EQ(static_cast<int>(reds.size()), redCards);
  for (const auto& [player, count] : yellows) EXPECT_EQ(count, 1);
  // The generator's own check must agree with the rules above.
  EXPECT_TRUE(Gen::validate(events));
}

TEST_F(MatchEventTest, StoriesHoldTogetherOverManySeededMatches) {
  // A fixed seed makes a failing match come up again at the same place.
  platform.useSeededRandom(20261217);
  platform::Console::setSink([](std::string_view) {});
  for (int formation = 0; formation < 3; ++formation) {
    const Players starters = makeAll(kFormationRoles[formation], 40);
    const Players subs = makeAll(kBenchRoles, 35);
    for (int match = 0; match < 400; ++match) {
      // The differing divisors mix the inputs. Match 100 has 100 % 7 = 2 goals, 14 % 8 = 6 misses,
      // no red cards and a duration of 92.
      const int goals = match % 7;
      const int misses = (match / 7) % 8;
      const int reds = match % 4;
      const int duration = 91 + match % 3;
      SCOPED_TRACE(::testing::Message() << "formation " << formation << " match " << match);
      const Events events = Gen::buildMatchEventsForPlayers(starters, formation, starters[9], starters[5], goals,
                                                            misses, duration, subs, reds);
      expectConsistentStory(events, starters, subs, goals, misses, reds, duration);
      // Stops at the first bad match. An ASSERT inside the helper ends only the helper, so the
      // loop has to ask.
      if (HasFailure()) return;
    }
  }
  platform::Console::setSink(nullptr);
}

TEST_F(MatchEventTest, WithoutGoalsMissesOrRedsOnlyBookingsAndSubstitutionsHappen) {
  platform.useSeededRandom(7);
  const Players starters = makeAll(kFormationRoles[0], 50);
  const Players subs = makeAll(kBenchRoles, 45);
  for (int match = 0; match < 50; ++match) {
    for (const MatchEvent& event :
         Gen::buildMatchEventsForPlayers(starters, 0, starters[9], starters[9], 0, 0, 91, subs, 0)) {
      // Injuries and both halves of a substitution are numbered from kInjury up, so this leaves
      // out goals, misses and red cards.
      EXPECT_TRUE(event.type() == MatchEvent::kYellowCard || event.type() >= MatchEvent::kInjury) << event.toString();
    }
  }
}

TEST_F(MatchEventTest, SetPiecesOfASideWithoutTakersCarryNoPlayer) {
  platform.useSeededRandom(3);
  const Players starters = makeAll(kFormationRoles[0], 50);
  int setPieces = 0;
  // Sixty goals make it next to certain that some are penalties or free kicks. With no taker
  // named, the event stays without a player rather than falling to someone else.
  for (const MatchEvent& event : Gen::buildMatchEventsForPlayers(starters, 0, nullptr, nullptr, 60, 0, 91, {}, 0)) {
    if (event.type() == MatchEvent::kGoalPen || event.type() == MatchEvent::kGoalFreeKick) {
      ++setPieces;
      EXPECT_EQ(event.player(), nullptr);
    }
  }
  // Without this the test would pass if no set piece ever came up.
  EXPECT_GT(setPieces, 0);
}

TEST_F(MatchEventTest, AnAssistKeepsTheAssisterOnThePitchUntilThatMinute) {
  FootyPlayer* scorer = make(kRoleAT, 50);
  FootyPlayer* assister = make(kRoleMC, 50);
  // The assister's last act is the assist at 80, not the booking at 12 or going off at 85. The
  // scorer's is the goal at 80, not the red card at 88.
  const Events events = {
      MatchEvent(MatchEvent::kYellowCard, assister, 12), MatchEvent(MatchEvent::kGoal, scorer, 80, assister),
      MatchEvent(MatchEvent::kSubbieOff, assister, 85), MatchEvent(MatchEvent::kRedCard, scorer, 88)};
  EXPECT_EQ(Gen::getPlayerLastActivityTime(assister, events), 80);
  // Leaving the pitch is not an activity.
  EXPECT_EQ(Gen::getPlayerLastActivityTime(scorer, events), 80);
  // A player who appears in no event gives 0.
  EXPECT_EQ(Gen::getPlayerLastActivityTime(make(kRoleGK, 1), events), 0);
}

TEST_F(MatchEventTest, ValidateLogsWhoActsAfterLeaving) {
  FootyPlayer* early = make(kRoleAT, 50);
  early->setName("Ada", "Early");
  std::vector<std::string> lines;
  // The sink refers to a local vector, so it has to be taken out again before the test returns.
  platform::Console::setSink([&lines](std::string_view line) { lines.emplace_back(line); });
  const Events bad = {MatchEvent(MatchEvent::kSubbieOff, early, 60), MatchEvent(MatchEvent::kGoal, early, 70)};
  EXPECT_FALSE(Gen::validate(bad));
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Error:Ada Early"), lines.end());
  lines.clear();
  // Acting and leaving in the same minute is fine as long as the act is listed first.
  const Events sameMinute = {MatchEvent(MatchEvent::kGoal, early, 60), MatchEvent(MatchEvent::kSubbieOff, early, 60)};
  EXPECT_TRUE(Gen::validate(sameMinute));
  EXPECT_TRUE(lines.empty());
  platform::Console::setSink(nullptr);
}

TEST_F(MatchEventTest, LinesFollowTheFormationSlots) {
  const Players starters = makeAll(kFormationRoles[0], 50);
  // Turns the returned players into slot numbers, which also checks their order. A player who
  // isn't a starter would show as 11, one past the last slot.
  const auto slots = [&starters](const Players& line) {
    std::vector<int> at;
    for (const FootyPlayer* player : line)
      at.push_back(static_cast<int>(std::find(starters.begin(), starters.end(), player) - starters.begin()));
    return at;
  };
  struct Case {
    int formation;
    int line;
    std::vector<int> slots;
  };
  // The keeper and the three lines share out the eleven slots: formation 2 has 1 + 5 + 3 + 2. The
  // last case asks for a line that doesn't exist and gets nobody.
  const Case cases[] = {
      {0, Gen::kLineKeeper, {0}},
      {0, Gen::kLineDefence, {1, 2, 3, 4}},
      {0, Gen::kLineMidfield, {5, 6, 7, 8}},
      {0, Gen::kLineAttack, {9, 10}},
      {1, Gen::kLineMidfield, {5, 6, 7}},
      {1, Gen::kLineAttack, {8, 9, 10}},
      {2, Gen::kLineDefence, {1, 2, 3, 4, 5}},
      {2, Gen::kLineMidfield, {6, 7, 8}},
      {2, Gen::kLineAttack, {9, 10}},
      {0, 3, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(slots(Gen::getAvailablePlayersInGeneralPosition(starters, c.line, c.formation)), c.slots)
        << "formation " << c.formation << " line " << c.line;
  }
}

TEST_F(MatchEventTest, ReputationPickWeighsTheBestThreeTwoOneAndCutsTheRunningTotal) {
  // In reputation order 50, 30, 20, 10 the running totals are 150, 210, 230, 240.
  FootyPlayer* p10 = make(kRoleMC, 10);
  FootyPlayer* p50 = make(kRoleMC, 50);
  FootyPlayer* p20 = make(kRoleMC, 20);
  FootyPlayer* p30 = make(kRoleMC, 30);
  // Deliberately out of reputation order, so the pick has to sort before it weighs.
  const Players four = {p10, p50, p20, p30};
  // 10.6 x 3 = 31.8 is cut to 31 before 5.5 x 2 is added: 31, 42.
  FootyPlayer* a = make(kRoleMC, 10.6f);
  FootyPlayer* b = make(kRoleMC, 5.5f);
  const Players two = {b, a};
  struct Case {
    const Players* players;
    std::uint32_t draw;
    const FootyPlayer* expected;
  };
  // The pick is the first player whose running total is at least the draw, so each total still
  // belongs to its own player. Of the draws 0 to 239, 50 gets 151, 30 gets 60, 20 gets 20 and 10
  // gets the last 9.
  const Case cases[] = {{&four, 0, p50},   {&four, 150, p50}, {&four, 151, p30}, {&four, 210, p30},
                        {&four, 211, p20}, {&four, 230, p20}, {&four, 231, p10}, {&four, 239, p10},
                        {&two, 31, a},     {&two, 32, b},     {&two, 41, b}};
  for (const Case& c : cases) {
    script({c.draw});
    EXPECT_EQ(Gen::getPlayerFromPositionUsingStats(*c.players), c.expected) << "draw " << c.draw;
  }
  // Nobody to choose from gives null, with no draw scripted for it.
  EXPECT_EQ(Gen::getPlayerFromPositionUsingStats({}), nullptr);
}

TEST_F(MatchEventTest, BestSubstituteTriesRoleThenLineThenAnyOutfielderThenTheFirst) {
  FootyPlayer* gk = make(kRoleGK, 50);
  FootyPlayer* dl = make(kRoleDL, 50);
  FootyPlayer* dc = make(kRoleDC, 50);
  FootyPlayer* mc = make(kRoleMC, 50);
  FootyPlayer* mr = make(kRoleMR, 50);
  FootyPlayer* at = make(kRoleAT, 50);
  struct Case {
    FootyRole off;
    Players bench;
    const FootyPlayer* expected;
  };
  // The bench order is chosen so that a simple first pick would be wrong. With {gk, dl, mr} for an
  // attacker, the midfielder wins over the defender who sits before him, and the keeper is passed
  // over while an outfielder remains.
  const Case cases[] = {
      {kRoleDC, {gk, dl, dc}, dc},  // same role first, wherever on the bench
      {kRoleDR, {gk, mc, dl}, dl},  // then the same line
      {kRoleAT, {gk, dl, mr, at}, at},
      {kRoleAT, {gk, dl, mr}, mr},  // a midfielder may stand in up front
      {kRoleML, {gk, at, dl}, at},  // else the first outfielder
      {kRoleDC, {gk}, gk},          // else whoever is left
      {kRoleGK, {dl, mc}, dl},
      {kRoleGK, {}, nullptr},
  };
  for (const Case& c : cases) {
    FootyPlayer* off = make(c.off, 60);
    EXPECT_EQ(Gen::pickBestSubstitute(*off, c.bench), c.expected) << "role " << c.off;
  }
}

TEST_F(MatchEventTest, SubstitutesComeOnOncePerPlayerAndThreeAtMost) {
  const Players off = makeAll({kRoleDC, kRoleDC, kRoleMC, kRoleAT}, 50);
  const Players bench = makeAll({kRoleDC, kRoleMC}, 40);
  // The first defender takes the bench defender. The second finds him used and gets the
  // midfielder, and then the bench is empty, so four going off bring on only two.
  EXPECT_EQ(Gen::getPlayersSubbedOn(off, bench), (Players{bench[0], bench[1]}));
  const Players deep = makeAll({kRoleDC, kRoleDC, kRoleMC, kRoleAT, kRoleMC}, 40);
  // The bench still has players left here, but the fourth man off gets none because three is the
  // limit.
  EXPECT_EQ(Gen::getPlayersSubbedOn(off, deep), (Players{deep[0], deep[1], deep[2]}));
}

TEST_F(MatchEventTest, NobodySentOffIsSubstitutedAndAtMostEightAreLeftToChooseFrom) {
  platform.useSeededRandom(11);
  const Players starters = makeAll(kFormationRoles[1], 50);
  // One from each outfield line. Eleven less these three leaves the eight of the test's name.
  const Players reds = {starters[2], starters[6], starters[9]};
  for (int i = 0; i < 200; ++i) {
    const Players off = Gen::getPlayersSubbedOff(starters, reds);
    // Someone always goes off, even with three already sent off.
    EXPECT_GE(off.size(), 1u);
    EXPECT_LE(off.size(), 3u);
    for (const FootyPlayer* player : off) EXPECT_FALSE(contains(reds, player));
  }
}

TEST_F(MatchEventTest, TimeStringsShowStoppageTimeAndPenalties) {
  FootyPlayer* player = make(kRoleAT, 50);
  struct Case {
    std::uint32_t type;
    int minute;
    std::vector<std::uint32_t> draws;
    std::string expected;
  };
  // Minutes 45, 90 and 120 each take one draw for stoppage time, and a result of zero shows no
  // plus. Minute 46 shows that the second half goes on counting plainly. The penalty mark comes
  // after the stoppage time.
  const Case cases[] = {
      {MatchEvent::kGoal, 23, {}, "'23"},          {MatchEvent::kGoalPen, 67, {}, "'67(p)"},
      {MatchEvent::kGoal, 45, {0}, "'45"},         {MatchEvent::kGoal, 45, {1}, "'45+1"},
      {MatchEvent::kGoalPen, 90, {2}, "'90+2(p)"}, {MatchEvent::kGoal, 46, {}, "'46"},
      {MatchEvent::kRedCard, 120, {3}, "'120+1"},
  };
  for (const Case& c : cases) {
    script(c.draws);
    EXPECT_EQ(MatchEvent(c.type, player, c.minute).getTimeString(), c.expected);
    // Proves that the scripted draw was really used, since "'45" alone would look the same without
    // it.
    EXPECT_EQ(scripted->remaining(), 0u);
  }
}

TEST_F(MatchEventTest, TypeNamesAndConsoleLine) {
  EXPECT_EQ(MatchEvent::typeToString(0), "EVENT_GOAL");
  EXPECT_EQ(MatchEvent::typeToString(5), "EVENT_CHANCE_MISS_FREE_KICK");
  EXPECT_EQ(MatchEvent::typeToString(10), "EVENT_SUBBIE_OFF");
  // A number past the last type falls back to the first name instead of failing.
  EXPECT_EQ(MatchEvent::typeToString(11), "EVENT_GOAL");
  FootyPlayer* scorer = make(kRoleAT, 50);
  scorer->setName("Tom", "Scorer");
  FootyPlayer* assister = make(kRoleMC, 50);
  assister->setName("Ann", "Passer");
  // The type name is right-aligned to 20 characters: 10 spaces before the 10 of EVENT_GOAL, 3
  // before the 17 of EVENT_YELLOW_CARD. A missing assister is written as nil.
  EXPECT_EQ(MatchEvent(MatchEvent::kGoal, scorer, 12, assister).toString(),
            "          EVENT_GOAL ('12) - Tom Scorer - Ann Passer");
  EXPECT_EQ(MatchEvent(MatchEvent::kYellowCard, scorer, 3).toString(), "   EVENT_YELLOW_CARD ('3) - Tom Scorer - nil");
}

}  // namespace
}  // namespace kelvray
