#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QSize>
#include <QWindow>
#include <array>
#include <string>
#include <vector>

#include "framework/VirtualAnimationClock.h"
#include "hub/HubCareer.h"
#include "support/UiTest.h"
#include "ui/framework/GameViewFactory.h"
#include "ui/framework/GameWindow.h"
#include "ui/framework/PopupHost.h"
#include "ui/framework/ScreenStack.h"
#include "ui/framework/TQViewController.h"
#include "ui/framework/controls/TQButton.h"
#include "ui/framework/popups/HelpPopupViewController.h"
#include "ui/framework/effects/GfxHelper.h"
#include "ui/framework/effects/TransformEffect.h"

namespace kelvray::ui {
namespace {

using testing::HubCareer;
using testing::VirtualAnimationClock;

// Sizes a player drags the window through: the smallest, odd ones and large
// ones.
constexpr std::array<QSize, 6> kSizes{QSize(720, 480), QSize(480, 320), QSize(961, 641),
                                      QSize(603, 401), QSize(1280, 853), QSize(481, 333)};

// What Qt says of painting gone wrong: a painter begun on a buffer another
// holds open, or used when it could not begin.
std::vector<std::string>& paintingFaults() {
  static std::vector<std::string> faults;
  return faults;
}

void collectPaintingFaults(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type == QtWarningMsg &&
      (message.startsWith(QStringLiteral("QPainter")) || message.contains(QStringLiteral("Painter not active")) ||
       message.contains(QStringLiteral("Recursive repaint"))))
    paintingFaults().push_back(message.toStdString());
}

// Paints that happen while the window is being resized: the layout is half
// done and the buffer may be mid-change, so Qt itself only ever paints after.
class PaintsDuringResize final : public QObject {
 public:
  PaintsDuringResize() { qApp->installEventFilter(this); }
  ~PaintsDuringResize() override { qApp->removeEventFilter(this); }
  bool resizing = false;
  int paints = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (resizing && event->type() == QEvent::Paint) ++paints;
    return false;
  }
};

// The window is shown first and resized afterwards, as a player does, while
// widgets pulse, pop in, flash, fade, come and go.
class ResizeWhileAnimatingTest : public testing::UiTest {
 protected:
  ResizeWhileAnimatingTest() {
    paintingFaults().clear();
    previousHandler = qInstallMessageHandler(collectPaintingFaults);
    window.show();
  }
  ~ResizeWhileAnimatingTest() override {
    qInstallMessageHandler(previousHandler);
    EXPECT_EQ(paintsDuringResize.paints, 0);
    EXPECT_TRUE(paintingFaults().empty()) << paintingFaults().size() << " painting faults, the first: "
                                          << paintingFaults().front();
  }

  // One display frame: both clocks move on and Qt paints what changed.
  void frame() {
    platform.dispatcher->advance(1.0 / 60);
    animationClock.advance();
    settle();
  }

  void resize(QSize size) {
    paintsDuringResize.resizing = true;
    window.resize(size);
    paintsDuringResize.resizing = false;
  }

  void resizeTo(int round) {
    resize(kSizes[static_cast<std::size_t>(round) % kSizes.size()]);
    frame();
  }

  // A hub pushed onto `on` and drawn, with the popups it opens with gone.
  TQViewController* showHub(GameWindow& on) {
    TQViewController* hub = GameViewFactory::gameMenuView();
    on.screenStack()->pushController(hub, false);
    settle();
    while (on.popupHost()->current()) on.popupHost()->dismissCurrent({});
    settle();
    return hub;
  }

  QtMessageHandler previousHandler = nullptr;
  PaintsDuringResize paintsDuringResize;
  GameWindow window;
  VirtualAnimationClock animationClock{*platform.dispatcher};
};

