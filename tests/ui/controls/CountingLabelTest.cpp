/*
 * Drives a counting label through its counts and compares what it shows with the money text for
 * the same number. Each behaviour test starts a count, moves time on with runFor in seconds, then
 * checks the text and how often the completion ran. The last test only saves a picture.
 */
#include <QVBoxLayout>

#include "controls/Backdrop.h"
#include "foundation/Helper.h"
#include "support/UiTest.h"
#include "ui/framework/TQAppearance.h"
#include "ui/framework/controls/CountingLabel.h"

namespace kelvray::ui {
namespace {

class CountingLabelTest : public testing::UiTest {
 protected:
  CountingLabelTest() {
    // The values between start and target are fractional, so they are cut toward zero before the
    // integer formatter sees them.
    label.setFormatter([](double value) {
      return QString::fromStdString(Helper::commasToMoney(static_cast<std::int64_t>(std::trunc(value))));
    });
  }
  CountingLabel label;
};

TEST_F(CountingLabelTest, CountsFromWhatItShowsAndEndsOnTheTargetsOwnText) {
  label.setValue(1000);
  const QString start = label.text();
  int done = 0;
  label.countTo(1234567, 1.0, [&] { ++done; });
  EXPECT_EQ(label.text(), start);  // it starts where it was
  // Half of the one-second count; the next 0.6 brings the total to 1.1, just past the end.
  runFor(0.5);
  EXPECT_TRUE(label.isCounting());
  EXPECT_EQ(done, 0);
  runFor(0.6);
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(label.isCounting());
  EXPECT_EQ(label.value(), 1234567);
  EXPECT_EQ(label.text().toStdString(), Helper::commasToMoney(1234567));
}

TEST_F(CountingLabelTest, ANewCountReplacesTheOldOneAndItsCompletion) {
  int first = 0;
  int second = 0;
  label.countFrom(0, 100, 1.0, [&] { ++first; });
  runFor(0.5);
  label.countTo(50, 1.0, [&] { ++second; });
  // Long enough for both counts to have ended, so a completion left over from the first would
  // show.
  runFor(2);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  EXPECT_EQ(label.text().toStdString(), Helper::commasToMoney(50));

  label.countTo(900, 1.0, [&] { ++first; });
  // Setting a value outright also drops the running count, together with its completion.
  label.setValue(7);
  runFor(2);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(label.text().toStdString(), Helper::commasToMoney(7));
}

TEST_F(CountingLabelTest, ZeroDurationShowsTheTargetAtOnce) {
  int done = 0;
  label.countTo(-2500, 0, [&] { ++done; });
  // No time has been run, so the completion was called before countTo returned.
  EXPECT_EQ(done, 1);
  EXPECT_EQ(label.text().toStdString(), Helper::commasToMoney(-2500));
}

TEST_F(CountingLabelTest, Pictures) {
  testing::Backdrop screen(300, 90);
  auto* column = new QVBoxLayout(&screen);
  auto* shown = new CountingLabel;
  shown->setFormatter([](double value) {
    return QString::fromStdString(Helper::commasToMoney(static_cast<std::int64_t>(std::trunc(value))));
  });
  shown->setFont(TQAppearance::getFontImpact(40, 30));
  shown->setStyleSheet("color: rgba(255, 255, 255, 230)");
  shown->setAlignment(Qt::AlignCenter);
  shown->setValue(12500000);
  column->addWidget(shown);
  screen.show();
  settle();
  EXPECT_TRUE(std::filesystem::exists(shoot(&screen, "controls_counting_label")));
}

}  // namespace
}  // namespace kelvray::ui
