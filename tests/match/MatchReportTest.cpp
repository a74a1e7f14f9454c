/*
 * Checks match reports from three sides: the crowd and chance calculations, the events a report
 * draws for a given score, and the player ratings worked out from those events. The fixture class
 * owns the players and hands out raw pointers to them, from which the tests build line-ups and
 * then a report over a fixture whose result is already set. Some tests repeat random draws and
 * check ranges or shares; others overwrite the report's events, and one also scripts the draws, so
 * that exact ratings can be compared. The career hub and the random source are shared through
 * static access, so setup and teardown close the hub around each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "foundation/HelperMaths.h"
#include "match/MatchEvent.h"
#include "match/MatchRating.h"
#include "match/MatchReport.h"
#include "match/TeamSelection.h"
#include "model/career/GameFactory.h"
#include "model/career/UpgradeType.h"
#include "model/world/FixtureEntry.h"
#include "model/world/FootyPlayer.h"
#include "model/world/LinkedWorld.h"
#include "model/world/NameBuilder.h"
#include "platform/Console.h"
#include "platform/Platform.h"
#include "support/NameLists.h"
#include "support/ScopedPlatform.h"

namespace kelvray {
namespace {

using Events = MatchReport::Events;
using Ratings = MatchReport::Ratings;
namespace u = upgrade_type;

// Tests pick players by index in this list, so its order matters: 0 is the keeper, 2 a
// centre-back, 4 the right-back, 6 a centre-midfielder, and 9 and 10 the forwards.
const std::vector<FootyRole> k442 = {kRoleGK, kRoleDL, kRoleDC, kRoleDC, kRoleDR, kRoleML,
                                     kRoleMC, kRoleMC, kRoleMR, kRoleAT, kRoleAT};
// The ratings test relies on index 3 being a forward, who earns no clean-sheet bonus, and on index
// 0 being a keeper it leaves on the bench.
const std::vector<FootyRole> kBench = {kRoleGK, kRoleDC, kRoleMC, kRoleAT, kRoleMC};

// Reports read the career's user club and stadium upgrades, so each test
// runs on a fresh hub (made while the draws are still seeded).
class MatchReportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform.useSeededRandom(41);
    platform::Console::setSink([](std::string_view) {});
    // Closing first drops any hub an earlier test left open; the next call would otherwise return
    // that one, with its upgrade levels and user club.
    GameFactory::closeFactory();
    hub();
  }
  void TearDown() override {
    GameFactory::closeFactory();
    platform::Console::setSink(nullptr);
  }
  static GameFactory& hub() { return GameFactory::sharedInstance(); }

  // The returned pointer is borrowed from people and lasts as long as the fixture object. When the
  // vector grows it moves the unique_ptrs, not the players, so earlier pointers stay valid. The
  // uuid and name come from the count so far: the third player made gets 1002 and "P2".
  FootyPlayer* make(FootyRole role, float reputation) {
    auto player = std::make_unique<FootyPlayer>();
    player->setUuid(1000 + static_cast<int>(people.size()));
    player->setFootyRole(role);
    player->setReputation(reputation);
    player->setName("", "P" + std::to_string(people.size()));
    people.push_back(std::move(player));
    return people.back().get();
  }
  // A 4-4-2 all rated alike, with a bench.
  MatchLineup side(float reputation) {
    MatchLineup lineup;
    for (const FootyRole role : k442) lineup.startingPlayers.push_back(make(role, reputation));
    for (const FootyRole role : kBench) lineup.subPlayers.push_back(make(role, reputation));
    // Slot 9 is a forward and slot 6 a centre-midfielder, so both takers are among the eleven. The
    // squad reputation is set by hand here, not worked out from the players.
    lineup.penaltyTaker = lineup.startingPlayers[9];
    lineup.freeKickTaker = lineup.startingPlayers[6];
    lineup.squadReputation = reputation;
    return lineup;
  }
  static FixturePtr fixture(int home, int away, int homeGoals, int awayGoals) {
    auto made = std::make_shared<FixtureEntry>(FixtureEntry::kLeagueFixture, 1, home, away);
    // The result has to be stored before a report is built, because the report draws as many goal
    // events as the fixture's score says.
    made->setResult(homeGoals, awayGoals);
    return made;
  }
  void scriptZeros(int count) {
    // This replaces the seeded source for the rest of the test, so a test that wants an ordinarily
    // drawn report must build it before calling this.
    auto scripted = std::make_shared<platform::testing::ScriptedRandomSource>();
    for (int i = 0; i < count; ++i) scripted->push(0);
    platform::Platform::setRandom(scripted);
  }
  static void setLevel(UpgradeType type, int level) { hub().userUpgrades().getUpgrade(type)->setCurrentLevel(level); }
  static int valueAt(UpgradeType type, int level) {
    return hub().userUpgrades().getUpgrade(type)->getValueAsInt(level);
  }

  // Declared before people, so it is destroyed after the players; TearDown has closed the hub
  // before either goes.
  testing::ScopedPlatform platform;
  std::vector<std::unique_ptr<FootyPlayer>> people;
};

// ---- Attendance ----

TEST_F(MatchReportTest, TheUsersHomeCrowdComesFromTheStadiumUpgradesCappedByCapacity) {
  hub().userPlayer().setTeamUUID(3);
  const FixturePtr home = fixture(3, 4, 0, 0);

  setLevel(u::kStadiumCapacity, 0);
  const int seats = valueAt(u::kStadiumCapacity, 0);
  // Finds the lowest level whose minimum crowd exceeds the seats. With the minimum above capacity
  // the uncapped crowd would not fit, so the result must be exactly the seat count.
  int tooMany = 0;
  while (valueAt(u::kStadiumAttMin, tooMany) <= seats) ++tooMany;
  setLevel(u::kStadiumAttMin, tooMany);
  setLevel(u::kStadiumAttMax, hub().userUpgrades().getUpgrade(u::kStadiumAttMax)->getMaxLevel());
  EXPECT_EQ(MatchReport::getMatchAttendance(*home), seats);

  // Now the other way round: capacity at its top level and crowds at their lowest, so the cap
  // stays out of the way and the drawn range itself shows.
  setLevel(u::kStadiumCapacity, hub().userUpgrades().getUpgrade(u::kStadiumCapacity)->getMaxLevel());
  setLevel(u::kStadiumAttMin, 0);
  setLevel(u::kStadiumAttMax, 0);
  const int low = valueAt(u::kStadiumAttMin, 0);
  const int high = valueAt(u::kStadiumAttMax, 0);
  // With an empty range the bounds checked below could not both hold, so the test stops here
  // instead of failing 200 times.
  ASSERT_LT(low, high);
  std::set<int> seen;
  for (int i = 0; i < 200; ++i) {
    const int crowd = MatchReport::getMatchAttendance(*home);
    EXPECT_GE(crowd, low);
    EXPECT_LT(crowd, high);
    seen.insert(crowd);
  }
  // A fixed crowd inside the range would pass the bounds checks; two different values show that it
  // is really drawn.
  EXPECT_GT(seen.size(), 1u);
}

TEST_F(MatchReportTest, OtherGroundsFillWithTheVisitorsStanding) {
  // Clubs 0-3 rated 50, 60, 40 and 56, each ground holding 20000.
  testing::fillWorld(hub().gameData(), testing::clubsRated({50, 60, 40, 56}));
  hub().userPlayer().setTeamUUID(1);
  struct Case {
    int home;
    int away;
    int least;
    int most;
  };
  // The gap is the visitors' rating minus the home club's. In {3, 0} that is 50 - 56 = -6, and 80
  // to 85 per cent of 20000 is 16000 to 17000. In {0, 2} it is 40 - 50 = -10 with the same band,
  // so the crowd falls no further between those gaps. Both limits are inclusive here, unlike the
  // upper one for the user's own ground.
  const Case cases[] = {
      {0, 1, 20000, 20000},  // 10 better: a full ground, even as the user's away match
      {3, 0, 16000, 17000},  // 6 weaker: 80 to 85 per cent
      {0, 2, 16000, 17000},
      {0, 0, 17500, 18500},  // equals: 87.5 to 92.5 per cent
  };
  for (const Case& c : cases) {
    const FixturePtr match = fixture(c.home, c.away, 1, 1);
    for (int i = 0; i < 100; ++i) {
      const int crowd = MatchReport::getMatchAttendance(*match);
      EXPECT_GE(crowd, c.least) << c.home << " v " << c.away;
      EXPECT_LE(crowd, c.most) << c.home << " v " << c.away;
    }
  }
}

// ---- Missed chances ----

TEST_F(MatchReportTest, TheStrongerSideTakesMoreOfTheMissedChances) {
  struct Case {
    float home;
    float away;
    double share;
  };
  // The expected shares fit 0.5 + 0.03 x gap, held between 0.2 and 0.8: a gap of 5 gives 0.65, 10
  // gives 0.8, and 40 still gives 0.8.
  const Case cases[] = {{50, 50, 0.5}, {60, 50, 0.8}, {40, 50, 0.2}, {90, 50, 0.8}, {55, 50, 0.65}};
  for (const Case& c : cases) {
    // The line-ups stay without players, so the split has to come from squadReputation alone.
    MatchLineup home;
    home.squadReputation = c.home;
    MatchLineup away;
    away.squadReputation = c.away;
    const int n = 20000;
    // With 20000 independent chances the standard deviation of the share is at most about 0.0035,
    // so 0.015 leaves room for more than four of them.
    EXPECT_NEAR(MatchReport::getHomeChances(home, away, n) / static_cast<double>(n), c.share, 0.015)
        << c.home << " v " << c.away;
  }
}

// ---- The report ----

TEST_F(MatchReportTest, AReportTellsEachSidesScoreAndIsRatedOnlyWhenAsked) {
  std::set<int> ends;
  for (int match = 0; match < 60; ++match) {
    MatchLineup home = side(50);
    MatchLineup away = side(52);
    const std::vector<FootyPlayer*> homeBench = home.subPlayers;
    // The home side is given 0, 1, 2 or 3 red cards in turn and the away side none, so a card
    // credited to the wrong side would show.
    MatchReport report(fixture(0, 1, 3, 1), home, away, match % 4, 0);
    ends.insert(report.minNormalTimeEnd());
    ASSERT_GE(report.minNormalTimeEnd(), 91);
    ASSERT_LE(report.minNormalTimeEnd(), 93);

    // Counts types by an inclusive numeric range, so the goal types must keep adjacent values, and
    // so must the missed chances. An unrelated type placed between them would be counted too.
    const auto count = [](const Events& events, std::uint32_t from, std::uint32_t to) {
      return std::count_if(events.begin(), events.end(),
                           [&](const MatchEvent& e) { return e.type() >= from && e.type() <= to; });
    };
    EXPECT_EQ(count(report.homeEvents(), MatchEvent::kGoal, MatchEvent::kGoalFreeKick), 3);
    EXPECT_EQ(count(report.awayEvents(), MatchEvent::kGoal, MatchEvent::kGoalFreeKick), 1);
    const auto misses = count(report.homeEvents(), MatchEvent::kChanceMiss, MatchEvent::kChanceMissFreeKick) +
                        count(report.awayEvents(), MatchEvent::kChanceMiss, MatchEvent::kChanceMissFreeKick);
    EXPECT_GE(misses, 2);
    EXPECT_LE(misses, 7);
    EXPECT_EQ(count(report.homeEvents(), MatchEvent::kRedCard, MatchEvent::kRedCard), match % 4);
    EXPECT_EQ(count(report.awayEvents(), MatchEvent::kRedCard, MatchEvent::kRedCard), 0);
    // Building the report leaves ratings and man of the match empty; generatePlayerRatings fills
    // them.
    EXPECT_FALSE(report.homeRatings().has_value());
    EXPECT_FALSE(report.motm().has_value());

    report.generatePlayerRatings();
    ASSERT_TRUE(report.homeRatings().has_value());
    ASSERT_TRUE(report.awayRatings().has_value());
    // The eleven in slot order, then each substitute as he came on.
    std::vector<FootyPlayer*> expected = report.homeSquad().startingPlayers;
    for (const MatchEvent& event : report.getEvents(report.homeEvents(), MatchEvent::kSubbieOn))
      expected.push_back(event.player());
    std::vector<FootyPlayer*> rated;
    float best = 0;
    for (const MatchRating& rating : *report.homeRatings()) {
      rated.push_back(rating.player());
      EXPECT_GE(rating.rating(), 1.0f);
      EXPECT_LE(rating.rating(), 10.0f);
      best = std::max(best, rating.rating());
    }
    EXPECT_EQ(rated, expected);
    for (const MatchRating& rating : *report.awayRatings()) best = std::max(best, rating.rating());
    ASSERT_TRUE(report.motm().has_value());
    // Exact float equality is right here, as the man of the match carries one of the ratings just
    // scanned and not a recomputed figure.
    EXPECT_EQ(report.motm()->rating(), best);
    for (FootyPlayer* sub : homeBench) {
      const bool cameOn = std::find(expected.begin(), expected.end(), sub) != expected.end();
      // Being in the selection and taking part differ: every bench player is selected, but only
      // one with a kSubbieOn event took part.
      EXPECT_EQ(report.didPlayerParticipate(sub), cameOn);
      EXPECT_TRUE(report.isPlayerInSelection(sub));
    }
  }
  EXPECT_EQ(ends, (std::set<int>{91, 92, 93}));
}

TEST_F(MatchReportTest, RatingsAddUpFromTheScoreStandingTimeOnThePitchAndContributions) {
  // With 40 and 80 as the extremes, everyone else's 60 falls exactly midway, so their reputation
  // share is -0.4 + 0.8 x 20 / 40 = 0 and drops out of the sums below.
  MatchLineup home = side(60);
  home.startingPlayers[0]->setReputation(40);  // the least known of all
  home.startingPlayers[9]->setReputation(80);  // the best known of all
  FootyPlayer* keeper = home.startingPlayers[0];
  FootyPlayer* star = home.startingPlayers[9];
  FootyPlayer* replaced = home.startingPlayers[10];
  FootyPlayer* passer = home.startingPlayers[6];
  FootyPlayer* defender = home.startingPlayers[2];
  FootyPlayer* joker = home.subPlayers[3];
  MatchLineup away = side(60);
  FootyPlayer* sentOff = away.startingPlayers[4];
  MatchReport report(fixture(0, 1, 3, 0), home, away, 0, 0);
  const int end = report.minNormalTimeEnd();

  // Replaces the events drawn by the constructor, so only these contributions count. The three
  // goals still match the 3-0 score, and both halves of the substitution share minute 30.
  report.homeEvents() = {MatchEvent(MatchEvent::kSubbieOn, joker, 30), MatchEvent(MatchEvent::kSubbieOff, replaced, 30),
                         MatchEvent(MatchEvent::kGoal, joker, 35), MatchEvent(MatchEvent::kGoalFreeKick, keeper, 50),
                         MatchEvent(MatchEvent::kGoal, joker, 70, passer)};
  report.awayEvents() = {MatchEvent(MatchEvent::kRedCard, sentOff, 0)};
  // Every draw at the bottom of its range: each bonus its least, the
  // closing noise -0.25.
  scriptZeros(500);
  report.generatePlayerRatings();

  // An unrated player reads as -1, which lies outside the 1 to 10 scale, so a missing rating fails
  // the comparison instead of dereferencing null.
  const auto rating = [&report](const FootyPlayer* player) {
    const MatchRating* found = report.getPlayerRating(player);
    return found ? found->rating() : -1.0f;
  };
  // 7 + 0.25 x 3 = 7.75, plus the reputation share from -0.4 to 0.4.
  EXPECT_FLOAT_EQ(rating(keeper), 7.75f - 0.4f + 0.6f + 0.3f - 0.25f);  // free kick, clean sheet
  EXPECT_FLOAT_EQ(rating(star), 7.75f + 0.4f - 0.25f);                  // attackers get no clean sheet
  EXPECT_FLOAT_EQ(rating(defender), 7.75f + 0.3f - 0.25f);
  EXPECT_FLOAT_EQ(rating(passer), 7.75f + 0.2f + 0.1f - 0.25f);  // assist, clean sheet
  // Time on the pitch scales the base before the noise is added, and the share would reach 1 at
  // minute 80. Leaving at 30 gives 0.3 + 0.2625 = 0.5625, so 7.75 becomes about 4.36, then 4.11.
  EXPECT_FLOAT_EQ(rating(replaced), 7.75f * (0.3f + 0.7f * 30 / 80) - 0.25f);
  // Came on at 30 and scored twice. Each goal joins the rating on its own,
  // in turn: summing the two first can differ in the last bit, and a man of
  // the match can hang on that bit.
  float jokers = 7.75f * HelperMaths::map(30, 0, static_cast<float>(end), 1.0f, 0.4f);
  EXPECT_NEAR(jokers, 7.75 * (1 - 0.6 * 30 / end), 1e-5);
  jokers += 0.3f;
  jokers += 0.3f;
  jokers += -0.25f;
  EXPECT_EQ(rating(joker), jokers);
  // 7 - 0.75, a fifth of it for going off in minute 0.
  EXPECT_FLOAT_EQ(rating(sentOff), 1.0f);
  // A substitute who never came on has no rating at all, not a low one.
  EXPECT_EQ(report.getPlayerRating(home.subPlayers[0]), nullptr);
  ASSERT_TRUE(report.motm().has_value());
  // The keeper's 8.0 beats the star's 7.9 and the 7.8 of the defender and the passer.
  EXPECT_EQ(report.motm()->player(), keeper);

  // Beyond the scale either way a rating stops at 10 or at 1.
  const Ratings rout = report.generatePlayerRatings(report.homeSquad(), report.homeEvents(), 12, 0, end);
  // The keeper's events are unchanged, only the score is wider: 7 + 0.25 x 12 - 0.4 + 0.6 + 0.3 -
  // 0.25 = 10.25.
  EXPECT_FLOAT_EQ(rout[0].rating(), 10.0f);  // 10.25 before the cap
  // Losing by nine takes 2.25 off the base of 7, and going off in minute 0 leaves a fifth: 4.75 x
  // 0.2 - 0.25 = 0.70. In the 3-0 match the same man came to 1.25 - 0.25, exactly 1 without
  // needing the floor.
  const Ratings beaten = report.generatePlayerRatings(report.awaySquad(), report.awayEvents(), 0, 9, end);
  EXPECT_FLOAT_EQ(beaten[4].rating(), 1.0f);  // 0.70 before the floor
}

TEST_F(MatchReportTest, ManOfTheMatchIsTheFirstOfTheBestHomeBeforeAway) {
  FootyPlayer* a = make(kRoleMC, 50);
  FootyPlayer* b = make(kRoleMC, 50);
  FootyPlayer* c = make(kRoleMC, 50);
  const auto motm = [](const Ratings& home, const Ratings& away) {
    const auto best = MatchReport::getManOfTheMatch(home, away);
    return best ? best->player() : nullptr;
  };
  // The 8.0 is shared across the two sides and the home player wins it; two lines down the tie is
  // within one side and the earlier entry wins. A later rating must therefore be strictly higher
  // to take over.
  EXPECT_EQ(motm({{a, 7.5f}, {b, 8.0f}}, {{c, 8.0f}}), b);
  EXPECT_EQ(motm({{a, 7.5f}}, {{b, 6.0f}, {c, 7.6f}}), c);
  EXPECT_EQ(motm({{a, 8.0f}, {b, 8.0f}}, {}), a);
  EXPECT_EQ(motm({}, {}), nullptr);
}

TEST_F(MatchReportTest, EventQueriesAndTheSummarysGoalsAndRedCards) {
  MatchLineup home = side(50);
  MatchLineup away = side(50);
  FootyPlayer* h = home.startingPlayers[9];
  FootyPlayer* helper = home.startingPlayers[6];
  FootyPlayer* x = away.startingPlayers[9];
  MatchReport report(fixture(0, 1, 4, 1), home, away, 0, 0);
  // The goal in minute 8 is listed last on purpose, so list order and time order differ and the
  // queries below show which one they follow.
  report.homeEvents() = {MatchEvent(MatchEvent::kYellowCard, h, 5),    MatchEvent(MatchEvent::kGoalFreeKick, h, 10),
                         MatchEvent(MatchEvent::kChanceMiss, h, 15),   MatchEvent(MatchEvent::kGoalPen, h, 20),
                         MatchEvent(MatchEvent::kRedCard, helper, 30), MatchEvent(MatchEvent::kGoal, h, 40, helper),
                         MatchEvent(MatchEvent::kGoal, h, 8, helper)};
  report.awayEvents() = {MatchEvent(MatchEvent::kGoal, x, 3, nullptr)};

  const auto minutes = [](const Events& events) {
    std::vector<int> at;
    for (const MatchEvent& event : events) at.push_back(event.time());
    return at;
  };
  // Unsorted, the events come grouped by type: open-play goals, penalty, free kick, then red card,
  // each group in list order. The yellow card and the missed chance are left out either way.
  EXPECT_EQ(minutes(report.getDisplayHomeEvents(false)), (std::vector<int>{40, 8, 20, 10, 30}));
  EXPECT_EQ(minutes(report.getDisplayHomeEvents(true)), (std::vector<int>{8, 10, 20, 30, 40}));
  EXPECT_EQ(minutes(report.getDisplayAwayEvents(true)), (std::vector<int>{3}));
  // Home events come before away ones, with no sorting by minute, hence 3 at the end.
  EXPECT_EQ(minutes(report.getEventsOfType(MatchEvent::kGoal)), (std::vector<int>{40, 8, 3}));
  EXPECT_EQ(minutes(report.getEventsOfType(MatchEvent::kGoal, x)), (std::vector<int>{3}));
  EXPECT_EQ(minutes(report.getEventsOfTypeForAssistPlayer(MatchEvent::kGoal, helper)), (std::vector<int>{40, 8}));
  // The away goal has no assist, yet asking for a null helper must not match it.
  EXPECT_TRUE(report.getEventsOfTypeForAssistPlayer(MatchEvent::kGoal, nullptr).empty());
  ASSERT_TRUE(report.getEventOfType(MatchEvent::kRedCard, helper).has_value());
  EXPECT_EQ(report.getEventOfType(MatchEvent::kRedCard, helper)->time(), 30);
  // This player has a yellow card and goals but no red, so the type and the player must both
  // match.
  EXPECT_FALSE(report.getEventOfType(MatchEvent::kRedCard, h).has_value());
}

TEST_F(MatchReportTest, FindReportPicksTheFirstMatchOfTheClub) {
  testing::fillWorld(hub().gameData(), testing::clubsRated({50, 50, 50, 50, 50}));
  const MatchReportList reports = {std::make_shared<MatchReport>(fixture(0, 1, 1, 0), side(50), side(50), 0, 0),
                                   std::make_shared<MatchReport>(fixture(2, 3, 0, 0), side(50), side(50), 0, 0)};
  // Club 3 is the visitor in the second fixture, so a report is found from either side of the
  // match.
  EXPECT_EQ(MatchReport::findReport(reports, *hub().gameData().getTeamWithUUID(3)), reports[1]);
  EXPECT_EQ(MatchReport::findReport(reports, *hub().gameData().getTeamWithUUID(0)), reports[0]);
  // Club 4 is in the world but plays in neither fixture, which gives null.
  EXPECT_EQ(MatchReport::findReport(reports, *hub().gameData().getTeamWithUUID(4)), nullptr);
}

TEST_F(MatchReportTest, AReportFromTheClubsLineUpsKeepsTheirYouthFillInsAlive) {
  // Youth fill-ins take names from the bundle's lists.
  testing::writeNameLists(platform.root);
  // Four players a side: most of each line-up is generated.
  testing::fillWorld(hub().gameData(), {{"Home", 50, {50, 51, 52, 53}}, {"Away", 50, {40, 41, 42, 43}}});
  Team& homeClub = *hub().gameData().getTeamWithUUID(0);
  Team& awayClub = *hub().gameData().getTeamWithUUID(1);

  // Declared outside the block so that the report outlives both selections, which are destroyed at
  // the closing brace.
  std::unique_ptr<MatchReport> report;
  MatchLineup expected;
  {
    const TeamSelection homeSelection(homeClub, awayClub, true, true);
    const TeamSelection awaySelection(awayClub, homeClub, true, true);
    expected = MatchLineup::fromSelection(homeSelection);
    EXPECT_EQ(expected.formation, static_cast<int>(homeSelection.formation()));
    EXPECT_EQ(expected.startingPlayers, homeSelection.startingPlayers());
    EXPECT_EQ(expected.subPlayers, homeSelection.subPlayers());
    EXPECT_EQ(expected.penaltyTaker, homeSelection.penaltyTaker());
    EXPECT_EQ(expected.freeKickTaker, homeSelection.freeKickTaker());
    EXPECT_EQ(expected.getSquadReputation(), homeSelection.getSquadReputation());
    report =
        std::make_unique<MatchReport>(fixture(0, 1, 2, 2), expected, MatchLineup::fromSelection(awaySelection), 0, 0);
  }
  // Drops the test's own copy of the home line-up. From here only the report can keep the
  // generated players alive, and the ratings and name checks below read through their pointers.
  expected = MatchLineup();
  report->generatePlayerRatings();
  ASSERT_EQ(report->homeSquad().startingPlayers.size(), 11u);
  int youth = 0;
  for (const MatchRating& rating : *report->homeRatings()) {
    // Anyone the home club does not contain is a generated fill-in.
    if (homeClub.containsPlayer(*rating.player())) continue;
    ++youth;
    EXPECT_EQ(rating.player()->countryCode(), "ENG");
    EXPECT_EQ(rating.player()->surname(), "ENGSur");
  }
  // The club has four players, so at least 11 - 4 = 7 of the eleven are generated; substitutes who
  // came on are rated too and can raise the count.
  EXPECT_GE(youth, 7);
  // TearDown closes only the factory, so the name handler is closed here, after the last check on
  // generated names.
  NameBuilder::closeHandler();
}

}  // namespace
}  // namespace kelvray
