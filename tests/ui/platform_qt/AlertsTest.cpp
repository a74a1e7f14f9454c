// The one-button alerts: the message box the window shows, the console one
// used before the window exists, and the fake the other tests press.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <string>
#include <vector>

#include "platform/AlertPresenter.h"
#include "platform/qt/QtAlertPresenter.h"
#include "support/ConsoleLog.h"
#include "support/UiTest.h"

namespace kelvray {
namespace {

using ::testing::ElementsAre;

class AlertsTest : public testing::UiTest {
 protected:
  // The alert boxes on screen now.
  static std::vector<QMessageBox*> visibleBoxes() {
    std::vector<QMessageBox*> boxes;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      auto* box = qobject_cast<QMessageBox*>(widget);
      if (box && box->objectName() == QLatin1String("alertBox") && box->isVisible()) boxes.push_back(box);
    }
    return boxes;
  }
};

TEST_F(AlertsTest, TheBoxDoesNotBlockAndItsButtonClosesItOnce) {
  platform::qt::QtAlertPresenter alerts;
  int closed = 0;
  bool queueRanWhileUp = false;
  alerts.show("No network connection", "Check the <b>cable</b>.", "OK", [&] { ++closed; });
  // show() returned, and the game's queue still runs under the open box.
  platform.dispatcher->postMain([&] { queueRanWhileUp = true; });
  settle();
  EXPECT_TRUE(queueRanWhileUp);

  const auto boxes = visibleBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  QMessageBox* box = boxes.front();
  EXPECT_FALSE(box->isModal());
  EXPECT_EQ(box->textFormat(), Qt::PlainText);
  EXPECT_TRUE(box->text().contains(QStringLiteral("No network connection")));
  EXPECT_TRUE(box->text().contains(QStringLiteral("Check the <b>cable</b>.")));
  shoot(box, "alert-no-network");
  auto* button = find<QPushButton>(box, "alertButton");
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->text(), QStringLiteral("OK"));

  click(button);
  settle();
  EXPECT_EQ(closed, 1);
  EXPECT_TRUE(visibleBoxes().empty());
}

// Every box stands over the game's window, including one put up while
// another window is active or none is (at start, before any is).
TEST_F(AlertsTest, TheBoxStandsOverTheGameWindow) {
  QWidget gameWindow;
  gameWindow.show();
  QWidget other;
  other.show();
  QApplication::setActiveWindow(&other);
  platform::qt::QtAlertPresenter alerts;
  alerts.setParentWindow(&gameWindow);
  alerts.show("Kelvray", "The folder takes no saves.", "OK", {});
  settle();
  const auto boxes = [&] {
    std::vector<QMessageBox*> found;
    for (auto* box : gameWindow.findChildren<QMessageBox*>(QStringLiteral("alertBox")))
      if (box->isVisible()) found.push_back(box);
    return found;
  }();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes.front()->parentWidget(), &gameWindow);
  EXPECT_TRUE(boxes.front()->isWindow());
}

TEST_F(AlertsTest, DismissTakesTheBoxDownWithoutItsCallback) {
  platform::qt::QtAlertPresenter alerts;
  std::vector<std::string> closed;
  const auto connecting = alerts.show("Connecting to AppStore.", "", "OK", [&] { closed.push_back("connecting"); });
  alerts.show("Second", "", "OK", [&] { closed.push_back("second"); });
  ASSERT_EQ(visibleBoxes().size(), 2u);

  alerts.dismiss(connecting);
  alerts.dismiss(connecting);  // twice: ignored
  alerts.dismiss(0);
  settle();
  ASSERT_EQ(visibleBoxes().size(), 1u);
  EXPECT_TRUE(closed.empty());

  // Closing the window counts as the button: the game must not wait forever.
  visibleBoxes().front()->close();
  settle();
  EXPECT_THAT(closed, ElementsAre("second"));
  EXPECT_TRUE(visibleBoxes().empty());
}

// A box for what must be answered: only its button (clicked, or Return or
// Escape on it) runs the callback; its window closed runs nothing.
TEST_F(AlertsTest, ABoxShownUntilPressedAnswersOnlyToItsButton) {
  platform::qt::QtAlertPresenter alerts;
  std::vector<std::string> pressed;
  for (const char* how : {"closed", "clicked", "Return", "Escape"})
    alerts.showUntilPressed("Kelvray", how, "OK", [&pressed, how] { pressed.push_back(how); });
  const auto box = [](const char* how) {
    for (QMessageBox* found : visibleBoxes())
      if (found->text().endsWith(QString::fromUtf8(how))) return found;
    return static_cast<QMessageBox*>(nullptr);
  };
  ASSERT_EQ(visibleBoxes().size(), 4u);
  box("closed")->close();
  click(find<QPushButton>(box("clicked"), "alertButton"));
  QTest::keyClick(box("Return"), Qt::Key_Return);
  QTest::keyClick(box("Escape"), Qt::Key_Escape);
  settle();
  EXPECT_THAT(pressed, ElementsAre("clicked", "Return", "Escape"));
  EXPECT_TRUE(visibleBoxes().empty());
}

TEST_F(AlertsTest, ConsoleAlertsAreLoggedAndAcknowledgedOnTheNextTurnUnlessDismissed) {
  testing::ConsoleLog log;
  platform::ConsoleAlertPresenter alerts;
  std::vector<std::string> closed;
  alerts.show("No network connection", "Try again later.", "OK", [&] { closed.push_back("network"); });
  const auto dismissed = alerts.show("Connecting to AppStore.", "", "OK", [&] { closed.push_back("store"); });
  EXPECT_TRUE(closed.empty());  // never from inside show()
  alerts.dismiss(dismissed);

  platform.dispatcher->runUntilIdle();
  EXPECT_THAT(closed, ElementsAre("network"));
  EXPECT_TRUE(log.contains("Alert: No network connection: Try again later. [OK]"));
}

TEST_F(AlertsTest, TheFakeLetsTheTestPressButtonsEvenWhenACallbackShowsTheNextAlert) {
  auto& alerts = *platform.alerts;
  std::vector<std::string> closed;
  alerts.show("First", "", "OK", [&] {
    closed.push_back("first");
    // A chain of alerts, as the store shows them: the lists grow while the
    // fake is inside the press.
    for (int i = 0; i < 20; ++i) alerts.show("Next", std::to_string(i), "OK", nullptr);
  });
  const auto dismissed = alerts.show("Gone", "", "OK", [&] { closed.push_back("gone"); });
  alerts.dismiss(dismissed);

  EXPECT_FALSE(alerts.pressButton(dismissed));
  EXPECT_TRUE(alerts.pressButton());  // the newest open one: "First"
  EXPECT_THAT(closed, ElementsAre("first"));
  ASSERT_TRUE(alerts.current().has_value());
  EXPECT_EQ(alerts.current()->message, "19");
  EXPECT_EQ(alerts.openCount(), 20u);
  EXPECT_TRUE(alerts.alerts[1].dismissed);
}

}  // namespace
}  // namespace kelvray
