#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>
#include <QPointer>

class QWidget;

namespace kelvray::platform::qt {

// On X11 another client may destroy the game's window outright (a task
// killer, `xdotool windowclose`), with no close asked of it: Qt hears only
// that the window is no longer shown and would go on running without one,
// holding the data folder. A window destroyed from outside is closed as the
// desktop closes it, so the game ends through its usual quit, save included,
// and a popup whose work must not be cut off still holds it until that work
// is over. The windows Qt destroys itself are told apart by their id.
class X11WindowDestroyed final : public QObject, public QAbstractNativeEventFilter {
 public:
  // Watches `window` (a top-level widget) for as long as it lasts. Nothing
  // off X11.
  static void closeWhenDestroyed(QWidget& window);

  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

 private:
  explicit X11WindowDestroyed(QWidget& window);

  QPointer<QWidget> window_;
};

}  // namespace kelvray::platform::qt
