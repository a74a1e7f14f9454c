#include "ui/framework/effects/ViewAnimation.h"

#include <QAbstractAnimation>
#include <QWidget>
#include <memory>

#include "platform/Platform.h"

namespace kelvray::ui {

namespace {
const QString kPrefix = QStringLiteral("kelvray.animation.");
}

ViewAnimation::ViewAnimation(QWidget* view, const QString& key) : QObject(view) { setObjectName(nameFor(key)); }

ViewAnimation::~ViewAnimation() {
  // Removed, replaced or going with its widget: the motion stops here and
  // the completion is dropped (PendingCompletion cancels itself). No end
  // state from here: the widget may be half destroyed.
  if (motion_) motion_->stop();
}

QString ViewAnimation::nameFor(const QString& key) { return kPrefix + key; }

ViewAnimation* ViewAnimation::add(QWidget* view, const QString& key) {
  remove(view, key);
  return new ViewAnimation(view, key);
}

ViewAnimation* ViewAnimation::find(const QWidget* view, const QString& key) {
  if (!view) return nullptr;
  return view->findChild<ViewAnimation*>(nameFor(key), Qt::FindDirectChildrenOnly);
}

bool ViewAnimation::remove(QWidget* view, const QString& key) {
  ViewAnimation* running = find(view, key);
  if (!running) return false;
  cut(running);
  return true;
}

void ViewAnimation::cut(ViewAnimation* running) {
  running->applyEndState();
  std::function<void()> onCut = std::move(running->onCut_);
  delete running;
  // Later, as a platform animation reports: the caller may be adding the
  // animation that replaces this one.
  if (onCut) platform::Platform::dispatcher().postMain(std::move(onCut));
}

void ViewAnimation::removeAll(QWidget* view) {
  if (!view) return;
  for (ViewAnimation* running : view->findChildren<ViewAnimation*>(Qt::FindDirectChildrenOnly)) cut(running);
}

void ViewAnimation::play(QAbstractAnimation* motion) {
  if (motion_) motion_->stop();
  motion_ = motion;
  motion->setParent(this);
  motion->start();
}

void ViewAnimation::setEndState(std::function<void()> apply) { endState_ = std::move(apply); }

void ViewAnimation::applyEndState() {
  if (motion_) motion_->stop();
  if (auto apply = std::move(endState_)) apply();
  endState_ = nullptr;
}

void ViewAnimation::endAfter(double seconds, std::function<void()> then) {
  end_.start(seconds, [this, then = std::move(then)] {
    applyEndState();
    // Gone before `then` runs, so `then` may start another animation under
    // the same key.
    const auto next = then;
    delete this;
    if (next) next();
  });
}

}  // namespace kelvray::ui
