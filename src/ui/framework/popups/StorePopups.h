#pragma once

#include <string>

#include "platform/StoreBackend.h"

namespace kelvray::ui {

// The desktop store asks before taking money, in the game's own dialog. With
// no window up (or once it has gone) nobody can say yes, so nothing is bought.
class PopupPurchaseConfirmer final : public platform::PurchaseConfirmer {
 public:
  void confirm(const platform::StoreProduct& product, Answered answered) override;
};

// The local leaderboard's best scores in the game's dialog, best first.
void showLeaderboard();
// The dialog's text: at most `kLeaderboardRows` scores, or the empty note.
std::string leaderboardText(const std::string& leaderboard);
inline constexpr int kLeaderboardRows = 10;

}  // namespace kelvray::ui
