#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <map>

namespace kelvray::ui {

// Switches a widget's input off and on without disabling it: disabling
// would restyle every control on it and fight the controls' own enabled
// flags. While blocked, mouse, wheel, touch and key events aimed at the
// widget or anything inside it are dropped. Blocks are counted, so a widget
// blocked twice (two overlapping fades) takes input again only after both
// have ended. Main thread only.
class InputBlocker final : public QObject {
  Q_OBJECT
 public:
  static void block(QWidget* widget);
  static void unblock(QWidget* widget);
  static bool isBlocked(const QWidget* widget);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  static InputBlocker& instance();
  bool blocksInside(const QWidget* widget) const;

  std::map<const QWidget*, int> counts_;
};

}  // namespace kelvray::ui
