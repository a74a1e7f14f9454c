#include <gtest/gtest.h>

#include <QAbstractAnimation>
#include <QApplication>
#include <QEvent>
#include <QPaintEvent>
#include <QRegion>
#include <algorithm>
#include <set>
#include <vector>

#include "framework/VirtualAnimationClock.h"
#include "hub/HubCareer.h"
#include "support/UiTest.h"
#include "ui/framework/GameViewFactory.h"
#include "ui/framework/GameWindow.h"
#include "ui/framework/GenericPopupViewController.h"
#include "ui/framework/PopupHost.h"
#include "ui/framework/ScreenStack.h"
#include "ui/framework/controls/TQButton.h"
#include "ui/framework/effects/GfxHelper.h"
#include "ui/framework/effects/ViewAnimation.h"
#include "ui/screens/menu/MainMenuViewController.h"

namespace kelvray::ui {
namespace {

using testing::HubCareer;
using testing::VirtualAnimationClock;

// Every paint of a widget of `window`, in the window's coordinates, and
// the display frames that had any.
class PaintLog final : public QObject {
 public:
  explicit PaintLog(QWidget& window) : window_(window) { qApp->installEventFilter(this); }
  ~PaintLog() override { qApp->removeEventFilter(this); }

  void nextFrame() { ++frame_; }

  std::vector<QRegion> paints;
  std::set<int> framesPainted;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* widget = qobject_cast<QWidget*>(watched);
    if (event->type() == QEvent::Paint && widget && widget->window() == &window_) {
      paints.push_back(static_cast<QPaintEvent*>(event)->region().translated(widget->mapTo(&window_, QPoint())));
      framesPainted.insert(frame_);
    }
    return false;
  }

 private:
  QWidget& window_;
  int frame_ = 0;
};

// Screens left alone: what still moves repaints its own area and nothing
// else, and a screen with nothing moving paints nothing.
class AtRestTest : public testing::UiTest {
 protected:
  AtRestTest() {
    window.resize(GameWindow::kCanvasWidth, GameWindow::kCanvasHeight);
    window.screenStack()->pushController(base, false);
    window.show();
  }

  TQViewController* open(TQViewController* screen) {
    base->vcShow(screen, false);
    settle();
    while (window.popupHost()->current()) window.popupHost()->dismissCurrent({});
    settle();
    return screen;
  }

  // Frame by frame, as the display would see them.
  void idle(double seconds, PaintLog* log = nullptr) {
    for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
      if (log) log->nextFrame();
      platform.dispatcher->advance(1.0 / 60);
      animationClock.advance();
      settle();
    }
  }

  GameWindow window;
  TQViewController* base = new TQViewController;
  VirtualAnimationClock animationClock{*platform.dispatcher};
};

TEST_F(AtRestTest, AnIdleHubRepaintsOnlyItsPulsingButtons) {
  HubCareer hub;
  ASSERT_NO_FATAL_FAILURE(hub.build(platform));
  // A vault to collect: the finance button pulses beside the next match.
  hub.fillVault();
  TQViewController* screen = open(GameViewFactory::gameMenuView());

  QRegion pulsing;
  std::vector<QWidget*> buttons;
  for (auto* button : screen->findChildren<TQButton*>()) {
    if (!GfxHelper::isPulsing(button)) continue;
    buttons.push_back(button);
    pulsing += QRect(button->mapTo(&window, QPoint()), button->size()).adjusted(-2, -2, 2, 2);
  }
  ASSERT_EQ(buttons.size(), 2u);

  idle(1);
  PaintLog log(window);
  double smallest = 1;
  for (int quarter = 0; quarter < 16; ++quarter) {
    idle(0.25, &log);
    smallest = std::min(smallest, GfxHelper::scale(buttons.front()));
  }
  EXPECT_LT(smallest, 0.95) << "the pulses stood still";
  for (const QRegion& painted : log.paints)
    EXPECT_TRUE((painted - pulsing).isEmpty())
        << "painted " << painted.boundingRect().x() << "," << painted.boundingRect().y() << " "
        << painted.boundingRect().width() << "x" << painted.boundingRect().height();
  // A frame each time an edge has moved a pixel, not one at every tick.
  EXPECT_FALSE(log.framesPainted.empty());
  EXPECT_LT(log.framesPainted.size(), 4u * 60 / 2);

  // Both at their smallest, for the eye.
  for (QWidget* button : buttons) ViewAnimation::find(button, GfxHelper::kPulseKey)->motion()->setCurrentTime(1000);
  settle();
  shoot(&window, "hub-pulses-at-their-peak");
}

// The Home button's question over a hub whose buttons pulse: the popup's
// backdrop is a picture of the hub, so once it is up nothing beneath moves
// and nothing is painted at all, a minimise and restore in between; once the
// popup has gone the pulses go on.
TEST_F(AtRestTest, APopupOverTheHubPaintsNothingOnceItIsUp) {
  HubCareer hub;
  ASSERT_NO_FATAL_FAILURE(hub.build(platform));
  hub.fillVault();
  TQViewController* screen = open(GameViewFactory::gameMenuView());
  std::vector<QAbstractAnimation*> pulses;
  for (auto* button : screen->findChildren<TQButton*>())
    if (GfxHelper::isPulsing(button)) pulses.push_back(ViewAnimation::find(button, GfxHelper::kPulseKey)->motion());
  ASSERT_EQ(pulses.size(), 2u);

  click(screen, "btnMainMenu");
  idle(1);
  GenericPopupViewController* question = window.popupHost()->current();
  ASSERT_NE(question, nullptr);
  PaintLog log(window);
  idle(3, &log);
  EXPECT_EQ(log.paints.size(), 0u) << "frames painted: " << log.framesPainted.size();
  for (QAbstractAnimation* pulse : pulses) EXPECT_NE(pulse->state(), QAbstractAnimation::Running);
  shoot(&window, "hub-under-the-home-question");

  // Minimised and restored, the window shows the popup as before, and the
  // hub beneath stays still.
  window.showMinimized();
  settle();
  window.showNormal();
  idle(0.5);
  PaintLog restored(window);
  idle(3, &restored);
  EXPECT_EQ(restored.paints.size(), 0u) << "frames painted: " << restored.framesPainted.size();
  for (QAbstractAnimation* pulse : pulses) EXPECT_NE(pulse->state(), QAbstractAnimation::Running);
  shoot(&window, "hub-under-the-home-question-restored");

  question->closePopup({});
  idle(1);
  ASSERT_EQ(window.popupHost()->current(), nullptr);
  PaintLog after(window);
  idle(1, &after);
  for (QAbstractAnimation* pulse : pulses) EXPECT_EQ(pulse->state(), QAbstractAnimation::Running);
  EXPECT_FALSE(after.framesPainted.empty()) << "the pulses stood still after the popup";
}

TEST_F(AtRestTest, AnIdleMainMenuPaintsNothingOnceItsIntroIsOver) {
  auto* menu = GameViewFactory::mainMenuView();
  open(menu);
  idle(8);
  PaintLog log(window);
  idle(5, &log);
  EXPECT_EQ(log.paints.size(), 0u);
  EXPECT_EQ(platform.dispatcher->pendingTimers(), 0u);
}

}  // namespace
}  // namespace kelvray::ui
