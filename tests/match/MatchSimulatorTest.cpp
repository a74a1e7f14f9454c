#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "match/MatchEvent.h"
#include "match/MatchReport.h"
#include "match/MatchSimulator.h"
#include "model/career/CareerTestWorld.h"
#include "model/career/GameFactory.h"
#include "model/world/FixtureEntry.h"
#include "model/world/FootyManager.h"
#include "model/world/FootyPlayer.h"
#include "model/world/NameBuilder.h"
#include "model/world/Team.h"
#include "platform/Console.h"
#include "platform/Platform.h"
#include "support/NameLists.h"
#include "support/ScopedPlatform.h"

namespace kelvray {
namespace {

using Events = MatchReport::Events;

constexpr std::uint32_t kAlmostNothing = 0;
// The 32-bit draw that reads as u in [0, 1).
constexpr std::uint32_t drawFor(double u) { return static_cast<std::uint32_t>(u * 4294967296.0); }

// Two of every position (four centre-backs, centre-midfielders and
// forwards), so any formation is filled from the squad without fill-ins.
const std::vector<FootyRole> kSquadRoles = {kRoleGK, kRoleGK, kRoleDL, kRoleDL, kRoleDC, kRoleDC, kRoleDC, kRoleDC,
                                            kRoleDR, kRoleDR, kRoleML, kRoleML, kRoleMC, kRoleMC, kRoleMC, kRoleMC,
                                            kRoleMR, kRoleMR, kRoleAT, kRoleAT, kRoleAT, kRoleAT};

// Everything a match may change of one person.
struct PlayerState {
  int apps, goals, assists, yellows, suspended, injured;
  bool operator==(const PlayerState&) const = default;
};
struct ManagerState {
  int won, drawn, lost;
  bool operator==(const ManagerState&) const = default;
};
struct WorldState {
  std::vector<PlayerState> players;
  std::vector<ManagerState> managers;
  bool operator==(const WorldState&) const = default;
};

class MatchSimulatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Fill-ins, should a line-up need any, take names from the bundle's lists.
    testing::writeNameLists(platform.root);
    platform.useSeededRandom(2024);
    platform::Console::setSink([](std::string_view) {});
    GameFactory::closeFactory();
    hub();
  }
  void TearDown() override {
    GameFactory::closeFactory();
    NameBuilder::closeHandler();
    platform::Console::setSink(nullptr);
  }
  static GameFactory& hub() { return GameFactory::sharedInstance(); }
  static GameData& world() { return hub().gameData(); }

  // Clubs whose players and manager are all rated as given, so a club's
  // squad reputation is exactly that figure.
  static void buildClubs(const std::vector<float>& reputations) {
    testing::CareerTestWorld builder;
    for (const float reputation : reputations) {
      std::vector<int> squad;
      for (const FootyRole role : kSquadRoles) squad.push_back(builder.addPlayer(reputation, role).uuid());
      builder.addClub("Club" + std::to_string(reputation), squad);
    }
    builder.install(world());
  }
  static FixturePtr fixture(int home, int away) {
    return std::make_shared<FixtureEntry>(FixtureEntry::kLeagueFixture, 1, home, away);
  }
  std::shared_ptr<platform::testing::ScriptedRandomSource> script(std::initializer_list<std::uint32_t> draws) {
    auto scripted = std::make_shared<platform::testing::ScriptedRandomSource>(draws);
    platform::Platform::setRandom(scripted);
    return scripted;
  }

  static WorldState snapshot() {
    WorldState state;
    for (const auto& p : world().allPlayers())
      state.players.push_back({p->statAppsClub(), p->statGoalsSuperLeague(), p->statAssistsSuperLeague(),
                               p->yellowCards(), p->suspendMatches(), p->injuryWeeks()});
    for (const auto& m : world().allManagers())
      state.managers.push_back({m->statMatchWon(), m->statMatchDrawn(), m->statMatchLost()});
    return state;
  }

