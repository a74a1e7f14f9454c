/*
 * Checks the achievement tracks from their tables of targets to the rewards they pay, with the
 * badge count, the leaderboard score, the texts and the loading of saved tracks. Tests reach them
 * through the shared hub: a reported value or a booking raises a track's best, reaching a target
 * makes a reward wait, and collecting it books the money and moves on to the next target. While a
 * reward waits, the track ignores new values, so the order of reporting and collecting decides the
 * outcome. The hub, the console sink and the score reporter are shared by the whole process, so
 * they are reset around each test.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "foundation/Helper.h"
#include "foundation/LanguageHelper.h"
#include "foundation/RemoteSwitches.h"
#include "model/career/GameFactory.h"
#include "platform/Console.h"
#include "support/ScopedPlatform.h"
#include "support/ShippedTexts.h"

namespace kelvray {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
namespace a = achieve_type;
namespace f = finance_type;

// A fresh hub, with no new career unless a test starts one, reading the
// shipped English texts with money shown without a currency symbol.
class AchievementsTest : public ::testing::Test {
 protected:
  // The hub is closed last, so the one built on next use starts with the seeded source, the texts
  // and the currency setting in place.
  void SetUp() override {
    platform.useSeededRandom(9);
    testing::useShippedEnglishTexts(platform);
    RemoteSwitches::sharedInstance().setShowCurrency(false);
    platform::Console::setSink([this](std::string_view line) { log.emplace_back(line); });
    GameFactory::closeFactory();
  }
  // The sink writes to this fixture's log, and a reporter may hold a reference to a test's local
  // vector. Left in place, both would point at dead objects in the next test.
  void TearDown() override {
    GameFactory::closeFactory();
    UserAchievements::setScoreReporter(nullptr);
    platform::Console::setSink(nullptr);
  }

  static GameFactory& hub() { return GameFactory::sharedInstance(); }
  // The result of get() is not checked, so the type must be one of the known tracks.
  static Achievement& track(AchieveType type) { return *hub().userAchievements().get(type); }
  // Counts by icon because the inbox also holds messages from other components.
  static std::size_t achievementMessages() {
    std::size_t count = 0;
    for (const auto& message : hub().userMessages().messages())
      if (message->icon() == "Achievement") ++count;
    return count;
  }

  testing::ScopedPlatform platform;
  std::vector<std::string> log;
};

TEST_F(AchievementsTest, ElevenTracksClimbByAscendingTargetsEachWithItsReward) {
  // Rows stand in the order of the type numbers, since a track's position in the list must equal
  // its type. The lookups by type after the loop depend on that too.
  struct Case {
    AchieveType type;
    std::size_t targets;
    std::int64_t firstTarget, firstReward, lastTarget, lastReward;
  } cases[] = {
      {a::kHaveCash, 6, 100'000, 5'000, 100'000'000, 2'500'000},
      {a::kSellPlayers, 8, 1, 5'000, 500, 2'000'000},
      {a::kBuyPlayers, 8, 1, 5'000, 500, 2'000'000},
      {a::kHireManagers, 8, 1, 5'000, 200, 2'000'000},
      {a::kAttendance, 6, 5'000, 100'000, 100'000, 5'000'000},
      {a::kSellFee, 7, 50'000, 5'000, 100'000'000, 10'000'000},
      {a::kBuyFee, 7, 50'000, 5'000, 100'000'000, 10'000'000},
      {a::kScoreGoals, 7, 50, 50'000, 10'000, 5'000'000},
      {a::kWinGames, 8, 25, 50'000, 5'000, 25'000'000},
      {a::kReachLeague, 6, 2, 25'000, 51, 10'000'000},
      {a::kUpgradeXTimes, 8, 100, 50'000, 5'000, 10'000'000},
  };
  const auto tracks = UserAchievements::buildAll();
  ASSERT_EQ(tracks.size(), std::size(cases));
  for (std::size_t i = 0; i < tracks.size(); ++i) {
    const Case& c = cases[i];
    const Achievement& built = *tracks[i];
    SCOPED_TRACE(c.type);
    EXPECT_EQ(built.achieveType(), c.type);
    EXPECT_EQ(built.currentBest(), 0);
    ASSERT_EQ(built.values().size(), c.targets);
    ASSERT_EQ(built.rewards().size(), c.targets);
    EXPECT_EQ(built.values().front(), c.firstTarget);
    EXPECT_EQ(built.rewards().front(), c.firstReward);
    EXPECT_EQ(built.values().back(), c.lastTarget);
    EXPECT_EQ(built.rewards().back(), c.lastReward);
    EXPECT_TRUE(std::is_sorted(built.values().begin(), built.values().end()));
    // Sorted order alone would allow repeats. With no equal neighbours as well, the targets rise
    // strictly.
    EXPECT_TRUE(std::adjacent_find(built.values().begin(), built.values().end()) == built.values().end());
  }
  EXPECT_EQ(tracks[a::kSellPlayers]->values(), tracks[a::kBuyPlayers]->values());
  EXPECT_EQ(tracks[a::kSellFee]->rewards(), tracks[a::kBuyFee]->rewards());
}

TEST_F(AchievementsTest, AWaitingRewardPausesTheTrackUntilItIsCollected) {
  hub().newGame();
  Achievement& sales = track(a::kSellPlayers);
  // The new career may have posted messages already, so the checks count from here.
  const std::size_t before = achievementMessages();
  sales.incAndCheckValue();
  EXPECT_TRUE(sales.isRewardAvailable());
  EXPECT_EQ(achievementMessages(), before + 1);
  EXPECT_EQ(hub().userMessages().messages().back()->message(), LanguageHelper::get("Message_0012"));
  sales.incAndCheckValue();  // a second sale before collecting is lost to the track
  EXPECT_EQ(sales.currentBest(), 1);
  EXPECT_EQ(achievementMessages(), before + 1);

  const std::int64_t balance = hub().userFinance().getBalance();
  // Books 5,000 for the target of 1 and moves on to the target of 5. The best stays at 1, so
  // progress reads 1 / 5 = 0.2.
  sales.collectReward();
  EXPECT_EQ(hub().userFinance().getEntry(f::kAchievementRewards, false)->amount(), 5'000);
  EXPECT_EQ(hub().userFinance().getBalance(), balance + 5'000);
  EXPECT_FALSE(sales.isRewardAvailable());
  EXPECT_EQ(sales.getCurrentValue(), 5);
  EXPECT_EQ(sales.getCurrentReward(), 25'000);
  EXPECT_FLOAT_EQ(sales.getPercentForNextAchievement(), 0.2f);
  sales.collectReward();  // nothing waits: nothing is booked
  EXPECT_EQ(hub().userFinance().getEntry(f::kAchievementRewards, false)->amount(), 5'000);
}

TEST_F(AchievementsTest, CollectingWithTheNextTargetPassedMakesItsRewardWaitWithoutAMessage) {
  // No new career: the ledger starts empty, so one booking sets the balance.
  hub().userFinance().addEntry(f::kCoinPacks, 600'000);
  // No value is reported by hand: the booking itself passes the new balance to this track.
  Achievement& cash = track(a::kHaveCash);
  EXPECT_EQ(cash.currentBest(), 600'000);
  ASSERT_EQ(achievementMessages(), 1u);

  // The order inside this call shows in the numbers. The 5,000 is booked first, while the track
  // still ignores values, so the best remains 600,000 and not 605,000. Then the target moves to
  // 500,000, which that best already passes, so the next reward waits at once.
  cash.collectReward();
  EXPECT_EQ(hub().userFinance().getBalance(), 605'000);
  EXPECT_EQ(cash.currentBest(), 600'000);  // its own reward was booked while it still waited
  EXPECT_EQ(cash.getCurrentValue(), 500'000);
  EXPECT_TRUE(cash.isRewardAvailable());
  EXPECT_EQ(achievementMessages(), 1u);
  EXPECT_EQ(hub().userAchievements().getClaimAcount(), 1);

  // The second reward of 25,000 lifts the balance to 630,000. The next target is 1,000,000, above
  // the best of 600,000, so nothing waits any more.
  cash.collectReward();
  EXPECT_EQ(hub().userFinance().getBalance(), 630'000);
  EXPECT_EQ(cash.currentBest(), 600'000);
  EXPECT_EQ(cash.getCurrentValue(), 1'000'000);
  EXPECT_EQ(hub().userAchievements().getClaimAcount(), 0);
}

TEST_F(AchievementsTest, ACompleteTrackReadsFullAndIgnoresEverythingAfter) {
  Achievement& attendance = track(a::kAttendance);
  // 250,000 is above the last target of 100,000, so each collection makes the next reward wait
  // until all six are paid. The loop ends because a complete track has none waiting.
  attendance.checkValue(250'000);
  while (attendance.isRewardAvailable()) attendance.collectReward();
  EXPECT_TRUE(attendance.isComplete());
  EXPECT_EQ(hub().userFinance().getBalance(), 100'000 + 250'000 + 500'000 + 1'000'000 + 2'500'000 + 5'000'000);
  // With no target left the value and the reward read 0, so progress is given as full and not as a
  // quotient.
  EXPECT_FLOAT_EQ(attendance.getPercentForNextAchievement(), 1.0f);
  EXPECT_EQ(attendance.getCurrentValue(), 0);
  EXPECT_EQ(attendance.getCurrentReward(), 0);
  attendance.checkValue(1'000'000);
  EXPECT_EQ(attendance.currentBest(), 250'000);
  EXPECT_FALSE(attendance.isRewardAvailable());
  // Of the eleven tracks, just this complete one adds to the share.
  EXPECT_FLOAT_EQ(hub().userAchievements().getAsPercentComplete(), 1.0f / 11.0f);
}

TEST_F(AchievementsTest, TheBadgeCountsEachTrackWithARewardOnce) {
  track(a::kWinGames).addAndCheckValue(1'000);  // past six targets at once
  track(a::kScoreGoals).addAndCheckValue(49);
  // 49 goals of the 50 needed give 0.98, so no reward waits and the badge stays at one until the
  // next goal.
  EXPECT_FLOAT_EQ(track(a::kScoreGoals).getPercentForNextAchievement(), 0.98f);
  EXPECT_EQ(hub().userAchievements().getClaimAcount(), 1);
  track(a::kScoreGoals).addAndCheckValue(1);
  EXPECT_EQ(hub().userAchievements().getClaimAcount(), 2);
}

TEST_F(AchievementsTest, TheLeaderboardScoreAddsFourTruncatedParts) {
  // Team reputation is worth up to 40,000 and the other three parts up to 20,000 each, with
  // reputations measured against 99. In the third row 150 counts as 99 and 2 as 1, giving 40,000 +
  // 20,000, while the negative values count as 0.
  struct Case {
    float teamRep, leagueRep, upgrades, achievements;
    std::int32_t score;
  } cases[] = {
      {99, 99, 1, 1, 100'000},
      {49.5f, 0, 0, 0, 20'000},
      {150, -5, 2, -1, 60'000},     // each part held to its range
      {1, 1, 0.5f, 0.5f, 20'606},  // 404.04 + 202.02 + 10,000 + 10,000, each cut
  };
  for (const Case& c : cases) {
    EXPECT_EQ(UserAchievements::calcLeaderboardScore(c.teamRep, c.leagueRep, c.upgrades, c.achievements), c.score)
        << c.teamRep << " " << c.leagueRep << " " << c.upgrades << " " << c.achievements;
  }
  // The calculation prints its parts as it goes. These lines come from the last row and the first.
  EXPECT_THAT(log, Contains("teamRepScore:   404"));
  EXPECT_THAT(log, Contains("upgScore:       10,000"));
  EXPECT_THAT(log, Contains("TOTAL:          100,000"));

  // The career's own score reads the upgrades and tracks as they stand and
  // is handed on to Game Center.
  std::vector<std::int32_t> reported;
  UserAchievements::setScoreReporter([&](std::int32_t score) { reported.push_back(score); });
  const std::int32_t expected = UserAchievements::calcLeaderboardScore(
      60, 30, hub().userUpgrades().getAsPercentComplete(), hub().userAchievements().getAsPercentComplete());
  EXPECT_EQ(hub().userAchievements().reportLeaderboardScore(60, 30), expected);
  EXPECT_THAT(reported, ElementsAre(expected));
}

TEST_F(AchievementsTest, DescriptionsShowTheNextTargetAndIconsFallBackToMoney) {
  // The 52 matters to the league text alone, where the target is subtracted from it: 52 - 2 gives
  // league 50, and the last target of 51 would give league 1.
  const auto desc = [](AchieveType type) { return UserAchievements::getDesc(track(type), 52); };
  EXPECT_EQ(desc(a::kHaveCash), "Have a balance of 100k");
  EXPECT_EQ(desc(a::kSellFee), LanguageHelper::get("Achieve_SellFee", {"50k"}));
  EXPECT_EQ(desc(a::kSellPlayers), "Players sold: 1");
  EXPECT_EQ(desc(a::kAttendance), LanguageHelper::get("Achieve_Attendance", {"5,000"}));
  EXPECT_EQ(desc(a::kReachLeague), "Reach league 50");
  track(a::kUpgradeXTimes).checkValue(1'000);
  track(a::kUpgradeXTimes).collectReward();
  // The text names the target now being chased, 250, and not the 1,000 already reached.
  EXPECT_EQ(desc(a::kUpgradeXTimes), "Upgrade levels bought: 250");
  EXPECT_EQ(UserAchievements::getDesc(Achievement(11, {1}, {1}), 52), std::nullopt);
  for (AchieveType type = 0; type < a::kCount; ++type) {
    const std::string key = *UserAchievements::getDescKey(type);
    // A missing text comes back as its own key, so a result that differs from the key proves there
    // is one.
    EXPECT_NE(LanguageHelper::get(key), key) << "no English text for " << key;
  }

  EXPECT_EQ(UserAchievements::getIcon(a::kHaveCash), "MoneyBorder");
  EXPECT_EQ(UserAchievements::getIcon(a::kBuyFee), "TransferIn");
  EXPECT_EQ(UserAchievements::getIcon(a::kUpgradeXTimes), "ColourUpgrades");
  EXPECT_EQ(UserAchievements::getIcon(11), "MoneyBorder");
  EXPECT_EQ(UserAchievements::getIcon(-1), "MoneyBorder");
}

TEST_F(AchievementsTest, TargetsAndRewardsThatDoNotPairUpAreRefused) {
  // The death test matches what the child process writes to stderr, so the fixture's sink must not
  // swallow the line.
  platform::Console::setSink(nullptr);
  EXPECT_EXIT(Achievement(a::kWinGames, {1, 2}, {5}), ::testing::ExitedWithCode(1),
              "ERROR: Achievement: Rewards must match value size!");

  // A saved track that lost a reward is a damaged save, not a track.
  platform::Object saved;
  saved.className = "UserAchievements";
  platform::Object damaged;
  damaged.className = "Achievement";
  // Two targets, 1 and 5, stand against a single reward of 5,000.
  damaged.fields = {{"Achievement.0", platform::Value(std::int32_t{1})},
                    {"Achievement.1", platform::Value(std::int64_t{0})},
                    {"Achievement.2", platform::Value(platform::Array{std::int64_t{1}, std::int64_t{5}})},
                    {"Achievement.3", platform::Value(platform::Array{std::int64_t{5'000}})}};
  saved.fields = {{"UserAchievements.0", platform::Value(platform::Array{platform::Value(damaged)})}};
  std::string error;
  platform::KeyedUnarchiver coder(saved, &error);
  // Unlike the constructor, which ends the process, loading must return null and report through
  // the error string.
  EXPECT_EQ(coder.objectFrom<UserAchievements>(saved), nullptr);
  EXPECT_THAT(error, ::testing::HasSubstr("do not pair up"));
}

}  // namespace
}  // namespace kelvray
