/*
 * Tests the game's push button: how its states look, how it answers the mouse and keyboard, how it
 * pops in and out, and how it fits captions, icons and adopted labels. A button keeps a stored
 * press state and, apart from it, the look it shows, which changes for a moment while the button
 * is held. Several tests read both to show that they part and meet again at the right times.
 * Painting is checked on pixels grabbed from a host backdrop, and clicks through a signal spy.
 */
#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <QFontMetricsF>

#include "controls/Backdrop.h"
#include "support/UiTest.h"
#include "ui/framework/controls/CountingLabel.h"
#include "ui/framework/controls/TQButton.h"
#include "ui/framework/effects/GfxHelper.h"

namespace kelvray::ui {
namespace {

using testing::Backdrop;

// Adds two helpers: one renders a button on a backdrop, the other sends a mouse event with full
// control over position and held buttons.
class TQButtonTest : public testing::UiTest {
 protected:
  // The button's face as painted over the navy backdrop.
  static QImage faceOf(TQButton& button) {
    // Leaves a margin of 10 on each side, so a point in the button lies 10 further right and down
    // in the image.
    Backdrop host(button.width() + 20, button.height() + 20);
    button.setParent(&host);
    button.move(10, 10);
    button.show();
    const QImage image = host.grab().toImage();
    // Takes the button back before the host is destroyed; otherwise the host would delete an
    // object that belongs to the caller.
    button.setParent(nullptr);
    return image;
  }