  testing::ScopedPlatform platform;
};

// ---- The odds and the score ----

TEST_F(MatchSimulatorTest, TheOddsFollowTheStrengthGap) {
  struct Case {
    float x, draw, home;
  };
  const Case cases[] = {
      {0, 0.25f, 0.37875f},   {4, 0.155f, 0.6189625f}, {-4, 0.155f, 0.2344875f},
      {8, 0.06f, 0.9024f},    {-8, 0.06f, 0.047f},     {20, 0.06f, 0.9024f},
  };
  for (const Case& c : cases) {
    const float draw = MatchSimulator::getDrawChance(c.x);
    EXPECT_NEAR(draw, c.draw, 1e-6) << c.x;
    EXPECT_NEAR(MatchSimulator::getHomeWinChance(c.x, draw), c.home, 1e-6) << c.x;
  }
}

TEST_F(MatchSimulatorTest, ScriptedDrawsPickGoalsRedCardsBansAndInjuries) {
  // Winner's goals by the table the winner's margin picks.
  struct Goals {
    float margin;
    double u;
    int goals;
  };
  for (const Goals g : {Goals{0, 0.7, 3}, Goals{0, 0.95, 4}, Goals{4.9f, 0.01, 1}, Goals{5, 0.7, 3},
                        Goals{5, 0.995, 6}, Goals{-5, 0.7, 2}, Goals{-5, 0.95, 3}}) {
    script({drawFor(g.u)});
    EXPECT_EQ(MatchSimulator::getWinningGoals(g.margin), g.goals) << g.margin << " " << g.u;
  }

  // A far stronger winner concedes at most 2 or 3 minus one; else anything
  // below his own goals.
  script({1, 5});  // ceiling 2 + 1 % 2 = 3, then 5 % 3
  EXPECT_EQ(MatchSimulator::getLosingGoals(5, 4), 2);
  script({7});  // ceiling 4, one draw
  EXPECT_EQ(MatchSimulator::getLosingGoals(4.9f, 4), 3);
  auto scripted = script({0, 9});
  EXPECT_EQ(MatchSimulator::getLosingGoals(6, 1), 0);
  EXPECT_EQ(scripted->remaining(), 0u);

  // Every try is drawn, then the count is held at three.
  scripted = script({kAlmostNothing, drawFor(0.5), kAlmostNothing, drawFor(0.02)});
  EXPECT_EQ(MatchSimulator::getRedCardCount(4), 2);
  scripted = script({0, 0, 0, 0, 0});
  EXPECT_EQ(MatchSimulator::getRedCardCount(5), 3);
  EXPECT_EQ(scripted->drawCount(), 5u);

  FootyPlayer sentOff;
  script({drawFor(0.75)});  // 0.4 + 0.3 passed: the third ban length
  MatchSimulator::processRedCards({MatchEvent(MatchEvent::kRedCard, &sentOff, 30)});
  EXPECT_EQ(sentOff.suspendMatches(), 3);

  // All six lengths drawn in table order, then one picked by weight.
  FootyPlayer hurt;
  scripted = script({1, 1, 1, 1, 1, 1, drawFor(0.8)});
  MatchSimulator::processInjuries({MatchEvent(MatchEvent::kInjury, &hurt, 50)});
  EXPECT_EQ(hurt.injuryWeeks(), 6);
  EXPECT_EQ(scripted->remaining(), 0u);
}

