/*
 * Checks how the recorded events of two sides become one live stream per half, and how a side's
 * manager, starters and bench become rows for the match view. The tests build clubs in a fixture's
 * fake world, where a player's name gives away his club and squad index, so an expected line such
 * as "10 0 H9 by:H6" can be traced back to the squad list. Streams are flattened to text before
 * they are compared, while rows are read through their accessors. The later tests cover the parts
 * those results rest on: type names, formation labels, single rows and the free-minute check.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "match/MatchEvent.h"
#include "match/RTMatchConverter.h"
#include "match/RTMatchEvent.h"
#include "match/RTMatchViewContainer.h"
#include "match/RTSelectionHelper.h"
#include "model/world/FakeWorld.h"
#include "model/world/FootyPlayer.h"
#include "model/world/Team.h"
#include "support/ConsoleLog.h"
#include "support/ScopedPlatform.h"
#include "support/ShippedTexts.h"

namespace kelvray {
namespace {

using Events = RTMatchConverter::Events;
using LiveEvents = RTMatchConverter::LiveEvents;

// Compared whole with the captured console line, so a change of wording or punctuation in the
// converter's message fails the substitution test.
constexpr const char* kSubOnMissing = "ERROR: RTMatchConverter - getSubOnForTime - cant get sub on event for sub off!";

class RTMatchConverterTest : public ::testing::Test {
 protected:
  // The texts are installed in the constructor's body, when the members are already built, so
  // scoped is ready to receive them and a test body starts with English in place.
  RTMatchConverterTest() { testing::useShippedEnglishTexts(scoped); }

  // A club with one player per role given, named after the club and his place.
  Team& club(const std::string& name, const std::vector<FootyRole>& roles) {
    std::vector<int> uuids;
    // The number in the name is the list's size before the player is added, so it equals his index
    // in roles: the first man of club "H" is H0, and H9 has the role k442[9], an attacker.
    for (const FootyRole role : roles)
      uuids.push_back(world.addPlayer(50, role, name + std::to_string(uuids.size())).uuid());
    return world.addTeam(name, uuids);
  }
  // Relies on the team keeping its players in the order their ids were passed to addTeam. The
  // index is not checked; a k442 squad allows 0 to 15.
  FootyPlayer* player(const Team& team, std::size_t index) const { return team.getPlayers()[index]; }

  // "time type surname/sub/assist" for each live event, the way a test reads it.
  static std::vector<std::string> summary(const LiveEvents& events) {
    std::vector<std::string> lines;
    for (const RTMatchEvent& event : events) {
      std::string line = std::to_string(event.eventTime()) + " " + std::to_string(event.eventType());
      // Absent people leave no trace in the line, which is why the end of a half comes out as just
      // its minute and type, "45 10".
      if (event.player()) line += " " + event.player()->surname();
      if (event.playerSub()) line += " on:" + event.playerSub()->surname();
      if (event.playerAssist()) line += " by:" + event.playerAssist()->surname();
      // The opposition is read as soon as a team is set, so events passed here need both sides or
      // neither.
      if (event.team()) line += " [" + event.team()->name() + "-" + event.opposition()->name() + "]";
      lines.push_back(line);
    }
    return lines;
  }

  testing::ScopedPlatform scoped;
  testing::FakeWorld world;
  // The first eleven follow the slot order of formation 0, and indices 11 to 15 are the bench.
  // Reordering the list changes whom the numbered names in the expectations stand for.
  const std::vector<FootyRole> k442 = {kRoleGK, kRoleDL, kRoleDC, kRoleDC, kRoleDR, kRoleML, kRoleMC, kRoleMC,
                                       kRoleMR, kRoleAT, kRoleAT, kRoleGK, kRoleDC, kRoleMC, kRoleAT, kRoleMC};
};

// Every match event type lands in its live type, the half's edges are
// inclusive, and within a minute the order is the live type, then home
// before away, with the end of the half last.
TEST_F(RTMatchConverterTest, EachHalfIsOneStreamOrderedByMinuteThenLiveType) {
  Team& home = club("H", k442);
  Team& away = club("A", k442);
  // The card at minute 10 is listed before the goal of the same minute, so plain list order would
  // not give the expected stream. Minutes 45 and 46 sit on either side of the break.
  const Events homeEvents = {
      {MatchEvent::kYellowCard, player(home, 2), 10},         {MatchEvent::kGoal, player(home, 9), 10, player(home, 6)},
      {MatchEvent::kChanceMiss, player(home, 10), 20},        {MatchEvent::kGoalPen, player(home, 9), 30},
      {MatchEvent::kChanceMissPen, player(home, 9), 31},      {MatchEvent::kGoalFreeKick, player(home, 6), 45},
      {MatchEvent::kChanceMissFreeKick, player(home, 6), 46}, {MatchEvent::kRedCard, player(home, 3), 88},
  };
  // The man coming on is recorded as an event of his own here, but yields no line of his own: he
  // reappears inside the line of the man going off, "45 9 A5 on:A13".
  const Events awayEvents = {
      {MatchEvent::kYellowCard, player(away, 4), 10}, {MatchEvent::kInjury, player(away, 5), 45},
      {MatchEvent::kSubbieOn, player(away, 13), 45},  {MatchEvent::kSubbieOff, player(away, 5), 45},
      {MatchEvent::kGoal, player(away, 10), 90},
  };

  const LiveEvents first = RTMatchConverter::toRealTimeEventsStartMin(0, 45, &home, homeEvents, &away, awayEvents);
  // Minute 10 shows the ordering: type 0 leads, then the two type 6 cards with H2 ahead of A4. At
  // 45 the types run 4, 8, 9 and 10.
  EXPECT_EQ(summary(first), (std::vector<std::string>{
                                "10 0 H9 by:H6 [H-A]",
                                "10 6 H2 [H-A]",
                                "10 6 A4 [A-H]",
                                "20 1 H10 [H-A]",
                                "30 2 H9 [H-A]",
                                "31 3 H9 [H-A]",
                                "45 4 H6 [H-A]",
                                "45 8 A5 [A-H]",
                                "45 9 A5 on:A13 [A-H]",
                                "45 10",
                            }));
  // The same lists go in again with the other window, so an event shown in both halves or in
  // neither would break one of the two expectations.
  const LiveEvents second = RTMatchConverter::toRealTimeEventsStartMin(46, 90, &home, homeEvents, &away, awayEvents);
  EXPECT_EQ(summary(second), (std::vector<std::string>{"46 5 H6 [H-A]", "88 7 H3 [H-A]", "90 0 A10 [A-H]", "90 10"}));
  // The closing event belongs to no side and no man, so readers of the stream must expect null for
  // both.
  EXPECT_EQ(second.back().team(), nullptr);
  EXPECT_EQ(second.back().player(), nullptr);
}

// Two changes of one side in the same minute each show their own man
// coming on; a change whose man coming on is missing says so and shows none.
TEST_F(RTMatchConverterTest, SubstitutionsPairWithTheirOwnManComingOn) {
  Team& home = club("H", k442);
  Team& away = club("A", k442);
  // At 70 the changes pair in list order, H2 with H12 and H7 with H13. H14 comes on at 80 while
  // H10 goes off at 81, and a minute's difference is enough to keep them apart.
  const Events homeEvents = {
      {MatchEvent::kSubbieOn, player(home, 12), 70}, {MatchEvent::kSubbieOff, player(home, 2), 70},
      {MatchEvent::kSubbieOn, player(home, 13), 70}, {MatchEvent::kSubbieOff, player(home, 7), 70},
      {MatchEvent::kSubbieOn, player(home, 14), 80}, {MatchEvent::kSubbieOff, player(home, 10), 81},
  };
  testing::ConsoleLog log;
  const LiveEvents live = RTMatchConverter::toRealTimeEventsStartMin(46, 90, &home, homeEvents, &away, {});
  EXPECT_EQ(summary(live),
            (std::vector<std::string>{"70 9 H2 on:H12 [H-A]", "70 9 H7 on:H13 [H-A]", "81 9 H10 [H-A]", "90 10"}));
  // Exactly one line: H10's change at 81 is reported, while H14, left over at 80, is dropped
  // silently.
  EXPECT_EQ(log.lines, std::vector<std::string>{kSubOnMissing});

  // The lookup itself answers the first man of the minute.
  const LiveEvents ons =
      RTMatchConverter::convertEvents(homeEvents, MatchEvent::kSubbieOn, RTMatchEvent::kSub, 0, 90, &home, &away);
  // Both H12 and H13 are in the list for minute 70, so this lookup alone could not pair the second
  // change. The assertion stops the test before the next line would dereference null.
  ASSERT_NE(RTMatchConverter::getSubOnForTime(ons, 70), nullptr);
  EXPECT_EQ(RTMatchConverter::getSubOnForTime(ons, 70)->player(), player(home, 12));
}

TEST_F(RTMatchConverterTest, LiveEventsNameTheirTypeAndPrintOneLine) {
  EXPECT_EQ(RTMatchEvent::typeToString(RTMatchEvent::kPenMiss), "RT_EVENT_PEN_MISS       ");
  EXPECT_EQ(RTMatchEvent::typeToString(RTMatchEvent::kHalfEnd), "RT_EVENT_HALF_END       ");
  // One past the last type, 10, the name falls back to the chance goal's instead of failing.
  EXPECT_EQ(RTMatchEvent::typeToString(11), "RT_EVENT_CHANCE_GOAL    ");
  // Names are padded to one width so that the fields after them line up in the printed lines.
  for (std::uint32_t type = 0; type <= 10; ++type) EXPECT_EQ(RTMatchEvent::typeToString(type).size(), 24u);

  Team& home = club("H", k442);
  RTMatchEvent sub(player(home, 2), RTMatchEvent::kSub, 7, &home, nullptr, nullptr);
  sub.setPlayerSub(player(home, 12));
  EXPECT_EQ(sub.toString(), "Type[RT_EVENT_SUB            ] Time[  7] Player[H2] Sub[H12] Ass[nil]");
  EXPECT_TRUE(RTMatchEvent(nullptr, RTMatchEvent::kFreeKickGoal, 1, nullptr, nullptr, nullptr).isGoal());
  EXPECT_TRUE(RTMatchEvent(nullptr, RTMatchEvent::kPenMiss, 1, nullptr, nullptr, nullptr).isMiss());
  EXPECT_FALSE(RTMatchEvent(nullptr, RTMatchEvent::kYellowCard, 1, nullptr, nullptr, nullptr).isGoal());
}

TEST_F(RTMatchConverterTest, FormationLabelsAndTheirRoles) {
  // The result is optional, so this comparison also fails if the formation is not found.
  EXPECT_EQ(RTSelectionHelper::getFormationPositons(0),
            (std::vector<std::string>{"GK", "DL", "DC", "DC", "DR", "ML", "MC", "MC", "MR", "AT", "AT", "SUB1", "SUB2",
                                      "SUB3", "SUB4", "SUB5"}));
  EXPECT_EQ(RTSelectionHelper::getFormationPositons(1)->at(5), "MC");
  EXPECT_EQ(RTSelectionHelper::getFormationPositons(1)->at(10), "AT");
  // Slot 5 tells the three formations apart: ML in 0, MC in 1 and DR in 2.
  EXPECT_EQ(RTSelectionHelper::getFormationPositons(2)->at(5), "DR");
  EXPECT_EQ(RTSelectionHelper::getFormationPositons(3), std::nullopt);
  EXPECT_EQ(RTSelectionHelper::toFootyRole("GK"), kRoleGK);
  EXPECT_EQ(RTSelectionHelper::toFootyRole("AT"), kRoleAT);
  // Bench labels and unknown ones give the same role, and the match is case-sensitive, so kRoleMG
  // alone does not prove that a label was valid.
  EXPECT_EQ(RTSelectionHelper::toFootyRole("SUB1"), kRoleMG);
  EXPECT_EQ(RTSelectionHelper::toFootyRole("gk"), kRoleMG);
}

// Manager, eleven starters by slot label, five substitutes by bench number;
// the slot decides the position shown, not the man's own role.
TEST_F(RTMatchConverterTest, RowsOfASideFollowTheFormationsSlots) {
  // Index 5 is a left midfielder although slot 5 of formation 1 is "MC"; the mismatch lets the
  // test tell the slot's position from the man's own role.
  const std::vector<FootyRole> k433Squad = {kRoleGK, kRoleDL, kRoleDC, kRoleDC, kRoleDR, kRoleML, kRoleMC, kRoleMR,
                                            kRoleAT, kRoleAT, kRoleAT, kRoleGK, kRoleDC, kRoleMC, kRoleAT, kRoleMC};
  Team& team = club("T", k433Squad);
  std::vector<FootyPlayer*> players = team.getPlayers();
  // A youth filling the last bench place: on nobody's books.
  FootyPlayer youth;
  youth.setFootyRole(kRoleMC);
  const std::vector<FootyPlayer*> starters(players.begin(), players.begin() + 11);
  // Four squad men and the youth fill the five places; players[15] is left out and must not
  // appear.
  const std::vector<FootyPlayer*> bench = {players[11], players[12], players[13], players[14], &youth};

  const auto rows = RTMatchConverter::toMatchViewContainer(team, starters, bench, 1);
  // One manager, eleven starters and five substitutes. With the manager in row 0, the starter of
  // slot n stands in row n + 1.
  ASSERT_EQ(rows.size(), 17u);
  EXPECT_TRUE(rows[0].isManager());
  EXPECT_EQ(rows[0].asManager(), team.getManager());
  EXPECT_FALSE(rows[0].isPlayerOnPitch());
  EXPECT_EQ(rows[0].playingPos(), kRoleMG);

  // The left midfielder in 4-3-3's slot 5 plays as a centre midfielder.
  EXPECT_EQ(rows[6].asPlayer(), players[5]);
  EXPECT_EQ(rows[6].playingPos(), kRoleMC);
  EXPECT_EQ(rows[6].getCurrentPositionDesc(), "MC");
  for (std::size_t row = 1; row <= 11; ++row) {
    EXPECT_TRUE(rows[row].startedMatch());
    EXPECT_TRUE(rows[row].isPlayerOnPitch());
    EXPECT_EQ(rows[row].subIndx(), 0);
    EXPECT_FALSE(rows[row].youth());
  }
  for (std::size_t row = 12; row <= 16; ++row) {
    EXPECT_FALSE(rows[row].startedMatch());
    EXPECT_FALSE(rows[row].isPlayerOnPitch());
    // Bench numbers start at 1, so row 12 gives 1 and row 16 gives 5; the 0 of the starters means
    // no bench place.
    EXPECT_EQ(rows[row].subIndx(), static_cast<int>(row - 11));
    // A bench row holds kRoleMG whatever the man's own role, for example players[12], who is a DC.
    EXPECT_EQ(rows[row].playingPos(), kRoleMG);
    EXPECT_EQ(rows[row].youth(), row == 16);
  }

  // 5-3-2: the right back stands in slot 5 as DR.
  const std::vector<FootyRole> k532Squad = {kRoleGK, kRoleDL, kRoleDC, kRoleDC, kRoleDC, kRoleDR,
                                            kRoleMC, kRoleMC, kRoleMC, kRoleAT, kRoleAT};
  Team& back5 = club("F", k532Squad);
  const auto fiveRows = RTMatchConverter::toMatchViewContainer(back5, back5.getPlayers(), {}, 2);
  // An empty bench adds no placeholder rows: 1 + 11 = 12.
  ASSERT_EQ(fiveRows.size(), 12u);
  EXPECT_EQ(fiveRows[6].getCurrentPositionDesc(), "DR");
  EXPECT_EQ(fiveRows[6].playingPos(), kRoleDR);
}

// A substitute shows his bench place in the bench colour until he comes
// on, then the position he was given; a starter sent off leaves the pitch
// but keeps his position.
TEST_F(RTMatchConverterTest, RowsShowPositionAndColourAsThePlayerComesAndGoes) {
  Team& team = club("T", k442);
  const auto players = team.getPlayers();
  auto sub = RTMatchViewContainer::initSubPlayer(players[13], 3, false);
  EXPECT_EQ(sub.getCurrentPositionDesc(), "SUB3");
  EXPECT_EQ(sub.getCurrentPositionColour(), 0xFF5500FFu);

  sub.setSubOn(true);
  // Coming on and taking a position are separate steps. The man is an MC by role, so the "DR"
  // below can only come from this call.
  sub.setPlayingPos(kRoleDR);
  EXPECT_TRUE(sub.isPlayerOnPitch());
  EXPECT_EQ(sub.getCurrentPositionDesc(), "DR");
  EXPECT_EQ(sub.getCurrentPositionColour(), 0x3A9B64FFu);

  auto starter = RTMatchViewContainer::initStartPlayer(players[9], "AT", false);
  EXPECT_EQ(starter.getCurrentPositionColour(), 0xBC3C3CFFu);
  starter.setRedCard(true);
  EXPECT_FALSE(starter.isPlayerOnPitch());
  EXPECT_EQ(starter.getCurrentPositionDesc(), "AT");
  auto off = RTMatchViewContainer::initStartPlayer(players[2], "DC", false);
  off.setSubOff(true);
  EXPECT_FALSE(off.isPlayerOnPitch());
  // The same colour as the DR above, so a DC and a DR share it, and going off does not return a
  // man to the bench colour.
  EXPECT_EQ(off.getCurrentPositionColour(), 0x3A9B64FFu);
}

TEST_F(RTMatchConverterTest, AMinuteIsFreeWhenNoEventFallsInIt) {
  Team& team = club("T", k442);
  const Events events = {{MatchEvent::kYellowCard, player(team, 2), 12}};
  // Only the exact minute counts as taken; the one right after it is free again.
  EXPECT_FALSE(RTMatchConverter::isMinFree(events, 12));
  EXPECT_TRUE(RTMatchConverter::isMinFree(events, 13));
}

}  // namespace
}  // namespace kelvray
