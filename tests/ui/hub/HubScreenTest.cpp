#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QLabel>
#include <algorithm>
#include <string>

#include "foundation/GameLanguage.h"
#include "foundation/GameOptions.h"
#include "foundation/Helper.h"
#include "foundation/LanguageHelper.h"
#include "foundation/RemoteSwitches.h"
#include "hub/HubCareer.h"
#include "model/career/FinanceType.h"
#include "model/career/StatType.h"
#include "services/SoundFactory.h"
#include "support/ConsoleLog.h"
#include "support/UiTest.h"
#include "ui/framework/GameViewFactory.h"
#include "ui/framework/GameWindow.h"
#include "ui/framework/GenericPopupViewController.h"
#include "ui/framework/PopupHost.h"
#include "ui/framework/ScreenStack.h"
#include "ui/framework/controls/TQButton.h"
#include "ui/framework/effects/GfxHelper.h"
#include "ui/framework/popups/DialogImagePopupViewController.h"
#include "ui/screens/hub/GameMenuViewController.h"
#include "rules/hub/HubModel.h"
#include "ui/screens/hub/MessageViewController.h"
#include "rules/hub/ReviewReward.h"
#include "rules/hub/WeekRunner.h"
#include "ui/screens/menu/MainMenuViewController.h"

namespace kelvray::ui {
namespace {

using testing::HubCareer;

std::string effect(SoundEffect e) { return *SoundFactory::getEffectFilename(e); }
std::string qs(const QString& text) { return text.toStdString(); }

// The hub in the game's window, over a stand-in for the main menu, on a
// new career built from the bundle.
class HubScreenTest : public testing::UiTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(hub.build(platform));
    window.resize(GameWindow::kCanvasWidth, GameWindow::kCanvasHeight);
    window.screenStack()->pushController(base, false);
    window.show();
  }

  GameMenuViewController* openHub() {
    base->vcShow(GameViewFactory::gameMenuView(), false);
    settle();
    return qobject_cast<GameMenuViewController*>(top());
  }
  // Away to the inbox and back: the hub appears again.
  void reappear(GameMenuViewController* screen) {
    screen->vcShow(GameViewFactory::messageView(), false);
    top()->vcBack(false);
    settle();
    ASSERT_EQ(top(), screen);
  }

  TQViewController* top() const { return window.screenStack()->top(); }
  GenericPopupViewController* popup() const { return window.popupHost()->current(); }
  std::string popupText() const {
    auto* label = popup() ? popup()->findChild<QLabel*>(QStringLiteral("lblMessage")) : nullptr;
    return label ? qs(label->text()) : std::string();
  }
  void answer(const char* button) {
    click(popup(), button);
    runFor(GenericPopupViewController::kSlideOutSeconds + 0.05);
  }
  static std::string label(const QWidget* screen, const char* name) { return qs(find<QLabel>(screen, name)->text()); }
  static std::string caption(const QWidget* screen, const char* name) {
    return qs(find<TQButton>(screen, name)->text());
  }
  static bool shown(const QWidget* screen, const char* name) { return find(screen, name)->isVisibleTo(screen); }
  static std::int64_t booked(FinanceType type) {
    const MoneyEntry* entry = HubCareer::career().userFinance().getEntry(type, false);
    return entry ? entry->amount() : 0;
  }
  static bool noneOfTheWeekPlayed(const FixtureList& fixtures) {
    return std::none_of(fixtures.begin(), fixtures.end(), [](const FixturePtr& f) { return f->isPlayed(); });
  }

  GameWindow window;
  TQViewController* base = new TQViewController;
  HubCareer hub;
};

