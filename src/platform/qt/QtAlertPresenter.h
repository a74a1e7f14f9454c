#pragma once

#include <QPointer>
#include <QWidget>
#include <map>

#include "platform/AlertPresenter.h"

class QMessageBox;

namespace kelvray::platform::qt {

// Alerts as message boxes over the game's window (until it is given, the
// active window). The box is shown, never exec()'d, so the game's queue and timers go on while it is up. Its
// one button (object names "alertBox" and "alertButton") closes it and runs
// onClosed; closing the box's window counts as pressing it, except for a box
// put up by showUntilPressed.
class QtAlertPresenter final : public AlertPresenter {
 public:
  QtAlertPresenter() = default;
  // Boxes still open are taken down without their callbacks.
  ~QtAlertPresenter() override;
  QtAlertPresenter(const QtAlertPresenter&) = delete;
  QtAlertPresenter& operator=(const QtAlertPresenter&) = delete;

  // The window every box stands over: a box without it, put up before the
  // window or while another program has the focus, could open behind it.
  void setParentWindow(QWidget* window) { parentWindow_ = window; }

  AlertId show(const std::string& title, const std::string& message, const std::string& buttonText,
               Closed onClosed) override;
  AlertId showUntilPressed(const std::string& title, const std::string& message, const std::string& buttonText,
                           Closed onPressed) override;
  void dismiss(AlertId id) override;

 private:
  struct Open {
    QPointer<QMessageBox> box;
    Closed onClosed;
    // Only the button's own press runs onClosed.
    bool untilPressed = false;
    bool pressed = false;
  };
  AlertId put(const std::string& title, const std::string& message, const std::string& buttonText, Closed onClosed,
              bool untilPressed);
  void closedByPlayer(AlertId id);

  QPointer<QWidget> parentWindow_;
  std::map<AlertId, Open> open_;
  AlertId nextId_ = 1;
};

}  // namespace kelvray::platform::qt
