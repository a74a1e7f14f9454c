#include "upgrades/UpgradeScreenFixture.h"

#include <QRegularExpression>
#include <functional>
#include <set>

#include "foundation/GameLanguage.h"
#include "foundation/Helper.h"
#include "foundation/LanguageHelper.h"
#include "model/career/FinanceType.h"
#include "model/career/StatType.h"
#include "ui/framework/Colours.h"
#include "ui/screens/hub/GameMenuViewController.h"
#include "rules/hub/HubModel.h"
#include "ui/screens/upgrades/UpgradeCells.h"
#include "ui/screens/upgrades/UpgradeListViewController.h"
#include "rules/upgrades/UpgradeRows.h"
#include "ui/screens/upgrades/UpgradeTransferViewController.h"

namespace kelvray::ui {
namespace {

using ::testing::ElementsAre;
using testing::UpgradeScreenTest;
namespace t = upgrade_type;

struct TabCase {
  const char* className;
  std::function<TQViewController*()> make;
  int tab;
  FinanceType financeType;
  StatType statType;
  // A row whose left upgrade a fresh career may buy, and its type.
  int row;
  UpgradeType type;
};

std::vector<TabCase> tabCases() {
  return {
      {"UpgradeTransferInViewController", GameViewFactory::upgradeTransferInView, 0, 7, 22, 1, 1},
      {"UpgradeTransferOutViewController", GameViewFactory::upgradeTransferOutView, 1, 8, 23, 2, 20},
      {"UpgradeStadiumViewController", GameViewFactory::upgradeStadiumView, 2, 9, 24, 1, t::kStadiumCapacity},
      {"UpgradeFinanceViewController", GameViewFactory::upgradeFinanceView, 3, 10, 25, 1, t::kCashShirtSponsor},
      {"UpgradeFootyViewController", GameViewFactory::upgradeFootyView, 4, 11, 26, 4, t::kMatchTicketAway},
      // The champions' bonus comes before promotion and relegation.
      {"UpgradePerformanceViewController", GameViewFactory::upgradePerformanceView, 5, 17, 31, 6,
       t::kPerformChampionsBonus},
  };
}

// Each tab remembers itself as the tab last shown and books its purchases
// under its own money and statistic types; rows follow the tab's list.
TEST_F(UpgradeScreenTest, EachTabBooksToItsOwnTypes) {
  career().userFinance().addEntry(finance_type::kCoinPacks, 500'000'000);
  for (const TabCase& each : tabCases()) {
    SCOPED_TRACE(each.className);
    TQViewController* screen = open<TQUpgradeViewController>(each.make());
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(std::string(screen->metaObject()->className()), std::string("kelvray::ui::") + each.className);
    EXPECT_EQ(career().userSettings().upgradeTabSelected(), each.tab);
    EXPECT_EQ(find<TQButton>(screen, UpgradeTabLayout::of(static_cast<UpgradeTab>(each.tab)).tabButton)->pressState(),
              ButtonLook::Highlighted);
    const std::int64_t cost = track(each.type).getCostForCount(1);
    const std::int64_t before = booked(each.financeType), statistic = stat(each.statType);
    const int level = track(each.type).getCurrentLevel();
    const std::string rowName = (each.tab < 2 ? "transferCell" : "upgradeCell") + std::to_string(each.row);
    QWidget* row = find(screen, rowName.c_str());
    ASSERT_NE(row, nullptr);
    click(row, each.tab < 2 ? "btnLeft" : "btnPromote");
    EXPECT_EQ(track(each.type).getCurrentLevel(), level + 1);
    EXPECT_EQ(booked(each.financeType), before - cost);
    EXPECT_EQ(stat(each.statType), statistic + cost);
    runFor(TQUpgradeViewController::kMoneyCountSeconds + 0.05);
    if (each.tab == 2) {
      // The highest attendance is listed before the lowest.
      auto* stadium = qobject_cast<UpgradeListViewController*>(screen);
      EXPECT_EQ(stadium->cell(2)->state().name, LanguageHelper::get("Upgrade_StadiumAttMax"));
      EXPECT_EQ(stadium->cell(3)->state().name, LanguageHelper::get("Upgrade_StadiumAttMin"));
    }
  }
}

// Tabs move sideways without piling up screens: another tab's button
// sounds and opens it (back to it when it is stacked), the tab's own button
// does nothing at all; Back returns to the hub, and the hub's Upgrades
// opens the tab last shown.
TEST_F(UpgradeScreenTest, TabsMoveBetweenEachOtherAndBackLeadsToTheHub) {
  TQViewController* hubScreen = top();
  ASSERT_NE(qobject_cast<GameMenuViewController*>(hubScreen), nullptr);
  auto* stadium = open<UpgradeStadiumViewController>(GameViewFactory::upgradeStadiumView());
  ASSERT_NE(stadium, nullptr);
  const std::size_t withStadium = stackSize();
  platform.sound->effects.clear();

  click(stadium, "btnUpgradeStadium");
  settle();
  EXPECT_EQ(top(), stadium);
  EXPECT_TRUE(sounds().empty());

  click(stadium, "btnUpgradePerformance");
  settle();
  EXPECT_NE(qobject_cast<UpgradePerformanceViewController*>(top()), nullptr);
  EXPECT_EQ(stackSize(), withStadium + 1);
  EXPECT_EQ(career().userSettings().upgradeTabSelected(), 5);
  EXPECT_THAT(sounds(), ElementsAre(effect(SoundEffect::Counter)));

  click(top(), "btnUpgradeStadium");
  settle();
  EXPECT_EQ(top(), stadium);
  EXPECT_EQ(stackSize(), withStadium);
  EXPECT_EQ(career().userSettings().upgradeTabSelected(), 2);

  click(stadium, "btnUpgradePerformance");
  settle();
  click(top(), "btnBack");
  runFor(ScreenStack::kFadeSeconds + 0.05);
  EXPECT_EQ(top(), hubScreen);
  EXPECT_EQ(career().userSettings().upgradeTabSelected(), 5);
  EXPECT_STREQ(HubModel::upgradeScreenForTab(5), "UpgradePerformanceViewController");
  if (GameViewFactory::isBuilt("UpgradePerformanceViewController")) {
    click(hubScreen, "btnUpgrades");
    runFor(ScreenStack::kFadeSeconds + 0.05);
    EXPECT_NE(qobject_cast<UpgradePerformanceViewController*>(top()), nullptr);
  }
}

// The count button steps 1, 5, 10 and round, sounding, and every row reads
// the new count at once.
TEST_F(UpgradeScreenTest, CountButtonCyclesAndRepricesTheRows) {
  auto* screen = open<UpgradePerformanceViewController>(GameViewFactory::upgradePerformanceView());
  ASSERT_NE(screen, nullptr);
  setBalance(1'000'000'000);
  GameUpgrade& goals = track(t::kPerformGoalBonus);
  for (const int count : {5, 10, 1}) {
    platform.sound->effects.clear();
    click(screen, "btnUpgradeCount");
    EXPECT_EQ(caption(screen, "btnUpgradeCount"), std::to_string(count) + "x");
    EXPECT_THAT(sounds(), ElementsAre(effect(SoundEffect::Counter)));
    EXPECT_EQ(caption(screen->cell(3), "btnPromote"), Helper::moneyToShorthand(goals.getCostForCount(count)));
  }
}

// The manager is never listed or sold: both his buttons read N/A, show
// the shut look, take no presses, and his values are hidden.
TEST_F(UpgradeScreenTest, TheManagersTransferOutRowIsShut) {
  auto* screen = open<UpgradeTransferOutViewController>(GameViewFactory::upgradeTransferOutView());
  ASSERT_NE(screen, nullptr);
  TransferCell* manager = screen->cell(0);
  EXPECT_EQ(text(manager, "lblRoleShort"), Helper::positionToStringShort(8).value());
  for (const char* side : {"Left", "Right"}) {
    const std::string name = std::string("btn") + side;
    auto* button = find<TQButton>(manager, name.c_str());
    EXPECT_EQ(button->text().toStdString(), LanguageHelper::get("Misc_NotApplicable"));
    EXPECT_EQ(button->pressState(), ButtonLook::Disabled);
    EXPECT_FALSE(find(manager, (std::string("lbl") + side).c_str())->isVisibleTo(manager));
    EXPECT_FALSE(find(manager, (std::string("img") + side).c_str())->isVisibleTo(manager));
  }
  const std::int64_t before = balance();
  platform.sound->effects.clear();
  click(manager->leftButton());
  click(manager->rightButton());
  settle();
  EXPECT_TRUE(sounds().empty());
  EXPECT_EQ(balance(), before);
  EXPECT_EQ(popup(), nullptr);
  // The next row is the goalkeeper's, and open for business.
  EXPECT_EQ(text(screen->cell(1), "lblRoleShort"), Helper::positionToStringShort(0).value());
  EXPECT_EQ(find<TQButton>(screen->cell(1), "btnRight")->pressState(), ButtonLook::Deselected);
}

// Transfers in at ten a press: both columns price all ten levels, red when
// the balance falls short, yet a press buys what the balance allows, and
// only the pressed column flashes.
TEST_F(UpgradeScreenTest, TransferColumnsPriceTheWholeCountButBuyWhatIsAffordable) {
  career().userSettings().setUpgradeCount(10);
  GameUpgrade& interest = track(4);
  const std::int64_t ten = interest.getCostForCount(10);
  setBalance(interest.getCostForCount(2));
  auto* screen = open<UpgradeTransferInViewController>(GameViewFactory::upgradeTransferInView());
  ASSERT_NE(screen, nullptr);
  TransferCell* row = screen->cell(4);
  EXPECT_EQ(caption(row, "btnLeft"), Helper::moneyToShorthand(ten));
  EXPECT_EQ(find<TQButton>(row, "btnLeft")->textColour(), colourFromRGBA(upgrade_colours::kRed));
  EXPECT_EQ(text(row, "lblLeft"), std::to_string(interest.getCurrentValueAsInt()));
  EXPECT_EQ(find<QLabel>(row, "imgLeft")->property("image").toString().toStdString(),
            Helper::getStarImage(interest.getCurrentValueAsInt()));
  const int level = interest.getCurrentLevel();
  const std::int64_t counted = upgradesCounted();

  click(row->leftButton());
  EXPECT_EQ(interest.getCurrentLevel(), level + 2);
  EXPECT_EQ(balance(), 0);
  EXPECT_EQ(upgradesCounted(), counted + 2);
  EXPECT_EQ(row->flashView(TransferCell::kFlashLeft)->palette().color(QPalette::Window), QColor(255, 255, 255));
  EXPECT_EQ(row->flashView(TransferCell::kFlashRight)->palette().color(QPalette::Window),
            colourFromRGBA(upgrade_colours::kFlashResting));
}

// The help panel shows at a tab's first appearance only; a column head
// explains its column every time.
TEST_F(UpgradeScreenTest, HelpPanelOnceAndColumnHeadsExplain) {
  platform.defaults->remove(GameOptions::kHelpPopups);
  auto* screen = open<UpgradeTransferInViewController>(GameViewFactory::upgradeTransferInView());
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(popupText(), LanguageHelper::get("Help_UpgradeTransfersIn"));
  click(popup(), "btnDismiss");
  runFor(GenericPopupViewController::kSlideOutSeconds + 0.05);
  EXPECT_EQ(popup(), nullptr);

  click(screen, "btnUpgradeStadium");
  settle();
  EXPECT_EQ(popupText(), LanguageHelper::get("Help_UpgradeStadium"));
  click(popup(), "btnDismiss");
  runFor(GenericPopupViewController::kSlideOutSeconds + 0.05);
  click(top(), "btnUpgradeTransferIn");
  settle();
  EXPECT_EQ(top(), screen);
  EXPECT_EQ(popup(), nullptr);

  platform.sound->effects.clear();
  click(screen, "btnHeadBuy");
  settle();
  EXPECT_EQ(popupText(), LanguageHelper::get("UpgXferIn_HelpBuy"));
  EXPECT_THAT(sounds(), ElementsAre(effect(SoundEffect::Counter)));
}

// In a window wider than the canvas the transfer tables widen with it: the
// right column and its head end where the table does, with no empty band.
TEST_F(UpgradeScreenTest, TransferTablesSpanAWideWindow) {
  for (const QSize size : {QSize(GameWindow::kCanvasWidth, GameWindow::kCanvasHeight), QSize(581, 327), QSize(691, 385)}) {
    window.resize(size);
    for (auto make : {GameViewFactory::upgradeTransferInView, GameViewFactory::upgradeTransferOutView}) {
      auto* screen = open<UpgradeTransferViewController>(make());
      ASSERT_NE(screen, nullptr);
      settle();
      TransferCell* row = screen->cell(1);
      const QWidget* head = screen->findChildren<TQButton*>(QRegularExpression("^btnHead")).back();
      const int tableRight = row->mapTo(screen, QPoint(row->width(), 0)).x();
      for (const QWidget* right : {static_cast<const QWidget*>(row->rightButton()), head}) {
        const int end = right->mapTo(screen, QPoint(right->width(), 0)).x();
        EXPECT_GE(end, tableRight - 20) << size.width() << " " << right->objectName().toStdString();
        EXPECT_LE(end, tableRight) << size.width() << " " << right->objectName().toStdString();
      }
    }
  }
}

// A list writes all its names at one size, however long one of them is in
// the language shown (the Japanese cash bonus names are the longest).
TEST_F(UpgradeScreenTest, AListWritesAllItsNamesAtOneSize) {
  for (const GameLanguage language : {GameLanguage::Japanese, GameLanguage::Russian, GameLanguage::German}) {
    LanguageHelper::setLanguage(language);
    for (const TabCase& each : tabCases()) {
      auto* screen = qobject_cast<UpgradeListViewController*>(open<TQUpgradeViewController>(each.make()));
      if (!screen) continue;
      settle();
      std::set<int> sizes;
      for (int row = 0; screen->cell(row); ++row)
        sizes.insert(find<QLabel>(screen->cell(row), "lblName")->font().pixelSize());
      EXPECT_EQ(sizes.size(), 1u) << each.className << " in " << static_cast<int>(language);
    }
  }
  LanguageHelper::setLanguage(GameLanguage::English);
}

// Every tab in English and Russian (the longest words), with a maxed row
// on the football and performance tabs.
TEST_F(UpgradeScreenTest, Screenshots) {
  career().userFinance().addEntry(finance_type::kCoinPacks, 3'000'000);
  track(t::kPerformWinGame).setCurrentLevel(100);
  track(t::kMatchSpeed).setCurrentLevel(2);
  for (const auto& [language, code] : {std::pair{GameLanguage::English, "en"}, std::pair{GameLanguage::Russian, "ru"}}) {
    LanguageHelper::setLanguage(language);
    for (const TabCase& each : tabCases()) {
      TQViewController* screen = open<TQUpgradeViewController>(each.make());
      ASSERT_NE(screen, nullptr);
      settle();
      shoot(&window, std::string("upgrades-") + each.className + "-" + code);
    }
    top()->vcShow(GameViewFactory::gameMenuView(), false);
    settle();
  }
}

}  // namespace
}  // namespace kelvray::ui
