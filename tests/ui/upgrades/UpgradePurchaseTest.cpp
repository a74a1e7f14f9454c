#include "upgrades/UpgradeScreenFixture.h"

#include "foundation/Helper.h"
#include "foundation/LanguageHelper.h"
#include "model/career/FinanceType.h"
#include "model/world/GameData.h"
#include "model/world/SuperLeague.h"
#include "model/career/StatType.h"
#include "ui/framework/Colours.h"
#include "ui/framework/controls/CountingLabel.h"
#include "ui/framework/popups/DialogImagePopupViewController.h"
#include "ui/screens/upgrades/UpgradeCells.h"
#include "ui/screens/upgrades/UpgradeListViewController.h"
#include "rules/upgrades/UpgradeRows.h"
#include "rules/upgrades/UpgradeRules.h"

namespace kelvray::ui {
namespace {

using ::testing::ElementsAre;
using testing::UpgradeScreenTest;
namespace t = upgrade_type;

QColor background(const QWidget* view) { return view->palette().color(QPalette::Window); }

// One, five and ten levels a press, each level booked on its own: the money
// under the tab's type, the statistic, one count on the upgrades
// achievement; the balance counts down over a second and the row's value
// boxes flash.
TEST_F(UpgradeScreenTest, BuysOneFiveAndTenLevelsAPress) {
  setBalance(100'000'000);
  auto* screen = open<UpgradePerformanceViewController>(GameViewFactory::upgradePerformanceView());
  ASSERT_NE(screen, nullptr);
  UpgradeCell* row = screen->cell(0);
  GameUpgrade& win = track(t::kPerformWinGame);
  auto* money = find<CountingLabel>(screen, "lblMoneyTotal");
  EXPECT_EQ(money->text().toStdString(), Helper::commasToMoney(balance()));

  for (const int count : {1, 5, 10}) {
    setCount(screen, count);
    ASSERT_EQ(caption(screen, "btnUpgradeCount"), UpgradeRules::countCaption(count));
    EXPECT_EQ(career().userSettings().upgradeCount(), count);
    const int level = win.getCurrentLevel();
    const std::int64_t cost = win.getCostForCount(count);
    EXPECT_EQ(caption(row, "btnPromote"), Helper::moneyToShorthand(cost));
    EXPECT_EQ(text(row, "lblNext"), UpgradeRules::getValueFormattedString(win, level + count));
    const std::int64_t before = balance(), spent = booked(finance_type::kPerformanceUpgrades),
                       statistic = stat(stat_type::kPerformanceUpgrades), counted = upgradesCounted();
    platform.sound->effects.clear();

    click(row->button());
    EXPECT_EQ(win.getCurrentLevel(), level + count);
    EXPECT_EQ(balance(), before - cost);
    EXPECT_EQ(booked(finance_type::kPerformanceUpgrades), spent - cost);
    EXPECT_EQ(stat(stat_type::kPerformanceUpgrades), statistic + cost);
    EXPECT_EQ(upgradesCounted(), counted + count);
    EXPECT_THAT(sounds(), ElementsAre(effect(SoundEffect::CashRegister)));
    EXPECT_EQ(text(row, "lblCurrent"), UpgradeRules::getValueFormattedString(win, level + count));
    EXPECT_EQ(background(row->flashView(UpgradeCell::kFlashNow)), QColor(255, 255, 255, 255));
    EXPECT_EQ(background(row->flashView(UpgradeCell::kFlashNext)), QColor(255, 255, 255, 255));
    EXPECT_TRUE(money->isCounting());

    runFor(TQUpgradeViewController::kMoneyCountSeconds + 0.05);
    EXPECT_EQ(money->text().toStdString(), Helper::commasToMoney(balance()));
    EXPECT_EQ(background(row->flashView(UpgradeCell::kFlashNow)), colourFromRGBA(upgrade_colours::kFlashResting));
  }
}

// Ten a press with money for three: three levels, each booked; the row had
// shown the price of those three.
TEST_F(UpgradeScreenTest, ACountOfTenBuysWhatTheMoneyAllows) {
  GameUpgrade& shirt = track(t::kCashShirtSponsor);
  const std::int64_t three = shirt.getCostForCount(3);
  setBalance(three);
  career().userSettings().setUpgradeCount(10);
  auto* screen = open<UpgradeFinanceViewController>(GameViewFactory::upgradeFinanceView());
  ASSERT_NE(screen, nullptr);
  UpgradeCell* row = screen->cell(1);
  ASSERT_EQ(row->state().name, LanguageHelper::get("Upgrade_CashShirtSponsor"));
  EXPECT_EQ(caption(row, "btnPromote"), Helper::moneyToShorthand(three));
  EXPECT_EQ(find<TQButton>(row, "btnPromote")->textColour(), colourFromRGBA(upgrade_colours::kLight));
  const int level = shirt.getCurrentLevel();
  const std::int64_t counted = upgradesCounted(), statistic = stat(stat_type::kFinanceUpgrades);

  click(row->button());
  EXPECT_EQ(shirt.getCurrentLevel(), level + 3);
  EXPECT_EQ(balance(), 0);
  EXPECT_EQ(booked(finance_type::kFinanceUpgrades), -three);
  EXPECT_EQ(stat(stat_type::kFinanceUpgrades), statistic + three);
  EXPECT_EQ(upgradesCounted(), counted + 3);
  // Nothing left: the next level is priced in red.
  EXPECT_EQ(caption(row, "btnPromote"), Helper::moneyToShorthand(shirt.getCostForCount(1)));
  EXPECT_EQ(find<TQButton>(row, "btnPromote")->textColour(), colourFromRGBA(upgrade_colours::kRed));
}

// Five a press with two levels left: two bought, and a row at its top does
// not flash.
TEST_F(UpgradeScreenTest, APressStopsAtTheTopAndTheMaxedRowDoesNotFlash) {
  setBalance(100'000'000);
  GameUpgrade& draw = track(t::kPerformDrawGame);
  draw.setCurrentLevel(draw.getMaxLevel() - 2);
  career().userSettings().setUpgradeCount(5);
  auto* screen = open<UpgradePerformanceViewController>(GameViewFactory::upgradePerformanceView());
  ASSERT_NE(screen, nullptr);
  UpgradeCell* row = screen->cell(1);
  EXPECT_EQ(caption(row, "btnPromote"), Helper::moneyToShorthand(draw.getCostForCount(2)));
  const std::int64_t cost = draw.getCostForCount(2), before = balance(), counted = upgradesCounted();
  click(row->button());
  EXPECT_TRUE(draw.isMaxed());
  EXPECT_EQ(balance(), before - cost);
  EXPECT_EQ(upgradesCounted(), counted + 2);
  EXPECT_EQ(background(row->flashView(UpgradeCell::kFlashNext)), colourFromRGBA(upgrade_colours::kFlashResting));
  EXPECT_EQ(caption(row, "btnPromote"), LanguageHelper::get("Misc_MaxShort"));
}

// The new club starts in the bottom league of the bundled world, so the
// league-held upgrades stop at their floors: the stadium at level 30.
TEST_F(UpgradeScreenTest, TheNewClubIsHeldAtTheBottomLeaguesLimits) {
  const LeaguePlace place = UpgradeRules::leaguePlace(career());
  ASSERT_GT(place.count, 1);
  EXPECT_EQ(place.index, place.count - 1);
  EXPECT_TRUE(career().gameData().getAllLeagues().front()->isTopLeague());
  EXPECT_EQ(career().gameData().getAllLeagues().back()->getReleagteLeague(), nullptr);

  setBalance(1'000'000'000);
  career().userSettings().setUpgradeCount(10);
  track(t::kStadiumCapacity).setCurrentLevel(25);
  auto* screen = open<UpgradeStadiumViewController>(GameViewFactory::upgradeStadiumView());
  ASSERT_NE(screen, nullptr);
  click(screen->cell(1)->button());
  EXPECT_EQ(track(t::kStadiumCapacity).getCurrentLevel(), 30);
  EXPECT_EQ(find<TQButton>(screen->cell(1), "btnPromote")->iconName(), "PromotionBorder");
  platform.sound->effects.clear();
  click(screen->cell(1)->button());
  settle();
  EXPECT_THAT(sounds(), ElementsAre(effect(SoundEffect::Error)));
  EXPECT_EQ(popupText(), LanguageHelper::get("UpgStadium_Block9"));
}

// A stadium too small for executive boxes: the row shows the block picture
// though the club could pay, and a press sounds, explains and books
// nothing.
TEST_F(UpgradeScreenTest, ABlockedRowExplainsAndBooksNothing) {
  ASSERT_EQ(track(t::kStadiumCapacity).getCurrentLevel(), 0);
  setBalance(10'000'000);
  auto* screen = open<UpgradeStadiumViewController>(GameViewFactory::upgradeStadiumView());
  ASSERT_NE(screen, nullptr);
  UpgradeCell* row = screen->cell(5);
  ASSERT_EQ(row->state().name, LanguageHelper::get("Upgrade_StadiumExecBoxAv"));
  ASSERT_GT(balance(), track(t::kStadiumExecBoxAv).getCostForCount(1));
  EXPECT_EQ(find<TQButton>(row, "btnPromote")->iconName(), "Stadium");
  EXPECT_EQ(caption(row, "btnPromote"), "");
  const std::int64_t before = balance(), counted = upgradesCounted();
  platform.sound->effects.clear();

  click(row->button());
  settle();
  EXPECT_THAT(sounds(), ElementsAre(effect(SoundEffect::Error)));
  EXPECT_EQ(popupText(), LanguageHelper::get("UpgStadium_Block4"));
  auto* dialog = qobject_cast<DialogImagePopupViewController*>(popup());
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->image(), "Stadium");
  EXPECT_TRUE(dialog->isHorizontal());
  EXPECT_EQ(balance(), before);
  EXPECT_EQ(upgradesCounted(), counted);
  EXPECT_EQ(track(t::kStadiumExecBoxAv).getCurrentLevel(), 0);
  answer("btnOk");
  EXPECT_EQ(popup(), nullptr);
  EXPECT_EQ(top(), screen);
}

// Not even one level affordable: the no-funds dialog with that level's
// price, the refusal sounding twice.
TEST_F(UpgradeScreenTest, NoMoneyShowsTheNoFundsDialog) {
  setBalance(0);
  auto* screen = open<UpgradePerformanceViewController>(GameViewFactory::upgradePerformanceView());
  ASSERT_NE(screen, nullptr);
  const std::int64_t price = track(t::kPerformWinGame).getCostForCount(1);
  platform.sound->effects.clear();
  click(screen->cell(0)->button());
  settle();
  EXPECT_THAT(sounds(), ElementsAre(effect(SoundEffect::Error), effect(SoundEffect::Error)));
  EXPECT_EQ(popupText(), LanguageHelper::get("Misc_NoFundsValueDesc",
                                             {Helper::moneyToShorthand(price), LanguageHelper::get("Misc_Item")}));
  EXPECT_EQ(qobject_cast<DialogImagePopupViewController*>(popup())->image(), "Money");
  EXPECT_EQ(booked(finance_type::kPerformanceUpgrades), 0);
}

// At their top: the match speed leads to the shop (once the game has one),
// any other row ignores the press; neither sounds or books.
TEST_F(UpgradeScreenTest, MaxedRowsBuyNothingAndTheMatchSpeedOpensTheShop) {
  for (const UpgradeType type : {t::kMatchSpeed, t::kMatchAutoStart}) track(type).setCurrentLevel(99);
  auto* screen = open<UpgradeFootyViewController>(GameViewFactory::upgradeFootyView());
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(caption(screen->cell(0), "btnPromote"), LanguageHelper::get("Misc_MaxShort"));
  EXPECT_FALSE(find(screen->cell(0), "viewCurrent")->isVisibleTo(screen->cell(0)));
  EXPECT_FALSE(find(screen->cell(0), "imgMarker")->isVisibleTo(screen->cell(0)));
  const std::int64_t before = balance();
  platform.sound->effects.clear();

  click(screen->cell(1)->button());
  runFor(ScreenStack::kFadeSeconds + 0.05);
  EXPECT_EQ(top(), screen);
  click(screen->cell(0)->button());
  runFor(ScreenStack::kFadeSeconds + 0.05);
  if (GameViewFactory::isBuilt("ShopViewController"))
    EXPECT_STREQ(top()->metaObject()->className(), "kelvray::ui::ShopViewController");
  else
    EXPECT_EQ(top(), screen);
  EXPECT_TRUE(sounds().empty());
  EXPECT_EQ(balance(), before);
}

// A save holding a count the game never offers reads as one level a press:
// the button says so and a press buys exactly one.
TEST_F(UpgradeScreenTest, AStrayStoredCountBuysOneLevel) {
  career().userSettings().setUpgradeCount(7);
  auto* screen = open<UpgradePerformanceViewController>(GameViewFactory::upgradePerformanceView());
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(caption(screen, "btnUpgradeCount"), "1x");
  const int level = track(t::kPerformLoseGame).getCurrentLevel();
  platform.sound->effects.clear();
  click(screen->cell(2)->button());
  EXPECT_EQ(track(t::kPerformLoseGame).getCurrentLevel(), level + 1);
  EXPECT_THAT(sounds(), ElementsAre(effect(SoundEffect::CashRegister)));
  click(screen, "btnUpgradeCount");
  EXPECT_EQ(caption(screen, "btnUpgradeCount"), "5x");
  EXPECT_EQ(career().userSettings().upgradeCount(), 5);
}

}  // namespace
}  // namespace kelvray::ui