// At each appearance the hub reads the career again: the next opponent and
// the week, the badges, the balance with the weeks to the cash bonus, the
// league place, the logo-package button by its switch; saving on going to
// the background is armed and the next-match button pulses.
TEST_F(HubScreenTest, EachAppearanceShowsTheCareer) {
  GameOptions::setSaveOnBackground(false);
  GameMenuViewController* screen = openHub();
  ASSERT_NE(screen, nullptr);
  GameFactory& career = HubCareer::career();
  EXPECT_TRUE(GameOptions::isSaveOnBackground());
  EXPECT_EQ(screen->weeklyFixtures().size(), WeekRunner::getWeeklyFixtures().size());

  const FixturePtr fixture = FixtureEntry::getFixture(screen->weeklyFixtures(), &HubCareer::club());
  ASSERT_NE(fixture, nullptr);
  EXPECT_EQ(screen->nextMatchImage(), fixture->getUserOpponent()->getLogoPath());
  EXPECT_EQ(label(screen, "lblNewGame"), "Next Match");
  EXPECT_EQ(label(screen, "lblGameCounter"), "1/" + std::to_string(career.gameData().getLastWeekNo() + 1));
  EXPECT_TRUE(GfxHelper::isPulsing(find(screen, "btnNextMatch")));

  const auto messages = career.userMessages().messages().size();
  ASSERT_GT(messages, 0u);
  EXPECT_TRUE(shown(screen, "viewNotifyMessages"));
  EXPECT_EQ(label(screen, "lblNotifyMessages"), std::to_string(std::min<std::size_t>(messages, 9)));
  EXPECT_FALSE(shown(screen, "viewNotifyBids"));
  EXPECT_EQ(shown(screen, "viewNotifyAchieve"), career.userAchievements().getClaimAcount() > 0);

  EXPECT_EQ(caption(screen, "btnFinance"), Helper::moneyToShorthand(career.userFinance().getBalance()));
  EXPECT_EQ(find<TQButton>(screen, "btnFinance")->iconName(), "ColourMoney");
  EXPECT_EQ(find<TQButton>(screen, "btnFinance")->pressState(), ButtonLook::Deselected);
  EXPECT_TRUE(shown(screen, "lblCashBonusWeeks"));
  EXPECT_THAT(label(screen, "lblCashBonusWeeks"), ::testing::StartsWith("5 / "));
  const int place = HubModel::userLeaguePosition(career);
  ASSERT_GE(place, 0);
  const std::string league = qs(find<QLabel>(screen, "lblLeague")->text());
  EXPECT_THAT(league, ::testing::HasSubstr("League"));
  EXPECT_THAT(league, ::testing::HasSubstr(" (" + Helper::suffix(place + 1) + ")"));
  EXPECT_FALSE(shown(screen, "btnDataEditor"));
  EXPECT_EQ(screen->titleTrailing(), 2);

  // More than nine messages, and the logo packages offered.
  for (int i = 0; i < 10; ++i) career.userMessages().addMessageFrom("Board", "", "Well done.", std::nullopt);
  RemoteSwitches::sharedInstance().setAllowLogoImport(true);
  ASSERT_NO_FATAL_FAILURE(reappear(screen));
  EXPECT_EQ(label(screen, "lblNotifyMessages"), "+9");
  EXPECT_TRUE(shown(screen, "btnDataEditor"));
  EXPECT_EQ(screen->titleTrailing(), 126);
}

// Money in the vault and the cash bonus due together: the first press
// collects the vault alone (money and statistic alike, the button redrawn
// at once, only the button's sound); the bonus waits for the next press,
// which never costs the countdown while the game has no bonus screen.
TEST_F(HubScreenTest, FinancePressCollectsTheVaultBeforeTheCashBonus) {
  GameFactory& career = HubCareer::career();
  for (int week = 0; week < UserPlayer::kFirstCashBonusWeeks; ++week) career.userPlayer().weeklyProcessing();
  career.userVault().goingOffline();
  hub.serverTime->secondsSince1970 += 90 * 60;
  GameMenuViewController* screen = openHub();
  ASSERT_NE(screen, nullptr);
  const std::int32_t waiting = career.userVault().getMoneyAvailable();
  ASSERT_GT(waiting, 0);
  auto* finance = find<TQButton>(screen, "btnFinance");
  EXPECT_EQ(qs(finance->text()), Helper::commasToMoney(waiting));
  EXPECT_EQ(finance->iconName(), "Vault");
  EXPECT_EQ(finance->pressState(), ButtonLook::Highlighted);
  EXPECT_TRUE(GfxHelper::isPulsing(finance));
  EXPECT_FALSE(shown(screen, "lblCashBonusWeeks"));

  const std::int64_t stat = career.userStats().getCurrencyEntry(stat_type::kVaultCollections)->longLongValue();
  platform.sound->effects.clear();
  click(finance);
  settle();
  EXPECT_THAT(platform.sound->effectNames(), ::testing::ElementsAre(effect(SoundEffect::Counter)));
  EXPECT_EQ(booked(finance_type::kVaultCollections), waiting);
  EXPECT_EQ(career.userStats().getCurrencyEntry(stat_type::kVaultCollections)->longLongValue() - stat, waiting);
  EXPECT_EQ(qs(finance->text()), "Cash Bonus");
  EXPECT_EQ(finance->iconName(), "ColourMoney");
  EXPECT_TRUE(career.userPlayer().isCashBonusAvailable());

  click(finance);
  runFor(ScreenStack::kFadeSeconds + 0.05);
  if (GameViewFactory::isBuilt("RewardViewController")) {
    EXPECT_FALSE(career.userPlayer().isCashBonusAvailable());
    EXPECT_STREQ(top()->metaObject()->className(), "kelvray::ui::RewardViewController");
  } else {
    EXPECT_TRUE(career.userPlayer().isCashBonusAvailable());
    EXPECT_EQ(top(), screen);
  }
}

