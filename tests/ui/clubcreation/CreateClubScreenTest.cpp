#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFocusEvent>
#include <QScrollBar>
#include <QTest>
#include <algorithm>
#include <cstdlib>
#include <vector>
#include <string>

#include "foundation/GameLanguage.h"
#include "foundation/GameOptions.h"
#include "foundation/LanguageHelper.h"
#include "model/world/CountryFactory.h"
#include "rules/clubcreation/ClubBadges.h"
#include "model/career/GameFactory.h"
#include "model/world/Team.h"
#include "services/SoundFactory.h"
#include "support/BundledWorld.h"
#include "support/ConsoleLog.h"
#include "support/UiTest.h"
#include "ui/framework/Colours.h"
#include "ui/framework/GameViewFactory.h"
#include "ui/framework/GameWindow.h"
#include "ui/framework/LayoutCheck.h"
#include "rules/common/Palette.h"
#include "ui/framework/PopupHost.h"
#include "ui/framework/ScreenStack.h"
#include "ui/framework/controls/TQButton.h"
#include "ui/framework/popups/HelpPopupViewController.h"
#include "ui/screens/clubcreation/ClubSelectViewController.h"
#include "ui/screens/clubcreation/CountrySelectViewController.h"
#include "ui/screens/clubcreation/CreateClubViewController.h"
#include "ui/screens/clubcreation/IconGrid.h"
#include "ui/screens/clubcreation/NameField.h"

namespace kelvray::ui {
namespace {

using Field = ClubCreationForm::Field;

std::string effect(SoundEffect e) { return *SoundFactory::getEffectFilename(e); }

// Club creation in the game's window, over a stand-in for the main menu, on
// a career built from the bundle as a new career builds it.
class CreateClubTest : public testing::UiTest {
 protected:
  CreateClubTest() {
    platform.useSeededRandom(11);
    window.resize(GameWindow::kCanvasWidth, GameWindow::kCanvasHeight);
    window.screenStack()->pushController(menu, false);
    window.show();
  }
  ~CreateClubTest() override {
    GameOptions::setLangauge(GameLanguage::English);
    GameFactory::closeFactory();
  }

  void buildCareer() {
    ASSERT_NO_FATAL_FAILURE(testing::extractBundledWorld(platform));
    GameFactory::closeFactory();
    GameFactory::sharedInstance().newGame();
  }

  CreateClubViewController* openScreen() {
    menu->vcShow(GameViewFactory::createClubView(), false);
    settle();
    return qobject_cast<CreateClubViewController*>(window.screenStack()->top());
  }

  TQViewController* top() const { return window.screenStack()->top(); }

  // The picker a press of `opener` brings in, once its fade is over; null
  // when another screen came.
  template <class Picker>
  Picker* openPicker(QWidget* screen, const char* opener) {
    click(screen, opener);
    runFor(ScreenStack::kFadeSeconds + 0.05);
    return qobject_cast<Picker*>(top());
  }

  // Focus in, the text as typed, focus out: what a player does in a field.
  void type(NameField* field, const QString& text) {
    QFocusEvent in(QEvent::FocusIn, Qt::MouseFocusReason);
    QCoreApplication::sendEvent(field, &in);
    // Key clicks carry Latin-1 only; other scripts arrive as input does.
    bool latin = std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
    if (latin)
      QTest::keyClicks(field, text);
    else
      field->insert(text);
    QFocusEvent out(QEvent::FocusOut, Qt::MouseFocusReason);
    QCoreApplication::sendEvent(field, &out);
  }

  // Taps a cell of the grid as a player would, and lets the picker go back.
  void tap(IconGrid* grid, int row) {
    const QPoint at = grid->tapPoint(row);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    runFor(PickerViewController::kBackDelaySeconds + ScreenStack::kFadeSeconds + 0.05);
  }

