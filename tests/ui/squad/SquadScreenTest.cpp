/*
 * Drives the squad screen as a user would, with clicks on rows, buttons and popups inside a real
 * game window. SetUp builds a career, fixes the sort order and puts a bare controller at the
 * bottom of the stack, and each test opens the squad screen over it. A click on a row opens a
 * popup or dialog, whose answer changes the career, and the tests then compare the screen's rows,
 * the career's state and the sound effects played. Since popups slide and screens change over
 * time, the helpers let events and animations run before anything is checked.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QLabel>
#include <QPointer>
#include <QTest>
#include <QTextDocumentFragment>
#include <algorithm>
#include <string>
#include <vector>

#include "foundation/GameLanguage.h"
#include "foundation/GameOptions.h"
#include "foundation/Helper.h"
#include "foundation/LanguageHelper.h"
#include "hub/HubCareer.h"
#include "match/TeamSelection.h"
#include "model/career/FinanceType.h"
#include "model/career/UpgradeType.h"
#include "model/world/FootyManager.h"
#include "model/world/FootyPlayer.h"
#include "services/SoundFactory.h"
#include "support/UiTest.h"
#include "ui/framework/GameViewFactory.h"
#include "ui/framework/GameWindow.h"
#include "ui/framework/GenericPopupViewController.h"
#include "ui/framework/PopupHost.h"
#include "ui/framework/ScreenStack.h"
#include "ui/framework/controls/TQButton.h"
#include "ui/framework/popups/DialogImagePopupViewController.h"
#include "ui/screens/squad/PeoplePopups.h"
#include "rules/squad/SquadActions.h"
#include "ui/screens/squad/SquadList.h"
#include "ui/screens/squad/SquadPopups.h"
#include "ui/screens/squad/SquadViewController.h"

namespace kelvray::ui {
namespace {

using ::testing::ElementsAre;
using testing::HubCareer;

// The effect must have a filename, since the result is dereferenced directly.
std::string effect(SoundEffect e) { return *SoundFactory::getEffectFilename(e); }
std::string qs(const QString& text) { return text.toStdString(); }
// Some labels hold rich text, so the markup is removed before the visible words are compared.
std::string plain(const QString& html) { return qs(QTextDocumentFragment::fromHtml(html).toPlainText()); }

// The squad screen in the game's window over a stand-in screen, on a new
// career built from the bundle.
class SquadScreenTest : public testing::UiTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(hub.build(platform));
    TeamSelection::installAsLineupBuilder();
    // Set before the squad screen opens, because the screen takes its order from the career. By
    // role the manager is in row 0, which several tests rely on.
    career().userSettings().setTeamSquadSort(SquadRules::kByRole);
    window.resize(GameWindow::kCanvasWidth, GameWindow::kCanvasHeight);
    window.screenStack()->pushController(base, false);
    window.show();
  }
  // Taken off the Team class again, since it would otherwise outlast this test.
  void TearDown() override { Team::setLineupBuilder({}); }

  static GameFactory& career() { return HubCareer::career(); }
  static Team& club() { return HubCareer::club(); }
  static Team& rival() {
    const std::vector<Team*> teams = career().gameData().getTeamsFromUUIDs(club().league()->teamUUIDs());
    return **std::find_if(teams.begin(), teams.end(), [](const Team* team) { return team != &club(); });
  }
  static void setTrack(UpgradeType type, int level) {
    career().userUpgrades().getUpgrade(type)->setCurrentLevel(level);
  }

  // Null if something other than a squad screen ends up on top. The cast checks the type, so
  // callers assert on the result before using it.
  SquadViewController* openSquad(Team* team) {
    base->vcShow(GameViewFactory::squadView(team), false);
    settle();
    return qobject_cast<SquadViewController*>(window.screenStack()->top());
  }
  // The user's squad, its one-time help panel seen and closed.
  SquadViewController* openOwnSquad() {
    SquadViewController* screen = openSquad(&club());
    // The panel appears only the first time, so later openings in the same test find no popup to
    // close.
    if (popup()) answer("btnDismiss");
    return screen;
  }
  GenericPopupViewController* popup() const { return window.popupHost()->current(); }
  TQViewController* top() const { return window.screenStack()->top(); }
  template <class P>
  P* popupAs() const {
    return qobject_cast<P*>(popup());
  }
  void answer(const char* button) {
    // An answered popup slides out first, so this waits for the slide and a little longer before
    // the caller looks at the result.
    click(popup(), button);
    runFor(GenericPopupViewController::kSlideOutSeconds + 0.05);
  }
  // Gives an empty string when no popup is open or it has no message label, so a comparison fails
  // instead of crashing.
  std::string popupText() const {
    auto* label = popup() ? popup()->findChild<QLabel*>(QStringLiteral("lblMessage")) : nullptr;
    return label ? qs(label->text()) : std::string();
  }

  // Gives -1 for a person who is not shown, which the tests use to check that someone has left the
  // list.
  static int rowOf(const SquadViewController* screen, const FootyPerson& person) {
    const auto& rows = screen->rows();
    const auto found = std::find_if(rows.begin(), rows.end(),
                                    [&](const SquadRules::Row& row) { return row.person == SquadPerson::of(person); });
    return found == rows.end() ? -1 : static_cast<int>(found - rows.begin());
  }
  void clickRow(SquadViewController* screen, int row) {
    // The row is scrolled into view first, since the click goes to a point in the visible part of
    // the table. The position is asked for only after the scroll has settled. The row must exist,
    // so -1 from rowOf must not be passed on.
    SquadTableView* table = screen->table();
    const QModelIndex index = table->model()->index(row, 0);
    table->scrollTo(index);
    settle();
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(index).center());
    settle();
  }
  static TQButton* buttonOf(const QWidget* root, const char* name) { return find<TQButton>(root, name); }
  // Names of the effects recorded since the list was last cleared, in the order they were played.
  std::vector<std::string> effects() const { return platform.sound->effectNames(); }

  GameWindow window;
  // Put on the window's stack in SetUp and not deleted by the fixture.
  TQViewController* base = new TQViewController;
  HubCareer hub;
};

// The user's own player: listed from his popup, then, once a club has bid,
// sold from it for the price the button showed.
TEST_F(SquadScreenTest, ListAPlayerThenSellHimAfterABid) {
  SquadViewController* screen = openOwnSquad();
  ASSERT_NE(screen, nullptr);
  ASSERT_EQ(screen->rows().size(), club().getPlayers().size() + 1);
  // Opening the own squad has marked the help as shown, which keeps it from coming up a second
  // time.
  EXPECT_TRUE(GameOptions::hasShowHelp("HELP_POPUP_USER_TEAM"));
  FootyPlayer* player = club().getAttackers().front();
  setTrack(upgrade_type::kPlayerSell + 1 + kRoleAT, 10);

  // Cleared after the help panel is closed, so the list checked at the end starts with the first
  // click on the row.
  platform.sound->effects.clear();
  clickRow(screen, rowOf(screen, *player));
  auto* popup = popupAs<PlayerPopupViewController>();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(qs(find<QLabel>(popup, "lblTitle")->text()), player->getName());
  EXPECT_FALSE(buttonOf(popup, "btnSell")->isEnabled());
  EXPECT_EQ(buttonOf(popup, "btnSell")->pressState(), ButtonLook::Disabled);
  EXPECT_EQ(qs(buttonOf(popup, "btnSell")->text()), "No Bids Yet");
  EXPECT_EQ(buttonOf(popup, "btnList")->pressState(), ButtonLook::Deselected);
  answer("btnList");
  // The local variable popup hides the helper of the same name, hence this->. It also still points
  // at the popup just closed, so it is set anew before it is used again.
  EXPECT_EQ(this->popup(), nullptr);
  EXPECT_TRUE(career().userPlayer().isPlayerXferListed(*player));
  // The open screen must have refreshed its row by itself after the answer.
  EXPECT_THAT(screen->rows()[static_cast<std::size_t>(rowOf(screen, *player))].infoImages, ElementsAre("Transfer"));

  Team& buyer = rival();
  // The bid arrives behind the screen's back; the popup picks it up because it is opened anew by
  // the next click.
  career().userPlayer().getTransferForPlayerUUID(player->uuid())->teamBid(buyer.uuid());
  // This form of salePrice needs only the player, so the sale track has to be set beforehand, as
  // it is above.
  const std::int32_t price = SquadActions::salePrice(*player);
  clickRow(screen, rowOf(screen, *player));
  popup = popupAs<PlayerPopupViewController>();
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(buttonOf(popup, "btnSell")->isEnabled());
  EXPECT_EQ(qs(buttonOf(popup, "btnSell")->text()), Helper::commasToMoney(price));
  EXPECT_EQ(popup->getBidAmt(), price);
  EXPECT_EQ(buttonOf(popup, "btnList")->pressState(), ButtonLook::Highlighted);

  const std::int64_t balance = career().userFinance().getBalance();
  answer("btnSell");
  // Three clicks sound alike, the first row, the list button and the second row, and the sale
  // rings the cash register in place of a fourth.
  EXPECT_THAT(effects(), ElementsAre(effect(SoundEffect::Counter), effect(SoundEffect::Counter),
                                     effect(SoundEffect::Counter), effect(SoundEffect::CashRegister)));
  EXPECT_EQ(career().userFinance().getBalance(), balance + price);
  EXPECT_EQ(player->team(), &buyer);
  EXPECT_EQ(rowOf(screen, *player), -1);
  // The club is one player short by now, and the rows have followed it; the one more is the
  // manager.
  EXPECT_EQ(screen->rows().size(), club().getPlayers().size() + 1);
}

// The manager's popup finds a replacement among managers, interested ones
// only; its back button closes at once with no answer.
TEST_F(SquadScreenTest, ManagerPopupFindsAReplacementAndBackAnswersNothing) {
  SquadViewController* screen = openOwnSquad();
  UserSettings& settings = career().userSettings();
  // Start values that the search answer does not produce, so a change and the lack of one can both
  // be seen.
  settings.setPlayerSearchPosition(-1);
  settings.setPlayerSearchInterestedOnly(false);
  const int managerRow = rowOf(screen, *club().getManager());
  ASSERT_EQ(managerRow, 0);
  EXPECT_EQ(screen->rows()[0].results, (std::array<std::string, 3>{"0%", "0%", "0%"}));

  clickRow(screen, managerRow);
  ASSERT_NE(popupAs<ManagerPopupViewController>(), nullptr);
  EXPECT_EQ(popup()->findChild<TQButton*>(QStringLiteral("btnSell")), nullptr);
  // Clicked directly and not through answer, because this button closes without a slide to wait
  // for.
  click(popup(), "btnBack");
  settle();
  EXPECT_EQ(popup(), nullptr);
  EXPECT_EQ(settings.playerSearchPosition(), -1);

  clickRow(screen, managerRow);
  EXPECT_EQ(qs(buttonOf(popup(), "btnSearch")->text()), "Find Replacement");
  answer("btnSearch");
  EXPECT_EQ(settings.playerSearchPosition(), 8);
  EXPECT_TRUE(settings.playerSearchInterestedOnly());
  // Time for the change of screens, after which the market's search must be on top.
  runFor(0.3);
  EXPECT_EQ(top()->screenName(), "PlayerSearchViewController");
}

// Five presses go through every order and back, each a click and a move of
// the rows that settles after half a second; the order is the career's.
TEST_F(SquadScreenTest, SortPressesCycleTheOrders) {
  SquadViewController* screen = openOwnSquad();
  platform.sound->effects.clear();
  std::vector<std::string> captions;
  std::vector<std::string> firstBoxes;
  // The caption is read straight after the click, but the rows only after their move has finished.
  for (int press = 0; press < 5; ++press) {
    click(screen, "btnSort");
    captions.push_back(qs(buttonOf(screen, "btnSort")->text()));
    runFor(SquadViewController::kRowMoveSeconds);
    // Row 1, because the manager holds row 0 in the orders by role and by selection.
    firstBoxes.push_back(screen->rows()[1].box.text);
    EXPECT_EQ(screen->rows().size(), club().getPlayers().size() + 1);
  }
  EXPECT_THAT(captions, ElementsAre("Name", "Reputation", "Value", "Starting XI", "Position"));
  // The fourth press, Starting XI, puts the keeper's slot directly under the manager.
  EXPECT_EQ(firstBoxes[3], "GK");
  EXPECT_TRUE(screen->rows()[0].person.manager);
  EXPECT_EQ(effects(), std::vector<std::string>(5, effect(SoundEffect::Counter)));
  // After the full circle the career must hold the starting order again, so each press has to be
  // stored and not just shown.
  EXPECT_EQ(career().userSettings().teamSquadSort(), SquadRules::kByRole);
}

// Another club's person who would not come: a refusal and the dialog, and
// nothing changes. One who would comes after the question.
TEST_F(SquadScreenTest, AnotherClubsRowsBlockedThenBought) {
  Team& seller = rival();
  SquadViewController* screen = openSquad(&seller);
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(popup(), nullptr);  // no help over another club's squad
  FootyPlayer* player = seller.getPlayers().front();
  // At level 0 the player refuses; the same track at 99 lets him come further down.
  setTrack(upgrade_type::kPlayerInterest + 1 + player->role(), 0);

  platform.sound->effects.clear();
  clickRow(screen, rowOf(screen, *player));
  auto* dialog = popupAs<DialogImagePopupViewController>();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->image(), "Cross");
  EXPECT_EQ(popupText(), LanguageHelper::get("Misc_NotInterested", {player->getName()}));
  EXPECT_THAT(effects(), ElementsAre(effect(SoundEffect::Error)));
  // The wait gives the panel time to arrive before the picture is taken.
  QTest::qWait(300);
  shoot(&window, "squad-refused-en");
  answer("btnOk");
  EXPECT_EQ(player->team(), &seller);

  // Clears the obstacles one after another: interest, room in the squad and money. What is left is
  // the question itself.
  setTrack(upgrade_type::kPlayerInterest + 1 + player->role(), 99);
  setTrack(upgrade_type::kSquadCapacity, 10);
  career().userFinance().addEntry(finance_type::kCoinPacks, 500'000'000);
  // Read after the coins are added, so the drop checked below comes from the purchase.
  const std::int64_t balance = career().userFinance().getBalance();
  clickRow(screen, rowOf(screen, *player));
  ASSERT_NE(popupAs<DialogImagePopupViewController>(), nullptr);
  EXPECT_EQ(popupAs<DialogImagePopupViewController>()->image(), "Transfer");
  answer("btnYes");
  EXPECT_EQ(player->team(), &club());
  EXPECT_LT(career().userFinance().getBalance(), balance);
  // The screen still shows the seller's squad, and the player sold must be gone from it.
  EXPECT_EQ(rowOf(screen, *player), -1);
  EXPECT_EQ(effects().back(), effect(SoundEffect::CashRegister));
}

// A missing club is an empty list; a club in no league a caption without a
// place; a player without a club opens his popup and belongs to nobody.
TEST_F(SquadScreenTest, MissingClubOrLeagueNeverBreaksTheScreen) {
  // No club at all: the title and the list stay empty, while the league caption falls back to the
  // bare word.
  SquadViewController* screen = openSquad(nullptr);
  ASSERT_NE(screen, nullptr);
  EXPECT_TRUE(screen->rows().empty());
  EXPECT_TRUE(find<QLabel>(screen, "lblTitle")->text().isEmpty());
  EXPECT_EQ(plain(find<QLabel>(screen, "lblLeague")->text()), "League");
  // The buttons must work even without a club to pass on, so each target screen is opened and left
  // again.
  for (const auto& [button, shown] :
       {std::pair{"btnLeague", "SuperLeagueViewController"}, std::pair{"btnFixtures", "FixturesViewController"},
        std::pair{"btnTopScorers", "GoalScorersViewController"}}) {
    click(screen, button);
    runFor(0.3);
    EXPECT_EQ(top()->screenName(), shown);
    if (popup()) answer("btnDismiss");  // that screen's own help
    top()->vcBack(false);
    settle();
    // The next round clicks the squad screen's buttons, so it has to be back on top first.
    ASSERT_EQ(top(), screen);
  }

  screen->vcBack(false);
  settle();
  Team& other = rival();
  // The club keeps its players and loses only its league, so the rows stay and just the place in
  // the caption goes.
  other.setLeague(nullptr);
  screen = openSquad(&other);
  EXPECT_FALSE(screen->rows().empty());
  EXPECT_EQ(plain(find<QLabel>(screen, "lblLeague")->text()), "League");
  screen->vcBack(false);
  settle();

  FootyPlayer* drifter = club().getPlayers().back();
  screen = openOwnSquad();
  // Cleared only after the screen has built its rows, so that his row is still there to be
  // clicked.
  drifter->setTeam(nullptr);
  clickRow(screen, rowOf(screen, *drifter));
  ASSERT_NE(popupAs<PlayerPopupViewController>(), nullptr);
  EXPECT_EQ(qs(find<QLabel>(popup(), "lblTitle")->text()), drifter->getName());
  EXPECT_FALSE(buttonOf(popup(), "btnSell")->isEnabled());
}

// Another club's squad while one is stacked: the same screen, now showing
// that club.
TEST_F(SquadScreenTest, SquadViewTakesTheStackedScreen) {
  SquadViewController* screen = openOwnSquad();
  EXPECT_TRUE(screen->isUserTeam());
  // As from a league table over the squad: a club's row shows that club in
  // the squad screen below, which is taken back to, not deleted.
  screen->vcShow(GameViewFactory::superLeagueView(nullptr), false);
  settle();
  if (popup()) answer("btnDismiss");
  ASSERT_NE(top(), screen);
  Team& other = rival();
  // Another club's squad is asked for while a league table covers the squad screen. The factory
  // hands back the stacked screen and has already switched it to the new club, before it is shown.
  TQViewController* again = GameViewFactory::squadView(&other);
  EXPECT_EQ(again, screen);
  EXPECT_EQ(screen->team(), &other);
  top()->vcShow(again, false);
  settle();
  // A QPointer turns null when its object is deleted. Running on for a while gives a late deletion
  // time to happen, so a screen wrongly discarded on the way back would be noticed here.
  QPointer<SquadViewController> alive(screen);
  runFor(1);
  ASSERT_TRUE(alive);
  EXPECT_EQ(top(), screen);
  EXPECT_EQ(qs(find<QLabel>(screen, "lblTitle")->toolTip()), other.name());
  EXPECT_FALSE(screen->isUserTeam());
  // A screen never given a club shows the user's.
  SquadViewController fresh;
  EXPECT_EQ(fresh.team(), &club());
}

// The screen and each popup, in English and in Russian (long words).
TEST_F(SquadScreenTest, Screenshots) {
  // Prepares one person for each special look: a bid with an injury, a plain listing, a
  // suspension, and a manager whose record of 3/2/2 shows uneven shares.
  FootyPlayer* bidFor = club().getAttackers().front();
  career().userPlayer().addPlayerToXferList(*bidFor);
  career().userPlayer().getTransferForPlayerUUID(bidFor->uuid())->teamBid(rival().uuid());
  bidFor->addInjuryWeeks(3);
  FootyPlayer* listed = club().getDefenders().front();
  career().userPlayer().addPlayerToXferList(*listed);
  club().getMidfielders().front()->addSuspendMatches(1);
  club().getManager()->setStatMatchWon(3);
  club().getManager()->setStatMatchDrawn(2);
  club().getManager()->setStatMatchLost(2);
  setTrack(upgrade_type::kPlayerSell + 1 + kRoleAT, 13);
  career().userSettings().setTeamSquadSort(SquadRules::kManagerSelection);

  for (const auto& [language, name] :
       {std::pair{GameLanguage::English, "en"}, std::pair{GameLanguage::Russian, "ru"}}) {
    // The stored option and the active texts are set separately, so both have to change together.
    GameOptions::setLangauge(language);
    LanguageHelper::setLanguage(language);
    SquadViewController* screen = openOwnSquad();
    ASSERT_NE(screen, nullptr);
    shoot(&window, std::string("squad-own-") + name);

    clickRow(screen, rowOf(screen, *bidFor));
    ASSERT_NE(popupAs<PlayerPopupViewController>(), nullptr);
    QTest::qWait(300);  // the panel slides in on Qt's own clock
    shoot(&window, std::string("squad-player-popup-") + name);
    // Closed with the back button, which answers nothing, so the Russian round finds the career
    // just as the English one did.
    click(popup(), "btnBack");
    settle();

    clickRow(screen, rowOf(screen, *listed));
    QTest::qWait(300);
    shoot(&window, std::string("squad-listed-popup-") + name);
    click(popup(), "btnBack");
    settle();

    // The selection order also starts with the manager, so row 0 opens his popup.
    clickRow(screen, 0);
    ASSERT_NE(popupAs<ManagerPopupViewController>(), nullptr);
    QTest::qWait(300);
    shoot(&window, std::string("squad-manager-popup-") + name);
    click(popup(), "btnBack");
    settle();

    screen->vcBack(false);
    settle();
    SquadViewController* theirs = openSquad(&rival());
    ASSERT_NE(theirs, nullptr);
    shoot(&window, std::string("squad-other-") + name);
    theirs->vcBack(false);
    settle();
  }
  // The language is set through static calls and would carry over into later tests, so English is
  // put back.
  GameOptions::setLangauge(GameLanguage::English);
  LanguageHelper::setLanguage(GameLanguage::English);
}

}  // namespace
}  // namespace kelvray::ui
