#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <atomic>
#include <cstdlib>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "foundation/GameOptions.h"
#include "foundation/LanguageHelper.h"
#include "model/career/FinanceType.h"
#include "model/career/GameFactory.h"
#include "platform/DefaultsStore.h"
#include "services/SoundFactory.h"
#include "support/ConsoleLog.h"
#include "support/UiTest.h"
#include "ui/framework/GameViewFactory.h"
#include "ui/framework/GameWindow.h"
#include "ui/framework/PopupHost.h"
#include "ui/framework/ScreenStack.h"
#include "ui/framework/TQViewController.h"
#include "ui/framework/popups/DialogImagePopupViewController.h"
#include "ui/framework/controls/TQProgressBar.h"
#include "ui/framework/popups/HelpPopupViewController.h"
#include "ui/framework/popups/ProgressViewController.h"
#include "rules/common/Affordability.h"
#include "rules/common/Palette.h"

namespace kelvray::ui {
namespace {

using ::testing::ElementsAre;

std::string effect(SoundEffect e) { return *SoundFactory::getEffectFilename(e); }

class PopupTest : public testing::UiTest {
 protected:
  PopupTest() {
    window.resize(480, 320);
    window.screenStack()->pushController(screen, false);
    window.show();
  }
  ~PopupTest() override { GameFactory::closeFactory(); }

  GenericPopupViewController* current() const { return window.popupHost()->current(); }
  // Presses a button of the popup up now and lets its slide-out run.
  void press(const char* button) {
    ASSERT_NE(current(), nullptr);
    click(current(), button);
    runFor(GenericPopupViewController::kSlideOutSeconds);
  }
  std::vector<std::string> effects() const { return platform.sound->effectNames(); }

