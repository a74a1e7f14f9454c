#include "platform/qt/X11WindowDestroyed.h"

#include <xcb/xcb.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMetaObject>
#include <QWidget>

namespace kelvray::platform::qt {

void X11WindowDestroyed::closeWhenDestroyed(QWidget& window) {
  if (QGuiApplication::platformName() != QLatin1String("xcb")) return;
  new X11WindowDestroyed(window);
}

X11WindowDestroyed::X11WindowDestroyed(QWidget& window) : QObject(&window), window_(&window) {
  QCoreApplication::instance()->installNativeEventFilter(this);
}

bool X11WindowDestroyed::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
  if (!window_ || eventType != "xcb_generic_event_t") return false;
  const auto* event = static_cast<const xcb_generic_event_t*>(message);
  if ((event->response_type & 0x7F) != XCB_DESTROY_NOTIFY) return false;
  // The id the widget draws in now: a window Qt destroyed itself (closed,
  // or made anew) is no longer it, and no id at all is 0.
  const auto destroyed = static_cast<WId>(reinterpret_cast<const xcb_destroy_notify_event_t*>(event)->window);
  if (destroyed == 0 || destroyed != window_->internalWinId()) return false;
  // After Qt has done with the event, never inside its handling.
  QMetaObject::invokeMethod(
      window_.data(), [window = window_] {
        if (window) window->close();
      },
      Qt::QueuedConnection);
  return false;
}

}  // namespace kelvray::platform::qt
