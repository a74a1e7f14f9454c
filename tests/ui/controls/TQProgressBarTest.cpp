/*
 * Drives a progress bar through its public calls and checks the fill by its geometry and by
 * painted pixels. The fixture gives each test a new bar; the timed tests start a fill or a sweep,
 * move time on with runFor, then read widths, flags and completion counts. The last test stacks
 * bars of several styles in one column and takes a picture of them.
 */
#include <QVBoxLayout>

#include "controls/Backdrop.h"
#include "support/UiTest.h"
#include "ui/framework/Colours.h"
#include "ui/framework/controls/TQProgressBar.h"

namespace kelvray::ui {
namespace {

using testing::Backdrop;

class TQProgressBarTest : public testing::UiTest {
 protected:
  // At 200x20 a full fill is 199x19, set in by half a pixel. Partial widths lose their fraction:
  // 0.25 x 199 = 49.75 is expected as 49.
  TQProgressBarTest() { bar.resize(200, 20); }

  // The bar painted on its own, opaque fill on an opaque black underlay.
  QImage painted() {
    bar.setColourBar(Qt::white, Qt::black);
    bar.setRimColour(Qt::transparent);
    return bar.grab().toImage();
  }
  // Row 10 is the middle of the 20 px bar, clear of the rounded corners. The threshold relies on
  // the white and black that painted() sets.
  static bool isFill(const QImage& image, int x) { return QColor(image.pixel(x, 10)).lightness() > 200; }

  TQProgressBar bar;
};

TEST_F(TQProgressBarTest, FillsFromTheChosenSideAndClampsTheFraction) {
  // The fill is about 60 px wide, so x = 30 lies in it and 100 does not; from the right it starts
  // near 140, which puts 170 inside.
  bar.setProgressBar(0.3f);
  QImage image = painted();
  EXPECT_TRUE(isFill(image, 30));
  EXPECT_FALSE(isFill(image, 100));

  bar.setScrollModeRightToLeft();
  bar.setProgressBar(0.3f);
  image = painted();
  EXPECT_TRUE(isFill(image, 170));
  EXPECT_FALSE(isFill(image, 100));
  EXPECT_EQ(bar.chevronImageName(), "IconLeftChevronWhite");

  bar.setScrollModeLeftToRight();
  EXPECT_EQ(bar.chevronImageName(), "IconRightChevronWhite");
  bar.setProgressBar(-0.5f);
  EXPECT_EQ(bar.progressFrame(), (ProgressGeometry::Rect{0.5, 0.5, 0, 19}));
  EXPECT_FALSE(isFill(painted(), 2));
  bar.setProgressBar(1.7f);
  EXPECT_EQ(bar.progressFrame(), (ProgressGeometry::Rect{0.5, 0.5, 199, 19}));
  EXPECT_DOUBLE_EQ(bar.cornerRadius(), 6);
}

TEST_F(TQProgressBarTest, AFractionSetBeforeLayoutSurvivesTheLayout) {
  TQProgressBar unlaid;
  unlaid.resize(0, 0);
  unlaid.setProgressBar(0.5f);
  EXPECT_EQ(unlaid.progressFrame().width, 0);
  // The fraction is applied again to the new width: 0.5 x 299 = 149.5, expected as 149.
  unlaid.resize(300, 10);
  EXPECT_EQ(unlaid.progressFrame(), (ProgressGeometry::Rect{0.5, 0.5, 149, 9}));
}

TEST_F(TQProgressBarTest, AnimatedFillCompletesOnceAtItsEnd) {
  int done = 0;
  bar.setProgressBarWithAnim(1.0f, 2.0, [&] { ++done; });
  EXPECT_TRUE(bar.isAnimatingFill());
  runFor(1.9);
  EXPECT_EQ(done, 0);
  runFor(0.2);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(bar.progressFrame().width, 199);
  EXPECT_FALSE(bar.isAnimatingFill());
  runFor(5);
  EXPECT_EQ(done, 1);
}

TEST_F(TQProgressBarTest, ASupersededFillNeverCompletes) {
  int first = 0;
  int second = 0;
  bar.setProgressBarWithAnim(1.0f, 2.0, [&] { ++first; });
  runFor(1.0);
  // The first fill still has a second to go, so the 3 s run passes its end too and would expose a
  // late completion.
  bar.setProgressBarWithAnim(0.5f, 1.0, [&] { ++second; });
  runFor(3.0);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  EXPECT_EQ(bar.progressFrame().width, 99);

  // An instant fill replaces a running one too.
  bar.setProgressBarWithAnim(1.0f, 2.0, [&] { ++first; });
  bar.setProgressBar(0.25f);
  runFor(3.0);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(bar.progressFrame().width, 49);
}

TEST_F(TQProgressBarTest, ABarThatGoesTakesItsCompletionWithIt) {
  int done = 0;
  auto doomed = std::make_unique<TQProgressBar>();
  doomed->setProgressBarWithAnim(1.0f, 1.0, [&] { ++done; });
  // The counter outlives the bar, so a completion fired after this would still be counted.
  doomed.reset();
  runFor(2.0);
  EXPECT_EQ(done, 0);
}

TEST_F(TQProgressBarTest, ChevronSweepShowsUntilStopped) {
  EXPECT_FALSE(bar.isChevronVisible());
  bar.animateMaxed();
  EXPECT_TRUE(bar.isChevronVisible());
  EXPECT_TRUE(bar.isMaxAnimating());
  EXPECT_EQ(bar.chevronFrame().size(), QSizeF(18, 18));
  EXPECT_DOUBLE_EQ(bar.chevronFrame().y(), 1);
  runFor(60);  // it never ends by itself
  EXPECT_TRUE(bar.isMaxAnimating());
  bar.stopMaxAnimation();
  EXPECT_FALSE(bar.isChevronVisible());
}

TEST_F(TQProgressBarTest, Pictures) {
  Backdrop screen(320, 230);
  auto* column = new QVBoxLayout(&screen);
  column->setContentsMargins(20, 20, 20, 20);
  column->setSpacing(16);
  auto add = [&](float fraction, int height) {
    // The layout hands each bar to the screen, which deletes it.
    auto* shown = new TQProgressBar;
    shown->setFixedHeight(height);
    column->addWidget(shown);
    shown->setProgressBar(fraction);
    return shown;
  };
  add(0, 14);
  add(0.3f, 14);
  add(1, 14);
  add(0.3f, 14)->setScrollModeRightToLeft();
  auto* green = add(0.65f, 20);
  green->setColourBar(colourFromRGBA(0x2EB82EFF), colourFromRGBA(0x00000040));
  // White on white hides the chevron; the sweep is for coloured bars.
  auto* maxed = add(1, 24);
  maxed->setBarColour(colourFromRGBA(0x2EB82EFF));
  maxed->startMaxAnimation(1.8);
  // A set position keeps the picture independent of elapsed time.
  maxed->seekMaxAnimation(0.5);
  screen.show();
  settle();
  EXPECT_TRUE(std::filesystem::exists(shoot(&screen, "controls_progress_bars")));
}

}  // namespace
}  // namespace kelvray::ui
