#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "foundation/GameOptions.h"
#include "foundation/Helper.h"
#include "foundation/LanguageHelper.h"
#include "foundation/RemoteSwitches.h"
#include "model/career/GameUpgrade.h"
#include "model/career/UserSettings.h"
#include "model/career/UserUpgrades.h"
#include "support/UiTest.h"
#include "rules/common/Palette.h"
#include "rules/upgrades/UpgradeRows.h"
#include "rules/upgrades/UpgradeRules.h"

namespace kelvray::ui {
namespace {

namespace t = upgrade_type;
namespace c = upgrade_colours;

// The career's catalogue on its own, no world: the limits read only the
// tracks and where the club stands.
class UpgradeRulesTest : public testing::UiTest {
 protected:
  // The catalogue draws its start levels as it is built.
  UpgradeRulesTest() {
    platform.useSeededRandom(7);
    built.emplace();
  }

  GameUpgrade& track(UpgradeType type) { return *built->getUpgrade(type); }
  UpgradeRules rules(LeaguePlace place = {0, 1}) const { return UpgradeRules(*built, place); }
  std::int64_t costOfNext(UpgradeType type, int levels) { return track(type).getCostForCount(levels); }

  std::optional<UserUpgrades> built;
};

// The league limit runs from the floor in the bottom league to the track's
// top plus the ceiling in the top league. A world of one league divides 0
// by 0: that counts as the bottom, as does a club in no league.
TEST_F(UpgradeRulesTest, LeagueLimitSpreadsFromFloorToTopAcrossThePyramid) {
  ASSERT_EQ(track(t::kStadiumCapacity).getMaxLevel(), 139);
  struct Case {
    LeaguePlace place;
    int limit;
  };
  const std::vector<Case> cases = {
      {{0, 1}, 30},    // one league
      {{-1, 4}, 30},   // in no league
      {{0, 4}, 143},   // top: the highest level + 4
      {{1, 4}, 105},   // 30 + 2/3 of 113
      {{2, 4}, 67},    // 30 + 1/3 of 113
      {{3, 4}, 30},    // bottom
      {{0, 52}, 143},
      {{51, 52}, 30},
  };
  for (const Case& each : cases) {
    const UpgradeRules r = rules(each.place);
    EXPECT_EQ(r.getLevelLimitBasedOnLeague(t::kStadiumCapacity, each.place.index, 30, 4), each.limit)
        << "league " << each.place.index << " of " << each.place.count;
  }

  // Below the limit only: in the bottom league level 29 may go up, 30 not.
  GameUpgrade& capacity = track(t::kStadiumCapacity);
  capacity.setCurrentLevel(29);
  EXPECT_TRUE(rules({3, 4}).isValidPurchase(capacity));
  capacity.setCurrentLevel(30);
  EXPECT_EQ(rules({3, 4}).getBlock(capacity), (UpgradeBlock{"UpgStadium_Block9", "PromotionBorder"}));
  EXPECT_EQ(rules({0, 1}).getBlock(capacity), (UpgradeBlock{"UpgStadium_Block9", "PromotionBorder"}));
  // At the top only the top of the track stops it.
  capacity.setCurrentLevel(138);
  EXPECT_TRUE(rules({0, 4}).isValidPurchase(capacity));
}

// Each limited upgrade with the limit that holds it and what the player is
// told: the league-held ones at their floor in a one-league world, the
// stadium-held ones by the stadium's size, and the three that must stay
// below another upgrade.
TEST_F(UpgradeRulesTest, EachLimitRefusesWithItsMessageAndPicture) {
  struct Case {
    UpgradeType type;
    int allowedLevel;  // the last level that may still go up
    UpgradeBlock block;
  };
  // Stadium capacity at level 70 of 139: a dependent track of top level T
  // and minimum m is held below trunc(m + 70/139 * (T - m)).
  track(t::kStadiumCapacity).setCurrentLevel(70);
  const std::vector<Case> cases = {
      {t::kCashXferBudget, 7, {"UpgStadium_Block9", "PromotionBorder"}},
      {t::kCashShirtSponsor, 7, {"UpgStadium_Block9", "PromotionBorder"}},
      {t::kStadiumTicketPrice, 3, {"UpgStadium_Block9", "PromotionBorder"}},
      {t::kPerformRelegateBonus, 5, {"UpgStadium_Block9", "PromotionBorder"}},
      {t::kPerformPromoteBonus, 5, {"UpgStadium_Block9", "PromotionBorder"}},
      {t::kPerformTopHalfBonus, 5, {"UpgStadium_Block9", "PromotionBorder"}},
      {t::kPerformBottomHalfBonus, 5, {"UpgStadium_Block9", "PromotionBorder"}},
      {t::kPerformChampionsBonus, 5, {"UpgStadium_Block9", "PromotionBorder"}},
      {t::kStadiumExecBoxAv, 39, {"UpgStadium_Block4", "Stadium"}},  // -20 + 70/139 * 120 = 40.4
      {t::kStadiumClubShop, 102, {"UpgStadium_Block6", "Stadium"}},  // 5 + 70/139 * 195 = 103.2
      {t::kStadiumBar, 102, {"UpgStadium_Block7", "Stadium"}},
  };
  for (const Case& each : cases) {
    GameUpgrade& upgrade = track(each.type);
    upgrade.setCurrentLevel(each.allowedLevel);
    EXPECT_TRUE(rules().isValidPurchase(upgrade)) << each.type;
    upgrade.setCurrentLevel(each.allowedLevel + 1);
    EXPECT_EQ(rules().getBlock(upgrade), each.block) << each.type;
  }
  // The pitch sponsor's limit, worked out from its own top level.
  GameUpgrade& pitch = track(t::kStadiumPitchSponsor);
  const int pitchLimit = static_cast<int>(2.0f + 70.0f / 139.0f * static_cast<float>(pitch.getMaxLevel() - 2));
  pitch.setCurrentLevel(pitchLimit - 1);
  EXPECT_TRUE(rules().isValidPurchase(pitch));
  pitch.setCurrentLevel(pitchLimit);
  EXPECT_EQ(rules().getBlock(pitch), (UpgradeBlock{"UpgStadium_Block8", "Stadium"}));

  // A small stadium holds the executive boxes at none at all.
  track(t::kStadiumCapacity).setCurrentLevel(24);
  track(t::kStadiumExecBoxAv).setCurrentLevel(0);
  EXPECT_FALSE(rules().isValidPurchase(track(t::kStadiumExecBoxAv)));
  track(t::kStadiumCapacity).setCurrentLevel(25);
  EXPECT_TRUE(rules().isValidPurchase(track(t::kStadiumExecBoxAv)));
}

TEST_F(UpgradeRulesTest, LowerBoundsStayBelowTheUpgradesTheyAreBoundBy) {
  struct Case {
    UpgradeType lower;
    UpgradeType upper;
    UpgradeBlock block;
  };
  const std::vector<Case> cases = {
      {t::kCashBonusMin, t::kCashBonusMax, {"UpgFinance_Block1", "MoneyBorder"}},
      {t::kStadiumAttMin, t::kStadiumAttMax, {"UpgStadium_Block1", "ColourFan"}},
      {t::kStadiumAttMax, t::kStadiumCapacity, {"UpgStadium_Block2", "Stadium"}},
  };
  for (const Case& each : cases) {
    GameUpgrade& lower = track(each.lower);
    GameUpgrade& upper = track(each.upper);
    upper.setCurrentLevel(5);
    // The highest level whose next value still fits under the upper one.
    int level = 0;
    while (lower.getValueAsInt(level + 1) <= upper.getCurrentValueAsInt()) ++level;
    lower.setCurrentLevel(level - 1);
    EXPECT_TRUE(rules().isValidPurchase(lower)) << each.lower;
    lower.setCurrentLevel(level);
    EXPECT_EQ(rules().getBlock(lower), each.block) << each.lower;
    // Raising the upper one frees it.
    upper.setCurrentLevel(upper.getMaxLevel());
    EXPECT_TRUE(rules().isValidPurchase(lower)) << each.lower;
  }
  // Everything else is never held back.
  for (const UpgradeType free : {t::kCashBonusMax, t::kMatchSpeed, t::kSquadCapacity, t::kStadiumExecBoxCost,
                                 t::kPerformWinGame, t::kPerformTVRightsBonus, UpgradeType{5}, UpgradeType{30}}) {
    track(free).setCurrentLevel(track(free).getMaxLevel() - 1);
    EXPECT_TRUE(rules({3, 4}).isValidPurchase(track(free))) << free;
  }
}

// How many levels a press may buy: tried on a copy, stopping at the money,
// at a limit met on the way, and at the top.
TEST_F(UpgradeRulesTest, MaxCountStopsAtTheMoneyTheLimitAndTheTop) {
  GameUpgrade& win = track(t::kPerformWinGame);
  win.setCurrentLevel(10);
  const std::int64_t three = costOfNext(t::kPerformWinGame, 3);
  EXPECT_EQ(rules().getMaxCount(win, 10, three), 3);
  EXPECT_EQ(rules().getMaxCount(win, 10, three - 1), 2);
  EXPECT_EQ(rules().getMaxCount(win, 2, three), 2);
  EXPECT_EQ(rules().getMaxCount(win, 10, 0), 0);
  EXPECT_EQ(rules().getMaxCount(win, 0, three), 0);
  EXPECT_EQ(win.getCurrentLevel(), 10);
  win.setCurrentLevel(win.getMaxLevel() - 2);
  EXPECT_EQ(rules().getMaxCount(win, 5, 1'000'000'000), 2);

  // A one-league world holds the transfer budget below level 8.
  GameUpgrade& budget = track(t::kCashXferBudget);
  budget.setCurrentLevel(5);
  EXPECT_EQ(rules().getMaxCount(budget, 10, 1'000'000'000), 3);
  EXPECT_EQ(rules({0, 4}).getMaxCount(budget, 10, 1'000'000'000), 10);
  // The lowest attendance stops when it would pass the highest, which does
  // not move while the copy is tried.
  track(t::kStadiumAttMax).setCurrentLevel(3);  // 1,600
  track(t::kStadiumAttMin).setCurrentLevel(0);  // 400, 600, ... 1,600 at level 6
  EXPECT_EQ(rules().getMaxCount(track(t::kStadiumAttMin), 10, 1'000'000'000), 6);
}

// Every club upgrade's value as the player reads it, with the currency
// switch on and off.
TEST_F(UpgradeRulesTest, ValueTextsByType) {
  GameOptions::setCurrency(GameCurrencyPound);
  struct Case {
    UpgradeType type;
    int level;
    std::string withCurrency;
    std::string withoutCurrency;
  };
  const std::string secs = LanguageHelper::get("Misc_Seconds");
  const std::string weeks = LanguageHelper::get("Misc_Weeks");
  const std::vector<Case> cases = {
      {t::kCashXferBudget, 1, "£50,000", "50,000"},
      {t::kPerformWinGame, 4, "£1,000", "1,000"},
      {t::kCashBonusTime, 3, "5.3 " + secs, "5.3 " + secs},
      {t::kCashBonusWeeks, 0, "100 " + weeks, "100 " + weeks},
      {t::kCashInterest, 50, "5.0%", "5.0%"},
      {t::kMatchTicketAway, 5, "0.5%", "0.5%"},
      {t::kMatchSpeed, 2, "x3", "x3"},
      {t::kMatchSpeed, 9, "x3", "x3"},  // past the top reads the top
      {t::kMatchAutoStart, 0, LanguageHelper::get("Misc_No"), LanguageHelper::get("Misc_No")},
      {t::kMatchAutoEnd, 1, LanguageHelper::get("Misc_Yes"), LanguageHelper::get("Misc_Yes")},
      {t::kSquadCapacity, 0, "16", "16"},
      {t::kStadiumCapacity, 139, "120,000", "120,000"},
      {t::kStadiumAttMax, 10, "3,000", "3,000"},
      {t::kStadiumExecBoxAv, 3, "3", "3"},
      {t::kStadiumTicketPrice, 0, "£5.00", "5.00"},
      {t::kStadiumTicketPrice, 1, "£5.50", "5.50"},
      {UpgradeType{5}, 3, "", ""},  // a per-role track has no text
  };
  for (const bool currency : {true, false}) {
    RemoteSwitches::sharedInstance().setShowCurrency(currency);
    for (const Case& each : cases)
      EXPECT_EQ(UpgradeRules::getValueFormattedString(track(each.type), each.level),
                currency ? each.withCurrency : each.withoutCurrency)
          << each.type << " at " << each.level;
  }
  RemoteSwitches::sharedInstance().setShowCurrency(true);
  GameOptions::setCurrency(GameCurrencyEuro);
  EXPECT_EQ(UpgradeRules::getValueFormattedString(track(t::kStadiumTicketPrice), 0), "€5.00");
}

TEST_F(UpgradeRulesTest, PicturesByType) {
  EXPECT_EQ(UpgradeRules::getUpgradeLogo(t::kCashXferBudget), "Transfer");
  EXPECT_EQ(UpgradeRules::getUpgradeLogo(t::kMatchSpeed), "UnlockChopped");
  EXPECT_EQ(UpgradeRules::getUpgradeLogo(t::kStadiumCapacity), "Stadium");
  EXPECT_EQ(UpgradeRules::getUpgradeLogo(t::kPerformChampionsBonus), "TrophyBorder");
  EXPECT_EQ(UpgradeRules::getUpgradeLogo(35), std::nullopt);
  EXPECT_EQ(UpgradeRules::getUpgradeLogo(73), std::nullopt);
  EXPECT_EQ(UpgradeRules::getInvalidIcon(t::kPerformWinGame), std::nullopt);
}

// Levels per press go 1, 5, 10 and round again. A save holding anything
// else reads as 1, so a press can never sound a purchase and buy nothing.
TEST_F(UpgradeRulesTest, CountCyclesAndAnyOtherStoredCountReadsAsOne) {
  UserSettings settings;
  struct Case {
    int stored;
    int read;
    int next;
  };
  for (const Case& each : std::vector<Case>{{1, 1, 5}, {5, 5, 10}, {10, 10, 1}, {0, 1, 5}, {-3, 1, 5}, {7, 1, 5}}) {
    settings.setUpgradeCount(each.stored);
    EXPECT_EQ(UpgradeRules::getUpgradeCount(settings), each.read) << each.stored;
    UpgradeRules::setNextUpgradeCount(settings);
    EXPECT_EQ(settings.upgradeCount(), each.next) << each.stored;
  }
  EXPECT_EQ(UpgradeRules::countCaption(10), "10x");
}

// The row prices what a press would buy now: up to the count, at least one
// level; blocked rows show their picture however rich the club.
TEST_F(UpgradeRulesTest, RowShowsWhatAPressWouldBuy) {
  GameOptions::setCurrency(GameCurrencyPound);
  GameUpgrade& win = track(t::kPerformWinGame);
  win.setCurrentLevel(10);
  const std::int64_t three = costOfNext(t::kPerformWinGame, 3);

  const UpgradeRowState some = UpgradeRowState::make(rules(), win, 3, 10, three);
  EXPECT_EQ(some.shownCount, 3);
  EXPECT_EQ(some.caption, Helper::moneyToShorthand(three));
  EXPECT_EQ(some.captionColour, c::kLight);
  EXPECT_EQ(some.currentValue, "£2,500");
  EXPECT_EQ(some.nextValue, "£3,250");
  EXPECT_EQ(some.shade, palette::kRowOdd);
  EXPECT_EQ(some.image, "Win");
  EXPECT_EQ(some.name, LanguageHelper::get("Upgrade_PerformWinGame"));
  EXPECT_TRUE(some.currentVisible && some.markerVisible);
  EXPECT_FALSE(some.buttonIcon);

  const UpgradeRowState none = UpgradeRowState::make(rules(), win, 0, 10, 0);
  EXPECT_EQ(none.shownCount, 1);
  EXPECT_EQ(none.caption, Helper::moneyToShorthand(costOfNext(t::kPerformWinGame, 1)));
  EXPECT_EQ(none.captionColour, c::kRed);
  EXPECT_EQ(none.shade, palette::kRowEven);

  win.setCurrentLevel(win.getMaxLevel());
  const UpgradeRowState top = UpgradeRowState::make(rules(), win, 0, 1, 1'000'000'000);
  EXPECT_EQ(top.caption, LanguageHelper::get("Misc_MaxShort"));
  EXPECT_EQ(top.captionColour, c::kRed);
  EXPECT_EQ(top.nextColour, c::kRed);
  EXPECT_FALSE(top.currentVisible || top.markerVisible);

  GameUpgrade& boxes = track(t::kStadiumExecBoxAv);
  const UpgradeRowState blocked = UpgradeRowState::make(rules(), boxes, 0, 1, 1'000'000'000);
  EXPECT_EQ(blocked.buttonIcon, "Stadium");
  EXPECT_TRUE(blocked.caption.empty());
  EXPECT_TRUE(blocked.currentVisible && blocked.markerVisible);
}

// The transfer columns price the whole count setting, red when the balance
// falls short of it; the manager's shut tracks show nothing to buy.
TEST_F(UpgradeRulesTest, TransferColumnsPriceTheWholeCount) {
  using Kind = TransferColumnState::Kind;
  GameUpgrade& interest = track(3);
  interest.setCurrentLevel(40);
  const std::int64_t ten = interest.getCostForCount(10);
  const TransferColumnState short_ = TransferColumnState::make(Kind::Interest, interest, 10, ten - 1);
  EXPECT_EQ(short_.caption, Helper::moneyToShorthand(ten));
  EXPECT_EQ(short_.captionColour, c::kRed);
  EXPECT_EQ(short_.value.text, "40");
  EXPECT_EQ(short_.image, Helper::getStarImage(40));
  EXPECT_EQ(TransferColumnState::make(Kind::Interest, interest, 10, ten).captionColour, c::kLight);

  GameUpgrade& discount = track(12);
  discount.setCurrentLevel(5);  // 0.025
  EXPECT_EQ(TransferColumnState::make(Kind::Buy, discount, 1, 0).value.text, "2.5");
  GameUpgrade& listing = track(20);
  listing.setCurrentLevel(7);  // 0.14
  EXPECT_EQ(TransferColumnState::make(Kind::List, listing, 1, 0).value.text, "14");

  discount.setCurrentLevel(discount.getMaxLevel());
  const TransferColumnState top = TransferColumnState::make(Kind::Buy, discount, 1, 0);
  EXPECT_EQ(top.caption, LanguageHelper::get("Misc_MaxShort"));
  for (const StyledText::Run& run : top.value.runs) EXPECT_EQ(run.colour, c::kRed);

  for (const UpgradeType shut : {t::kPlayerXferList, t::kPlayerSell}) {
    const TransferColumnState manager = TransferColumnState::make(Kind::Sell, track(shut), 1, 1'000'000'000);
    EXPECT_FALSE(manager.enabled || manager.valueVisible) << shut;
    EXPECT_EQ(manager.caption, LanguageHelper::get("Misc_NotApplicable"));
    EXPECT_EQ(manager.captionColour, c::kLight);
  }
  EXPECT_EQ(TransferRoleState::make(0).role, 8);
  EXPECT_EQ(TransferRoleState::make(19).role, 0);
}

}  // namespace
}  // namespace kelvray::ui
