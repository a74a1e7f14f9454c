#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>

namespace kelvray::platform {

// A short message with one button, such as the store's connection alerts.
// Never blocks: show() returns at once and onClosed runs on the main queue
// once the player has pressed the button. Main thread only.
class AlertPresenter {
 public:
  using AlertId = std::uint64_t;
  using Closed = std::function<void()>;

  virtual ~AlertPresenter() = default;

  // Puts the alert up; the id is never 0. onClosed may be empty.
  virtual AlertId show(const std::string& title, const std::string& message, const std::string& buttonText,
                       Closed onClosed) = 0;
  // As show, for what must be told until the player has answered it: the
  // callback runs only when the button itself is pressed. A box that goes
  // any other way (its window closed, the game quitting under it) runs
  // nothing. Where no box can tell the two apart, as show.
  virtual AlertId showUntilPressed(const std::string& title, const std::string& message,
                                   const std::string& buttonText, Closed onPressed) {
    return show(title, message, buttonText, std::move(onPressed));
  }
  // Takes the alert down without the player: onClosed does not run. Unknown
  // or already closed ids are ignored.
  virtual void dismiss(AlertId id) = 0;
};

// Until the window exists there is nobody to press a button: the alert is
// written to the console and counts as acknowledged, so onClosed runs on the
// next turn of the main queue unless the alert is dismissed first.
class ConsoleAlertPresenter final : public AlertPresenter {
 public:
  AlertId show(const std::string& title, const std::string& message, const std::string& buttonText,
               Closed onClosed) override;
  void dismiss(AlertId id) override;

 private:
  // Shared with the queued acknowledgements, which may outlive the presenter.
  std::shared_ptr<std::map<AlertId, Closed>> open_ = std::make_shared<std::map<AlertId, Closed>>();
  AlertId nextId_ = 1;
};

}  // namespace kelvray::platform
