#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "model/world/LinkedWorld.h"
#include "model/world/Region.h"
#include "model/world/SuperLeague.h"
#include "support/ScopedPlatform.h"

namespace kelvray {
namespace {

using ::testing::ElementsAreArray;
using testing::LinkedWorld;

std::vector<int> range(int from, int to) {
  std::vector<int> values;
  for (int i = from; i < to; ++i) values.push_back(i);
  return values;
}

std::vector<int> concat(std::initializer_list<std::vector<int>> parts) {
  std::vector<int> all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// Sixty clubs rated 90 down to 31 give three leagues of twenty: clubs 0-19,
// 20-39 and 40-59.
class PyramidTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform.useSeededRandom(7);
    std::vector<float> reputations;
    for (int i = 0; i < 60; ++i) reputations.push_back(90.0f - static_cast<float>(i));
    link.build(LinkedWorld::clubsRated(reputations));
    link.world.buildSuperLeagues(-1);
    link.world.refreshCachedData();
    leagues = link.world.getAllLeagues();
    ASSERT_EQ(leagues.size(), 3u);
  }

  // Draws the season and plays it so that each league's table ends in its
  // list order: the club listed earlier wins every meeting 1-0.
  void playSeasonInListOrder() {
    for (SuperLeague* league : leagues) {
      league->newSeason();
      std::map<int, std::size_t> place;
      for (const int uuid : league->teamUUIDs()) place.emplace(uuid, place.size());
      for (const FixturePtr& fixture : league->getAllFixtures()) {
        const bool homeFirst = place[fixture->getHomeTeamUUID()] < place[fixture->getAwayTeamUUID()];
        fixture->setResult(homeFirst ? 1 : 0, homeFirst ? 0 : 1);
      }
    }
  }

  testing::ScopedPlatform platform;
  LinkedWorld link;
  std::vector<SuperLeague*> leagues;
};

TEST_F(PyramidTest, TheSeasonTurnSwapsThreeClubsAtEachBoundaryAndCountsTheUsersMoves) {
  struct Case {
    int userTeam;
    int titles, promotions, relegations;
    int endsInLeague;
  } cases[] = {
      {0, 1, 0, 0, 0},   // champion of the top league stays
      {20, 1, 1, 0, 0},  // champion of league 2 goes up
      {39, 0, 0, 1, 2},  // bottom of league 2 goes down
      {45, 0, 0, 0, 2},  // a mid-table club stays
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.userTeam);
    SetUp();
    link.userTeam = c.userTeam;
    link.initialSeason = false;
    playSeasonInListOrder();

    Region& region = *link.world.getRegionForLeague(*leagues[0]);
    region.newSeason();

    // Moved clubs stand at the end of their new lists, in table order.
    EXPECT_THAT(leagues[0]->teamUUIDs(), ElementsAreArray(concat({range(0, 17), range(20, 23)})));
    EXPECT_THAT(leagues[1]->teamUUIDs(),
                ElementsAreArray(concat({range(23, 37), range(17, 20), range(40, 43)})));
    EXPECT_THAT(leagues[2]->teamUUIDs(), ElementsAreArray(concat({range(43, 60), range(37, 40)})));
    for (int tier = 0; tier < 3; ++tier) {
      SuperLeague* league = leagues[static_cast<std::size_t>(tier)];
      EXPECT_EQ(league->getAllFixtures().size(), 380u) << "a new season over the new clubs";
      for (const int uuid : league->teamUUIDs()) EXPECT_EQ(link.club(uuid).league(), league);
    }
    EXPECT_EQ(link.club(c.userTeam).league(), leagues[static_cast<std::size_t>(c.endsInLeague)]);
    EXPECT_EQ(link.titles, c.titles);
    EXPECT_EQ(link.promotions, c.promotions);
    EXPECT_EQ(link.relegations, c.relegations);
    link.titles = link.promotions = link.relegations = 0;
  }
}