  GameWindow window;
  TQViewController* screen = new TQViewController;
  std::vector<std::string> ran;
};

TEST_F(PopupTest, EachButtonSoundsClosesAndThenRunsItsBlockOnce) {
  struct Case {
    const char* name;
    std::function<void(TQViewController*, std::vector<std::string>&)> open;
    const char* button;
    SoundEffect sound;
    const char* block;
  } cases[] = {
      {"dialog OK", [](auto* s, auto& r) { s->displayDialog("m", [&r] { r.push_back("ok"); }); }, "btnOk",
       SoundEffect::Counter, "ok"},
      {"question Yes",
       [](auto* s, auto& r) {
         s->displayQuestionDialog("m", [&r] { r.push_back("yes"); }, [&r] { r.push_back("no"); });
       },
       "btnYes", SoundEffect::Yes, "yes"},
      {"question No",
       [](auto* s, auto& r) {
         s->displayQuestionDialog("m", [&r] { r.push_back("yes"); }, [&r] { r.push_back("no"); });
       },
       "btnNo", SoundEffect::No, "no"},
      {"image dialog OK", [](auto* s, auto& r) { s->displayImageDialog("m", "Money", [&r] { r.push_back("ok"); }); },
       "btnOk", SoundEffect::Yes, "ok"},
      {"image question No",
       [](auto* s, auto& r) {
         s->displayHorizontalImageQuestionDialog("m", "Cross", [&r] { r.push_back("yes"); },
                                                 [&r] { r.push_back("no"); });
       },
       "btnNo", SoundEffect::No, "no"},
      {"help dismiss", [](auto* s, auto& r) { s->displayHelpPanelCustom("m", [&r] { r.push_back("closed"); }); },
       "btnDismiss", SoundEffect::Counter, "closed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ran.clear();
    platform.sound->effects.clear();
    c.open(screen, ran);
    ASSERT_NE(current(), nullptr);
    QPointer<GenericPopupViewController> popup = current();
    click(popup, c.button);
    // A second press during the slide-out runs nothing more.
    click(popup, c.button);
    EXPECT_TRUE(ran.empty()) << "a block ran before its popup had gone";
    runFor(GenericPopupViewController::kSlideOutSeconds);
    EXPECT_THAT(ran, ElementsAre(c.block));
    EXPECT_THAT(effects(), ElementsAre(effect(c.sound)));
    EXPECT_EQ(current(), nullptr);
    settle();
    EXPECT_FALSE(popup);
  }
}

TEST_F(PopupTest, ButtonsShownByTheDialogsButtonType) {
  struct Case {
    unsigned type;
    bool ok, yes, no;
  } cases[] = {{0, false, false, false}, {1, true, false, false}, {2, false, true, true}, {7, true, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    auto* popup = GameViewFactory::popupDialogWithMessage("m", {});
    popup->setBtnType(c.type);
    screen->displayPopup(popup, false);
    EXPECT_EQ(find(popup, "btnOk")->isVisible(), c.ok);
    EXPECT_EQ(find(popup, "btnYes")->isVisible(), c.yes);
    EXPECT_EQ(find(popup, "btnNo")->isVisible(), c.no);
    window.popupHost()->dismissCurrent({});
  }
}

// Two requests never lose one: the second waits for the first to go, and
// a help panel asked for meanwhile (already recorded as shown) is kept too.
TEST_F(PopupTest, PopupsAskedForWhileOneIsUpWaitTheirTurn) {
  screen->displayDialog("first", [this] { ran.push_back("first"); });
  screen->displayDialog("second", [this] { ran.push_back("second"); });
  EXPECT_TRUE(screen->displayHelpPanel("HELP_POPUP_FINANCE"));
  EXPECT_EQ(window.popupHost()->waiting(), 2u);
  EXPECT_EQ(find<QLabel>(current(), "lblMessage")->text(), "first");

  press("btnOk");
  EXPECT_THAT(ran, ElementsAre("first"));
  EXPECT_EQ(find<QLabel>(current(), "lblMessage")->text(), "second");
  press("btnOk");
  ASSERT_NE(qobject_cast<HelpPopupViewController*>(current()), nullptr);
  EXPECT_EQ(find<QLabel>(current(), "lblText")->text().toStdString(), LanguageHelper::get("Help_Finance"));
  press("btnDismiss");
  EXPECT_EQ(current(), nullptr);
  EXPECT_FALSE(window.popupHost()->isVisible());
}

// Escape closes a message as its OK, answers no question (either answer may
// do something), and leaves a popup without buttons up; the window may close
// under each of them: none runs work, so none holds the game open.
TEST_F(PopupTest, EscapeAndClosingTheWindow) {
  auto* question = GameViewFactory::popupQuestionWithMessage("m", [this] { ran.push_back("yes"); },
                                                             [this] { ran.push_back("no"); });
  screen->displayPopup(question);
  EXPECT_TRUE(window.popupHost()->allowsClose());
  QTest::keyClick(question, Qt::Key_Escape);
  runFor(GenericPopupViewController::kSlideOutSeconds + 0.05);
  EXPECT_EQ(current(), question);
  EXPECT_THAT(ran, ElementsAre());
  press("btnNo");
  EXPECT_THAT(ran, ElementsAre("no"));

  auto* message = GameViewFactory::popupDialogWithMessage("m", [this] { ran.push_back("ok"); });
  screen->displayPopup(message);
  EXPECT_TRUE(window.popupHost()->allowsClose());
  QTest::keyClick(message, Qt::Key_Escape);
  runFor(GenericPopupViewController::kSlideOutSeconds + 0.05);
  EXPECT_EQ(current(), nullptr);
  EXPECT_THAT(ran, ElementsAre("no", "ok"));

  auto* stuck = GameViewFactory::popupDialogWithMessage("m", {});
  stuck->setBtnType(DialogPopupViewController::kNoButton);
  screen->displayPopup(stuck);
  QTest::keyClick(stuck, Qt::Key_Escape);
  runFor(1);
  EXPECT_EQ(current(), stuck);
  EXPECT_TRUE(window.popupHost()->allowsClose());
  EXPECT_TRUE(window.close());
  EXPECT_FALSE(window.isVisible());
}

// A close asked for while a progress popup's work runs is kept, not
// dropped: the popup goes as soon as its work is over (its bar's time is
// only for show), what follows it runs first, a progress it leads to is
// waited for in turn, and a question that follows holds nothing.
TEST_F(PopupTest, AKeptCloseWaitsForEachPopupsWorkButNotForThePlayer) {
  auto* question = GameViewFactory::popupQuestionWithMessage("m", {}, {});
  auto* saving = GameViewFactory::popupProgressWithTitle("Saving", false, 3.0f, [] {}, [this, question] {
    ran.push_back("saved");
    screen->displayPopup(question);
  });
  auto* building = GameViewFactory::popupProgressWithTitle("Building", false, 3.0f, [] {}, [this, saving] {
    ran.push_back("built");
    screen->displayPopup(saving);
  });
  screen->displayPopup(building);
  EXPECT_FALSE(window.close());
  runFor(0.1 + GenericPopupViewController::kSlideOutSeconds);
  EXPECT_THAT(ran, ElementsAre("built"));
  EXPECT_EQ(current(), saving);
  EXPECT_TRUE(window.isVisible());
  runFor(0.1 + GenericPopupViewController::kSlideOutSeconds);
  EXPECT_THAT(ran, ElementsAre("built", "saved"));
  EXPECT_EQ(current(), question);
  EXPECT_FALSE(window.isVisible());
}

// Once a popup's blurred backdrop covers every screen the screens are
// hidden; the moment it starts to fade out they show again, so the player
// sees them through the fade rather than popping back at its end. What the
// window shows past Qt's picture is told of the backdrop: the colour the
// backdrop shows along the window's foot, then the foot again once it has
// faded.
TEST_F(PopupTest, TheScreensShowThroughABackdropFadingOut) {
  PopupHost* popups = window.popupHost();
  QWidget* screens = window.screenStack();
  constexpr std::uint32_t foot = palette::kScreenBackgroundBottom >> 8;
  std::uint32_t edge = 0;
  QObject::connect(popups, &PopupHost::veilChanged, popups, [&] { edge = popups->shownAtFoot(foot); });
  // Each channel within a step or two of the window's last row, halfway
  // across.
  const auto likeTheFoot = [&](std::uint32_t rgb) {
    const QColor shown = window.grab().toImage().pixelColor(window.width() / 2, window.height() - 1);
    const QColor told = QColor::fromRgb(rgb);
    return std::abs(shown.red() - told.red()) <= 2 && std::abs(shown.green() - told.green()) <= 2 &&
           std::abs(shown.blue() - told.blue()) <= 2;
  };

  // The backdrop fades on Qt's own clock; the popup goes on the game's.
  screen->displayDialog("m");
  ASSERT_TRUE(QTest::qWaitFor([&] { return !screens->isVisible(); })) << "the backdrop never covered the screens";
  EXPECT_LT(edge & 0xFF, foot & 0xFF) << "no darker under the backdrop";
  EXPECT_TRUE(likeTheFoot(edge)) << QColor::fromRgb(edge).name().toStdString();

  click(current(), "btnOk");
  EXPECT_TRUE(screens->isVisible()) << "the screens stay hidden under a fading backdrop";
  ASSERT_TRUE(QTest::qWaitFor([&] { return edge == foot; })) << "the backdrop never faded";
  ASSERT_NE(current(), nullptr) << "the popup went before its backdrop had faded";
  EXPECT_TRUE(screens->isVisible());

  runFor(GenericPopupViewController::kSlideOutSeconds);
  EXPECT_EQ(current(), nullptr);
  EXPECT_TRUE(screens->isVisible());
  EXPECT_EQ(edge, foot);
}

TEST_F(PopupTest, ClicksNeverReachTheScreenBeneathAPopup) {
  auto* button = new QPushButton(screen);
  button->setGeometry(0, 0, 480, 320);
  int presses = 0;
  QObject::connect(button, &QPushButton::clicked, [&presses] { ++presses; });
  button->show();
  screen->displayDialog("m");
  click(button);
  EXPECT_EQ(presses, 0);
  press("btnOk");
  click(button);
  EXPECT_EQ(presses, 1);
}

// The list of panels already shown belongs to the device and survives a
// restart; a key outside the table is used up too and shows no text.
TEST_F(PopupTest, HelpPanelsShowOncePerDeviceAcrossARestart) {
  const auto folder = platform.root / "prefs";
  platform::Platform::setDefaults(std::make_shared<platform::FileDefaultsStore>(folder));
  int closed = 0;
  EXPECT_TRUE(screen->displayHelpPanel("HELP_POPUP_LEAGUES", [&closed] { ++closed; }));
  press("btnDismiss");
  EXPECT_EQ(closed, 1);

  platform::Platform::setDefaults(std::make_shared<platform::FileDefaultsStore>(folder));
  EXPECT_TRUE(screen->hasShownHelpPanel("HELP_POPUP_LEAGUES"));
  EXPECT_FALSE(screen->displayHelpPanel("HELP_POPUP_LEAGUES", [&closed] { ++closed; }));
  EXPECT_EQ(current(), nullptr);

  testing::ConsoleLog log;
  EXPECT_TRUE(screen->displayHelpPanel("HELP_POPUP_NOT_A_PANEL"));
  EXPECT_TRUE(log.contains("Unknown Help:HELP_POPUP_NOT_A_PANEL"));
  EXPECT_EQ(find<QLabel>(current(), "lblText")->text(), "");
  EXPECT_TRUE(GameOptions::hasShowHelp("HELP_POPUP_NOT_A_PANEL"));
  press("btnDismiss");
  EXPECT_EQ(closed, 1);
}

// The popup stays for the longer of the work and the bar's time, and what
// follows runs once, after it has gone. Its close is kept by its own timer:
// a bar animation cut short never leaves it up.
TEST_F(PopupTest, ProgressOutlastsQuickWorkByItsBarTime) {
  auto* popup = GameViewFactory::popupProgressWithTitle("Building", true, 2.0f, [] {},
                                                        [this] { ran.push_back("completed"); });
  screen->displayPopup(popup);
  settle();
  EXPECT_EQ(find<QLabel>(popup, "lblTitle")->text(), "Building");
  find<TQProgressBar>(popup, "progress")->setProgressBar(0.3f);  // the fill's animation cut short
  runFor(1.9);
  EXPECT_EQ(current(), popup);
  EXPECT_TRUE(ran.empty());
  runFor(0.1 + GenericPopupViewController::kSlideOutSeconds);
  EXPECT_THAT(ran, ElementsAre("completed"));
  EXPECT_EQ(current(), nullptr);
  runFor(5);
  EXPECT_THAT(ran, ElementsAre("completed"));
}

TEST_F(PopupTest, ProgressOutlastsItsBarTimeForSlowWork) {
  // The work holds the main thread for 3.5 s of game time.
  auto* popup = GameViewFactory::popupProgressWithTitle(
      "Building", true, 2.0f, [this] { platform.dispatcher->advance(3.5); },
      [this] { ran.push_back("completed"); });
  screen->displayPopup(popup);
  settle();
  EXPECT_TRUE(ran.empty());
  runFor(GenericPopupViewController::kSlideOutSeconds);
  EXPECT_THAT(ran, ElementsAre("completed"));
  EXPECT_EQ(current(), nullptr);
}

TEST_F(PopupTest, ProgressWaitsForWorkOnABackgroundThread) {
  std::atomic<bool> release{false};
  auto* popup = GameViewFactory::popupProgressWithTitle(
      "Installing", false, 0.5f, [&release] { release = true; }, [this] { ran.push_back("completed"); });
  screen->displayPopup(popup);
  EXPECT_FALSE(window.popupHost()->allowsClose());
  runFor(0.6);
  EXPECT_TRUE(release);
  runFor(GenericPopupViewController::kSlideOutSeconds);
  EXPECT_THAT(ran, ElementsAre("completed"));
  settle();
  EXPECT_EQ(window.findChild<QLabel*>(QStringLiteral("lblTitle")), nullptr);
}

TEST(AffordabilityTest, CostAgainstBalanceAndWhatThePlayerIsTold) {
  testing::ScopedPlatform platform;
  testing::UiTest::useEnglish();
  struct Case {
    std::int64_t balance, cost;
    bool showPopup, showAmount;
    std::optional<std::string> description;
    bool affordable;
    std::optional<std::string> message;
  } cases[] = {
      {5000, 5000, true, true, "a striker", true, std::nullopt},
      {4999, 5000, false, true, "a striker", false, std::nullopt},
      {4999, 5000, true, true, "a striker", false, LanguageHelper::get("Misc_NoFundsValueDesc", {"£5k", "a striker"})},
      {4999, 5000, true, false, std::nullopt, false,
       LanguageHelper::get("Misc_NoFundsNoValueDesc", {LanguageHelper::get("Misc_Item")})},
      {-1, 1, true, false, "x", false, LanguageHelper::get("Misc_NoFundsNoValueDesc", {"x"})},
      // In debt, even something free is out of reach.
      {-1, 0, true, false, "x", false, LanguageHelper::get("Misc_NoFundsNoValueDesc", {"x"})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.balance) + " for " + std::to_string(c.cost));
    const Affordability verdict = Affordability::check(c.balance, c.cost, c.showPopup, c.showAmount, c.description);
    EXPECT_EQ(verdict.affordable, c.affordable);
    EXPECT_EQ(verdict.message, c.message);
  }
}

TEST_F(PopupTest, ARefusedPurchaseSoundsAndShowsTheMoneyDialog) {
  platform.useSeededRandom(1);  // a new hub draws its upgrades' start levels
  GameFactory::sharedInstance().userFinance().addEntry(finance_type::kCoinPacks, 999);
  EXPECT_TRUE(screen->checkCanAfford(999, true, true, "x"));
  EXPECT_EQ(current(), nullptr);
  EXPECT_FALSE(screen->checkCanAfford(1000, false, true, "x"));
  EXPECT_TRUE(effects().empty());
  EXPECT_FALSE(screen->checkCanAfford(1000, true, true, "x"));
  EXPECT_THAT(effects(), ElementsAre(effect(SoundEffect::Error)));
  auto* dialog = qobject_cast<DialogImagePopupViewController*>(current());
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->isHorizontal());
  EXPECT_EQ(dialog->image(), "Money");
  EXPECT_EQ(dialog->btnType(), DialogPopupViewController::kOk);
}

}  // namespace
}  // namespace kelvray::ui