  static void send(QWidget* widget, QEvent::Type type, QPoint at, Qt::MouseButtons held) {
    // Qt gives a move event no causing button; the buttons held during the drag travel separately
    // in the held argument.
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, QPointF(at), widget->mapToGlobal(QPointF(at)), button, held, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
  }
};

TEST_F(TQButtonTest, ShowsEachStatesLookAndOnlyShowSelectedIsSelected) {
  TQButton button("Next");
  struct Step {
    void (TQButton::*show)();
    int state;
  };
  // Ends on the deselected state on purpose: the checks after the loop start from there.
  const Step steps[] = {{&TQButton::showSelected, 1},
                        {&TQButton::showHighlighted, 2},
                        {&TQButton::showDisabled, 3},
                        {&TQButton::showDeselected, 0}};
  for (const Step& step : steps) {
    (button.*step.show)();
    EXPECT_EQ(button.pressState(), step.state);
    EXPECT_EQ(button.look(), ButtonLook::forState(step.state));
    EXPECT_EQ(button.isSelected(), step.state == 1);
  }
  // An unknown state stored and shown looks deselected.
  button.setPressState(7);
  // Storing 7 changes nothing on screen by itself; the refresh applies it, and it falls back to
  // the look of state 0.
  button.refreshButton(button.pressState());
  EXPECT_EQ(button.look(), ButtonLook::forState(0));
  // Storing a state alone leaves the look.
  button.setPressState(2);
  EXPECT_EQ(button.look(), ButtonLook::forState(0));
}

TEST_F(TQButtonTest, PaintsTheLooksRimAndPlate) {
  TQButton button;
  button.resize(120, 40);
  button.showHighlighted();
  const QImage highlighted = faceOf(button);
  button.showDeselected();
  const QImage deselected = faceOf(button);
  // Top edge, mid-width: the rim. White when highlighted, faint otherwise.
  const QPoint rim(10 + 60, 10);
  EXPECT_GT(QColor(highlighted.pixel(rim)).lightness(), 240);
  EXPECT_LT(QColor(deselected.pixel(rim)).lightness(), 120);
  // Inside the plate, away from any caption: lighter when highlighted.
  const QPoint plate(10 + 10, 10 + 20);
  // Asks for a clear difference of more than 20 rather than exact colours, as the plate is blended
  // with the backdrop.
  EXPECT_GT(QColor(highlighted.pixel(plate)).lightness(), QColor(deselected.pixel(plate)).lightness() + 20);
}

TEST_F(TQButtonTest, AButtonShownDisabledButStillEnabledTakesAClickAndLightsUpWhileHeld) {
  TQButton button("Sell");
  button.resize(120, 40);
  button.showDisabled();
  QSignalSpy clicks(&button, &QAbstractButton::clicked);

  QTest::mousePress(&button, Qt::LeftButton, Qt::NoModifier, QPoint(60, 20));
  // The held look, 2, covers the stored state without replacing it, so the release has a state 3
  // to go back to.
  EXPECT_EQ(button.shownLookState(), 2);
  EXPECT_EQ(button.pressState(), 3);
  QTest::mouseRelease(&button, Qt::LeftButton, Qt::NoModifier, QPoint(60, 20));
  EXPECT_EQ(button.shownLookState(), 3);
  EXPECT_EQ(clicks.count(), 1);

  // The enabled flag, not the look, decides.
  button.showDeselected();
  button.setEnabled(false);
  click(&button);
  // Still one: the count comes from the earlier press, and the disabled button added none.
  EXPECT_EQ(clicks.count(), 1);
  EXPECT_EQ(button.shownLookState(), 0);
}

TEST_F(TQButtonTest, DraggingOffReturnsToTheStatesLookWithoutAClick) {
  TQButton button("Back");
  button.resize(120, 40);
  button.showSelected();
  QSignalSpy clicks(&button, &QAbstractButton::clicked);

  send(&button, QEvent::MouseButtonPress, QPoint(60, 20), Qt::LeftButton);
  EXPECT_EQ(button.shownLookState(), 2);
  // The button is 120 wide, so x = 300 is well outside it while the mouse button stays down.
  send(&button, QEvent::MouseMove, QPoint(300, 20), Qt::LeftButton);
  EXPECT_EQ(button.shownLookState(), 1);
  // Nothing is held after a release, hence the empty button set. The release lands outside, so it
  // must not count as a click.
  send(&button, QEvent::MouseButtonRelease, QPoint(300, 20), Qt::NoButton);
  EXPECT_EQ(button.shownLookState(), 1);
  EXPECT_EQ(clicks.count(), 0);
}

TEST_F(TQButtonTest, NoKeyPressesAButton) {
  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  // An ampersand in a caption (a club's name) would make a mnemonic.
  auto* button = new TQButton("Save &Quit");
  layout->addWidget(button);
  QSignalSpy clicks(button, &QAbstractButton::clicked);
  window.show();
  window.activateWindow();
  // Focus changes and shortcuts work only in an active window. Without this the keys could go
  // nowhere and the test would pass without proving anything.
  QApplication::setActiveWindow(&window);
  // Tab would move the focus to a button that accepts it, and Space would then press it.
  QTest::keyClick(&window, Qt::Key_Tab);
  QTest::keyClick(&window, Qt::Key_Space);
  QTest::keyClick(&window, Qt::Key_Q, Qt::AltModifier);
  // A mnemonic would hold the button down now and click it a moment later.
  EXPECT_FALSE(button->isDown());
  EXPECT_FALSE(button->hasFocus());
  EXPECT_EQ(clicks.count(), 0);
}

TEST_F(TQButtonTest, PoppedOutTakesNoPressesUntilPoppedInAgain) {
  TQButton button("Claim");
  button.resize(120, 40);
  QSignalSpy clicks(&button, &QAbstractButton::clicked);

  button.animPopOutDuration(0.3);
  click(&button);  // fading out already: as good as gone
  runFor(0.5);
  // The fade ends fully transparent, but the scale is back at 1, so only the alpha keeps the
  // button out of sight.
  EXPECT_DOUBLE_EQ(GfxHelper::alpha(&button), 0);
  EXPECT_DOUBLE_EQ(GfxHelper::scale(&button), 1.0);
  click(&button);
  EXPECT_EQ(clicks.count(), 0);

  button.animPopInDuration(0.3, 1);
  // Popping in starts a little small, at once, and grows to full size.
  EXPECT_DOUBLE_EQ(GfxHelper::scale(&button), 0.9);
  runFor(0.5);
  EXPECT_DOUBLE_EQ(GfxHelper::alpha(&button), 1);
  EXPECT_DOUBLE_EQ(GfxHelper::scale(&button), 1.0);
  click(&button);
  EXPECT_EQ(clicks.count(), 1);
}

TEST_F(TQButtonTest, AnAdoptedLabelTakesTheLooksAlpha) {
  TQButton button;
  button.resize(160, 40);
  auto* label = new CountingLabel;
  button.setLabel(label);
  EXPECT_EQ(button.getLabel(), label);
  // The button becomes the label's parent and so its owner, which is why the test never deletes
  // the label.
  EXPECT_EQ(label->parentWidget(), &button);
  button.showDisabled();
  // 0.25 is the content alpha of the disabled look. The tolerance allows for rounding when the
  // alpha is stored in a colour.
  EXPECT_NEAR(label->palette().color(label->foregroundRole()).alphaF(), 0.25, 0.01);
  button.showSelected();
  const QColor text = label->palette().color(label->foregroundRole());
  EXPECT_NEAR(text.alphaF(), 1.0, 0.01);
  EXPECT_EQ(text.rgb(), QColor(Qt::white).rgb());
}

// Beside an icon an adopted label starts right after it, so a counting
// caption never moves the icon; a centred one stands with its icon in the
// face's middle, and stays there when its text changes while shown.
TEST_F(TQButtonTest, ACentredLabelStandsWithItsIconInTheMiddle) {
  // These repeat the button's own icon gap and padding, so a change of its spacing has to be made
  // here too.
  constexpr int kSide = 20, kGap = 6, kPadding = 8, kWidth = 300;
  for (const bool centred : {false, true}) {
    Backdrop host(kWidth + 20, 60);
    auto* button = new TQButton(&host);
    button->setGeometry(10, 10, kWidth, 40);
    button->setIconName("Goal");
    button->setIconSide(kSide);
    auto* label = new QLabel(QStringLiteral("League (3rd)"));
    button->setLabel(label, centred);
    host.show();
    // The second text is longer and is set while the host is visible, so the label has to be
    // placed again without a resize.
    for (const QString& text : {QStringLiteral("League (3rd)"), QStringLiteral("Campionato (12th)")}) {
      label->setText(text);
      settle();
      // The icon's left edge is worked back from the label: uncentred, the label starts at 8 + 20
      // + 6 = 34, which puts the icon at 8.
      const int iconLeft = label->x() - kGap - kSide;
      // Uses the size hint because the label's own width may be more than its text needs.
      const int textRight = label->x() + label->sizeHint().width();
      if (centred) {
        // Compares the free space on both sides. With a text 100 wide the group takes 126 of 300,
        // leaving 87 left and 87 right; an odd remainder may put them one pixel apart.
        EXPECT_NEAR(iconLeft, kWidth - textRight, 1) << text.toStdString();
      } else {
        EXPECT_EQ(iconLeft, kPadding) << text.toStdString();
      }
    }
  }
}

// A caption a little too long steps its font down, up to 3 px; one longer
// still is cut with an ellipsis at the smallest of those.
TEST_F(TQButtonTest, ALongCaptionStepsDownThenIsCut) {
  TQButton roomy("Transfers");
  roomy.setDefaultProperties();
  roomy.resize(200, 40);
  EXPECT_EQ(roomy.captionFont().pixelSize(), roomy.font().pixelSize());
  EXPECT_EQ(roomy.shownCaption(), roomy.text());

  TQButton tight("Transfers");
  tight.setDefaultProperties();
  const int full = static_cast<int>(QFontMetricsF(tight.font()).horizontalAdvance(tight.text()));
  // 16 is the padding of 8 on both sides. Being 4 pixels short is little enough for a smaller font
  // to make up, so the caption stays whole.
  tight.resize(full + 16 - 4, 40);  // the padding, less a few pixels
  EXPECT_LT(tight.captionFont().pixelSize(), tight.font().pixelSize());
  EXPECT_EQ(tight.shownCaption(), tight.text());

  TQButton cut("A caption far too long for its button");
  cut.setDefaultProperties();
  cut.resize(120, 40);
  // Even three pixels down the text does not fit in 120, so the smallest size is kept and the rest
  // is cut.
  EXPECT_EQ(cut.captionFont().pixelSize(), cut.font().pixelSize() - 3);
  EXPECT_TRUE(cut.shownCaption().endsWith(QChar(0x2026)));
}

TEST_F(TQButtonTest, Pictures) {
  Backdrop screen(560, 250);
  auto* column = new QVBoxLayout(&screen);
  column->setContentsMargins(16, 16, 16, 16);
  column->setSpacing(12);

  // Adds a line to the column, which then owns it, and returns it to be filled.
  auto row = [&] {
    auto* line = new QHBoxLayout;
    line->setSpacing(10);
    column->addLayout(line);
    return line;
  };
  // Returns the button so that a call can go straight on to set its state or icon.
  auto add = [](QHBoxLayout* line, TQButton* button, int width = 120) {
    button->setFixedSize(width, 40);
    line->addWidget(button);
    return button;
  };

  auto* looks = row();
  add(looks, new TQButton("Deselected"))->showDeselected();
  add(looks, new TQButton("Selected"))->showSelected();
  add(looks, new TQButton("Highlighted"))->showHighlighted();
  add(looks, new TQButton("Disabled"))->showDisabled();

  auto* icons = row();
  auto* money = add(icons, new TQButton("1,250,000"), 160);
  money->setIconName("Money");
  auto* home = add(icons, new TQButton, 40);
  home->setIconName("Home");
  auto* next = add(icons, new TQButton("Next Match"), 160);
  next->setIconName("NextArrow");
  next->showHighlighted();
  add(icons, new TQButton("Transfers"), 72);  // a little small: the caption steps down

  auto* panels = row();
  // No gap, so the tabs stand edge to edge as one strip.
  panels->setSpacing(0);
  for (const char* text : {"Transfers In", "Transfers Out", "Stadium", "Finance"}) {
    auto* tab = add(panels, new TQButton(text), 130);
    tab->setPanelMode();
    if (QString(text) == "Stadium") tab->showSelected();
  }

  auto* counted = row();
  auto* balance = add(counted, new TQButton, 200);
  auto* label = new CountingLabel;
  label->setValue(987654);
  balance->setLabel(label);
  balance->setIconName("CoinsSmall");
  counted->addStretch();

  screen.show();
  settle();
  EXPECT_TRUE(std::filesystem::exists(shoot(&screen, "controls_buttons")));

  // Held down: the highlighted look over the state's.
  QTest::mousePress(money, Qt::LeftButton, Qt::NoModifier, QPoint(80, 20));
  // Taken between press and release, because the held look is gone once the button is let go.
  shoot(&screen, "controls_buttons_pressed");
  QTest::mouseRelease(money, Qt::LeftButton, Qt::NoModifier, QPoint(80, 20));
}

}  // namespace
}  // namespace kelvray::ui
