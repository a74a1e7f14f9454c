#pragma once

#include <functional>

namespace kelvray {
class FootyManager;
class FootyPlayer;
}  // namespace kelvray

namespace kelvray::ui {

class ManagerPopupViewController;
class PlayerPopupViewController;

// The people popups, made new at every call with what the caller passed, as
// the view factory makes every popup; the caller shows them with
// displayPopup. Each answer reaches the completion after the popup has gone.
class SquadPopups {
 public:
  using Completion = std::function<void(int)>;

  // Answers with a SquadActions::Result.
  static PlayerPopupViewController* popupPlayer(const FootyPlayer& player, Completion completedBlock);
  static ManagerPopupViewController* popupManager(const FootyManager& manager, Completion completedBlock);
};

}  // namespace kelvray::ui
