#pragma once

#include <QList>
#include <QRect>
#include <QSize>
#include <QWidget>

namespace kelvray::ui {

class GameWindow;

// The window and view lookups the screens share.
class ViewHelper {
 public:
  // The game's canvas as the window now shows it, in points.
  static QSize getScreenSize();
  static QRect getScreenRect() { return QRect(QPoint(0, 0), getScreenSize()); }
  // The game's window; there is only one.
  static GameWindow* getKeyWindow();
  static GameWindow* getCurrentWindow() { return getKeyWindow(); }
  // The popup up now, else the top screen; null without a window.
  static QWidget* getTopViewController();

  // The views of the list that are of type T, in order; with `recursive`, a
  // view that is not one has its children searched in its place. A match's
  // own children are not searched.
  template <class T>
  static QList<T*> findElementInSubviews(const QList<QWidget*>& views, bool recursive) {
    QList<T*> found;
    for (QWidget* view : views) {
      if (T* match = qobject_cast<T*>(view)) {
        found.append(match);
      } else if (recursive) {
        found.append(findElementInSubviews<T>(view->findChildren<QWidget*>(Qt::FindDirectChildrenOnly), true));
      }
    }
    return found;
  }
};

}  // namespace kelvray::ui