// Quitting asks first: no leaves the hub and the save as they were; yes
// notes the moment of leaving for the vault, saves it with the career and
// goes to the main menu.
TEST_F(HubScreenTest, QuitAsksThenStampsTheVaultSavesAndLeaves) {
  GameMenuViewController* screen = openHub();
  ASSERT_NE(screen, nullptr);
  // The new club saved itself; the quit saves again only on yes.
  platform.defaults->remove("PERSIST_USER_PLAYER_SAVE");
  click(screen, "btnMainMenu");
  settle();
  EXPECT_EQ(popupText(), LanguageHelper::get("Misc_QuitDesc"));
  auto* dialog = qobject_cast<DialogImagePopupViewController*>(popup());
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->image(), "ColourFloppyDisk");
  EXPECT_TRUE(dialog->isHorizontal());
  answer("btnNo");
  EXPECT_EQ(top(), screen);
  EXPECT_FALSE(GameFactory::isLoadAvailable());
  EXPECT_FALSE(HubCareer::career().userVault().offlineTime().has_value());

  click(screen, "btnMainMenu");
  settle();
  answer("btnYes");
  runFor(ScreenStack::kFadeSeconds + 0.05);
  EXPECT_EQ(HubCareer::career().userVault().offlineTime(), hub.serverTime);
  ASSERT_TRUE(GameFactory::isLoadAvailable());
  EXPECT_NE(qobject_cast<MainMenuViewController*>(top()), nullptr);
  // The stamp went into the save.
  GameFactory::sharedInstance().userVault().reset();
  GameFactory::sharedInstance().loadAll();
  EXPECT_EQ(HubCareer::career().userVault().offlineTime(), hub.serverTime);
}

// In the review season's first week the press asks for a review and plays
// nothing; no moves the prompt a season on, and the next press plays the
// week (once the live screen is there to show it, never before).
TEST_F(HubScreenTest, NextMatchAsksForTheReviewFirstThenPlaysTheWeek) {
  RemoteSwitches::sharedInstance().setReviewReward(false);
  HubCareer::career().userSeason().setReviewSeason(0);
  GameMenuViewController* screen = openHub();
  ASSERT_NE(screen, nullptr);
  const FixtureList fixtures = screen->weeklyFixtures();
  click(screen, "btnNextMatch");
  settle();
  EXPECT_EQ(popupText(), LanguageHelper::get("GameMenu_RateGame1Desc"));
  EXPECT_EQ(qobject_cast<DialogImagePopupViewController*>(popup())->image(), "RateGame");
  answer("btnNo");
  EXPECT_EQ(HubCareer::career().userSeason().reviewSeason(), 1);
  EXPECT_FALSE(GameOptions::isGameReviewed());
  EXPECT_TRUE(noneOfTheWeekPlayed(fixtures));
  EXPECT_EQ(top(), screen);

  testing::ConsoleLog log;
  click(screen, "btnNextMatch");
  runFor(ScreenStack::kFadeSeconds + 0.05);
  EXPECT_EQ(popup(), nullptr);
  if (GameViewFactory::isBuilt("MatchViewController")) {
    EXPECT_STREQ(top()->metaObject()->className(), "kelvray::ui::MatchViewController");
    EXPECT_TRUE(FixtureEntry::getFixture(fixtures, &HubCareer::club())->isPlayed());
    EXPECT_FALSE(GameOptions::isSaveOnBackground());
  } else {
    EXPECT_EQ(top(), screen);
    EXPECT_TRUE(noneOfTheWeekPlayed(fixtures));
    EXPECT_TRUE(GameOptions::isSaveOnBackground());
    EXPECT_TRUE(log.contains("GameMenu: no live match screen; the week is not played"));
  }
  EXPECT_EQ(HubCareer::career().userSeason().weekOfYearNo(), 0);
}

