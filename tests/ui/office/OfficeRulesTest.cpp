#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "foundation/GameOptions.h"
#include "foundation/Helper.h"
#include "foundation/LanguageHelper.h"
#include "foundation/RemoteSwitches.h"
#include "hub/HubCareer.h"
#include "model/career/AchieveType.h"
#include "model/career/FinanceType.h"
#include "model/career/StatType.h"
#include "model/world/AbstractLeague.h"
#include "support/UiTest.h"
#include "rules/common/Palette.h"
#include "rules/office/AchievementRules.h"
#include "rules/office/FinanceRules.h"
#include "rules/office/StatsRules.h"

namespace kelvray::ui {
namespace {

using testing::HubCareer;
using ::testing::ElementsAre;
namespace a = achieve_type;
namespace f = finance_type;

constexpr std::uint32_t kRed = 0xFF6666FF;
constexpr std::uint32_t kGreen = 0x2EB82EFF;

// The rules of the three office screens on a new career from the bundle,
// in English, amounts shown with the euro sign.
class OfficeRulesTest : public testing::UiTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(hub.build(platform));
    RemoteSwitches::sharedInstance().setShowCurrency(true);
    GameOptions::setCurrency(GameCurrencyEuro);
  }

  static GameFactory& career() { return HubCareer::career(); }
  static UserFinance& finance() { return career().userFinance(); }
  static Achievement& track(AchieveType type) { return *career().userAchievements().get(type); }
  static std::int64_t booked(FinanceType type) {
    const MoneyEntry* entry = finance().getEntry(type, false);
    return entry ? entry->amount() : 0;
  }

  HubCareer hub;
};

// Money in, a total that came back to exactly 0, and money out: the first
// two in the money-in column (0 in the text colour), the last in money out.
TEST_F(OfficeRulesTest, LedgerLinesGoToTheColumnOfTheirSign) {
  finance().addEntry(f::kCashBonusGame, 5);
  finance().addEntry(f::kReviewReward, 100);
  finance().addEntry(f::kReviewReward, -100);
  finance().addEntry(f::kPlayersBought, -5);
  struct Case {
    FinanceType type;
    const char* in;
    const char* out;
    std::uint32_t colour;
  } cases[] = {{f::kCashBonusGame, "€5", "", kGreen},
               {f::kReviewReward, "€0", "", palette::kText},
               {f::kPlayersBought, "", "€-5", kRed}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    const FinanceRules::Row row = FinanceRules::row(finance(), c.type, true, 3);
    EXPECT_EQ(row.name, *UserFinance::getEntryDisplayName(c.type));
    EXPECT_EQ(row.moneyIn, c.in);
    EXPECT_EQ(row.moneyOut, c.out);
    EXPECT_EQ(row.amountColour, c.colour);
    EXPECT_EQ(row.nameColour, palette::kText);
  }
  EXPECT_EQ(FinanceRules::row(finance(), f::kCashBonusGame, true, 0).shade, palette::kRowEven);
  EXPECT_EQ(FinanceRules::row(finance(), f::kCashBonusGame, true, 1).shade, palette::kRowOdd);
}

