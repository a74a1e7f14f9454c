/*
 * Opens the finance screen on a career with a small known ledger and checks rows, balance, period
 * buttons, currency buttons and the way to the shop. Expected rows come from FinanceRules and the
 * balance from the career's UserFinance, with a few amounts written out to pin their format. The
 * chosen period is kept in the career's settings and the currency in the game options, so the
 * tests press a button, let the screen settle, and then compare both the stored choice and what is
 * shown. Several tests make the screen appear again to see which state survives.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QLayout>
#include <string>

#include "foundation/Helper.h"
#include "foundation/RemoteSwitches.h"
#include "model/career/FinanceType.h"
#include "office/OfficeScreen.h"
#include "ui/framework/GameViewFactory.h"
#include "ui/framework/controls/CountingLabel.h"
#include "ui/framework/popups/HelpPopupViewController.h"
#include "rules/office/FinanceRules.h"
#include "ui/screens/office/FinanceViewController.h"
#include "ui/framework/controls/SummaryWidgets.h"

namespace kelvray::ui {
namespace {

namespace f = finance_type;
using ::testing::ElementsAre;

class FinanceScreenTest : public testing::OfficeScreenTest {
 protected:
  // The ledger below is written into the career the base set-up provides, so a fatal failure there
  // must end the test first.
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(OfficeScreenTest::SetUp());
    GameOptions::setCurrency(GameCurrencyPound);
    // A season under way: money in, money that came back to 0, money out.
    UserFinance& finance = career().userFinance();
    // Opened before the entries are added, so they count towards this season while the starting
    // money stays outside it. The difference between the two periods rests on this order.
    finance.newSeason();
    // Six bookings of five types: the two review rewards cancel out and leave an entry of 0.
    // Together they come to 84,250 + 12,000 - 120,000 - 45,000 = -68,750.
    finance.addEntry(f::kHomeGate, 84'250);
    finance.addEntry(f::kBonuses, 12'000);
    finance.addEntry(f::kReviewReward, 500'000);
    finance.addEntry(f::kReviewReward, -500'000);
    finance.addEntry(f::kPlayersBought, -120'000);
    finance.addEntry(f::kStadiumUpgrades, -45'000);
  }

  FinanceViewController* openFinance() {
    auto* screen = open<FinanceViewController>(GameViewFactory::financeView());
    if (qobject_cast<HelpPopupViewController*>(popup())) answer("btnDismiss");
    return screen;
  }

  // The texts of one ledger row: name, money in, money out.
  static std::vector<std::string> rowTexts(const FinanceViewController* screen, int index) {
    // A row that does not exist gives an empty list, which fails a three-element match instead of
    // reading through a null pointer.
    const QWidget* row = find<RowList>(screen, "tblFinanceEntries")->rowAt(index);
    if (!row) return {};
    // The name is taken with fullText because the label may show it shortened to fit its column.
    return {find<ElidedLabel>(row, "lblEntryName")->fullText().toStdString(), text(row, "lblEntryIn"),
            text(row, "lblEntryOut")};
  }
  static int rowCount(const FinanceViewController* screen) {
    return find<RowList>(screen, "tblFinanceEntries")->rowCount();
  }
};

// The first visit explains the screen; the season's ledger is listed by
// name with each amount in the column of its sign, under the balance.
TEST_F(FinanceScreenTest, TheSeasonLedgerUnderTheBalance) {
  // Opened directly and not through openFinance, which would dismiss the help popup before it
  // could be checked.
  auto* screen = open<FinanceViewController>(GameViewFactory::financeView());
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(popupText(), LanguageHelper::get("Help_Finance"));
  answer("btnDismiss");
  // Appearing a second time must not bring the help back.
  reappear();
  EXPECT_EQ(popup(), nullptr);

  EXPECT_EQ(text(screen, "lblTitle"), "This Season's Finances");
  EXPECT_EQ(text(screen, "lblMoneyIn"), "Money In");
  EXPECT_EQ(text(screen, "lblMoneyOut"), "Money Out");
  EXPECT_TRUE(highlighted(screen, "btnDataSeason"));
  EXPECT_FALSE(highlighted(screen, "btnDataAllTime"));
  EXPECT_EQ(screen->entries(), FinanceRules::entries(career().userFinance(), true));
  ASSERT_EQ(rowCount(screen), 6);
  for (int i = 0; i < rowCount(screen); ++i) {
    // rows() and the widget's rows share one index, so this compares each row as drawn with the
    // row it was made from.
    const FinanceRules::Row& row = screen->rows()[static_cast<std::size_t>(i)];
    EXPECT_THAT(rowTexts(screen, i), ElementsAre(row.name, row.moneyIn, row.moneyOut));
  }
  // Finds the row of a type by its place in the entries, so the checks below do not depend on the
  // sort order. A type that is not listed gives entries.size(), one past the last index.
  const auto at = [&](FinanceType type) {
    const auto& entries = screen->entries();
    return static_cast<int>(std::find(entries.begin(), entries.end(), type) - entries.begin());
  };
  // Money out keeps its minus sign, placed after the currency symbol, and leaves the other column
  // empty.
  EXPECT_THAT(rowTexts(screen, at(f::kPlayersBought)), ElementsAre(::testing::_, "", "£-120,000"));
  // An entry that came back to 0 is still listed, and 0 counts as money in.
  EXPECT_THAT(rowTexts(screen, at(f::kReviewReward)), ElementsAre(::testing::_, "£0", ""));
  EXPECT_THAT(rowTexts(screen, at(f::kHomeGate)), ElementsAre(::testing::_, "£84,250", ""));

  const auto* total = find<CountingLabel>(screen, "lblTitleGrandTotal");
  EXPECT_EQ(total->value(), static_cast<double>(career().userFinance().getBalance()));
  EXPECT_THAT(total->text().toStdString(),
              ::testing::HasSubstr(Helper::commasToMoney(career().userFinance().getBalance())));

  shoot(&window, "office_finance_season_en");
  platform.sound->effects.clear();
  click(screen, "btnBack");
  settle();
  EXPECT_EQ(top(), base);
  EXPECT_THAT(platform.sound->effectNames(), ElementsAre(effect(SoundEffect::Counter)));
}

// Each period button sets its own period: pressing the one already chosen
// keeps the list; the choice stays with the career.
TEST_F(FinanceScreenTest, EachPeriodButtonSetsItsOwnPeriod) {
  FinanceViewController* screen = openFinance();
  ASSERT_NE(screen, nullptr);
  // A copy, because the screen's own list changes with the presses and the season's length is
  // needed again at the end.
  const std::vector<FinanceType> season = screen->entries();

  // Both buttons are pressed while already chosen. If a press merely switched the period over, the
  // first press would already land on the career's finances and fail.
  struct Press {
    const char* button;
    bool seasonOnly;
    const char* title;
  } presses[] = {{"btnDataSeason", true, "This Season's Finances"},
                 {"btnDataAllTime", false, "Career Finances"},
                 {"btnDataAllTime", false, "Career Finances"},
                 {"btnDataSeason", true, "This Season's Finances"},
                 {"btnDataSeason", true, "This Season's Finances"}};
  for (const Press& press : presses) {
    SCOPED_TRACE(press.button);
    // Cleared for every press, so a press that changes nothing must still make exactly one click.
    platform.sound->effects.clear();
    click(screen, press.button);
    settle();
    EXPECT_THAT(platform.sound->effectNames(), ElementsAre(effect(SoundEffect::Counter)));
    EXPECT_EQ(career().userSettings().financeSeasonOnly(), press.seasonOnly);
    EXPECT_EQ(text(screen, "lblTitle"), press.title);
    EXPECT_EQ(highlighted(screen, "btnDataSeason"), press.seasonOnly);
    EXPECT_EQ(highlighted(screen, "btnDataAllTime"), !press.seasonOnly);
    EXPECT_EQ(screen->entries(), FinanceRules::entries(career().userFinance(), press.seasonOnly));
  }
  click(screen, "btnDataAllTime");
  settle();
  // All time holds the starting money, which this season does not.
  EXPECT_EQ(rowCount(screen), static_cast<int>(FinanceRules::entries(career().userFinance(), false).size()));
  EXPECT_GT(rowCount(screen), static_cast<int>(season.size()));
  // The choice has to outlast the screen going away and coming back.
  reappear();
  EXPECT_EQ(text(screen, "lblTitle"), "Career Finances");
  shoot(&window, "office_finance_alltime_en");
}

// A currency button stores its currency and alone is highlighted; every
// amount changes its symbol and keeps its number. With the choice switched
// off the panel takes no room.
TEST_F(FinanceScreenTest, CurrencyButtonsChangeOnlyTheSymbol) {
  FinanceViewController* screen = openFinance();
  ASSERT_NE(screen, nullptr);
  EXPECT_TRUE(highlighted(screen, "btnCurrencyPound"));
  // The row is looked up once and used after every press, which also requires that a change of
  // currency leaves the order of the list alone.
  const int gate = static_cast<int>(std::find(screen->entries().begin(), screen->entries().end(), f::kHomeGate) -
                                    screen->entries().begin());
  // Kept from before the first press: the value must stay equal to this, as amounts are not
  // converted between currencies.
  const double balance = find<CountingLabel>(screen, "lblTitleGrandTotal")->value();

  // The screen starts on the pound, so going euro, dollar, pound makes every press a real change.
  // The numbers are the values getCurrency returns for each button.
  struct Press {
    const char* button;
    int currency;
    const char* gate;
  } presses[] = {{"btnCurrencyEuro", 2, "€84,250"}, {"btnCurrencyDollar", 1, "$84,250"},
                 {"btnCurrencyPound", 0, "£84,250"}};
  for (const Press& press : presses) {
    SCOPED_TRACE(press.button);
    click(screen, press.button);
    settle();
    EXPECT_EQ(GameOptions::getCurrency(), press.currency);
    // All three buttons are looked at after each press, so a highlight left on the previous one is
    // caught as well.
    for (const char* name : {"btnCurrencyDollar", "btnCurrencyEuro", "btnCurrencyPound"})
      EXPECT_EQ(highlighted(screen, name), std::string(name) == press.button) << name;
    EXPECT_EQ(rowTexts(screen, gate).at(1), press.gate);
    const auto* total = find<CountingLabel>(screen, "lblTitleGrandTotal");
    EXPECT_EQ(total->value(), balance);
    EXPECT_THAT(total->text().toStdString(), ::testing::HasSubstr(Helper::commasToMoney(static_cast<std::int64_t>(balance))));
  }

  QWidget* panel = find(screen, "viewCurrencyPanel");
  EXPECT_TRUE(panel->isVisible());
  EXPECT_EQ(panel->width(), FinanceRules::kCurrencyPanelWidth);
  // The screen appears again after the switch is turned off, and the layout settles before any
  // position is read.
  RemoteSwitches::sharedInstance().setShowCurrency(false);
  reappear();
  settle();
  EXPECT_FALSE(panel->isVisible());
  // A hidden panel is not enough: its width and the gap before it must both go to 0, or the season
  // button could not reach the footer's edge.
  EXPECT_EQ(screen->currencyPanel().width, 0);
  EXPECT_EQ(screen->currencyPanel().leading, 0);
  // The season button now ends where the panel ended.
  const QWidget* footer = find(screen, "viewFooter");
  // QRect::right() is the last pixel inside, x + width - 1, hence the + 1. A button at x 10 with
  // width 100 has right() 109 and ends at 110.
  const QRect season = button(screen, "btnDataSeason")->geometry();
  EXPECT_EQ(season.right() + 1, footer->width() - footer->layout()->contentsMargins().right());
  shoot(&window, "office_finance_nocurrency_en");
}

// Get Cash opens the shop once the game has one; until then it only clicks.
TEST_F(FinanceScreenTest, GetCashOpensTheShop) {
  FinanceViewController* screen = openFinance();
  ASSERT_NE(screen, nullptr);
  platform.sound->effects.clear();
  click(screen, "btnGetCash");
  runFor(ScreenStack::kFadeSeconds + 0.05);
  // Asks only that the click is among the sounds, which leaves room for others made as the shop
  // opens.
  EXPECT_THAT(platform.sound->effectNames(), ::testing::Contains(effect(SoundEffect::Counter)));
  // Decided when the test runs, so the test holds with or without a shop screen. The class name is
  // matched by its end because Qt puts the namespace in front.
  if (GameViewFactory::isBuilt("ShopViewController")) {
    EXPECT_THAT(top()->metaObject()->className(), ::testing::EndsWith("ShopViewController"));
  } else {
    EXPECT_EQ(top(), screen);
  }
}

// Pictures only, one per language, on the all-time list. The period is chosen once before the loop
// and has to hold through each change of language.
TEST_F(FinanceScreenTest, Screenshots) {
  FinanceViewController* screen = openFinance();
  ASSERT_NE(screen, nullptr);
  click(screen, "btnDataAllTime");
  settle();
  for (const auto& [language, tag] : {std::pair{GameLanguage::Korean, "ko"}, std::pair{GameLanguage::German, "de"},
                                      std::pair{GameLanguage::Russian, "ru"}, std::pair{GameLanguage::English, "en"}}) {
    setLanguage(language);
    ASSERT_NO_FATAL_FAILURE(reappear());
    shoot(&window, std::string("office_finance_") + tag);
  }
}

}  // namespace
}  // namespace kelvray::ui
