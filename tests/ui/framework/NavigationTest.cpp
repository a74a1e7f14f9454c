#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QListView>
#include <QPalette>
#include <QPointer>
#include <QPushButton>
#include <string>
#include <vector>

#include "support/ConsoleLog.h"
#include "support/UiTest.h"
#include "ui/framework/GameWindow.h"
#include "ui/framework/InputBlocker.h"
#include "ui/framework/ScreenStack.h"
#include "ui/framework/TQViewController.h"
#include "ui/framework/ViewHelper.h"
#include "rules/common/NavigationRules.h"

namespace kelvray::ui {
namespace {

using ::testing::ElementsAre;

// ---- The decision alone, over plain values: a number is a class, and a
// class's kind is the numbers it divides (so 2 is of kind 1, 4 of kind 2). ----

TEST(NavigationRulesTest, ShowingAScreenDecidesNothingPopOrPush) {
  const auto same = [](int a, int b) { return a == b; };
  const auto ofKind = [](int screen, int kind) { return screen % kind == 0; };
  struct Case {
    const char* name;
    std::vector<int> stack;
    int target;
    NavigationStep::Kind kind;
    std::size_t index;
  } cases[] = {
      {"the class on top: nothing", {7, 3}, 3, NavigationStep::Kind::Nothing, 1},
      {"a new class: push", {7, 3}, 5, NavigationStep::Kind::Push, 2},
      {"a class stacked twice: back to the lower one", {7, 3, 11, 3, 13}, 3, NavigationStep::Kind::PopTo, 1},
      {"a subclass on the stack counts as the kind", {7, 6, 13}, 3, NavigationStep::Kind::PopTo, 1},
      {"the top of the target's kind but another class: pop to it", {7, 6}, 3, NavigationStep::Kind::PopTo, 1},
      {"an empty stack: push", {}, 3, NavigationStep::Kind::Push, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const NavigationStep step = decideShow(c.stack, c.target, same, ofKind);
    EXPECT_EQ(step.kind, c.kind);
    EXPECT_EQ(step.index, c.index);
  }
}

// ---- The stack of real screens ----

// Every hook call of every screen, in order, as "<name>.<hook>".
std::vector<std::string>& hookLog() {
  static std::vector<std::string> log;
  return log;
}

class Recording : public TQViewController {
  Q_OBJECT
 public:
  explicit Recording(std::string name) : name_(std::move(name)) {
    button = new QPushButton(QStringLiteral("press"), this);
    button->setObjectName(QStringLiteral("press"));
    button->setGeometry(10, 10, 100, 40);
    connect(button, &QPushButton::clicked, this, [this] { ++presses; });
  }
  void onFirstShow() override { hookLog().push_back(name_ + ".onFirstShow"); }
  void languageSetup() override { hookLog().push_back(name_ + ".languageSetup"); }
  void didAppear() override { hookLog().push_back(name_ + ".didAppear"); }
  void willDisappear() override { hookLog().push_back(name_ + ".willDisappear"); }

  QPushButton* button;
  int presses = 0;

 private:
  std::string name_;
};

class BootScreen : public Recording {
  Q_OBJECT
 public:
  BootScreen() : Recording("boot") {}
};
class MenuScreen : public Recording {
  Q_OBJECT
 public:
  explicit MenuScreen(std::string name = "menu") : Recording(std::move(name)) {}
};
class HubScreen : public Recording {
  Q_OBJECT
 public:
  explicit HubScreen(std::string name = "hub") : Recording(std::move(name)) {}
};
class SquadScreen : public Recording {
  Q_OBJECT
 public:
  explicit SquadScreen(std::string name = "squad") : Recording(std::move(name)) {}
};

class ScreenStackTest : public testing::UiTest {
 protected:
  ScreenStackTest() {
    hookLog().clear();
    window.resize(480, 320);
    window.screenStack()->pushController(boot, false);
    hookLog().clear();
  }

  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (const TQViewController* screen : window.screenStack()->screens()) out.push_back(screen->screenName().toStdString());
    return out;
  }
  TQViewController* top() const { return window.screenStack()->top(); }

  GameWindow window;
  BootScreen* boot = new BootScreen;
};

TEST_F(ScreenStackTest, ShowPushesPopsBackToTheLowerScreenOrDoesNothing) {
  boot->vcShow(new MenuScreen, false);
  top()->vcShow(new HubScreen, false);
  top()->vcShow(new SquadScreen, false);
  EXPECT_THAT(names(), ElementsAre("BootScreen", "MenuScreen", "HubScreen", "SquadScreen"));

  // The screen of the class on top: nothing at all happens.
  hookLog().clear();
  QPointer<TQViewController> shown = top();
  QPointer<TQViewController> dropped = new SquadScreen("second squad");
  EXPECT_EQ(top()->vcShow(dropped, false), shown.data());
  settle();
  EXPECT_FALSE(dropped);
  EXPECT_TRUE(hookLog().empty());

  // Back to the menu that is already there, from deep inside: the boot
  // screen stays below it and the menu appears again, without its first
  // show.
  QPointer<TQViewController> hub = window.screenStack()->screens()[2];
  top()->vcShow(new MenuScreen("new menu"), false);
  settle();
  EXPECT_THAT(names(), ElementsAre("BootScreen", "MenuScreen"));
  EXPECT_FALSE(hub);
  EXPECT_THAT(hookLog(), ElementsAre("squad.willDisappear", "menu.languageSetup", "menu.didAppear"));
}

TEST_F(ScreenStackTest, AClassStackedTwicePopsBackToTheOlderOne) {
  boot->vcShow(new HubScreen("older hub"), false);
  top()->vcShow(new SquadScreen, false);
  // Pushed directly, as only a pop could otherwise stack a second hub.
  window.screenStack()->pushController(new HubScreen("newer hub"), false);
  top()->vcShow(new MenuScreen, false);
  hookLog().clear();

  top()->vcShow(new HubScreen("asked for"), false);
  EXPECT_THAT(names(), ElementsAre("BootScreen", "HubScreen"));
  EXPECT_THAT(hookLog(), ElementsAre("menu.willDisappear", "older hub.languageSetup", "older hub.didAppear"));
}

TEST_F(ScreenStackTest, HooksRunOnceAtFirstShowAndLanguageAtEveryAppearance) {
  boot->vcShow(new MenuScreen, false);
  top()->vcShow(new HubScreen, false);
  top()->vcBack(false);
  // Only the boot screen's neighbour can be uncovered; a pop with nothing
  // below the last screen changes nothing.
  top()->vcBack(false);
  top()->vcBack(false);
  EXPECT_THAT(names(), ElementsAre("BootScreen"));
  EXPECT_THAT(hookLog(), ElementsAre("boot.willDisappear", "menu.onFirstShow", "menu.languageSetup", "menu.didAppear",
                                     "menu.willDisappear", "hub.onFirstShow", "hub.languageSetup", "hub.didAppear",
                                     "hub.willDisappear", "menu.languageSetup", "menu.didAppear",
                                     "menu.willDisappear", "boot.languageSetup", "boot.didAppear"));
  EXPECT_EQ(boot->backViewController(), nullptr);
}

// Restoring a minimised window shows every widget again; that is not an
// appearance, and a screen must not prepare itself twice.
TEST_F(ScreenStackTest, ShowingTheWindowAgainRunsNoHook) {
  boot->vcShow(new MenuScreen, false);
  window.show();
  hookLog().clear();
  window.showMinimized();
  window.showNormal();
  settle();
  EXPECT_TRUE(hookLog().empty());
}

TEST_F(ScreenStackTest, AFadeBlocksInputOnBothScreensUntilItEnds) {
  boot->vcShow(new MenuScreen, false);
  auto* menu = static_cast<Recording*>(top());
  window.show();
  QPointer<HubScreen> hub = new HubScreen;
  menu->vcShow(hub, true);
  EXPECT_TRUE(window.screenStack()->isFading());

  runFor(0.1);
  click(hub->button);
  EXPECT_EQ(hub->presses, 0);
  EXPECT_TRUE(InputBlocker::isBlocked(menu));
  EXPECT_TRUE(InputBlocker::isBlocked(hub));

  runFor(0.11);
  EXPECT_FALSE(window.screenStack()->isFading());
  EXPECT_FALSE(InputBlocker::isBlocked(menu));
  EXPECT_FALSE(InputBlocker::isBlocked(hub));
  click(hub->button);
  EXPECT_EQ(hub->presses, 1);

  // A screen popped with a fade is deleted once the fade is over.
  hub->vcBack(true);
  runFor(0.1);
  EXPECT_TRUE(hub);
  runFor(0.11);
  EXPECT_FALSE(hub);
  click(menu->button);
  EXPECT_EQ(menu->presses, 1);
}

// The fade starts from the stack as it looks now. A screen that keeps
// moving has its picture kept, and what is drawn on it since (moved, hidden,
// written anew) is in the picture the fade gets; a still screen keeps none.
TEST_F(ScreenStackTest, TheFadeStartsFromTheStackAsItLooksNow) {
  boot->vcShow(new MenuScreen, false);
  auto* menu = static_cast<Recording*>(top());
  auto* label = new QLabel(QStringLiteral("before"), menu);
  label->setGeometry(20, 80, 200, 30);
  label->show();
  // An opaque panel: moved, its pixels are copied on screen, not drawn.
  auto* panel = new QFrame(menu);
  panel->setAutoFillBackground(true);
  panel->setPalette(QPalette(QColor(200, 40, 40)));
  panel->setGeometry(300, 20, 60, 40);
  panel->show();
  window.show();
  ScreenStack* stack = window.screenStack();
  const auto drawFrame = [this] {
    QCoreApplication::processEvents();
    settle();
  };
  drawFrame();
  EXPECT_FALSE(stack->hasKeptPicture()) << "a still screen keeps no picture";

  for (int frame = 0; frame <= ScreenStack::kFramesBeforeKeeping; ++frame) {
    menu->button->setText(frame % 2 ? QStringLiteral("tick") : QStringLiteral("tock"));
    drawFrame();
  }
  ASSERT_TRUE(stack->hasKeptPicture());

  label->setText(QStringLiteral("after, and longer"));
  menu->button->move(200, 200);
  drawFrame();
  panel->move(330, 120);
  drawFrame();
  menu->vcShow(new HubScreen, true);
  const auto* overlay = stack->findChild<QLabel*>(QStringLiteral("screenFade"));
  ASSERT_NE(overlay, nullptr);
  // Drawn afresh only now: a drawing made before would have been seen as a
  // change and drawn into the picture again.
  EXPECT_EQ(overlay->pixmap().toImage(), menu->grab().toImage());
  runFor(ScreenStack::kFadeSeconds + 0.05);
  EXPECT_FALSE(stack->hasKeptPicture()) << "the new screen has not yet been shown a while";
}

// A list view scrolls by copying pixels on screen: its stack keeps no
// picture however long it moves.
TEST_F(ScreenStackTest, AScreenWithAListKeepsNoPicture) {
  boot->vcShow(new MenuScreen, false);
  auto* menu = static_cast<Recording*>(top());
  auto* list = new QListView(menu);
  list->setGeometry(20, 60, 200, 200);
  list->show();
  window.show();
  for (int frame = 0; frame <= 2 * ScreenStack::kFramesBeforeKeeping; ++frame) {
    menu->button->setText(frame % 2 ? QStringLiteral("tick") : QStringLiteral("tock"));
    QCoreApplication::processEvents();
    settle();
  }
  EXPECT_FALSE(window.screenStack()->hasKeptPicture());
}

TEST_F(ScreenStackTest, StackQueriesAndTheConsoleLog) {
  boot->vcShow(new MenuScreen, false);
  top()->vcShow(new HubScreen, false);
  TQViewController* hub = top();
  EXPECT_EQ(hub->getViewControllerIfOnStack<Recording>(), boot);
  EXPECT_EQ(hub->getViewControllerIfOnStack<HubScreen>(), hub);
  EXPECT_EQ(hub->getViewControllerIfOnStack<SquadScreen>(), nullptr);
  EXPECT_EQ(hub->backViewController()->screenName(), "MenuScreen");

  testing::ConsoleLog log;
  hub->logViewControllerStack();
  const std::string line(28, '-');
  EXPECT_THAT(log.lines, ElementsAre(line, "BootScreen", "MenuScreen", "HubScreen", line));
}

// A view of the kind asked for is found wherever it sits, but what lies
// inside a match is not searched.
TEST_F(ScreenStackTest, ElementsOfAKindAreFoundButNotInsideAMatch) {
  auto* outer = new QFrame(boot);
  auto* inner = new QFrame(outer);
  auto* holder = new QWidget(boot);
  auto* deep = new QFrame(new QWidget(holder));
  (void)inner;
  EXPECT_THAT(boot->getElementsInView<QFrame>(), ElementsAre(outer, deep));
  EXPECT_THAT(ViewHelper::findElementInSubviews<QFrame>({holder, outer}, false), ElementsAre(outer));
  EXPECT_EQ(ViewHelper::getTopViewController(), boot);
}

}  // namespace
}  // namespace kelvray::ui

#include "NavigationTest.moc"
