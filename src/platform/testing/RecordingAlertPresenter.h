#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "platform/AlertPresenter.h"

namespace kelvray::platform::testing {

// Keeps every alert shown; the test plays the player and presses the button.
class RecordingAlertPresenter final : public AlertPresenter {
 public:
  struct Alert {
    AlertId id = 0;
    std::string title;
    std::string message;
    std::string buttonText;
    bool open = true;
    bool dismissed = false;  // taken down by the game, not the player
  };

  AlertId show(const std::string& title, const std::string& message, const std::string& buttonText,
               Closed onClosed) override;
  void dismiss(AlertId id) override;

  // The player presses the button of this alert: it closes and its onClosed
  // runs now. False when the alert is not open.
  bool pressButton(AlertId id);
  // Presses the button of the newest open alert; false when none is open.
  bool pressButton();

  std::size_t openCount() const;
  // The newest open alert.
  std::optional<Alert> current() const;

  // Every alert shown, in order, open or not.
  std::vector<Alert> alerts;

 private:
  Alert* find(AlertId id);

  std::vector<Closed> closed_;  // alongside alerts
  AlertId nextId_ = 1;
};

}  // namespace kelvray::platform::testing
