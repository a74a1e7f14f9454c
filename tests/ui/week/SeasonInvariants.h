#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "model/career/GameFactory.h"
#include "model/career/UserFinance.h"
#include "model/world/FixtureEntry.h"
#include "model/world/FootyManager.h"
#include "model/world/FootyPlayer.h"
#include "model/world/GameData.h"
#include "model/world/SuperLeague.h"
#include "model/world/Team.h"

// What a career must still be after any number of seasons, however they were
// played: shared by the model-level season run and the play-through of the
// screens.
namespace kelvray::testing::seasons {

constexpr std::size_t kClubsPerLeague = 20;
constexpr int kMatchesPerClub = 38;
constexpr std::size_t kClubsMoving = 3;

// Where each club of the final tables must play next season.
inline std::map<int, std::string> expectedLeaguesAfterTurn(const GameData& world) {
  std::map<int, std::string> expected;
  for (const SuperLeague* league : world.getAllLeagues()) {
    for (int uuid : league->teamUUIDs()) expected[uuid] = league->name();
    if (const SuperLeague* above = league->getPromoteLeague()) {
      const auto up = league->getPromotionTeams();
      EXPECT_EQ(up.size(), kClubsMoving) << league->name();
      for (const Team* club : up) expected[club->uuid()] = above->name();
    }
    if (const SuperLeague* below = league->getReleagteLeague()) {
      const auto down = league->getRelegationTeams();
      EXPECT_EQ(down.size(), kClubsMoving) << league->name();
      for (const Team* club : down) expected[club->uuid()] = below->name();
    }
  }
  return expected;
}

// Each club in exactly one league of twenty, and in the one expected.
inline void expectLeaguesWhole(const GameData& world, const std::map<int, std::string>* expected) {
  std::map<int, std::vector<std::string>> leaguesOf;
  for (const SuperLeague* league : world.getAllLeagues()) {
    EXPECT_EQ(league->teamUUIDs().size(), kClubsPerLeague) << league->name();
    for (int uuid : league->teamUUIDs()) leaguesOf[uuid].push_back(league->name());
  }
  EXPECT_EQ(leaguesOf.size(), world.allTeams().size());
  for (const auto& club : world.allTeams()) {
    const auto& names = leaguesOf[club->uuid()];
    ASSERT_EQ(names.size(), 1u) << club->name() << " is in " << names.size() << " leagues";
    ASSERT_NE(club->league(), nullptr) << club->name();
    EXPECT_EQ(club->league()->name(), names.front()) << club->name();
    if (expected) {
      const auto at = expected->find(club->uuid());
      ASSERT_NE(at, expected->end()) << club->name();
      EXPECT_EQ(names.front(), at->second) << club->name() << " after the season turn";
    }
  }
}

// The season just finished: everything played, every table adds up.
inline void expectSeasonComplete(const GameData& world) {
  for (const SuperLeague* league : world.getAllLeagues()) {
    EXPECT_EQ(league->getAllFixtures().size(), kClubsPerLeague * kMatchesPerClub / 2) << league->name();
    for (const FixturePtr& fixture : league->getAllFixtures()) {
      ASSERT_TRUE(fixture->isPlayed()) << league->name() << " week " << fixture->getWeekNo();
      EXPECT_GE(fixture->getHomeGoals(), 0);
      EXPECT_GE(fixture->getAwayGoals(), 0);
    }
    const auto table = league->getLeagueStandings();
    EXPECT_EQ(table.size(), kClubsPerLeague) << league->name();
    int goalsFor = 0, goalsAgainst = 0;
    for (const LeagueEntry& row : table) {
      EXPECT_EQ(row.played(), kMatchesPerClub) << league->name() << " club " << row.leagueTeamUUID();
      EXPECT_EQ(row.won() + row.drawn() + row.lost(), row.played());
      EXPECT_EQ(row.points(), 3 * row.won() + row.drawn()) << league->name() << " club " << row.leagueTeamUUID();
      goalsFor += row.goalsFor();
      goalsAgainst += row.goalsAgainst();
    }
    EXPECT_EQ(goalsFor, goalsAgainst) << league->name();
  }
}

inline void expectNoNegativeCounters(const GameData& world) {
  for (const auto& player : world.allPlayers()) {
    EXPECT_GE(player->injuryWeeks(), 0);
    EXPECT_GE(player->suspendMatches(), 0);
    EXPECT_GE(player->yellowCards(), 0);
    EXPECT_GE(player->statAppsClub(), 0);
    EXPECT_GE(player->statGoalsSuperLeague(), 0);
    EXPECT_GE(player->statAssistsSuperLeague(), 0);
  }
  for (const auto& manager : world.allManagers()) {
    EXPECT_GE(manager->statMatchWon(), 0);
    EXPECT_GE(manager->statMatchDrawn(), 0);
    EXPECT_GE(manager->statMatchLost(), 0);
  }
}

inline std::int64_t ledgerSum(const UserFinance::Ledger& ledger) {
  std::int64_t sum = 0;
  for (const auto& [type, entry] : ledger) sum += entry.amount();
  return sum;
}

// What the club held before this season's ledger began: the balance less
// the season's bookings. Every booking goes into both ledgers, so it stays
// the same from the season's turn to its end, through saves and loads.
inline std::int64_t carriedIntoSeason(const UserFinance& money) {
  return ledgerSum(money.moneyAllTime()) - ledgerSum(money.moneySeason());
}

// The balance is the all-time ledger's sum, split whole into income and
// outgoings; `carried` (from carriedIntoSeason at the season's turn) says
// the season's ledger saw every booking the all-time one did.
inline void expectMoneyMatchesLedger(const UserFinance& money, std::int64_t carried) {
  const std::int64_t sum = ledgerSum(money.moneyAllTime());
  EXPECT_EQ(money.getBalance(), std::min(sum, UserFinance::kBalanceCap));
  EXPECT_EQ(money.getIncome() + money.getOutgoing(), sum);
  EXPECT_GE(money.getIncome(), 0);
  EXPECT_LE(money.getOutgoing(), 0);
  EXPECT_EQ(carriedIntoSeason(money), carried) << "a booking reached one ledger and not the other";
}

}  // namespace kelvray::testing::seasons