  void chooseNationality(CreateClubViewController* screen, const std::string& code) {
    auto* picker = openPicker<CountrySelectViewController>(screen, "btnNationality");
    ASSERT_NE(picker, nullptr);
    const auto& codes = picker->sortedCountryCodes();
    const auto at = std::find(codes.begin(), codes.end(), code);
    ASSERT_NE(at, codes.end());
    tap(picker->grid(), static_cast<int>(at - codes.begin()));
    ASSERT_EQ(top(), screen);
  }

  static bool flashing(QWidget* view) {
    return view->palette().color(QPalette::Window) == colourFromRGBA(palette::kFieldRefused);
  }

  Team* userClub() {
    GameFactory& hub = GameFactory::sharedInstance();
    return hub.gameData().getTeamWithUUID(hub.userPlayer().teamUUID());
  }

  GameWindow window;
  TQViewController* menu = new TQViewController;
};

// The whole new-club path through the real controls: each Next refused on
// the first missing field with one flash and the error sound, then a
// complete form sets the career up once and asks for the hub.
TEST_F(CreateClubTest, ANewClubIsRefusedFieldByFieldThenSetUpOnce) {
  ASSERT_NO_FATAL_FAILURE(buildCareer());
  CreateClubViewController* screen = openScreen();
  ASSERT_NE(screen, nullptr);
  EXPECT_FALSE(find(screen, "viewTeamPanel")->isVisible());
  click(screen, "btnNewTeam");
  EXPECT_TRUE(find(screen, "viewTeamPanel")->isVisible());
  EXPECT_EQ(find<TQButton>(screen, "btnNewTeam")->shownLookState(), ButtonLook::Highlighted);
  // The badges in view at rest are whole columns: what is left at the
  // edge is the rounding of the width shared out, not a column cut short.
  const auto* badges = find<IconGrid>(screen, "collTeamLogos");
  const int wide = badges->viewport()->width(), cell = badges->gridSize().width();
  EXPECT_LT(wide % cell, wide / cell) << wide << " wide in cells of " << cell;
  auto* name = find<NameField>(screen, "txtTeamName");
  auto* stadium = find<NameField>(screen, "txtStadiumName");
  EXPECT_EQ(name->text(), QStringLiteral("Club Name"));

  const auto refuse = [&](const char* flashed, Field missing) {
    SCOPED_TRACE(flashed);
    platform.sound->effects.clear();
    click(screen, "btnNext");
    EXPECT_THAT(platform.sound->effectNames(), ::testing::ElementsAre(effect(SoundEffect::Error)));
    EXPECT_EQ(screen->form().okToContinue(), missing);
    for (const char* view : {"viewTeamName", "btnNationality", "viewStadiumName", "viewTeamLogos"})
      EXPECT_EQ(flashing(find(screen, view)), std::string(view) == flashed) << view;
    runFor(0.25);
    EXPECT_FALSE(flashing(find(screen, flashed)));
  };
  refuse("viewTeamName", Field::Name);
  type(name, QStringLiteral("Harbour Town"));
  refuse("btnNationality", Field::Nationality);
  ASSERT_NO_FATAL_FAILURE(chooseNationality(screen, "ENG"));
  EXPECT_EQ(find<TQButton>(screen, "btnNationality")->text(), QStringLiteral("England"));
  EXPECT_EQ(find<TQButton>(screen, "btnNationality")->iconName(), "ENG");
  // A stadium of blanks is no stadium: the placeholder comes back.
  type(stadium, QStringLiteral("   "));
  EXPECT_EQ(stadium->text(), QStringLiteral("Stadium Name"));
  refuse("viewStadiumName", Field::Stadium);
  type(stadium, QStringLiteral("Quay Road"));
  refuse("viewTeamLogos", Field::Badge);
  tap(find<IconGrid>(screen, "collTeamLogos"), 97);
  EXPECT_EQ(screen->form().selectedLogo()->right, "BadgeRedWhite");

  testing::ConsoleLog log;
  click(screen, "btnNext");
  click(screen, "btnNext");
  runFor(0.3);
  const auto signings = std::count_if(log.lines.begin(), log.lines.end(),
                                      [](const std::string& line) { return line.rfind("Signing ", 0) == 0; });
  EXPECT_EQ(signings, 14) << "the setup ran more than once";
  EXPECT_STREQ(top()->metaObject()->className(), "kelvray::ui::GameMenuViewController");
  Team* club = userClub();
  ASSERT_NE(club, nullptr);
  EXPECT_EQ(club->name(), "Harbour Town");
  EXPECT_EQ(club->stadium(), "Quay Road");
  EXPECT_EQ(club->countryCode(), "ENG");
  EXPECT_EQ(club->logoFilename(), "BadgeRedWhite");
  EXPECT_EQ(club->foreColour(), 0xFF1515);
  EXPECT_EQ(club->getPlayers().size(), 14u);
  EXPECT_NE(club->league(), nullptr);
}

// The club picker fills the form from the chosen club and locks it; Next
// takes that club over and keeps its name, stadium and badge.
TEST_F(CreateClubTest, ATakeOverComesFromTheClubPickerAndKeepsTheClub) {
  ASSERT_NO_FATAL_FAILURE(buildCareer());
  CreateClubViewController* screen = openScreen();
  ASSERT_NE(screen, nullptr);
  auto* picker = openPicker<ClubSelectViewController>(screen, "btnExistingTeam");
  ASSERT_NE(picker, nullptr);
  ASSERT_EQ(picker->teams().size(), GameFactory::sharedInstance().gameData().allTeams().size());
  // Back leaves without a choice and keeps the mode the screen had.
  click(picker, "btnBack");
  runFor(ScreenStack::kFadeSeconds + 0.05);
  ASSERT_EQ(top(), screen);
  EXPECT_EQ(screen->form().mode(), ClubCreationForm::Mode::Start);
  EXPECT_TRUE(find(screen, "viewTeamPanel")->isVisible());

  picker = openPicker<ClubSelectViewController>(screen, "btnExistingTeam");
  ASSERT_NE(picker, nullptr);
  shoot(&window, "clubcreation_clubs_en");
  const int row = 40;
  const Team* chosen = GameFactory::sharedInstance().gameData().getTeamWithUUID(picker->teams()[row]);
  ASSERT_NE(chosen, nullptr);
  const std::string name = chosen->name(), stadium = chosen->stadium(), logo = chosen->logoFilename();
  const int uuid = chosen->uuid();
  const std::vector<int> oldSquad = chosen->playerUUIDs();
  tap(picker->grid(), row);
  ASSERT_EQ(top(), screen);

  EXPECT_EQ(screen->form().mode(), ClubCreationForm::Mode::TakeOver);
  EXPECT_EQ(find<NameField>(screen, "txtTeamName")->text().toStdString(), name);
  EXPECT_FALSE(find(screen, "txtTeamName")->isEnabled());
  EXPECT_FALSE(find(screen, "btnNationality")->isEnabled());
  EXPECT_FALSE(find<IconGrid>(screen, "collTeamLogos")->takesTouches());
  EXPECT_EQ(find<TQButton>(screen, "btnExistingTeam")->shownLookState(), ButtonLook::Highlighted);
  // The one-time help for a take-over, once the screen is back.
  EXPECT_NE(qobject_cast<HelpPopupViewController*>(window.popupHost()->current()), nullptr);
  window.popupHost()->dismissCurrent({});
  runFor(0.3);

  click(screen, "btnNext");
  runFor(0.3);
  Team* club = userClub();
  ASSERT_NE(club, nullptr);
  EXPECT_EQ(club->uuid(), uuid);
  EXPECT_EQ(club->name(), name);
  EXPECT_EQ(club->stadium(), stadium);
  EXPECT_EQ(club->logoFilename(), logo);
  EXPECT_EQ(club->getPlayers().size(), 14u);
  for (int old : oldSquad) EXPECT_THAT(club->playerUUIDs(), ::testing::Not(::testing::Contains(old)));
  EXPECT_STREQ(top()->metaObject()->className(), "kelvray::ui::GameMenuViewController");
}

// Every club of the bundled world can be taken over: its logo is one of the
// badges and it has a name and a stadium, so Next always passes.
TEST_F(CreateClubTest, EveryBundledClubCanBeTakenOver) {
  ASSERT_NO_FATAL_FAILURE(buildCareer());
  const auto& clubs = GameFactory::sharedInstance().gameData().allTeams();
  ASSERT_FALSE(clubs.empty());
  ClubCreationForm form(u"Club Name", u"Stadium Name");
  for (const auto& club : clubs) {
    form.setExitingMode({club->uuid(), club->name(), club->countryCode(), club->stadium(), club->logoFilename()});
    EXPECT_EQ(form.okToContinue(), std::nullopt) << club->name() << " (" << club->logoFilename() << ", \""
                                                 << club->stadium() << "\")";
  }
}

// Every club of the bundled world shows its whole name in the club picker,
// page by page from top to end, in a language drawn in the game's own face
// and in one drawn in the wider system face; a hyphenated name with no
// space to break at goes on to a second line after a hyphen.
TEST_F(CreateClubTest, EveryClubNameShowsWholeInTheClubPicker) {
  ASSERT_NO_FATAL_FAILURE(buildCareer());
  window.resize(1600, 900);
  for (const GameLanguage language : {GameLanguage::English, GameLanguage::Russian}) {
    GameOptions::setLangauge(language);
    LanguageHelper::setLanguage(language);
    CreateClubViewController* screen = openScreen();
    ASSERT_NE(screen, nullptr);
    auto* picker = openPicker<ClubSelectViewController>(screen, "btnExistingTeam");
    ASSERT_NE(picker, nullptr);
    QScrollBar* scroll = picker->grid()->verticalScrollBar();
    for (int page = 0;; page += picker->grid()->viewport()->height()) {
      scroll->setValue(page);
      for (const std::string& fault : LayoutCheck::inspect(picker))
        ADD_FAILURE() << LanguageHelper::languageToString(language) << " at " << page << ": " << fault;
      if (scroll->value() == scroll->maximum()) break;
    }
    window.screenStack()->popToController(menu, false);
    settle();
  }
}

// The form's columns are fixed by the form, not by what was picked: the
// longest country keeps the nationality button, the fields and the badge
// grid as wide as they were, and shows whole, in the game's own face and in
// the wider system face, in the smallest window and a larger one.
TEST_F(CreateClubTest, TheLongestCountryKeepsTheFormsColumnsAndShowsWhole) {
  CountryFactory::sharedInstance().preLoad();
  for (const GameLanguage language : {GameLanguage::English, GameLanguage::Japanese})
    for (const QSize size : {QSize(480, 320), QSize(720, 480)}) {
      SCOPED_TRACE(LanguageHelper::languageToString(language) + " at " + std::to_string(size.width()));
      LanguageHelper::setLanguage(language);
      window.resize(size);
      CreateClubViewController* screen = openScreen();
      ASSERT_NE(screen, nullptr);
      click(screen, "btnNewTeam");
      settle();
      const auto* grid = find<IconGrid>(screen, "collTeamLogos");
      const auto columns = [&] {
        return std::vector<int>{find(screen, "viewTeamName")->width(), find(screen, "btnNationality")->width(),
                                find(screen, "viewTeamLogos")->width(),
                                grid->viewport()->width() / grid->gridSize().width()};
      };
      const std::vector<int> before = columns();

      auto* picker = openPicker<CountrySelectViewController>(screen, "btnNationality");
      ASSERT_NE(picker, nullptr);
      const auto& items = picker->grid()->items();
      const auto longest = std::max_element(items.begin(), items.end(), [](const auto& a, const auto& b) {
        return a.caption.size() < b.caption.size();
      });
      const std::string name = longest->caption.toStdString();
      tap(picker->grid(), static_cast<int>(longest - items.begin()));
      ASSERT_EQ(top(), screen);
      settle();

      EXPECT_EQ(find<TQButton>(screen, "btnNationality")->text().toStdString(), name);
      EXPECT_EQ(columns(), before) << "name, nationality, badges widths and badge columns";
      for (const std::string& fault : LayoutCheck::inspect(screen)) ADD_FAILURE() << fault;
      shoot(&window, "clubcreation_longest_country_" + LanguageHelper::languageToString(language) + "_" +
                         std::to_string(size.width()));
      window.screenStack()->popToController(menu, false);
      settle();
    }
}

// A take-over scrolls the badges to the club's own, and at rest they stay
// whole columns: every badge in view lies wholly inside the grid, the
// club's among them and as near the middle as whole columns allow. First
// as a player picks a club straight away, the form never laid out before,
// and then makes the window larger; then for every badge, at the start,
// the end and anywhere between.
TEST_F(CreateClubTest, ATakeOverShowsItsBadgeAmongWholeColumns) {
  ASSERT_NO_FATAL_FAILURE(buildCareer());
  CreateClubViewController* screen = openScreen();
  ASSERT_NE(screen, nullptr);
  const auto* grid = find<IconGrid>(screen, "collTeamLogos");
  const auto& badges = ClubBadges::getColoursAndTeamLogos();
  const auto expectWholeColumnsAround = [&](int row) {
    const QRect view = grid->viewport()->rect();
    const QScrollBar* bar = grid->horizontalScrollBar();
    for (int other = 0; other < static_cast<int>(badges.size()); ++other) {
      const QRect at = grid->visualRect(grid->model()->index(other, 0));
      EXPECT_TRUE(!at.intersects(view) || view.contains(at))
          << "badge " << other << " cut: at " << at.x() << " in a view " << view.width() << " wide";
    }
    const QRect picked = grid->visualRect(grid->model()->index(row, 0));
    EXPECT_TRUE(view.contains(picked));
    // Off the middle by more than half a column only where the grid can
    // scroll no further that way.
    const int off = picked.center().x() - view.center().x();
    EXPECT_TRUE(std::abs(off) <= grid->gridSize().width() / 2 + 1 || (off < 0 && bar->value() == 0) ||
                (off > 0 && bar->value() == bar->maximum()))
        << off << " px off the middle, scrolled " << bar->value() << " of " << bar->maximum();
  };

  auto* picker = openPicker<ClubSelectViewController>(screen, "btnExistingTeam");
  ASSERT_NE(picker, nullptr);
  const GameData& world = GameFactory::sharedInstance().gameData();
  const auto inTheMiddle = std::find_if(picker->teams().begin(), picker->teams().end(), [&](int uuid) {
    const auto badge = ClubBadges::findLogoEntry(world.getTeamWithUUID(uuid)->logoFilename());
    return badge && *ClubBadges::indexOf(badge->right) > 50 && *ClubBadges::indexOf(badge->right) < 70;
  });
  ASSERT_NE(inTheMiddle, picker->teams().end());
  const std::string logo = world.getTeamWithUUID(*inTheMiddle)->logoFilename();
  tap(picker->grid(), static_cast<int>(inTheMiddle - picker->teams().begin()));
  ASSERT_EQ(top(), screen);
  settle();
  const int clubsBadge = static_cast<int>(*ClubBadges::indexOf(ClubBadges::findLogoEntry(logo)->right));
  {
    SCOPED_TRACE("picked in the club picker: " + logo);
    expectWholeColumnsAround(clubsBadge);
  }
  // A window made larger widens the columns; the badge keeps its place.
  window.resize(720, 480);
  settle();
  {
    SCOPED_TRACE("in a larger window: " + logo);
    expectWholeColumnsAround(clubsBadge);
  }

  for (std::size_t row = 0; row < badges.size(); ++row) {
    SCOPED_TRACE(badges[row].right);
    Team club(3, "Eastbrook Rovers", "SCO", "Mill Lane", badges[row].right + ".png", 12000, 0x1515FF, {}, -1);
    screen->takeOver(club);
    settle();
    expectWholeColumnsAround(static_cast<int>(row));
  }
}

// A name can only be pasted within the limit: a lone line break ends
// editing, other breaks are dropped, and the result must fit.
TEST_F(CreateClubTest, PastingKeepsANameWithinTheLimitAndOnOneLine) {
  CreateClubViewController* screen = openScreen();
  ASSERT_NE(screen, nullptr);
  click(screen, "btnNewTeam");
  auto* name = find<NameField>(screen, "txtTeamName");
  QFocusEvent in(QEvent::FocusIn, Qt::MouseFocusReason);
  QCoreApplication::sendEvent(name, &in);
  EXPECT_EQ(name->text(), QString());

  name->insert(QStringLiteral("Harbour\nTown"));
  EXPECT_EQ(name->text(), QStringLiteral("HarbourTown"));
  name->insert(QStringLiteral("Athletic Association\nFC"));  // 11 + 22 units
  EXPECT_EQ(name->text(), QStringLiteral("HarbourTown"));
  QTest::keyClicks(name, QStringLiteral(" Athletic Club FC!"));  // the 27th is refused
  EXPECT_EQ(name->text(), QStringLiteral("HarbourTown Athletic Club "));
  name->setSelection(0, name->text().size());
  name->insert(QStringLiteral("   "));
  name->insert(QStringLiteral("\n"));
  settle();
  // Editing ended on a blank name: the placeholder is back.
  EXPECT_EQ(name->text(), QStringLiteral("Club Name"));
  EXPECT_EQ(screen->form().okToContinue(), Field::Name);
}

// The screen as the player sees it, in a Latin and a Japanese table: a new
// club refused for its badge (the grid flashing), the complete form, the
// nationality picker, and a take-over.
TEST_F(CreateClubTest, ScreenshotsOfBothModesInEnglishAndJapanese) {
  CountryFactory::sharedInstance().preLoad();
  for (const auto& [language, tag] : {std::pair{GameLanguage::English, "en"}, std::pair{GameLanguage::Japanese, "ja"}}) {
    SCOPED_TRACE(tag);
    LanguageHelper::setLanguage(language);
    CreateClubViewController* screen = openScreen();
    ASSERT_NE(screen, nullptr);
    const std::string suffix = std::string("_") + tag;
    shoot(&window, "clubcreation_start" + suffix);
    click(screen, "btnNewTeam");
    type(find<NameField>(screen, "txtTeamName"), QString::fromUtf8("Harbour Town \xE6\xB8\xAF"));
    click(screen, "btnNationality");
    runFor(ScreenStack::kFadeSeconds + 0.05);
    shoot(&window, "clubcreation_nationality" + suffix);
    auto* picker = qobject_cast<CountrySelectViewController*>(top());
    ASSERT_NE(picker, nullptr);
    const auto& codes = picker->sortedCountryCodes();
    tap(picker->grid(), static_cast<int>(std::find(codes.begin(), codes.end(), "JPN") - codes.begin()));
    ASSERT_EQ(top(), screen);
    type(find<NameField>(screen, "txtStadiumName"), QStringLiteral("Quay Road"));
    click(screen, "btnNext");
    EXPECT_TRUE(flashing(find(screen, "viewTeamLogos")));
    shoot(&window, "clubcreation_refused" + suffix);
    runFor(0.3);
    tap(find<IconGrid>(screen, "collTeamLogos"), 60);
    shoot(&window, "clubcreation_new" + suffix);

    Team club(3, "Eastbrook Rovers Athletic", "SCO", "Mill Lane Memorial Ground", "BadgeBlueWhiteRed.png", 12000,
              0x1515FF, {}, -1);
    screen->takeOver(club);
    shoot(&window, "clubcreation_takeover" + suffix);
    EXPECT_EQ(screen->form().selectedLogo()->right, "BadgeBlueWhiteRed");
    window.screenStack()->popToController(menu, false);
    settle();
  }
}

}  // namespace
}  // namespace kelvray::ui