TEST_F(MatchSimulatorTest, AFifthYellowBansForOneMatchUnlessAlreadyBanned) {
  FootyPlayer booked;        // his fifth yellow: a one-match ban
  FootyPlayer bookedAndOff;  // his fifth yellow and a red in the same match
  FootyPlayer firstCard;
  for (int i = 0; i < 4; ++i) {
    booked.addYellowCard();
    bookedAndOff.addYellowCard();
  }
  script({kAlmostNothing});  // the shortest red-card ban
  MatchSimulator::processRedCards({MatchEvent(MatchEvent::kRedCard, &bookedAndOff, 70)});
  MatchSimulator::processYellowCards({MatchEvent(MatchEvent::kYellowCard, &booked, 10),
                                      MatchEvent(MatchEvent::kYellowCard, &bookedAndOff, 20),
                                      MatchEvent(MatchEvent::kYellowCard, &firstCard, 30)});
  EXPECT_EQ(booked.suspendMatches(), 1);
  EXPECT_EQ(booked.yellowCards(), 0);
  EXPECT_EQ(bookedAndOff.suspendMatches(), 1);
  EXPECT_EQ(bookedAndOff.yellowCards(), 0);
  EXPECT_EQ(firstCard.suspendMatches(), 0);
  EXPECT_EQ(firstCard.yellowCards(), 1);
}

// ---- A match day written back into the world ----

