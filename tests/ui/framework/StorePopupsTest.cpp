/*
 * Exercises the store's purchase question and the leaderboard text against a real game window. The
 * fixture plugs a PopupPurchaseConfirmer into the test platform's store, so a payment added there
 * brings up a popup in the window's popup host. Clicking a button answers it, and the store's
 * observer collects the resulting transaction states for the tests to compare. The tests call
 * settle() after each action before they read what came of it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTest>
#include <optional>
#include <string>
#include <vector>

#include "platform/GameCenterBackend.h"
#include "platform/Platform.h"
#include "platform/qt/QtAlertPresenter.h"
#include "support/UiTest.h"
#include "ui/framework/GameWindow.h"
#include "ui/framework/PopupHost.h"
#include "ui/framework/ScreenStack.h"
#include "ui/framework/TQViewController.h"
#include "foundation/LanguageHelper.h"
#include "ui/framework/GenericPopupViewController.h"
#include "ui/framework/popups/StorePopups.h"

namespace kelvray::ui {
namespace {

using platform::PurchaseConfirmer;
using platform::StoreTransaction;
using ::testing::HasSubstr;

class StorePopupsTest : public testing::UiTest {
 protected:
  StorePopupsTest() {
    window->resize(480, 320);
    window->screenStack()->pushController(new TQViewController, false);
    window->show();
    platform.store->setScript(std::nullopt);
    platform.store->setConfirmer(std::make_shared<PopupPurchaseConfirmer>());
    // Deliveries arrive as batches; flattening them keeps the states in order of arrival, so a
    // test can compare the whole sequence.
    platform.store->setTransactionObserver([this](const std::vector<StoreTransaction>& delivered) {
      for (const auto& t : delivered) seen.push_back(t.state);
    });
  }
  // One test deletes the window itself and leaves null here, which delete accepts.
  ~StorePopupsTest() override { delete window; }

  // With no popup up this gives a null string, so the text checks fail instead of reading through
  // a null pointer.
  QString shownText() {
    auto* popup = window->popupHost()->current();
    return popup ? find<QLabel>(popup, "lblMessage")->text() : QString();
  }

  GameWindow* window = new GameWindow;
  std::vector<StoreTransaction::State> seen;
};

TEST_F(StorePopupsTest, ThePlayerAnswersEachPaymentInTheGamesDialog) {
  const auto& pack = platform.store->catalogue().front();
  for (const char* button : {"btnNo", "btnYes"}) {
    SCOPED_TRACE(button);
    // Without this the second round would still begin with the first round's Purchasing and
    // Failed.
    seen.clear();
    platform.store->addPayment(pack.productIdentifier);
    settle();
    const QString text = shownText();
    EXPECT_TRUE(text.contains(QString::fromStdString(pack.title)));
    EXPECT_TRUE(text.contains(QString::fromStdString(pack.priceValue.toString() + " " + pack.currencyCode)));
    EXPECT_TRUE(text.contains(QString::fromStdString(pack.description)));
    QTest::qWait(300);  // the slide-in runs on Qt's own clock
    shoot(window, std::string("store-confirm-") + button);
    // Nothing is bought while the question is up.
    EXPECT_EQ(seen, std::vector{StoreTransaction::State::Purchasing});

    click(window->popupHost()->current(), button);
    // The answered popup needs its slide-out time before the next round asks again.
    runFor(GenericPopupViewController::kSlideOutSeconds);
    settle();
    // Wrapped in std::string because comparing two char pointers would compare addresses, not
    // letters.
    const auto outcome = std::string(button) == "btnYes" ? StoreTransaction::State::Purchased
                                                          : StoreTransaction::State::Failed;
    EXPECT_EQ(seen, (std::vector{StoreTransaction::State::Purchasing, outcome}));
  }
}

// The "connecting" alert the game puts up before paying is a window of its
// own; the store's question must not sit under it.
TEST_F(StorePopupsTest, TheQuestionIsNotHiddenUnderTheConnectingAlert) {
  platform::qt::QtAlertPresenter alerts;
  alerts.show("Connecting to AppStore.", "Please wait...", "Cancel", {});
  settle();
  QList<QMessageBox*> boxes;
  // The list of top-level widgets includes hidden ones, hence the visibility test.
  for (QWidget* top : QApplication::topLevelWidgets())
    if (auto* each = qobject_cast<QMessageBox*>(top); each && each->isVisible()) boxes.push_back(each);
  ASSERT_EQ(boxes.size(), 1);
  platform.store->addPayment(platform.store->catalogue().front().productIdentifier);
  settle();
  ASSERT_NE(window->popupHost()->current(), nullptr);
  EXPECT_FALSE(boxes.front()->isVisible());
  click(window->popupHost()->current(), "btnNo");
  runFor(GenericPopupViewController::kSlideOutSeconds);
  settle();
}

TEST_F(StorePopupsTest, AQuestionThatGoesWithItsWindowCancelsOnceAndWithoutAWindowNothingIsBought) {
  std::vector<PurchaseConfirmer::Answer> answers;
  // Asked directly, without the store, so that each answer given is counted.
  PopupPurchaseConfirmer confirmer;
  const auto& pack = platform.store->catalogue().front();
  confirmer.confirm(pack, [&](PurchaseConfirmer::Answer a) { answers.push_back(a); });
  settle();
  ASSERT_NE(window->popupHost()->current(), nullptr);
  delete window;
  // The fixture's destructor deletes this pointer again, so it must not be left dangling.
  window = nullptr;
  settle();
  EXPECT_EQ(answers, std::vector{PurchaseConfirmer::Answer::Cancel});

  confirmer.confirm(pack, [&](PurchaseConfirmer::Answer a) { answers.push_back(a); });
  settle();
  // The second question has no window to appear in, yet is still answered, adding one more Cancel.
  EXPECT_EQ(answers, (std::vector{PurchaseConfirmer::Answer::Cancel, PurchaseConfirmer::Answer::Cancel}));
}

TEST_F(StorePopupsTest, TheLeaderboardShowsTheTenBestScoresBestFirst) {
  const std::string board = "kelvray2.leaderboard";
  EXPECT_EQ(leaderboardText(board), LanguageHelper::get("Leaderboard_Empty"));
  // Reported in rising order, so a list in order of arrival would fail. Of 1,000 to 12,000 the
  // tenth best is 3,000; 2,000 and 1,000 drop off.
  for (std::int64_t value = 1; value <= 12; ++value)
    platform::Platform::gameCenter().reportScore(board, value * 1000, 0, [](const std::string&) {});
  settle();
  const std::string text = leaderboardText(board);
  EXPECT_THAT(text, HasSubstr("\n1.  12,000\n2.  11,000"));
  EXPECT_THAT(text, ::testing::EndsWith("\n10.  3,000"));
}

}  // namespace
}  // namespace kelvray::ui
