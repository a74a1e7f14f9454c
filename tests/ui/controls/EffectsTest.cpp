#include <QAbstractAnimation>
#include <QLabel>
#include <QVBoxLayout>

#include "controls/Backdrop.h"
#include "support/UiTest.h"
#include "ui/framework/Colours.h"
#include "ui/framework/TQAppearance.h"
#include "ui/framework/effects/GfxHelper.h"
#include "ui/framework/effects/TransformEffect.h"
#include "ui/framework/effects/ViewAnimation.h"

namespace kelvray::ui {
namespace {

using testing::Backdrop;

class EffectsTest : public testing::UiTest {
 protected:
  EffectsTest() { view.resize(100, 40); }
  QWidget view;
};

TEST_F(EffectsTest, PulseBreathesOutAndBackWithoutEndUntilRemoved) {
  GfxHelper::pulse(&view, 1.2, 0.5);
  ASSERT_TRUE(GfxHelper::isPulsing(&view));
  // One period is out and back: twice the duration, looping for ever.
  const QAbstractAnimation* motion = ViewAnimation::find(&view, GfxHelper::kPulseKey)->motion();
  EXPECT_EQ(motion->duration(), 1000);
  EXPECT_EQ(motion->loopCount(), -1);
  runFor(600);
  EXPECT_TRUE(GfxHelper::isPulsing(&view));

  GfxHelper::removePulse(&view);
  EXPECT_FALSE(GfxHelper::isPulsing(&view));
  EXPECT_DOUBLE_EQ(GfxHelper::scale(&view), 1.0);
}

TEST_F(EffectsTest, PopInStartsSmallWaitsGrowsThenSettlesAndReportsOnce) {
  std::vector<bool> reports;
  GfxHelper::popIn(&view, 0.5, 1.2, 1.0, 0.4, 0.2, [&](bool finished) { reports.push_back(finished); });
  EXPECT_DOUBLE_EQ(GfxHelper::scale(&view), 0.5);
  // Delay 0.2, then 0.4 to full size, then 0.2 to rest.
  runFor(0.79);
  EXPECT_TRUE(reports.empty());
  runFor(0.02);
  EXPECT_EQ(reports, std::vector<bool>{true});
  EXPECT_DOUBLE_EQ(GfxHelper::scale(&view), 1.0);
  runFor(2);
  EXPECT_EQ(reports.size(), 1u);
}

TEST_F(EffectsTest, APopInOrFlashReplacedOrRemovedReportsItDidNotFinish) {
  std::vector<bool> first;
  std::vector<bool> second;
  GfxHelper::popIn(&view, 0.5, 1.2, 1.0, 0.4, 0, [&](bool finished) { first.push_back(finished); });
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
  GfxHelper::flash(&view, 0.2, Qt::red, Qt::black, [&](bool finished) { flashed.push_back(finished); });
  runFor(1);
  EXPECT_EQ(flashed, (std::vector<bool>{false, true}));
}

TEST_F(EffectsTest, FlashShowsTheColourThenRestsAndReports) {
  int done = 0;
  const QColor red = colourFromRGBA(palette::kFieldRefused);
  const QColor resting = colourFromRGBA(palette::kFieldResting);
  GfxHelper::flash(&view, 0.2, red, resting, [&](bool finished) { done += finished ? 1 : 0; });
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
  auto lit = [&](int x, int y) { return QColor(host.grab().toImage().pixel(x, y)).lightness() > 200; };
  EXPECT_TRUE(lit(30, 50));
  EXPECT_FALSE(lit(20, 50));

  TransformEffect::of(square)->setScale(1.5);  // now 75 wide, centred on 50
  EXPECT_TRUE(lit(20, 50));
  EXPECT_FALSE(lit(10, 50));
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
  EXPECT_TRUE(std::filesystem::exists(shoot(&screen, "controls_transforms")));
}

}  // namespace
}  // namespace kelvray::ui
