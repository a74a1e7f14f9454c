#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/Helper.h"
#include "support/UiTest.h"
#include "rules/common/LeagueTableRowStyle.h"
#include "rules/summaries/MatchDayIncome.h"
#include "rules/summaries/MatchDayLines.h"
#include "rules/summaries/RevealSchedule.h"
#include "rules/summaries/SeasonEndPayout.h"

namespace kelvray::ui {
namespace {

// Every upgrade of the match day paying something.
MatchDayUpgrades paying() {
  MatchDayUpgrades u;
  u.winBonus = 40'000;
  u.drawBonus = 15'000;
  u.lossBonus = 5'000;
  u.ticketPrice = 12.5f;
  u.awayGateShare = 0.125f;
  u.execBoxesAvailable = 12;
  u.execBoxCost = 2'500;
  u.clubShop = 7'000;
  u.clubBar = 3'000;
  u.goalBonus = 4'000;
  u.cleanSheetBonus = 6'000;
  u.motmBonus = 2'000;
  return u;
}

MatchDayFacts match(std::uint64_t result, bool home, int userGoals, int opponentGoals, int attendance,
                    bool motmIsUsers = false) {
  MatchDayFacts facts;
  facts.matchResult = result;
  facts.isHome = home;
  facts.userGoals = userGoals;
  facts.opponentGoals = opponentGoals;
  facts.attendance = attendance;
  facts.motmIsUsers = motmIsUsers;
  facts.motmName = "Jon Rask";
  facts.awayClubName = "Eastbrook";
  return facts;
}

struct IncomeCase {
  const char* name;
  MatchDayFacts facts;
  MatchDayUpgrades upgrades;
  // result, gate home, gate away, boxes, shop, bar, goals, clean sheet, motm
  std::vector<std::int32_t> amounts;
  std::uint64_t matchResult;
};

MatchDayUpgrades with(MatchDayUpgrades u, void (*change)(MatchDayUpgrades&)) {
  change(u);
  return u;
}

// The nine amounts for the cases that matter: what a home match earns and an
// away one does not, bonuses at 0 and for no goals, and the gate worked out
// in single precision (2.3 x 10 is 23 in floats, 22 in doubles; a 0.7 share
// of 10 is 7, not 6).
TEST(MatchDayIncomeTest, TheNineAmountsFollowTheMatchAndTheUpgrades) {
  const std::vector<IncomeCase> cases = {
      {"home win 2-0, our man of the match", match(0, true, 2, 0, 10'001, true), paying(),
       {40'000, 125'012, 0, 30'000, 7'000, 3'000, 8'000, 6'000, 2'000}, 0},
      {"away defeat 0-3", match(2, false, 0, 3, 10'001, true), paying(), {5'000, 0, 15'626, 0, 0, 0, 0, 0, 2'000}, 2},
      {"1-1 draw with no draw bonus", match(1, true, 1, 1, 100),
       with(paying(), [](MatchDayUpgrades& u) { u.drawBonus = 0; }), {0, 1'250, 0, 30'000, 7'000, 3'000, 4'000, 0, 0},
       1},
      {"0-0 away draw", match(1, false, 0, 0, 100), paying(), {15'000, 0, 156, 0, 0, 0, 0, 6'000, 0}, 1},
      {"no boxes whatever their price", match(0, true, 1, 0, 0),
       with(paying(), [](MatchDayUpgrades& u) { u.execBoxesAvailable = 0; }),
       {40'000, 0, 0, 0, 7'000, 3'000, 4'000, 6'000, 0}, 0},
      {"gate in single precision", match(2, true, 0, 1, 10),
       with(MatchDayUpgrades{}, [](MatchDayUpgrades& u) { u.ticketPrice = 2.3f; }), {0, 23, 0, 0, 0, 0, 0, 0, 0}, 2},
      {"away share in single precision", match(2, false, 0, 1, 10), with(MatchDayUpgrades{}, [](MatchDayUpgrades& u) {
         u.ticketPrice = 1.0f;
         u.awayGateShare = 0.7f;
       }),
       {0, 0, 7, 0, 0, 0, 0, 0, 0}, 2},
      {"no away share yet", match(0, false, 3, 2, 20'000),
       with(paying(), [](MatchDayUpgrades& u) { u.awayGateShare = 0; }),
       {40'000, 0, 0, 0, 0, 0, 12'000, 0, 0}, 0},
  };
  for (const IncomeCase& c : cases) {
    SCOPED_TRACE(c.name);
    const MatchDayIncome income = MatchDayIncome::calcUserFinances(c.facts, c.upgrades);
    const std::vector<std::int32_t> got = {income.matchBonusWinDrawLoss, income.attendanceHomeMoney,
                                           income.attendanceAwayMoney,   income.execBoxMoney,
                                           income.clubShopMoney,         income.clubBarMoney,
                                           income.goalBonusMoney,        income.conceededBonusMoney,
                                           income.motmBonusMoney};
    EXPECT_EQ(got, c.amounts);
    EXPECT_EQ(income.matchResult, c.matchResult);
    std::int32_t sum = 0;
    for (std::int32_t amount : c.amounts) sum += amount;
    EXPECT_EQ(income.total(), sum);
  }
}

class MatchDayLinesTest : public testing::UiTest {};

std::vector<std::string> keys(const std::vector<MoneyLine>& lines) {
  std::vector<std::string> found;
  for (const MoneyLine& line : lines) found.push_back(line.key);
  return found;
}

// The home win shows every line but the away share, in the fixed order, with
// its markers; the total adds them all up.
TEST_F(MatchDayLinesTest, AHomeWinListsEachEarningInOrderWithItsMarkers) {
  const MatchDayFacts facts = match(0, true, 2, 0, 10'001, true);
  const MatchDayIncome income = MatchDayIncome::calcUserFinances(facts, paying());
  const auto lines = MatchDayLines::buildMoneyEntries(income, facts, paying(), true, "\xC2\xA3");
  const std::vector<MoneyLine> expected = {
      {"MatchSum_AttHome", {"10,001", "\xC2\xA3" "12.50"}, 125'012},
      {"MatchSum_WinBonus", {}, 40'000},
      {"MatchSum_GoalBonus", {"2", Helper::moneyToShorthand(4'000)}, 8'000},
      {"MatchSum_ConcededBonus", {}, 6'000},
      {"MatchSum_MOTMBonus", {"Jon Rask"}, 2'000},
      {"MatchSum_ExecBox", {"12", Helper::moneyToShorthand(2'500)}, 30'000},
      {"MatchSum_Shop", {}, 7'000},
      {"MatchSum_Bar", {}, 3'000},
      {"Season_Total", {}, 221'012},
  };
  EXPECT_EQ(lines, expected);
  EXPECT_EQ(lines[0].text(), "Home Gate (10,001 at \xC2\xA3" "12.50)");
  // Without the currency switch the price is a bare number.
  EXPECT_EQ(MatchDayLines::buildMoneyEntries(income, facts, paying(), false, "$")[0].items[1], "12.50");
}

// Away, and at home with an empty ground, the share line stands in for the
// gate even at 0; a result bonus of 0 is still listed; nothing else at 0 is.
TEST_F(MatchDayLinesTest, TheGateAndResultLinesAlwaysShowOtherLinesOnlyWhenEarned) {
  MatchDayUpgrades upgrades = paying();
  upgrades.drawBonus = 0;
  upgrades.goalBonus = 0;
  const MatchDayFacts away = match(1, false, 1, 1, 8'000);
  const auto awayLines =
      MatchDayLines::buildMoneyEntries(MatchDayIncome::calcUserFinances(away, upgrades), away, upgrades, true, "$");
  EXPECT_EQ(keys(awayLines), (std::vector<std::string>{"MatchSum_AttAway", "MatchSum_DrawBonus", "Season_Total"}));
  EXPECT_EQ(awayLines[0].items, std::vector<std::string>{"12.5%"});
  EXPECT_EQ(awayLines[0].amount, 12'500);
  EXPECT_EQ(awayLines[1].amount, 0);

  upgrades.awayGateShare = 0;
  const MatchDayFacts emptyHome = match(2, true, 0, 2, 0);
  const auto homeLines = MatchDayLines::buildMoneyEntries(MatchDayIncome::calcUserFinances(emptyHome, upgrades),
                                                          emptyHome, upgrades, true, "$");
  EXPECT_EQ(keys(homeLines), (std::vector<std::string>{"MatchSum_AttAway", "MatchSum_LossBonus", "MatchSum_ExecBox",
                                                        "MatchSum_Shop", "MatchSum_Bar", "Season_Total"}));
  EXPECT_EQ(homeLines[0].items, std::vector<std::string>{"0.0%"});
}

// Lines appear 0.2 s in and spread over 0.8 s; the match summary opens Next
// at the last line, the season summary at 2 s whatever the count.
TEST(RevealScheduleTest, LinesSpreadOverTheSecondAndNextOpensOnTime) {
  const std::vector<float> three = RevealSchedule::revealDelays(3);
  ASSERT_EQ(three.size(), 3u);
  EXPECT_FLOAT_EQ(three[0], 0.2f);
  EXPECT_NEAR(three[1], 0.4667, 1e-4);
  EXPECT_NEAR(three[2], 0.7333, 1e-4);
  EXPECT_EQ(RevealSchedule::matchSummaryEnableDelay(3), three[2]);
  EXPECT_NEAR(RevealSchedule::matchSummaryEnableDelay(9), 0.2 + 8 * 0.8 / 9, 1e-6);
  EXPECT_FLOAT_EQ(RevealSchedule::kSeasonSummaryEnableDelay, 2.0f);
}

SeasonEndUpgrades seasonPaying() {
  SeasonEndUpgrades u;
  u.meritLeagueBonus = 0.25f;
  u.topHalfBonus = 30'000;
  u.bottomHalfBonus = 10'000;
  u.relegateBonus = 50'000;
  u.promoteBonus = 200'000;
  u.championsBonus = 150'000;
  return u;
}

SeasonEndFacts finished(int pos, bool promoted, bool relegated, bool champion, std::int32_t merit = 1'000'000) {
  SeasonEndFacts facts;
  facts.leaguePos = pos;
  facts.clubCount = 20;
  facts.meritPayment = merit;
  facts.isPromoted = promoted;
  facts.isRelegated = relegated;
  facts.isChampion = champion;
  return facts;
}

struct PayoutCase {
  const char* name;
  SeasonEndFacts facts;
  SeasonEndUpgrades upgrades;
  // merit, merit bonus, top half, bottom half, relegated, promoted
  std::vector<std::int32_t> amounts;
  std::vector<std::string> keys;
};

// The six amounts and their lines for the finishes that matter. A champion
// earns the title bonus in place of promotion even where it pays less; the
// halves split after place 10 of 20; the merit bonus is a double-precision
// product cut toward zero (0.009 in a float is just under, so 8,999).
class SeasonEndPayoutTest : public testing::UiTest {};

TEST_F(SeasonEndPayoutTest, SeasonEndPaysByFinishAndListsOnlyWhatWasEarned) {
  SeasonEndUpgrades noBonus = seasonPaying();
  noBonus.meritLeagueBonus = 0;
  SeasonEndUpgrades tinyBonus = seasonPaying();
  tinyBonus.meritLeagueBonus = 0.009f;
  const std::vector<PayoutCase> cases = {
      {"champion of a lower league", finished(0, true, false, true), seasonPaying(),
       {1'000'000, 250'000, 30'000, 0, 0, 150'000},
       {"Season_Merit", "Season_MeritBonus", "Season_Promote", "Season_TopHalf", "Season_Total"}},
      {"champion of the top league", finished(0, false, false, true), seasonPaying(),
       {1'000'000, 250'000, 30'000, 0, 0, 150'000},
       {"Season_Merit", "Season_MeritBonus", "Season_Promote", "Season_TopHalf", "Season_Total"}},
      {"promoted in third", finished(2, true, false, false), seasonPaying(), {1'000'000, 250'000, 30'000, 0, 0, 200'000},
       {"Season_Merit", "Season_MeritBonus", "Season_Promote", "Season_TopHalf", "Season_Total"}},
      {"relegated in 19th", finished(18, false, true, false), noBonus, {1'000'000, 0, 0, 10'000, 50'000, 0},
       {"Season_Merit", "Season_Relegate", "Season_BottomHalf", "Season_Total"}},
      {"10th is the top half", finished(9, false, false, false), noBonus, {1'000'000, 0, 30'000, 0, 0, 0},
       {"Season_Merit", "Season_TopHalf", "Season_Total"}},
      {"11th is the bottom half", finished(10, false, false, false), noBonus, {1'000'000, 0, 0, 10'000, 0, 0},
       {"Season_Merit", "Season_BottomHalf", "Season_Total"}},
      {"a tiny merit bonus", finished(10, false, false, false), tinyBonus, {1'000'000, 8'999, 0, 10'000, 0, 0},
       {"Season_Merit", "Season_MeritBonus", "Season_BottomHalf", "Season_Total"}},
      {"no merit money", finished(10, false, false, false, 0), seasonPaying(), {0, 0, 0, 10'000, 0, 0},
       {"Season_Merit", "Season_BottomHalf", "Season_Total"}},
  };
  for (const PayoutCase& c : cases) {
    SCOPED_TRACE(c.name);
    const SeasonEndPayout payout = SeasonEndPayout::calcUserFinances(c.facts, c.upgrades);
    EXPECT_EQ(payout.leaguePos, c.facts.leaguePos);
    EXPECT_EQ((std::vector<std::int32_t>{payout.meritPayment, payout.meritBonus, payout.topHalfBonus,
                                         payout.bottomHalfBonus, payout.relegatedBonus, payout.promotedBonus}),
              c.amounts);
    const auto lines = SeasonEndPayout::buildMoneyEntries(payout, c.upgrades);
    EXPECT_EQ(keys(lines), c.keys);
    std::int32_t sum = 0;
    for (std::int32_t amount : c.amounts) sum += amount;
    EXPECT_EQ(lines.back().amount, sum);
  }

  const auto lines =
      SeasonEndPayout::buildMoneyEntries(SeasonEndPayout::calcUserFinances(finished(2, true, false, false), seasonPaying()),
                                         seasonPaying());
  EXPECT_EQ(lines[0].text(), "Merit Money (3rd place)");
  EXPECT_EQ(lines[1].items, std::vector<std::string>{"25%"});
}

// The leader's row keeps its colour even without promotion places; then the
// promotion rows, the relegation rows and the plain rows alternating.
TEST(LeagueTableRowStyleTest, RowsAreColouredByTheirPlaceInTheTable) {
  using S = LeagueTableRowStyle;
  struct Case {
    int top, bottom;
    std::vector<std::uint32_t> rows;  // rows 0, 1, 2, 3, 4, 16, 17, 19
  };
  const std::vector<int> at = {0, 1, 2, 3, 4, 16, 17, 19};
  const std::vector<Case> cases = {
      {3, 3, {S::kLeader, S::kPromotion, S::kPromotion, S::kRowOdd, S::kRowEven, S::kRowEven, S::kRelegation,
              S::kRelegation}},
      {0, 3, {S::kLeader, S::kRowOdd, S::kRowEven, S::kRowOdd, S::kRowEven, S::kRowEven, S::kRelegation,
              S::kRelegation}},
      {3, 0, {S::kLeader, S::kPromotion, S::kPromotion, S::kRowOdd, S::kRowEven, S::kRowEven, S::kRowOdd,
              S::kRowOdd}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.top) + "/" + std::to_string(c.bottom));
    for (std::size_t i = 0; i < at.size(); ++i)
      EXPECT_EQ(S::background(at[i], 20, c.top, c.bottom), c.rows[i]) << "row " << at[i];
  }
  EXPECT_EQ(S::textColour(true), 0xFFFF00FFu);
  EXPECT_EQ(S::textColour(false), 0xFFFFFFE6u);
}

}  // namespace
}  // namespace kelvray::ui