TEST_F(MatchSimulatorTest, AMatchDayIsWrittenBackIntoTheWorld) {
  buildClubs({60, 55, 50, 45});
  hub().userPlayer().setTeamUUID(2);
  const FixtureList week = {fixture(0, 1), fixture(2, 3)};
  int redCards = 0, yellowBans = 0, injuries = 0, assists = 0, servedBans = 0;

  for (int round = 0; round < 120; ++round) {
    // Everyone heals between rounds, so the squads stay their own; half of
    // them are one card from a ban.
    for (const auto& player : world().allPlayers()) {
      player->clearInjury();
      if (player->uuid() % 2 == 0 && player->yellowCards() == 0)
        for (int i = 0; i < 4; ++i) player->addYellowCard();
    }
    const WorldState before = snapshot();
    const MatchReportList reports = MatchSimulator::playFixtures(week, true);
    const WorldState after = snapshot();

    ASSERT_EQ(reports.size(), week.size());
    WorldState expected = before;
    // A generated fill-in belongs to no club and leaves nothing behind.
    const auto stateOf = [&expected](const FootyPlayer* man) -> PlayerState* {
      if (!man || world().getFootyPlayerWithUUID(man->uuid()) != man) return nullptr;
      return &expected.players[static_cast<std::size_t>(man->uuid())];
    };
    std::map<int, int> redsOf;
    for (std::size_t i = 0; i < week.size(); ++i) {
      const MatchReport& report = *reports[i];
      const FixtureEntry& played = *week[i];
      ASSERT_EQ(report.fixture(), week[i]);
      ASSERT_TRUE(played.isPlayed());
      const auto goalsIn = [](const Events& events) {
        std::size_t goals = 0;
        for (const std::uint32_t type : {MatchEvent::kGoal, MatchEvent::kGoalPen, MatchEvent::kGoalFreeKick})
          goals += MatchReport::getEvents(events, type).size();
        return static_cast<int>(goals);
      };
      EXPECT_EQ(goalsIn(report.homeEvents()), played.getHomeGoals());
      EXPECT_EQ(goalsIn(report.awayEvents()), played.getAwayGoals());

      // Managers' records and bans served by both clubs.
      for (const int uuid : {played.getHomeTeamUUID(), played.getAwayTeamUUID()}) {
        const Team& club = *world().getTeamWithUUID(uuid);
        ManagerState& record = expected.managers[static_cast<std::size_t>(club.getManager()->uuid())];
        const int result = played.getResultForTeamUUID(uuid);
        (result == 0 ? record.won : result == 1 ? record.drawn : record.lost) += 1;
        for (const FootyPlayer* member : club.getPlayers()) {
          int& bans = expected.players[static_cast<std::size_t>(member->uuid())].suspended;
          if (bans == 0) continue;
          --bans;
          ++servedBans;
        }
      }

      // Appearances: the eleven and every substitute who came on, none of
      // them out injured or banned beforehand.
      for (const MatchLineup* side : {&report.homeSquad(), &report.awaySquad()}) {
        const Events& events = side == &report.homeSquad() ? report.homeEvents() : report.awayEvents();
        for (FootyPlayer* man : MatchSimulator::getParticipatedPlayers(
                 side->startingPlayers, MatchReport::getEvents(events, MatchEvent::kSubbieOn))) {
          ASSERT_NE(man, nullptr);
          PlayerState* state = stateOf(man);
          if (!state) continue;
          const PlayerState& was = before.players[static_cast<std::size_t>(man->uuid())];
          EXPECT_EQ(was.suspended, 0);
          EXPECT_EQ(was.injured, 0);
          ++state->apps;
        }
      }
      for (const Events* events : {&report.homeEvents(), &report.awayEvents()}) {
        for (const MatchEvent& event : *events) {
          PlayerState* state = stateOf(event.player());
          if (!state) continue;
          switch (event.type()) {
            case MatchEvent::kGoal:
            case MatchEvent::kGoalPen:
            case MatchEvent::kGoalFreeKick:
              ++state->goals;
              if (PlayerState* assister = stateOf(event.assist())) {
                ++assister->assists;
                ++assists;
              }
              break;
            case MatchEvent::kRedCard:
              ++redsOf[event.player()->uuid()];
              ++redCards;
              break;
            case MatchEvent::kInjury:
              ++injuries;
              break;
            default:
              break;
          }
        }
      }
      // Yellows in the order they are applied, after every red of the match.
      for (const Events* events : {&report.homeEvents(), &report.awayEvents()}) {
        for (const MatchEvent& event : MatchReport::getEvents(*events, MatchEvent::kYellowCard)) {
          PlayerState* state = stateOf(event.player());
          if (!state || ++state->yellows <= 4) continue;
          state->yellows = 0;
          if (state->suspended > 0 || redsOf.count(event.player()->uuid())) continue;
          state->suspended = 1;
          ++yellowBans;
        }
      }
    }

    // Red-card bans and injury lengths are drawn: they are checked by range.
    for (std::size_t uuid = 0; uuid < after.players.size(); ++uuid) {
      PlayerState want = expected.players[uuid];
      const PlayerState& got = after.players[uuid];
      if (const auto red = redsOf.find(static_cast<int>(uuid)); red != redsOf.end()) {
        EXPECT_GE(got.suspended - want.suspended, 1 * red->second) << uuid;
        EXPECT_LE(got.suspended - want.suspended, 4 * red->second) << uuid;
        want.suspended = got.suspended;
      }
      if (got.injured != want.injured) {
        EXPECT_GE(got.injured - want.injured, 2) << uuid;
        EXPECT_LE(got.injured - want.injured, 23) << uuid;
        want.injured = got.injured;
      }
      ASSERT_EQ(got, want) << "player " << uuid << " in round " << round;
    }
    ASSERT_EQ(after.managers, expected.managers) << "round " << round;
  }
  // The rounds met every kind of consequence.
  EXPECT_GT(redCards, 0);
  EXPECT_GT(yellowBans, 0);
  EXPECT_GT(servedBans, 0);
  EXPECT_GT(injuries, 0);
  EXPECT_GT(assists, 0);
}

TEST_F(MatchSimulatorTest, WithoutPostProcessingOnlyTheResultIsStored) {
  buildClubs({50, 50});
  const WorldState before = snapshot();
  const FixturePtr match = fixture(0, 1);
  const MatchReportList reports = MatchSimulator::playFixtures({match}, false);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_TRUE(match->isPlayed());
  EXPECT_EQ(snapshot(), before);
  EXPECT_FALSE(reports[0]->homeRatings().has_value());
  EXPECT_TRUE(MatchSimulator::playFixtures({}, true).empty());
}