TEST_F(ResizeWhileAnimatingTest, TheHubSurvivesResizesWhileItsWidgetsAnimate) {
  HubCareer career;
  ASSERT_NO_FATAL_FAILURE(career.build(platform));
  TQViewController* hub = showHub(window);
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

// What the window shows now: what the last paints left in its buffer, not a
// picture drawn anew for the asking.
QImage shownOn(QWidget& window) { return window.screen()->grabWindow(window.winId()).toImage(); }

// `area`, in the window's points, out of what it shows in device pixels.
QImage cropped(const QImage& shown, const QWidget& window, const QRectF& area) {
  const qreal ratio = window.devicePixelRatioF();
  return shown.copy(QRectF(area.topLeft() * ratio, area.size() * ratio).toAlignedRect());
}

QImage partOf(const QImage& shown, const QWidget& window, const QWidget& control) {
  return cropped(shown, window, QRectF(control.mapTo(&window, QPoint()), control.size()));
}

// The finance button pulses, comes back to rest and stops; then the window
// shrinks through several sizes. At the first frame after, every control
// shows what a hub made at the final size shows, with no hover to redraw it.
TEST_F(ResizeWhileAnimatingTest, ShrinkingTheWindowRedrawsEveryControlAtItsNewSize) {
  HubCareer career;
  ASSERT_NO_FATAL_FAILURE(career.build(platform));
  career.fillVault();
  resize(QSize(960, 640));
  TQViewController* hub = showHub(window);
  auto* finance = hub->findChild<TQButton*>(QStringLiteral("btnFinance"));
  ASSERT_TRUE(GfxHelper::isPulsing(finance));
  bool moved = false;
  for (int step = 0; step < 600 && !(moved && GfxHelper::scale(finance) == 1); ++step) {
    frame();
    moved = moved || GfxHelper::scale(finance) != 1;
  }
  ASSERT_TRUE(moved && GfxHelper::scale(finance) == 1) << "the pulse never came back to rest";
  // As the hub does once the button no longer calls for a press.
  GfxHelper::removeAllAnimations(finance);
  frame();
  EXPECT_FALSE(TransformEffect::find(finance)->isEnabled()) << "the button at rest is still drawn from a picture";

  for (const QSize size : {QSize(720, 480), QSize(600, 400), QSize(480, 320)}) {
    resize(size);
    frame();
  }
  GameWindow fresh;
  fresh.resize(window.size());
  fresh.show();
  TQViewController* freshHub = showHub(fresh);

  const QImage shrunk = shownOn(window);
  const QImage made = shownOn(fresh);
  int compared = 0;
  for (TQButton* button : hub->findChildren<TQButton*>()) {
    if (!button->isVisible() || GfxHelper::isPulsing(button)) continue;
    auto* twin = freshHub->findChild<TQButton*>(button->objectName());
    ASSERT_NE(twin, nullptr) << button->objectName().toStdString();
    ASSERT_EQ(button->geometry(), twin->geometry()) << button->objectName().toStdString();
    EXPECT_EQ(partOf(shrunk, window, *button), partOf(made, fresh, *twin))
        << button->objectName().toStdString() << " is not drawn as it is now";
    ++compared;
  }
  EXPECT_GT(compared, 8);
  // The shot is what the window showed, not the picture drawn for it.
  shrunk.save(QString::fromStdString(shoot(&window, "hub-after-shrinking").string()));
}

// Where a widget is drawn now, scaled about its centre, in the window's
// device pixels as they are shown.
QImage drawnPartOf(const QImage& shown, const QWidget& window, const QWidget& control) {
  const QRect drawn = TransformEffect::find(&control)->drawnRect();
  return cropped(shown, window, QRectF(control.parentWidget()->mapTo(&window, drawn.topLeft()), drawn.size()));
}

// The window is resized by the desktop, as a player drags its edge: Qt lays
// it out and draws it at once, before any repaint it asks for. The hub's
// pulsing buttons are partway through breathing in, and the others are
// fading (then held faded): each is drawn from a picture of itself. Before
// any animation draws its next frame, each shows what a hub made at the new
// size shows with its button at the same scale and alpha: none is drawn from
// a picture of the size it had.
TEST_F(ResizeWhileAnimatingTest, ResizingMidAnimationRedrawsEachAnimatedButtonAtItsNewSize) {
  HubCareer career;
  ASSERT_NO_FATAL_FAILURE(career.build(platform));
  career.fillVault();
  resize(QSize(960, 640));
  TQViewController* hub = showHub(window);
  std::vector<TQButton*> animated;
  int pulsing = 0;
  for (TQButton* button : hub->findChildren<TQButton*>()) {
    if (!button->isVisible()) continue;
    animated.push_back(button);
    if (GfxHelper::isPulsing(button)) {
      ++pulsing;
    } else {
      GfxHelper::animateAlpha(button, 0.2, 1.0);
    }
  }
  ASSERT_EQ(pulsing, 2) << "the next match and the finance buttons pulse";
  ASSERT_GT(animated.size(), 8u);

  for (const QSize size : {QSize(720, 480), QSize(1280, 853)}) {
    SCOPED_TRACE(std::to_string(size.width()) + "x" + std::to_string(size.height()));
    // Half a second on, the pulses and the fades are halfway; after the
    // next, the pulses are fully out and the other buttons held faded.
    for (int step = 0; step < 30; ++step) frame();
    for (TQButton* button : animated) {
      const std::string name = button->objectName().toStdString();
      ASSERT_TRUE(GfxHelper::scale(button) != 1 || GfxHelper::alpha(button) != 1) << name << " is at rest";
      ASSERT_TRUE(TransformEffect::find(button)->isEnabled()) << name << " is not drawn from a picture";
    }
    // Through the native window, as the desktop resizes it: Qt lays the
    // window out and draws it in one go. Then what that asked for, with no
    // animation's frame yet.
    window.windowHandle()->resize(size);
    settle();

    GameWindow fresh;
    fresh.resize(window.size());
    fresh.show();
    TQViewController* freshHub = showHub(fresh);
    std::vector<const TQButton*> twins;
    for (TQButton* button : animated) {
      auto* twin = freshHub->findChild<TQButton*>(button->objectName());
      ASSERT_NE(twin, nullptr) << button->objectName().toStdString();
      ASSERT_EQ(button->geometry(), twin->geometry()) << button->objectName().toStdString();
      GfxHelper::removeAllAnimations(twin);
      TransformEffect::of(twin)->setScale(GfxHelper::scale(button));
      GfxHelper::setAlpha(twin, GfxHelper::alpha(button));
      twins.push_back(twin);
    }
    settle();

    const QImage resized = shownOn(window);
    const QImage made = shownOn(fresh);
    for (std::size_t i = 0; i < animated.size(); ++i)
      EXPECT_EQ(drawnPartOf(resized, window, *animated[i]), drawnPartOf(made, fresh, *twins[i]))
          << animated[i]->objectName().toStdString() << " is drawn from a picture of the size it had";
    resized.save(QString::fromStdString(
        shoot(&window, "hub-resized-mid-animation-" + std::to_string(size.width())).string()));
  }
}

}  // namespace
}  // namespace kelvray::ui
