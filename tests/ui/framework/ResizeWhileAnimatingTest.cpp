#include <gtest/gtest.h>

#include <QLabel>
#include <QPointer>
#include <QSize>
#include <array>
#include <memory>
#include <vector>

#include "framework/VirtualAnimationClock.h"
#include "hub/HubCareer.h"
#include "support/UiTest.h"
#include "ui/framework/GameViewFactory.h"
#include "ui/framework/GameWindow.h"
#include "ui/framework/GenericPopupViewController.h"
#include "ui/framework/PopupHost.h"
#include "ui/framework/ScreenStack.h"
#include "ui/framework/TQViewController.h"
#include "ui/framework/controls/TQButton.h"
#include "ui/framework/popups/HelpPopupViewController.h"
#include "ui/framework/effects/GfxHelper.h"

namespace kelvray::ui {
namespace {

using testing::HubCareer;
using testing::VirtualAnimationClock;

// Sizes a player drags the window through: the smallest, odd sizes whose
// canvas scale is fractional, and large ones.
constexpr std::array<QSize, 6> kSizes{QSize(720, 480), QSize(480, 320), QSize(961, 641),
                                      QSize(603, 401), QSize(1280, 853), QSize(481, 333)};

// The window is shown first and resized afterwards, as a player does, while
// widgets pulse, pop in, flash, fade, come and go.
class ResizeWhileAnimatingTest : public testing::UiTest {
 protected:
  ResizeWhileAnimatingTest() { window.show(); }

  // One display frame: both clocks move on and Qt paints what changed.
  void frame() {
    platform.dispatcher->advance(1.0 / 60);
    animationClock.advance();
    settle();
  }

  void resizeTo(int round) {
    window.resize(kSizes[static_cast<std::size_t>(round) % kSizes.size()]);
    frame();
  }

  GameWindow window;
  VirtualAnimationClock animationClock{*platform.dispatcher};
};

TEST_F(ResizeWhileAnimatingTest, TheHubSurvivesResizesWhileItsWidgetsAnimate) {
  HubCareer career;
  ASSERT_NO_FATAL_FAILURE(career.build(platform));
  TQViewController* hub = GameViewFactory::gameMenuView();
  window.screenStack()->pushController(hub, false);
  settle();
  while (window.popupHost()->current()) window.popupHost()->dismissCurrent({});
  settle();
  std::vector<QPointer<TQButton>> buttons;
  for (TQButton* button : hub->findChildren<TQButton*>())
    if (button->isVisible()) buttons.emplace_back(button);
  std::vector<QPointer<QLabel>> labels;
  for (QLabel* label : hub->findChildren<QLabel*>())
    if (label->isVisible()) labels.emplace_back(label);
  ASSERT_GT(buttons.size(), 3u);
  ASSERT_GT(labels.size(), 3u);

  for (int round = 0; round < 120; ++round) {
    SCOPED_TRACE(round);
    QWidget* button = buttons[static_cast<std::size_t>(round) % buttons.size()];
    QWidget* label = labels[static_cast<std::size_t>(round) % labels.size()];
    switch (round % 6) {
      case 0:
        GfxHelper::popIn(button, 0.5, 1.2, 1.0, 0.3, 0);
        break;
      case 1:
        GfxHelper::animateAlpha(label, 0.2, 0.2);
        break;
      case 2:
        GfxHelper::flash(label, 0.2, Qt::red, Qt::black);
        GfxHelper::animateAlpha(label, 1, 0.1);
        break;
      case 3: {
        // A widget of the hub's own that goes while it pops in and pulses.
        auto* doomed = new QLabel(QStringLiteral("Going"), hub);
        doomed->setGeometry(40, 40, 120, 30);
        doomed->show();
        GfxHelper::pulse(doomed, 1.1, 0.2);
        GfxHelper::popIn(doomed, 0.3, 1.2, 1.0, 0.3, 0);
        frame();
        resizeTo(round + 1);
        delete doomed;
        break;
      }
      case 4:
        hub->displayPopup(GameViewFactory::popupHelpMessage("Resizing", {}), true);
        break;
      case 5:
        if (window.popupHost()->current()) window.popupHost()->dismissCurrent({});
        GfxHelper::pulse(button, 1.1, 0.3);
        break;
    }
    resizeTo(round);
    frame();
    resizeTo(round + 2);
    window.grab();
  }
  while (window.popupHost()->current()) window.popupHost()->dismissCurrent({});
  settle();
}

// Every view of the game opened over the hub in the smallest window and
// then stretched, back and forth, while it comes in.
TEST_F(ResizeWhileAnimatingTest, EveryViewSurvivesBeingStretchedAsItComesIn) {
  HubCareer career;
  ASSERT_NO_FATAL_FAILURE(career.build(platform));
  TQViewController* hub = GameViewFactory::gameMenuView();
  window.screenStack()->pushController(hub, false);
  settle();
  int round = 0;
  for (const GameViewFactory::Scene& scene : GameViewFactory::scenes()) {
    SCOPED_TRACE(scene.identifier);
    while (window.popupHost()->current()) window.popupHost()->dismissCurrent({});
    settle();
    QWidget* made = GameViewFactory::isBuilt(scene.identifier) ? GameViewFactory::build(scene.identifier) : nullptr;
    if (!made) continue;
    window.resize(GameWindow::kCanvasWidth, GameWindow::kCanvasHeight);
    settle();
    if (auto* popup = qobject_cast<GenericPopupViewController*>(made)) {
      window.popupHost()->present(popup, true);
    } else if (auto* screen = qobject_cast<TQViewController*>(made)) {
      window.screenStack()->pushController(screen, true);
    } else {
      delete made;
      continue;
    }
    for (int step = 0; step < 12; ++step) {
      resizeTo(round++);
      if (step % 3 == 0) window.grab();
    }
    if (!scene.popup) window.screenStack()->popToController(hub, true);
    for (int step = 0; step < 4; ++step) resizeTo(round++);
  }
  while (window.popupHost()->current()) window.popupHost()->dismissCurrent({});
  settle();
}

}  // namespace
}  // namespace kelvray::ui