// The season lists what this season booked, all time everything, each by
// name; the period buttons each set their own period, so pressing the one
// already chosen changes nothing.
TEST_F(OfficeRulesTest, PeriodsListTheirOwnEntriesByName) {
  finance().newSeason();
  finance().addEntry(f::kHomeGate, 1'000);
  const auto names = [](const std::vector<FinanceType>& types) {
    std::vector<std::string> shown;
    for (FinanceType type : types) shown.push_back(*UserFinance::getEntryDisplayName(type));
    return shown;
  };
  const std::vector<FinanceType> season = FinanceRules::entries(finance(), true);
  const std::vector<FinanceType> allTime = FinanceRules::entries(finance(), false);
  EXPECT_THAT(season, ::testing::UnorderedElementsAre(f::kTransferBudget, f::kHomeGate));
  // All time also holds what the first season booked before this one.
  for (FinanceType type : {f::kTransferBudget, f::kHomeGate, f::kStartingMoney})
    EXPECT_THAT(allTime, ::testing::Contains(type));
  for (const auto& listed : {names(season), names(allTime)}) EXPECT_TRUE(std::is_sorted(listed.begin(), listed.end()));
  // The budget of both seasons in all time; only the new one this season.
  EXPECT_EQ(FinanceRules::row(finance(), f::kTransferBudget, false, 0).moneyIn,
            Helper::commasToMoney(2 * finance().getEntry(f::kTransferBudget, true)->amount()));
  EXPECT_EQ(FinanceRules::rows(finance(), true).size(), 2u);

  EXPECT_STREQ(FinanceRules::titleKey(true), "Finance_TitleSeason");
  EXPECT_STREQ(FinanceRules::titleKey(false), "Finance_TitleAllTime");

  UserSettings& settings = career().userSettings();
  ASSERT_TRUE(settings.financeSeasonOnly());
  EXPECT_FALSE(FinanceRules::choosePeriod(settings, true));
  EXPECT_TRUE(settings.financeSeasonOnly());
  EXPECT_TRUE(FinanceRules::choosePeriod(settings, false));
  EXPECT_FALSE(FinanceRules::choosePeriod(settings, false));
  EXPECT_FALSE(settings.financeSeasonOnly());
  EXPECT_TRUE(FinanceRules::choosePeriod(settings, true));
  EXPECT_TRUE(settings.financeSeasonOnly());
}

TEST_F(OfficeRulesTest, CurrencyButtonsPanelAndBalance) {
  using Button = FinanceRules::CurrencyButton;
  for (const auto& [button, currency] : {std::pair{Button::Dollar, 1}, std::pair{Button::Euro, 2},
                                         std::pair{Button::Pound, 0}}) {
    EXPECT_EQ(FinanceRules::currencyFor(button), currency);
    EXPECT_EQ(FinanceRules::highlightedCurrency(currency), button);
  }
  EXPECT_EQ(FinanceRules::highlightedCurrency(7), std::nullopt);

  const FinanceRules::CurrencyPanel shown = FinanceRules::currencyPanel(true);
  EXPECT_TRUE(shown.visible);
  EXPECT_EQ(shown.width, 110);
  EXPECT_EQ(shown.leading, 4);
  const FinanceRules::CurrencyPanel hidden = FinanceRules::currencyPanel(false);
  EXPECT_FALSE(hidden.visible);
  EXPECT_EQ(hidden.width, 0);
  EXPECT_EQ(hidden.leading, 0);

  // The label in the text colour, the amount in the colour of its sign.
  for (const auto& [value, money, colour] : {std::tuple{std::int64_t{1'250'000}, "€1,250,000", kGreen},
                                             std::tuple{std::int64_t{0}, "€0", palette::kText},
                                             std::tuple{std::int64_t{-40}, "€-40", kRed}}) {
    const StyledText total = FinanceRules::grandTotal(value);
    EXPECT_EQ(total.text, std::string("Balance: ") + money);
    ASSERT_EQ(total.runs.size(), 2u);
    EXPECT_EQ(total.slice(total.runs[0]), "Balance: ");
    EXPECT_EQ(total.runs[0].colour, palette::kText);
    EXPECT_EQ(total.slice(total.runs[1]), money);
    EXPECT_EQ(total.runs[1].colour, colour);
  }
}

// A track shows its next target and reward; the reward takes presses only
// while it waits; collecting it books it once and moves on to the next
// target, and the last one takes the track off the list.
TEST_F(OfficeRulesTest, ClaimsBookTheRewardAndMoveTheTrackOn) {
  EXPECT_EQ(AchievementRules::getAchievements(career().userAchievements()).size(), 11u);

  AchievementRules::Row row = AchievementRules::row(career(), track(a::kSellPlayers), 1);
  EXPECT_EQ(row.type, a::kSellPlayers);
  EXPECT_EQ(row.icon, "PlayerOut");
  EXPECT_EQ(row.desc, "Players sold: 1");
  EXPECT_EQ(row.claimCaption, "€5k");
  EXPECT_FALSE(row.claimEnabled);
  EXPECT_EQ(row.progress, 0.0f);
  EXPECT_EQ(row.shade, palette::kRowOdd);
  // Nothing waits: nothing is booked.
  EXPECT_FALSE(AchievementRules::claim(career(), a::kSellPlayers).collected);
  EXPECT_EQ(booked(f::kAchievementRewards), 0);

  track(a::kSellPlayers).checkValue(2);
  EXPECT_TRUE(AchievementRules::row(career(), track(a::kSellPlayers), 1).claimEnabled);
  const std::int64_t before = finance().getBalance();
  const AchievementRules::Claim middle = AchievementRules::claim(career(), a::kSellPlayers);
  EXPECT_TRUE(middle.collected);
  EXPECT_FALSE(middle.trackComplete);
  EXPECT_EQ(middle.reward, 5'000);
  EXPECT_EQ(booked(f::kAchievementRewards), 5'000);
  EXPECT_EQ(finance().getBalance(), before + 5'000);
  row = AchievementRules::row(career(), track(a::kSellPlayers), 1);
  EXPECT_EQ(row.desc, "Players sold: 5");
  EXPECT_EQ(row.claimCaption, "€25k");
  EXPECT_FALSE(row.claimEnabled);
  EXPECT_FLOAT_EQ(row.progress, 0.4f);

  // Every target of the league track reached: six rewards, the last of
  // which completes it.
  track(a::kReachLeague).checkValue(51);
  std::int64_t rewards = 0;
  for (int claimed = 1; claimed <= 6; ++claimed) {
    const AchievementRules::Claim claim = AchievementRules::claim(career(), a::kReachLeague);
    ASSERT_TRUE(claim.collected);
    rewards += claim.reward;
    EXPECT_EQ(claim.trackComplete, claimed == 6);
  }
  EXPECT_EQ(rewards, 14'275'000);
  EXPECT_EQ(booked(f::kAchievementRewards), 5'000 + rewards);
  const std::vector<AchieveType> open = AchievementRules::getAchievements(career().userAchievements());
  EXPECT_EQ(open.size(), 10u);
  EXPECT_EQ(std::find(open.begin(), open.end(), a::kReachLeague), open.end());
  EXPECT_TRUE(std::is_sorted(open.begin(), open.end()));
}

TEST_F(OfficeRulesTest, PercentagesAreCutToWholeNumbers) {
  for (const auto& [fraction, text] : {std::pair{0.0, "0%"}, std::pair{0.4, "40%"}, std::pair{0.999, "99%"},
                                       std::pair{1.0, "100%"}, std::pair{0.0049, "0%"}})
    EXPECT_EQ(AchievementRules::percentText(fraction), text) << fraction;
}

// The score reads the user's club and its league as they stand.
TEST_F(OfficeRulesTest, LeaderboardScoreComesFromTheClubAndItsLeague) {
  const Team& club = HubCareer::club();
  ASSERT_NE(club.league(), nullptr);
  const std::int32_t expected = UserAchievements::calcLeaderboardScore(
      club.getReputation(), club.league()->getReputation(), career().userUpgrades().getAsPercentComplete(),
      career().userAchievements().getAsPercentComplete());
  EXPECT_GT(expected, 0);
  EXPECT_EQ(AchievementRules::leaderboardScore(career()), expected);
}

// First the one-time help; then a report only when signed in, with a
// leaderboard and a network; the network is asked only when it decides.
TEST(LeaderboardActionTest, HelpThenReportOnlyWithEverythingInPlace) {
  using Action = AchievementRules::LeaderboardAction;
  struct Case {
    bool helpShown, signedIn, hasBoard, network;
    Action action;
    int networkAsked;
  } cases[] = {
      {false, true, true, true, Action::ShowHelp, 0},     {true, true, true, true, Action::ReportScore, 1},
      {true, false, true, true, Action::Unavailable, 0},  {true, true, false, true, Action::Unavailable, 0},
      {true, true, true, false, Action::Unavailable, 1},  {false, false, false, false, Action::ShowHelp, 0},
  };
  for (const Case& c : cases) {
    int asked = 0;
    const auto network = [&] {
      ++asked;
      return c.network;
    };
    EXPECT_EQ(AchievementRules::leaderboardAction(c.helpShown, c.signedIn, c.hasBoard, network), c.action)
        << c.helpShown << c.signedIn << c.hasBoard << c.network;
    EXPECT_EQ(asked, c.networkAsked);
  }
}

// Without a finished season the list starts with the football title; each
// group comes in name order under its title; a negative value is red.
TEST_F(OfficeRulesTest, StatisticsRowsWithoutHistory) {
  career().userStats().incCurrency(stat_type::kMoneyOut, -5);
  const std::vector<StatsRules::Row> rows = StatsRules::getRowKeys(career().userStats());
  ASSERT_EQ(rows.size(), 1u + 14u + 1u + 23u);
  EXPECT_EQ(rows[0].kind, StatsRules::Kind::Header);
  EXPECT_THAT(rows[0].texts, ElementsAre("Football"));
  EXPECT_EQ(rows[0].height, 32);
  EXPECT_EQ(rows[15].kind, StatsRules::Kind::Header);
  EXPECT_THAT(rows[15].texts, ElementsAre("Money"));

  for (const auto& [first, last] : {std::pair{1, 15}, std::pair{16, 39}}) {
    std::vector<std::string> names;
    for (int i = first; i < last; ++i) {
      const StatsRules::Row& row = rows[static_cast<std::size_t>(i)];
      EXPECT_EQ(row.kind, StatsRules::Kind::Stat);
      EXPECT_EQ(row.height, 24);
      EXPECT_EQ(row.shade, i % 2 == 1 ? palette::kRowOdd : palette::kRowEven);
      names.push_back(row.texts.at(0));
    }
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
  }
  const std::string moneyOut = *UserStats::getStatEntryDisplayName(stat_type::kMoneyOut);
  const auto it = std::find_if(rows.begin(), rows.end(),
                               [&](const StatsRules::Row& row) { return row.texts.at(0) == moneyOut; });
  ASSERT_NE(it, rows.end());
  const std::int64_t out = career().userStats().findEntry(stat_type::kMoneyOut)->longLongValue();
  ASSERT_LT(out, 0);
  EXPECT_EQ(it->texts.at(1), Helper::commasToMoney(out));
  EXPECT_EQ(it->valueColour, kRed);
  EXPECT_EQ(rows[1].valueColour, palette::kText);
}

TEST_F(OfficeRulesTest, FinishedSeasonsComeFirstOldestFirst) {
  career().userStats().addSeasonHistory({3, 61, 0, "C. Goals (21)", "B. Assists (9)", "A. Apps (38)"});
  career().userStats().addSeasonHistory({2, 40, 11, "F. Goals (8)", "E. Assists (4)", "D. Apps (36)"});
  const std::vector<StatsRules::Row> rows = StatsRules::getRowKeys(career().userStats());
  ASSERT_GE(rows.size(), 4u);
  EXPECT_EQ(rows[0].kind, StatsRules::Kind::SeasonHistoryHeader);
  EXPECT_EQ(rows[0].height, 32);
  EXPECT_THAT(rows[0].texts, ElementsAre("Season", "League", "Pos", "Most Apps", "Top Assists", "Top Scorer"));
  EXPECT_EQ(rows[1].kind, StatsRules::Kind::SeasonHistory);
  EXPECT_THAT(rows[1].texts, ElementsAre("1", "Super League 3", "1st", "A. Apps (38)", "B. Assists (9)", "C. Goals (21)"));
  EXPECT_THAT(rows[2].texts, ElementsAre("2", "Super League 2", "12th", "D. Apps (36)", "E. Assists (4)", "F. Goals (8)"));
  EXPECT_EQ(rows[1].shade, palette::kRowOdd);
  EXPECT_EQ(rows[2].shade, palette::kRowEven);
  EXPECT_EQ(rows[3].kind, StatsRules::Kind::Header);
  EXPECT_THAT(rows[3].texts, ElementsAre("Football"));
}

}  // namespace
}  // namespace kelvray::ui
