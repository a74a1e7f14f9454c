#include "ui/framework/popups/StorePopups.h"

#include <QApplication>
#include <QMessageBox>
#include <memory>

#include "foundation/LanguageHelper.h"
#include "foundation/Helper.h"
#include "platform/Platform.h"
#include "services/GameCenterHelper.h"
#include "ui/framework/GameViewFactory.h"
#include "ui/framework/GameWindow.h"
#include "ui/framework/PopupHost.h"
#include "ui/framework/popups/DialogPopupViewController.h"

namespace kelvray::ui {

using platform::Platform;

void PopupPurchaseConfirmer::confirm(const platform::StoreProduct& product, Answered answered) {
  GameWindow* window = GameWindow::current();
  if (!window) {
    Platform::dispatcher().postMain([answered = std::move(answered)] { answered(Answer::Cancel); });
    return;
  }
  // Yes and No share one answer, so a popup torn down with the window still
  // answers exactly once (as a cancel) and the store never waits for ever.
  auto once = std::make_shared<Answered>(std::move(answered));
  auto answer = [once](Answer given) {
    if (!*once) return;
    Answered call = std::move(*once);
    *once = nullptr;
    call(given);
  };
  auto* popup = GameViewFactory::popupQuestionWithMessage(
      LanguageHelper::get("Store_ConfirmPurchase",
                          {product.localizedTitle(), product.description,
                           product.priceValue.toString() + " " + product.currencyCode}),
      [answer] { answer(Answer::Buy); }, [answer] { answer(Answer::Cancel); });
  QObject::connect(popup, &QObject::destroyed, [answer] {
    Platform::dispatcher().postMain([answer] { answer(Answer::Cancel); });
  });
  // The store's own question comes up over the game's "connecting" alert,
  // as a payment sheet does: an alert box, a window of its own, would
  // otherwise stand over the question the player has to answer. The alert
  // is taken down by its owner when the payment ends.
  for (QWidget* top : QApplication::topLevelWidgets())
    if (top->objectName() == QLatin1String("alertBox") && qobject_cast<QMessageBox*>(top)) top->hide();
  window->popupHost()->present(popup);
}

std::string leaderboardText(const std::string& leaderboard) {
  const auto scores = Platform::gameCenter().scores(leaderboard);
  if (scores.empty()) return LanguageHelper::get("Leaderboard_Empty");
  std::string text = LanguageHelper::get("Leaderboard_Best");
  int rank = 0;
  for (const auto& score : scores) {
    if (++rank > kLeaderboardRows) break;
    text += "\n" + std::to_string(rank) + ".  " + Helper::commasToNumber(score.value);
  }
  return text;
}

void showLeaderboard() {
  GameWindow* window = GameWindow::current();
  if (!window) return;
  const auto& board = GameCenterHelper::sharedInstance().leaderboardIdentifier();
  window->popupHost()->present(GameViewFactory::popupDialogWithMessage(
      board ? leaderboardText(*board) : LanguageHelper::get("Leaderboard_Empty"), {}));
}

}  // namespace kelvray::ui
