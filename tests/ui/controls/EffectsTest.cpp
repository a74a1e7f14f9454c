/*
 * Exercises the scale, fade, pulse, pop and flash effects on real widgets. Calls on GfxHelper or
 * TransformEffect set an effect going, and the tests then either run time forward or set an
 * animation's own clock to a chosen moment. Results are read back as a scale, a palette colour, a
 * completion report or pixels grabbed from the host. Completion reports carry a flag telling a
 * finished run from one that was cut short.
 */
#include <QAbstractAnimation>
#include <QLabel>
#include <QVBoxLayout>

#include "controls/Backdrop.h"
#include "support/UiTest.h"
#include "ui/framework/Colours.h"
#include "ui/framework/TQAppearance.h"
#include "ui/framework/effects/GfxHelper.h"
#include "ui/framework/effects/PulseMotion.h"
#include "ui/framework/effects/TransformEffect.h"
#include "ui/framework/effects/ViewAnimation.h"

namespace kelvray::ui {
namespace {

using testing::Backdrop;

// The shared view is a member with no parent of its own. A test that puts it under a local host
// has to take it out again before the host is destroyed.
class EffectsTest : public testing::UiTest {
 protected:
  EffectsTest() { view.resize(100, 40); }
  QWidget view;
};

TEST_F(EffectsTest, PulseBreathesOutAndBackWithoutEndUntilRemoved) {
  GfxHelper::pulse(&view, 1.2, 0.5);
  // An assertion that stops the test, because the next lines dereference what find returns.
  ASSERT_TRUE(GfxHelper::isPulsing(&view));
  // One period is out and back: twice the duration, looping for ever.
  const QAbstractAnimation* motion = ViewAnimation::find(&view, GfxHelper::kPulseKey)->motion();
  EXPECT_EQ(motion->duration(), 1000);
  EXPECT_EQ(motion->loopCount(), -1);
  // Time is in seconds here, so this covers 600 periods of one second and would outlast a finite
  // loop count.
  runFor(600);
  EXPECT_TRUE(GfxHelper::isPulsing(&view));

  GfxHelper::removePulse(&view);
  EXPECT_FALSE(GfxHelper::isPulsing(&view));
  EXPECT_DOUBLE_EQ(GfxHelper::scale(&view), 1.0);
}

// The pulse keeps its scale and period exactly, drawn in steps of the
// edge's pixels: a frame for each pixel the edge moves, out and back.
TEST_F(EffectsTest, PulseReachesItsScaleAtEachLegsEndInAFrameForEachPixel) {
  Backdrop host(200, 100);
  view.setParent(&host);
  host.show();
  GfxHelper::pulse(&view, 0.8, 0.5);
  auto* motion = qobject_cast<PulseMotion*>(ViewAnimation::find(&view, GfxHelper::kPulseKey)->motion());
  ASSERT_NE(motion, nullptr);
  // The longer side, 100 pixels, loses 20: its edges move 10 each way.
  EXPECT_EQ(motion->frameTimes().size(), 20u);
  struct Moment {
    int ms;
    double low;
    double high;
  };
  // The low and high bounds are equal at the ends of a leg, where the scale must be exact. At 125
  // and 750 ms only a range is required, so the easing is left free. 1500 ms lies in the second
  // loop and matches 500 ms.
  for (const Moment& m : {Moment{0, 1, 1}, Moment{125, 0.9, 1}, Moment{500, 0.8, 0.8}, Moment{750, 0.8, 1},
                          Moment{1000, 1, 1}, Moment{1500, 0.8, 0.8}}) {
    motion->setCurrentTime(m.ms);
    EXPECT_GE(GfxHelper::scale(&view), m.low) << m.ms << " ms";
    EXPECT_LE(GfxHelper::scale(&view), m.high) << m.ms << " ms";
  }
  // A QWidget deletes its children, and the host goes out of scope before the fixture does. Left
  // in place, the view would be deleted although it is a member and not a heap object.
  view.setParent(nullptr);
}

TEST_F(EffectsTest, APulseWaitsWhileItsWidgetIsHidden) {
  Backdrop host(200, 100);
  view.setParent(&host);
  // Started before the host is shown, so the pulse has to begin paused and be woken by the show.
  GfxHelper::pulse(&view, 0.9, 1);
  const QAbstractAnimation* motion = ViewAnimation::find(&view, GfxHelper::kPulseKey)->motion();
  EXPECT_EQ(motion->state(), QAbstractAnimation::Paused) << "not shown yet";
  host.show();
  EXPECT_EQ(motion->state(), QAbstractAnimation::Running);
  host.hide();
  EXPECT_EQ(motion->state(), QAbstractAnimation::Paused);
  GfxHelper::removePulse(&view);
  EXPECT_DOUBLE_EQ(GfxHelper::scale(&view), 1.0);
  // Detached before the host's destructor can delete it as a child.
  view.setParent(nullptr);
}

// A pulsing widget is drawn from a picture of it, taken again when it
// changes: a new colour shows at the next frame, scaled as the pulse is.
TEST_F(EffectsTest, APulsingWidgetIsDrawnAsItIsNow) {
  Backdrop host(100, 100);
  auto* square = new QWidget(&host);
  square->setGeometry(25, 25, 50, 50);
  GfxHelper::setBackground(square, Qt::white);
  host.show();
  GfxHelper::pulse(square, 0.5, 1);
  // One leg lasts 1000 ms, so this is the moment of the smallest scale. The 50-pixel square is
  // then 25 wide and spans 37.5 to 62.5: x = 50 is inside it and x = 30 is not.
  ViewAnimation::find(square, GfxHelper::kPulseKey)->motion()->setCurrentTime(1000);
  settle();
  auto at = [&](int x, int y) { return QColor(host.grab().toImage().pixel(x, y)); };
  EXPECT_EQ(at(50, 50), QColor(Qt::white));
  EXPECT_NE(at(30, 50), QColor(Qt::white)) << "half size, about the centre";

  GfxHelper::setBackground(square, Qt::red);
  settle();
  EXPECT_EQ(at(50, 50), QColor(Qt::red));
  EXPECT_NE(at(30, 50), QColor(Qt::red));
}

TEST_F(EffectsTest, PopInStartsSmallWaitsGrowsThenSettlesAndReportsOnce) {
  std::vector<bool> reports;
  // The scales are start, overshoot and rest; then come the growing time, the delay and the
  // report.
  GfxHelper::popIn(&view, 0.5, 1.2, 1.0, 0.4, 0.2, [&](bool finished) { reports.push_back(finished); });
  // The starting scale applies at once, not after the delay.
  EXPECT_DOUBLE_EQ(GfxHelper::scale(&view), 0.5);
  // Delay 0.2, then 0.4 to full size, then 0.2 to rest.
  runFor(0.79);
  EXPECT_TRUE(reports.empty());
  runFor(0.02);
  EXPECT_EQ(reports, std::vector<bool>{true});
  EXPECT_DOUBLE_EQ(GfxHelper::scale(&view), 1.0);
  // Extra time to catch a second report.
  runFor(2);
  EXPECT_EQ(reports.size(), 1u);
}

TEST_F(EffectsTest, APopInOrFlashReplacedOrRemovedReportsItDidNotFinish) {
  std::vector<bool> first;
  std::vector<bool> second;
  GfxHelper::popIn(&view, 0.5, 1.2, 1.0, 0.4, 0, [&](bool finished) { first.push_back(finished); });
  // The first pop needs 0.4 + 0.2 = 0.6 seconds, so it is still under way when the next one
  // replaces it.
  runFor(0.3);
  GfxHelper::popIn(&view, 1.0, 0.9, 1.0, 0.2, 0, [&](bool finished) { second.push_back(finished); });
  runFor(1);
  EXPECT_EQ(first, std::vector<bool>{false});
  EXPECT_EQ(second, std::vector<bool>{true});

  first.clear();
  GfxHelper::popIn(&view, 0.5, 1.2, 0.8, 0.4, 0, [&](bool finished) { first.push_back(finished); });
  GfxHelper::removeAllAnimations(&view);
  EXPECT_DOUBLE_EQ(GfxHelper::scale(&view), 0.8);  // left at its end
  EXPECT_TRUE(first.empty());                       // told later, as the platform tells
  runFor(1);
  EXPECT_EQ(first, std::vector<bool>{false});

  std::vector<bool> flashed;
  GfxHelper::flash(&view, 0.2, Qt::red, Qt::black, [&](bool finished) { flashed.push_back(finished); });
  // Replaces the first flash before any time has passed; the cut one reports false before the new
  // one reports true.
  GfxHelper::flash(&view, 0.2, Qt::red, Qt::black, [&](bool finished) { flashed.push_back(finished); });
  runFor(1);
  EXPECT_EQ(flashed, (std::vector<bool>{false, true}));
}

TEST_F(EffectsTest, FlashShowsTheColourThenRestsAndReports) {
  int done = 0;
  const QColor red = colourFromRGBA(palette::kFieldRefused);
  const QColor resting = colourFromRGBA(palette::kFieldResting);
  GfxHelper::flash(&view, 0.2, red, resting, [&](bool finished) { done += finished ? 1 : 0; });
  // The colour is there as soon as flash returns, with no frame run.
  EXPECT_EQ(view.palette().color(QPalette::Window), red);
  EXPECT_EQ(view.palette().color(QPalette::Base), red);
  runFor(0.21);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(view.palette().color(QPalette::Window), resting);
  EXPECT_TRUE(view.autoFillBackground());
}

TEST_F(EffectsTest, AnimationsGoWithTheirWidget) {
  int done = 0;
  auto doomed = std::make_unique<QWidget>();
  GfxHelper::popIn(doomed.get(), 0.5, 1.2, 1.0, 0.4, 0, [&](bool) { ++done; });
  GfxHelper::flash(doomed.get(), 0.2, Qt::red, Qt::black, [&](bool) { ++done; });
  // Destroys the widget with both animations running. The callbacks count either outcome, so zero
  // means they were not even told of the interruption.
  doomed.reset();
  runFor(2);
  EXPECT_EQ(done, 0);
}

TEST_F(EffectsTest, TransformEffectDrawsScaledAboutTheCentre) {
  Backdrop host(100, 100);
  auto* square = new QWidget(&host);
  square->setGeometry(25, 25, 50, 50);
  square->setAutoFillBackground(true);
  GfxHelper::setBackground(square, Qt::white);
  host.show();
  // Grabs the host afresh at each call, so it sees the transform set just before. The threshold
  // separates the white square from the backdrop.
  auto lit = [&](int x, int y) { return QColor(host.grab().toImage().pixel(x, y)).lightness() > 200; };
  EXPECT_TRUE(lit(30, 50));
  EXPECT_FALSE(lit(20, 50));

  // 75 wide about x = 50 spans 12.5 to 87.5, which takes in 20 but not 10.
  TransformEffect::of(square)->setScale(1.5);  // now 75 wide, centred on 50
  EXPECT_TRUE(lit(20, 50));
  EXPECT_FALSE(lit(10, 50));
  // 25 wide spans 37.5 to 62.5, so 45 is inside and 30 is outside.
  TransformEffect::of(square)->setScale(0.5);
  EXPECT_FALSE(lit(30, 50));
  EXPECT_TRUE(lit(45, 50));
  GfxHelper::setAlpha(square, 0);
  EXPECT_FALSE(lit(50, 50));
}

TEST_F(EffectsTest, Pictures) {
  Backdrop screen(360, 160);
  auto* column = new QVBoxLayout(&screen);
  column->setContentsMargins(20, 20, 20, 20);
  auto* grown = new QLabel("Grown 1.3x");
  auto* plain = new QLabel("At rest");
  auto* turned = new QLabel("Turned and faded");
  for (QLabel* label : {grown, plain, turned}) {
    label->setFont(TQAppearance::getFontAvenirBold(20, 16));
    label->setAlignment(Qt::AlignCenter);
    GfxHelper::setBackground(label, colourFromRGBA(palette::kPanel));
    label->setStyleSheet("color: white");
    column->addWidget(label);
  }
  TransformEffect::of(grown)->setScale(1.3);
  TransformEffect::of(turned)->setRotation(8);
  TransformEffect::of(turned)->setOpacity(0.5);
  screen.show();
  settle();
  // Only the presence of the saved picture is checked; how it looks is for a person to judge.
  EXPECT_TRUE(std::filesystem::exists(shoot(&screen, "controls_transforms")));
}

}  // namespace
}  // namespace kelvray::ui