TEST_F(MatchSimulatorTest, TheUsersClubIsFoundOnlyInItsOwnMatch) {
  buildClubs({50, 50, 50});
  hub().userPlayer().setTeamUUID(1);
  const MatchReportPtr users = MatchSimulator::playFixture(fixture(2, 1), false);
  const MatchReportPtr others = MatchSimulator::playFixture(fixture(0, 2), false);
  EXPECT_EQ(MatchSimulator::getUserTeam(*users), world().getTeamWithUUID(1));
  EXPECT_EQ(MatchSimulator::getUserTeam(*others), nullptr);

  users->generatePlayerRatings();
  FootyPlayer* keeper = users->homeSquad().startingPlayers[0];
  const MatchRating* rating = MatchSimulator::getPlayerRating(*users->homeRatings(), keeper);
  ASSERT_NE(rating, nullptr);
  EXPECT_EQ(rating->player(), keeper);
  EXPECT_EQ(MatchSimulator::getPlayerRating(*users->awayRatings(), keeper), nullptr);
}

// ---- Statistics over many seeded fixtures ----

TEST_F(MatchSimulatorTest, ResultsAndGoalsFollowTheReputationGap) {
  // Club 0 is the visitor every time; the home clubs are level with it, 4
  // better, 8 worse and 12 better by squad reputation, which is what decides.
  buildClubs({50, 50, 54, 42, 62});
  struct Row {
    int home;
    float gap;
    double homeWin, draw, awayWin;
  };
  // From the rules with the home side's bonus of up to one point and the
  // odd red card folded in.
  const Row rows[] = {
      {1, 0, 0.409, 0.233, 0.358},
      {2, 4, 0.650, 0.143, 0.206},
      {3, -8, 0.078, 0.074, 0.848},
      {4, 12, 0.902, 0.060, 0.038},
  };
  constexpr int kMatches = 20000;
  for (const Row& row : rows) {
    const FixturePtr match = fixture(row.home, 0);
    int homeWins = 0, draws = 0, awayWins = 0, goals = 0;
    for (int i = 0; i < kMatches; ++i) {
      const MatchReportPtr report = MatchSimulator::playFixture(match, false);
      if (i == 0) {
        ASSERT_FLOAT_EQ(report->homeSquad().getSquadReputation() - report->awaySquad().getSquadReputation(), row.gap);
      }
      const int home = match->getHomeGoals();
      const int away = match->getAwayGoals();
      goals += home + away;
      if (home > away) {
        ++homeWins;
      } else if (home == away) {
        ++draws;
        ASSERT_LE(home, 5);
      } else {
        ++awayWins;
      }
    }
    EXPECT_NEAR(homeWins / double(kMatches), row.homeWin, 0.015) << "gap " << row.gap;
    EXPECT_NEAR(draws / double(kMatches), row.draw, 0.015) << "gap " << row.gap;
    EXPECT_NEAR(awayWins / double(kMatches), row.awayWin, 0.015) << "gap " << row.gap;
    // Goals per match stay flat whatever the gap.
    EXPECT_NEAR(goals / double(kMatches), 2.74, 0.08) << "gap " << row.gap;
  }
}

TEST_F(MatchSimulatorTest, WinnersScoreAtLeastOnceAndLosersFewer) {
  int redCards = 0;
  for (int i = 0; i < 20000; ++i) {
    const float margin = static_cast<float>(i % 25) - 12;
    const int won = MatchSimulator::getWinningGoals(margin);
    const int lost = MatchSimulator::getLosingGoals(margin, won);
    ASSERT_GE(won, 1);
    ASSERT_LE(won, margin >= 5 ? 6 : margin <= -5 ? 3 : 4);
    ASSERT_GE(lost, 0);
    ASSERT_LT(lost, won);
    if (margin >= 5) {
      ASSERT_LE(lost, 2);
    }
    const int reds = MatchSimulator::getRedCardCount(11);
    ASSERT_LE(reds, 3);
    redCards += reds;
  }
  // Eleven one-in-a-hundred chances a side.
  EXPECT_NEAR(redCards / 20000.0, 0.11, 0.015);
}

}  // namespace
}  // namespace kelvray
