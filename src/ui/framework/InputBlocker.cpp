/*
 * A single event filter on the application sees events before their targets do and drops input
 * whose target, or an ancestor of it, has an entry in counts_. block() and unblock() maintain
 * those entries, and eventFilter() checks them through blocksInside(). The first call creates the
 * filter, so the QApplication must exist by then.
 */
#include "ui/framework/InputBlocker.h"

#include <QApplication>
#include <QEvent>

namespace kelvray::ui {
namespace {

bool isInput(QEvent::Type type) {
  switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
    case QEvent::ContextMenu:
      return true;
    default:
      return false;
  }
}

}  // namespace

InputBlocker& InputBlocker::instance() {
  static InputBlocker* blocker = [] {
    auto* made = new InputBlocker();
    made->setParent(qApp);
    qApp->installEventFilter(made);
    return made;
  }();
  return *blocker;
}

void InputBlocker::block(QWidget* widget) {
  if (!widget) return;
  auto& counts = instance().counts_;
  // Only the first block connects. Erasing on destruction keeps a later widget at the same address
  // from starting out blocked.
  if (counts[widget]++ == 0)
    QObject::connect(widget, &QObject::destroyed, &instance(),
                     [widget] { instance().counts_.erase(widget); });
}

void InputBlocker::unblock(QWidget* widget) {
  auto& counts = instance().counts_;
  const auto it = counts.find(widget);
  // Null or a widget not blocked ends here, so no count goes below zero.
  if (it == counts.end()) return;
  // Blocked twice, the count goes 2, 1, 0. The entry must go at 0, since lookups test its
  // presence, not its value.
  if (--it->second == 0) {
    QObject::disconnect(widget, &QObject::destroyed, &instance(), nullptr);
    counts.erase(it);
  }
}

bool InputBlocker::isBlocked(const QWidget* widget) { return instance().counts_.contains(widget); }

bool InputBlocker::blocksInside(const QWidget* widget) const {
  for (; widget; widget = widget->parentWidget())
    if (counts_.contains(widget)) return true;
  return false;
}

bool InputBlocker::eventFilter(QObject* watched, QEvent* event) {
  if (counts_.empty() || !isInput(event->type()) || !watched->isWidgetType()) return false;
  return blocksInside(static_cast<QWidget*>(watched));
}

}  // namespace kelvray::ui
