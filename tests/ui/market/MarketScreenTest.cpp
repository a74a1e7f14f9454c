/*
 * Drives the transfer market screen with real clicks and checks what the player sees and hears
 * against what the career records. The fixture builds a career, shows a window with a base screen
 * at the bottom of its stack, and opens the market on top of it. Tests put filters, interest and
 * balance into the career, tap a row or a button, then advance time by the length of the slide or
 * fade before looking at the result. Sounds pile up in one shared list, so a test clears it before
 * a step whose sounds it wants to see alone. Expected lists and prices come from MarketRules,
 * which leaves the rules themselves to their own tests.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QLabel>
#include <QScrollBar>
#include <QTest>
#include <algorithm>
#include <string>

#include "foundation/GameLanguage.h"
#include "foundation/GameOptions.h"
#include "foundation/Helper.h"
#include "foundation/LanguageHelper.h"
#include "market/MarketCareer.h"
#include "services/SoundFactory.h"
#include "support/UiTest.h"
#include "ui/framework/GameViewFactory.h"
#include "ui/framework/GameWindow.h"
#include "ui/framework/GenericPopupViewController.h"
#include "ui/framework/PopupHost.h"
#include "ui/framework/ScreenStack.h"
#include "ui/framework/controls/CountingLabel.h"
#include "ui/framework/controls/TQButton.h"
#include "ui/framework/popups/DialogImagePopupViewController.h"
#include "ui/framework/popups/HelpPopupViewController.h"
#include "ui/screens/market/MarketTable.h"
#include "ui/screens/market/PlayerSearchViewController.h"
#include "ui/screens/market/PositionSelectPopupViewController.h"

namespace kelvray::ui {
namespace {

using testing::MarketCareer;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The effect must have a file name, since the result is dereferenced without a check. Tests
// compare these names with those in sounds().
std::string effect(SoundEffect e) { return *SoundFactory::getEffectFilename(e); }
std::string qs(const QString& text) { return text.toStdString(); }

// The market in the game's window over a stand-in for the hub, on a new
// career built from the bundle's whole world.
class MarketScreenTest : public testing::UiTest {
 protected:
  // The career is built before the window is shown and before a test opens the market. A fatal
  // failure inside build() ends the setup here, because an ASSERT in a called function returns
  // only from that function.
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(market.build(platform));
    window.resize(GameWindow::kCanvasWidth, GameWindow::kCanvasHeight);
    window.screenStack()->pushController(base, false);
    window.show();
  }

  // Opens the market and puts its first-time help away.
  PlayerSearchViewController* openMarket() {
    base->vcShow(GameViewFactory::playerSearchView(), false);
    settle();
    // The help comes up on the first opening only, so it is dismissed just when the popup on show
    // really is the help. A later opening in the same test passes straight through.
    if (qobject_cast<HelpPopupViewController*>(popup())) answer("btnDismiss");
    // Forgets the sounds of opening and of dismissing the help, so a test's first sound check
    // starts from an empty list.
    platform.sound->effects.clear();
    // Null when the screen on top is not the market, which is why callers assert on the result
    // before using it.
    return qobject_cast<PlayerSearchViewController*>(top());
  }

  TQViewController* top() const { return window.screenStack()->top(); }
  GenericPopupViewController* popup() const { return window.popupHost()->current(); }
  // Null both when no popup is open and when the open one is of another kind, such as the help or
  // the role picker.
  DialogImagePopupViewController* dialog() const { return qobject_cast<DialogImagePopupViewController*>(popup()); }
  // An empty string stands for no popup as well as for a popup without lblMessage, so comparing
  // with the expected text fails cleanly instead of crashing.
  std::string popupText() const {
    auto* label = popup() ? popup()->findChild<QLabel*>(QStringLiteral("lblMessage")) : nullptr;
    return label ? qs(label->text()) : std::string();
  }
  // Presses a button of the open popup and then runs a little past the slide-out, so that a
  // closing popup is gone by the time the caller looks. A popup must be open.
  void answer(const char* button) {
    click(popup(), button);
    runFor(GenericPopupViewController::kSlideOutSeconds + 0.05);
  }
  std::vector<std::string> sounds() const { return platform.sound->effectNames(); }

  // The position in people() doubles as the table's row number. Returns -1 for a person the
  // current filters leave out, which tests use to show that someone has left the list.
  static int rowOf(const PlayerSearchViewController* screen, const FootyPerson& person) {
    const auto& people = screen->table()->people();
    const auto at = std::find(people.begin(), people.end(), MarketCareer::refOf(person));
    return at == people.end() ? -1 : static_cast<int>(at - people.begin());
  }
  // Taps the person's row as a player would.
  void tap(PlayerSearchViewController* screen, const FootyPerson& person) {
    const int row = rowOf(screen, person);
    ASSERT_GE(row, 0) << person.getName() << " is not listed";
    MarketTable* table = screen->table();
    // The click goes to the viewport, the child widget of a Qt item view that receives mouse
    // events, at the point the table itself gives for the row.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, table->tapPoint(row));
    settle();
  }
  static TQButton* button(const QWidget* screen, const char* name) { return find<TQButton>(screen, name); }

  GameWindow window;
  TQViewController* base = new TQViewController;
  MarketCareer market;
};

// The market opens as the career left its filters, shows the balance and
// the first-time help; the interested-only button flips the filter in the
// career and lists afresh from the top.
TEST_F(MarketScreenTest, OpensAsTheCareerLeftItAndFlipsInterestedOnly) {
  GameFactory& career = MarketCareer::career();
  // Interest and filters are set before the screen is shown, since the point is that it opens with
  // what the career already holds. openMarket() is not used because it would dismiss the help
  // examined below.
  MarketCareer::setInterest(60);
  career.userSettings().setPlayerSearchInterestedOnly(true);
  career.userSettings().setPlayerSearchPosition(kRoleDC);
  base->vcShow(GameViewFactory::playerSearchView(), false);
  settle();
  auto* screen = qobject_cast<PlayerSearchViewController*>(top());
  ASSERT_NE(screen, nullptr);
  ASSERT_NE(qobject_cast<HelpPopupViewController*>(popup()), nullptr);
  EXPECT_EQ(qs(popup()->findChild<QLabel*>(QStringLiteral("lblText"))->text()),
            LanguageHelper::get("Help_PlayerSearch"));
  answer("btnDismiss");

  EXPECT_EQ(qs(find<QLabel>(screen, "lblTitle")->text()), "Transfer Market");
  EXPECT_EQ(qs(find<CountingLabel>(screen, "lblMoney")->text()),
            Helper::commasToMoney(career.userFinance().getBalance()));
  EXPECT_EQ(qs(button(screen, "btnInterestedOnly")->text()), "Interested Only");
  EXPECT_EQ(button(screen, "btnInterestedOnly")->pressState(), ButtonLook::Highlighted);
  EXPECT_EQ(qs(button(screen, "btnPositionFilter")->text()), "Centre Back");
  EXPECT_EQ(button(screen, "btnPositionFilter")->pressState(), ButtonLook::Highlighted);
  // Built by the same rule the screen should use, with the same two filters, so a difference means
  // the screen passed the wrong filter or reordered the result.
  const std::vector<PersonRef> expected =
      MarketRules::buildList(career.gameData(), career.userTeamUuid(), true, kRoleDC);
  EXPECT_EQ(screen->table()->people(), expected);
  EXPECT_EQ(screen->table()->model()->rowCount(), static_cast<int>(expected.size()));

  // Scrolls away from the top first, otherwise the check for 0 after the flip would pass even if
  // the list kept its position.
  screen->table()->verticalScrollBar()->setValue(200);
  platform.sound->effects.clear();
  click(screen, "btnInterestedOnly");
  settle();
  EXPECT_THAT(sounds(), ElementsAre(effect(SoundEffect::Counter)));
  EXPECT_FALSE(career.userSettings().playerSearchInterestedOnly());
  EXPECT_EQ(qs(button(screen, "btnInterestedOnly")->text()), "All Players");
  EXPECT_EQ(button(screen, "btnInterestedOnly")->pressState(), ButtonLook::Deselected);
  EXPECT_EQ(screen->table()->people(), MarketRules::buildList(career.gameData(), career.userTeamUuid(), false, kRoleDC));
  // Dropping the interest filter while keeping the centre backs adds the club's own and those out
  // of reach, so the list must grow.
  EXPECT_GT(screen->table()->people().size(), expected.size());
  EXPECT_EQ(screen->table()->verticalScrollBar()->value(), 0);

  // The balance opens the shop.
  platform.sound->effects.clear();
  click(screen, "btnMoney");
  // The shop opened by a click is given the full fade before top() is read, with a small margin so
  // the end of the fade is surely passed.
  runFor(ScreenStack::kFadeSeconds + 0.05);
  EXPECT_THAT(sounds(), ElementsAre(effect(SoundEffect::Counter)));
  EXPECT_EQ(qs(top()->screenName()), "ShopViewController");
  top()->vcBack(false);
  settle();
  ASSERT_EQ(top(), screen);

  // Opened again, the market is as it was left, and the help stays away.
  click(screen, "btnBack");
  runFor(ScreenStack::kFadeSeconds + 0.05);
  ASSERT_EQ(top(), base);
  // Shown directly rather than through openMarket(), which would quietly dismiss a help popup that
  // came up a second time.
  base->vcShow(GameViewFactory::playerSearchView(), false);
  settle();
  EXPECT_EQ(popup(), nullptr);
  EXPECT_EQ(qs(button(top(), "btnInterestedOnly")->text()), "All Players");
}

// The role picker offers every role and "none", cannot be escaped, and
// sets the filter in the career; "none" lists every role again.
TEST_F(MarketScreenTest, RolePickerSetsAndClearsTheRoleFilter) {
  GameFactory& career = MarketCareer::career();
  PlayerSearchViewController* screen = openMarket();
  ASSERT_NE(screen, nullptr);
  click(screen, "btnPositionFilter");
  settle();
  auto* picker = qobject_cast<PositionSelectPopupViewController*>(popup());
  ASSERT_NE(picker, nullptr);
  for (const char* name : {"btnMg", "btnGk", "btnNone", "btnMc", "btnAt"}) EXPECT_TRUE(find(picker, name)->isVisible()) << name;
  EXPECT_EQ(qs(find<QLabel>(find(picker, "btnMR"), "lblRole")->text()), "MR");
  EXPECT_EQ(qs(find<QLabel>(picker, "lblNoneBtn")->text()), "None");
  // The key is sent straight to the picker, so the outcome does not depend on keyboard focus. Time
  // then runs past the slide-out: a picker that had begun to close would be gone, and finding the
  // same one still current shows the key was ignored.
  QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QCoreApplication::sendEvent(picker, &escape);
  runFor(GenericPopupViewController::kSlideOutSeconds + 0.05);
  ASSERT_EQ(popup(), picker);

  platform.sound->effects.clear();
  answer("btnMc");
  EXPECT_EQ(popup(), nullptr);
  EXPECT_THAT(sounds(), ElementsAre(effect(SoundEffect::Counter)));
  EXPECT_EQ(career.userSettings().playerSearchPosition(), kRoleMC);
  EXPECT_EQ(qs(button(screen, "btnPositionFilter")->text()), "Central Midfielder");
  EXPECT_EQ(button(screen, "btnPositionFilter")->pressState(), ButtonLook::Highlighted);
  // This refers to the table's own list, not a copy, so it is read before the next choice changes
  // the filter.
  const auto& people = screen->table()->people();
  ASSERT_FALSE(people.empty());
  EXPECT_TRUE(std::all_of(people.begin(), people.end(), [&](const PersonRef& ref) {
    return ref.resolve(career.gameData())->role() == kRoleMC;
  }));

  click(screen, "btnPositionFilter");
  settle();
  answer("btnNone");
  EXPECT_EQ(career.userSettings().playerSearchPosition(), MarketRules::kAllRoles);
  EXPECT_EQ(qs(button(screen, "btnPositionFilter")->text()), "All Positions");
  EXPECT_EQ(button(screen, "btnPositionFilter")->pressState(), ButtonLook::Deselected);
  // Matches the whole world only because the interested-only filter is off in this test; with it
  // on, the club's own people would be missing.
  EXPECT_EQ(screen->table()->people().size(),
            career.gameData().allPlayers().size() + career.gameData().allManagers().size());
}

// Buying a player: the click and the question with his name and price, Yes
// and the till, the money counted down over a second, and the list afresh
// (with the interested filter on he has left it: he is the club's now).
TEST_F(MarketScreenTest, BuysAPlayer) {
  GameFactory& career = MarketCareer::career();
  MarketCareer::setInterest(99);
  // Level 13 gives the 6.5% share used for the price below: a value of 1,000,000 would cost
  // 935,001.
  MarketCareer::setBuyLevel(13);
  career.userSettings().setPlayerSearchInterestedOnly(true);
  career.userSettings().setPlayerSearchPosition(kRoleAT);
  PlayerSearchViewController* screen = openMarket();
  ASSERT_NE(screen, nullptr);
  // The list runs from the highest reputation down, so the front is the best forward who would
  // come. The pointer leads into the career's world and stays usable after the list is built
  // afresh.
  FootyPerson* star = screen->table()->people().front().resolve(career.gameData());
  const std::int32_t price = MarketRules::buyPrice(static_cast<std::int32_t>(star->getValuation()), 0.065f);
  // Five more than the price, so that a correct purchase leaves exactly 5, a figure easy to tell
  // from an untouched or emptied balance.
  MarketCareer::setBalance(price + 5);
  const auto squad = MarketCareer::club().playerUUIDs().size();

  ASSERT_NO_FATAL_FAILURE(tap(screen, *star));
  EXPECT_THAT(sounds(), ElementsAre(effect(SoundEffect::Counter)));
  ASSERT_NE(dialog(), nullptr);
  EXPECT_EQ(dialog()->image(), "Transfer");
  EXPECT_EQ(popupText(), "Sign " + star->getName() + " for " + Helper::moneyToShorthand(price) + "?");
  answer("btnYes");
  // The list was not cleared after the tap, so the Counter that came with the question still
  // stands before the two sounds of the purchase.
  EXPECT_THAT(sounds(), ElementsAre(effect(SoundEffect::Counter), effect(SoundEffect::Yes),
                                    effect(SoundEffect::CashRegister)));
  EXPECT_EQ(career.userFinance().getBalance(), 5);
  EXPECT_EQ(MarketCareer::booked(finance_type::kPlayersBought), -price);
  EXPECT_EQ(star->team(), &MarketCareer::club());
  EXPECT_EQ(MarketCareer::club().playerUUIDs().size(), squad + 1);
  EXPECT_EQ(rowOf(screen, *star), -1);

  auto* money = find<CountingLabel>(screen, "lblMoney");
  // The balance is already 5 in the career while the label is still on its way there. The count
  // outlasts the slide-out that answer() has just run, so it can be caught in progress.
  EXPECT_TRUE(money->isCounting());
  EXPECT_EQ(money->target(), 5);
  runFor(PlayerSearchViewController::kMoneyCountSeconds + 0.05);
  EXPECT_EQ(qs(money->text()), Helper::commasToMoney(5));
}

// Hiring a manager: managers need no squad room (the squad is full here);
// the two clubs swap managers and the hire is booked.
TEST_F(MarketScreenTest, HiresAManagerEvenWithAFullSquad) {
  GameFactory& career = MarketCareer::career();
  MarketCareer::setInterest(99);
  Team& club = MarketCareer::club();
  // Each transfer adds one player, so the loop ends at capacity, where a further player would be
  // refused. The players are moved directly and not bought, which leaves the bookings untouched.
  while (static_cast<int>(club.playerUUIDs().size()) < MarketCareer::squadCapacity()) {
    FootyPlayer* filler = MarketCareer::otherPlayer([](const FootyPlayer&) { return true; });
    ASSERT_NE(filler, nullptr);
    filler->transferPlayer(&club);
  }
  career.userSettings().setPlayerSearchInterestedOnly(true);
  career.userSettings().setPlayerSearchPosition(kRoleMG);
  PlayerSearchViewController* screen = openMarket();
  ASSERT_NE(screen, nullptr);
  // The cast holds because the manager filter lets through managers alone.
  auto* hired = static_cast<FootyManager*>(screen->table()->people().front().resolve(career.gameData()));
  FootyManager* old = club.getManager();
  // Both the old manager and the seller are noted before the purchase, as the swap changes what
  // the club and the hired man point to.
  Team* seller = hired->team();
  const std::int32_t price =
      MarketRules::buyPrice(static_cast<std::int32_t>(hired->getValuation()), MarketRules::buyShare(kRoleMG));
  // Exactly the price is enough, since only a balance below it is refused; the hire then leaves 0.
  MarketCareer::setBalance(price);

  ASSERT_NO_FATAL_FAILURE(tap(screen, *hired));
  EXPECT_EQ(dialog()->image(), "Transfer");
  answer("btnYes");
  EXPECT_EQ(club.getManager(), hired);
  EXPECT_EQ(seller->getManager(), old);
  EXPECT_EQ(old->team(), seller);
  EXPECT_EQ(MarketCareer::booked(finance_type::kManagersHired), -price);
  EXPECT_EQ(career.userFinance().getBalance(), 0);
  EXPECT_EQ(rowOf(screen, *hired), -1);
}

// The refusals, each before anything is booked: the user's own man (a
// sound only), a man who would not come (the "Cross" dialog), a full squad
// (the offer of the stadium upgrades), too little money (the no-funds
// dialog and the refusal twice), and No to the question.
TEST_F(MarketScreenTest, RefusesInTheirOrder) {
  GameFactory& career = MarketCareer::career();
  PlayerSearchViewController* screen = openMarket();
  ASSERT_NE(screen, nullptr);
  // The new career's filters are left alone here: with interested-only on, neither the club's own
  // man nor the unwilling one would have a row to tap.
  FootyPlayer* mine = MarketCareer::club().getPlayers().front();
  ASSERT_NO_FATAL_FAILURE(tap(screen, *mine));
  EXPECT_THAT(sounds(), ElementsAre(effect(SoundEffect::Error)));
  EXPECT_EQ(popup(), nullptr);

  platform.sound->effects.clear();
  // Has to be picked while the interest is still at its starting level; once it is raised to 99
  // below, few or none would refuse.
  FootyPlayer* aloof = MarketCareer::otherPlayer([](const FootyPlayer& p) { return !p.isInterestInUserTeam(); });
  ASSERT_NO_FATAL_FAILURE(tap(screen, *aloof));
  EXPECT_THAT(sounds(), ElementsAre(effect(SoundEffect::Error)));
  ASSERT_NE(dialog(), nullptr);
  EXPECT_EQ(dialog()->image(), "Cross");
  EXPECT_TRUE(dialog()->isHorizontal());
  EXPECT_EQ(popupText(), aloof->getName() + " is not interested in joining your club.");
  answer("btnOk");

  // No to the question leaves everything as it was.
  MarketCareer::setInterest(99);
  FootyPlayer* target = MarketCareer::otherPlayer([](const FootyPlayer& p) { return p.getReputation() > 60; });
  const std::int32_t price =
      MarketRules::buyPrice(static_cast<std::int32_t>(target->getValuation()), MarketRules::buyShare(target->role()));
  // One unit short, the smallest shortfall that must be refused. The same man is tapped again
  // below with exactly the price, and then the question appears.
  MarketCareer::setBalance(price - 1);
  platform.sound->effects.clear();
  ASSERT_NO_FATAL_FAILURE(tap(screen, *target));
  EXPECT_THAT(sounds(), ElementsAre(effect(SoundEffect::Error), effect(SoundEffect::Error)));
  EXPECT_EQ(dialog()->image(), "Money");
  EXPECT_EQ(popupText(), "You can't afford this player. It costs " + Helper::moneyToShorthand(price) + ".");
  answer("btnOk");

  MarketCareer::setBalance(price);
  platform.sound->effects.clear();
  ASSERT_NO_FATAL_FAILURE(tap(screen, *target));
  EXPECT_THAT(sounds(), ElementsAre(effect(SoundEffect::Counter)));
  answer("btnNo");
  EXPECT_NE(target->team(), &MarketCareer::club());
  EXPECT_EQ(career.userFinance().getBalance(), price);

  // A squad at its capacity: the offer of the stadium upgrades, before the
  // money is looked at.
  Team& club = MarketCareer::club();
  // The target is kept out of the fillers. Were he moved into the club, the next tap would be
  // refused as a tap on the club's own man and not for lack of room.
  while (static_cast<int>(club.playerUUIDs().size()) < MarketCareer::squadCapacity())
    MarketCareer::otherPlayer([&](const FootyPlayer& p) { return &p != target; })->transferPlayer(&club);
  // With no money and no room both refusals apply, so seeing the squad dialog shows that room is
  // checked first.
  MarketCareer::setBalance(0);
  platform.sound->effects.clear();
  ASSERT_NO_FATAL_FAILURE(tap(screen, *target));
  EXPECT_THAT(sounds(), IsEmpty());
  EXPECT_EQ(dialog()->image(), "Squad");
  EXPECT_EQ(popupText(), LanguageHelper::get("Misc_SquadCapacity"));
  answer("btnNo");
  EXPECT_EQ(top(), screen);
  // The first tap showed that No stays in the market; a second is needed to bring the offer back
  // and take the other way out, to the stadium upgrades.
  ASSERT_NO_FATAL_FAILURE(tap(screen, *target));
  answer("btnYes");
  runFor(ScreenStack::kFadeSeconds + 0.05);
  EXPECT_EQ(qs(top()->screenName()), "UpgradeStadiumViewController");
  EXPECT_NE(target->team(), &club);
  // Still nothing booked after all the refusals, and the fillers moved in directly do not count as
  // purchases.
  EXPECT_EQ(MarketCareer::booked(finance_type::kPlayersBought), 0);
}

// A player whose club went missing is drawn as not in a club and can be
// pressed and bought like anyone.
TEST_F(MarketScreenTest, APlayerWithoutAClubIsDrawnAndBought) {
  GameFactory& career = MarketCareer::career();
  MarketCareer::setInterest(99);
  FootyPlayer* stranded = MarketCareer::otherPlayer([](const FootyPlayer& p) { return p.getReputation() > 85; });
  ASSERT_NE(stranded, nullptr);
  // Taken out of his club before the market opens, so the list and its rows are built with him
  // already clubless.
  stranded->team()->removePlayer(*stranded);
  PlayerSearchViewController* screen = openMarket();
  ASSERT_NE(screen, nullptr);
  const int row = rowOf(screen, *stranded);
  ASSERT_GE(row, 0);
  screen->table()->scrollTo(screen->table()->model()->index(row, 0), QAbstractItemView::PositionAtTop);
  // Paints the window once and drops the picture, so the row without a club has been drawn before
  // the screenshot is taken.
  window.grab();
  shoot(&window, "market-stranded-en");

  MarketCareer::setBalance(2'000'000'000);
  ASSERT_NO_FATAL_FAILURE(tap(screen, *stranded));
  EXPECT_EQ(dialog()->image(), "Transfer");
  answer("btnYes");
  EXPECT_EQ(stranded->team(), &MarketCareer::club());
  // Only checks that something was paid; the exact price and its booking are covered where a
  // player is bought from a club.
  EXPECT_LT(career.userFinance().getBalance(), 2'000'000'000);
}

// The market at a glance in English and Russian: the list with own people
// in yellow at the top, the role picker, and the buy question.
TEST_F(MarketScreenTest, Screenshots) {
  GameFactory& career = MarketCareer::career();
  MarketCareer::setInterest(50);
  MarketCareer::setBuyLevel(13);
  FootyPlayer* mine = MarketCareer::club().getPlayers().front();
  for (const auto& [language, name] : {std::pair{GameLanguage::English, "en"}, std::pair{GameLanguage::Russian, "ru"}}) {
    GameOptions::setLangauge(language);
    LanguageHelper::setLanguage(language);
    // Put back on each pass, because the first language leaves interested-only switched on in the
    // career.
    career.userSettings().setPlayerSearchInterestedOnly(false);
    career.userSettings().setPlayerSearchPosition(MarketRules::kAllRoles);
    PlayerSearchViewController* screen = openMarket();
    ASSERT_NE(screen, nullptr);
    shoot(&window, std::string("market-all-") + name);
    // Among the others, one of the club's own in yellow.
    const QModelIndex own = screen->table()->model()->index(rowOf(screen, *mine), 0);
    screen->table()->scrollTo(own, QAbstractItemView::PositionAtCenter);
    shoot(&window, std::string("market-own-") + name);

    career.userSettings().setPlayerSearchInterestedOnly(true);
    career.userSettings().setPlayerSearchPosition(kRoleMC);
    // The filters were changed in the career behind the screen's back, without its buttons, so the
    // screen is told to set itself up again before the picture.
    screen->languageSetup();
    settle();
    shoot(&window, std::string("market-interested-mc-") + name);

    click(screen, "btnPositionFilter");
    runFor(GenericPopupViewController::kSlideOutSeconds + 0.05);
    // runFor() alone does not finish this movement, so real time has to pass as well or the
    // picture would catch the picker halfway.
    QTest::qWait(300);  // the popup slides in on Qt's own clock
    shoot(&window, std::string("market-picker-") + name);
    answer("btnNone");

    // Read after "none" has rebuilt the list. Interested-only is still on, so the first row is
    // neither the club's own nor someone who would refuse.
    const FootyPerson* first = screen->table()->people().front().resolve(career.gameData());
    // The full value covers the purchase, as the price is the value less a share: at 6.5%,
    // 1,000,000 costs 935,001. The tap therefore leads to the question and not to the no-funds
    // dialog.
    MarketCareer::setBalance(first->getValuation());
    QTest::mouseClick(screen->table()->viewport(), Qt::LeftButton, Qt::NoModifier, screen->table()->tapPoint(0));
    runFor(GenericPopupViewController::kSlideOutSeconds + 0.05);
    QTest::qWait(300);
    shoot(&window, std::string("market-question-") + name);
    // No keeps the career unchanged for the next language, and going back uncovers the base screen
    // from which openMarket() starts again.
    answer("btnNo");
    screen->vcBack(false);
    settle();
  }
  // The language is set through static calls and not held by the fixture, so English is restored
  // for whatever runs next.
  GameOptions::setLangauge(GameLanguage::English);
  LanguageHelper::setLanguage(GameLanguage::English);
}

}  // namespace
}  // namespace kelvray::ui