TEST_F(PyramidTest, TheFirstSeasonOnlyDrawsFixtures) {
  link.userTeam = 20;
  playSeasonInListOrder();
  link.world.getRegionForLeague(*leagues[0])->newSeason();
  for (int tier = 0; tier < 3; ++tier) {
    const SuperLeague& league = *leagues[static_cast<std::size_t>(tier)];
    EXPECT_THAT(league.teamUUIDs(), ElementsAreArray(range(tier * 20, tier * 20 + 20)));
    EXPECT_EQ(league.getAllFixtures().size(), 380u);
    for (const FixturePtr& fixture : league.getAllFixtures()) EXPECT_FALSE(fixture->isPlayed());
  }
  EXPECT_EQ(link.titles + link.promotions + link.relegations, 0);
}

TEST_F(PyramidTest, NeighboursEndAtTheTopAndBottom) {
  EXPECT_EQ(leagues[0]->getPromoteLeague(), nullptr);
  EXPECT_EQ(leagues[0]->getReleagteLeague(), leagues[1]);
  EXPECT_EQ(leagues[1]->getPromoteLeague(), leagues[0]);
  EXPECT_EQ(leagues[2]->getReleagteLeague(), nullptr);
  EXPECT_EQ(link.world.getPromoteLeagueForLeague(*leagues[0]), nullptr);
  EXPECT_EQ(link.world.getRelegateLeagueForLeague(*leagues[2]), nullptr);
  EXPECT_EQ(link.world.getRelegateLeagueForLeague(*leagues[1]), leagues[2]);

  // A move to a missing league leaves the club where it is.
  leagues[0]->promoteTeam(link.club(0), leagues[0]->getPromoteLeague());
  EXPECT_EQ(leagues[0]->teamUUIDs().front(), 0);
  EXPECT_EQ(link.club(0).league(), leagues[0]);
}

TEST_F(PyramidTest, TheBoardExpectsByTierAndExpectedPlace) {
  // Key number per place 0-19, for the top, a middle and the bottom league.
  const std::vector<int> expected[] = {
      {2, 3, 3, 3, 4, 4, 4, 4, 4, 4, 4, 7, 7, 7, 7, 5, 5, 5, 6, 6},
      {8, 10, 10, 10, 9, 9, 4, 4, 4, 4, 4, 7, 7, 7, 7, 5, 5, 5, 6, 6},
      {8, 10, 10, 10, 9, 9, 4, 4, 4, 4, 4, 7, 7, 7, 7, 7, 11, 11, 11, 11},
  };
  for (int tier = 0; tier < 3; ++tier) {
    std::vector<std::string> keys, wanted;
    for (int p = 0; p < 20; ++p) {
      keys.emplace_back(leagues[static_cast<std::size_t>(tier)]->getExpectationStringForPos(p));
      wanted.push_back(platform::format("Message_%04d", expected[tier][static_cast<std::size_t>(p)]));
    }
    EXPECT_THAT(keys, ElementsAreArray(wanted)) << "tier " << tier;
  }
}

TEST(SuperLeagueMoneyTest, TelevisionAndMeritFollowTheValuation) {
  const SuperLeague::Finances money = SuperLeague::financesForValuation(12'345'678);
  EXPECT_EQ(money.tvMoney, 12'000'000);
  EXPECT_EQ(money.meritUpper, 16'049'379);
  EXPECT_EQ(money.meritLower, 1'604'937);

  LinkedWorld link;
  link.build(LinkedWorld::clubsRated(std::vector<float>(20, 50.0f)));
  SuperLeague league("L", range(0, 20), 0, 0, 2, FixtureEntry::kLeagueFixture, {});
  league.setFinances(money);
  EXPECT_EQ(league.getMeritMoneyForPosition(0), 16'000'000);
  // Place 19 of 20 is one step above the lower amount: 2,327,159.1.
  EXPECT_EQ(league.getMeritMoneyForPosition(19), 2'300'000);
  EXPECT_EQ(league.getMeritMoneyForPosition(-1), 16'049'379);
  // With no results every club is level; the table orders them by name.
  EXPECT_EQ(league.getMeritMoneyForTeam(link.club(0)), 16'000'000);
}

}  // namespace
}  // namespace kelvray