// Yes with the reward switch on: the store's review page opens and the
// reward is in the ledger at once; the button shows it five seconds later,
// and a hub gone by then is left alone.
TEST_F(HubScreenTest, ReviewYesBooksTheRewardAtOnceAndRefreshesLater) {
  RemoteSwitches::sharedInstance().setReviewReward(true);
  HubCareer::career().userSeason().setReviewSeason(0);
  GameMenuViewController* screen = openHub();
  ASSERT_NE(screen, nullptr);
  const std::int64_t balance = HubCareer::career().userFinance().getBalance();
  click(screen, "btnNextMatch");
  settle();
  EXPECT_EQ(popupText(), LanguageHelper::get("GameMenu_RateGameDesc", {Helper::moneyToShorthand(500'000)}));
  answer("btnYes");
  EXPECT_THAT(platform.urlOpener->opened,
              ::testing::ElementsAre(platform::Platform::settings().storePageUrl() + "?action=write-review"));
  EXPECT_EQ(booked(finance_type::kReviewReward), ReviewReward::kAmount);
  EXPECT_TRUE(GameOptions::isGameReviewed());
  EXPECT_FALSE(HubCareer::career().userSeason().isReviewPaneNeeded());
  runFor(ReviewReward::kRefreshDelay - 0.5);
  EXPECT_EQ(caption(screen, "btnFinance"), Helper::moneyToShorthand(balance));
  runFor(0.6);
  EXPECT_EQ(caption(screen, "btnFinance"), Helper::moneyToShorthand(balance + ReviewReward::kAmount));

  // Once more, with the hub gone before the refresh.
  HubCareer::career().userSeason().setReviewSeason(0);
  GameOptions::setGameReviewed(false);
  click(screen, "btnNextMatch");
  settle();
  answer("btnYes");
  screen->vcBack(false);
  runFor(ReviewReward::kRefreshDelay + 1);
  EXPECT_EQ(top(), base);
  EXPECT_EQ(booked(finance_type::kReviewReward), 2 * ReviewReward::kAmount);
}

// Past the season's last week the button offers the next season and its
// press goes to the season summary, once the game has one.
TEST_F(HubScreenTest, AfterTheLastWeekTheButtonLeadsToTheSeasonSummary) {
  HubCareer::moveCalendarTo(HubCareer::career().gameData().getLastWeekNo() + 1);
  GameMenuViewController* screen = openHub();
  ASSERT_NE(screen, nullptr);
  EXPECT_TRUE(screen->weeklyFixtures().empty());
  EXPECT_EQ(label(screen, "lblNewGame"), "Next Season");
  EXPECT_EQ(screen->nextMatchImage(), "ColourFinish3");
  EXPECT_FALSE(shown(screen, "lblGameCounter"));
  click(screen, "btnNextMatch");
  runFor(ScreenStack::kFadeSeconds + 0.05);
  if (GameViewFactory::isBuilt("SeasonSummaryViewController"))
    EXPECT_STREQ(top()->metaObject()->className(), "kelvray::ui::SeasonSummaryViewController");
  else
    EXPECT_EQ(top(), screen);
  EXPECT_TRUE(GameOptions::isSaveOnBackground());
}

// A week decided but never booked (as a save from the middle of a match
// day would hold) is no season's end and has no match to show: the press
// closes it, and the hub moves on to the next week.
TEST_F(HubScreenTest, AWeekAlreadyDecidedIsClosedWithoutALiveScreen) {
  HubCareer::moveCalendarTo(4);
  ASSERT_EQ(WeekRunner::startWeek(WeekRunner::getWeeklyFixtures()).kind, WeekRunner::Outcome::Kind::Match);
  const std::string weeks = std::to_string(HubCareer::career().gameData().getLastWeekNo() + 1);
  GameMenuViewController* screen = openHub();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(label(screen, "lblNewGame"), "Next Match");
  EXPECT_EQ(label(screen, "lblGameCounter"), "5/" + weeks);
  EXPECT_EQ(screen->nextMatchImage(), "NextArrow");

  click(screen, "btnNextMatch");
  runFor(ScreenStack::kFadeSeconds + 0.05);
  EXPECT_EQ(top(), screen);
  EXPECT_EQ(HubCareer::career().userSeason().weekOfYearNo(), 5);
  EXPECT_TRUE(GameOptions::isSaveOnBackground());
  EXPECT_EQ(label(screen, "lblGameCounter"), "6/" + weeks);
  const FixturePtr next = FixtureEntry::getFixture(screen->weeklyFixtures(), &HubCareer::club());
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(screen->nextMatchImage(), next->getUserOpponent()->getLogoPath());
}

// Each button clicks and opens its screen over the hub; Back returns to it.
TEST_F(HubScreenTest, EachButtonOpensItsScreen) {
  GameMenuViewController* screen = openHub();
  ASSERT_NE(screen, nullptr);
  RemoteSwitches::sharedInstance().setAllowLogoImport(true);
  ASSERT_NO_FATAL_FAILURE(reappear(screen));
  const struct {
    const char* button;
    const char* identifier;
  } buttons[] = {{"btnSquad", "SquadViewController"},
                 {"btnLeague", "SuperLeagueViewController"},
                 {"btnSearch", "PlayerSearchViewController"},
                 {"btnUpgrades", "UpgradeTransferInViewController"},
                 {"btnAchievements", "AchievementViewController"},
                 {"btnShop", "ShopViewController"},
                 {"btnFinance", "FinanceViewController"},
                 {"btnDataEditor", "LogoImportViewController"},
                 {"btnMessages", "MessageViewController"}};
  for (const auto& b : buttons) {
    SCOPED_TRACE(b.button);
    platform.sound->effects.clear();
    click(screen, b.button);
    runFor(ScreenStack::kFadeSeconds + 0.05);
    EXPECT_THAT(platform.sound->effectNames(), ::testing::ElementsAre(effect(SoundEffect::Counter)));
    EXPECT_THAT(top()->metaObject()->className(), ::testing::EndsWith(b.identifier));
    // A screen's first-time help panel would hold the hub's next click.
    while (popup()) {
      window.popupHost()->dismissCurrent({});
      settle();
    }
    top()->vcBack(false);
    settle();
    ASSERT_EQ(top(), screen);
  }
}

// The hub is a stack-first screen: asked for while it is stacked (under the
// inbox), the factory hands back that one, which showing then returns to.
TEST_F(HubScreenTest, TheFactoryHandsBackTheStackedHub) {
  GameMenuViewController* screen = openHub();
  ASSERT_NE(screen, nullptr);
  screen->vcShow(GameViewFactory::messageView(), false);
  settle();
  ASSERT_NE(top(), screen);
  TQViewController* again = GameViewFactory::gameMenuView();
  EXPECT_EQ(again, screen);
  top()->vcShow(again, false);
  settle();
  EXPECT_EQ(top(), screen);
}

// While the hub is looked at, the live screen's files and faces are got
// ready, once the hub has been drawn: the hub waits for its frame, then the
// work runs and the waiter goes.
TEST_F(HubScreenTest, TheLiveScreenIsReadiedOnceTheHubIsDrawn) {
  base->vcShow(GameViewFactory::gameMenuView(), false);
  auto* screen = qobject_cast<GameMenuViewController*>(top());
  ASSERT_NE(screen, nullptr);
  const auto waiter = [&] { return screen->findChild<QObject*>(QStringLiteral("matchWarmUp")); };
  EXPECT_NE(waiter(), nullptr);
  settle();
  EXPECT_EQ(waiter(), nullptr);
}

// The hub at a glance: the longest captions (German, Russian, Italian), a
// language in its system face, and the vault full.
TEST_F(HubScreenTest, Screenshots) {
  GameFactory& career = HubCareer::career();
  for (int i = 0; i < 12; ++i) career.userMessages().addMessageFrom("Board", "", "Well done.", std::nullopt);
  RemoteSwitches::sharedInstance().setAllowLogoImport(true);
  GameMenuViewController* screen = openHub();
  ASSERT_NE(screen, nullptr);
  for (const auto& [language, name] : {std::pair{GameLanguage::English, "en"}, std::pair{GameLanguage::German, "de"},
                                       std::pair{GameLanguage::Russian, "ru"}, std::pair{GameLanguage::Italian, "it"},
                                       std::pair{GameLanguage::Japanese, "ja"}}) {
    GameOptions::setLangauge(language);
    LanguageHelper::setLanguage(language);
    ASSERT_NO_FATAL_FAILURE(reappear(screen));
    GfxHelper::removeAllAnimations(find(screen, "btnNextMatch"));
    shoot(&window, std::string("hub-") + name);
  }
  GameOptions::setLangauge(GameLanguage::English);
  LanguageHelper::setLanguage(GameLanguage::English);
  RemoteSwitches::sharedInstance().setAllowLogoImport(false);
  career.userVault().goingOffline();
  hub.serverTime->secondsSince1970 += 3 * 60 * 60;
  ASSERT_NO_FATAL_FAILURE(reappear(screen));
  GfxHelper::removeAllAnimations(find(screen, "btnNextMatch"));
  GfxHelper::removeAllAnimations(find(screen, "btnFinance"));
  shoot(&window, "hub-vault-en");
}

}  // namespace
}  // namespace kelvray::ui
