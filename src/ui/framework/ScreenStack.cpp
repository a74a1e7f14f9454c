#include "ui/framework/ScreenStack.h"

#include <QEasingCurve>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QPointer>
#include <QPropertyAnimation>
#include <algorithm>

#include "platform/Platform.h"
#include "ui/framework/InputBlocker.h"
#include "ui/framework/TQViewController.h"

namespace kelvray::ui {

ScreenStack::ScreenStack(QWidget* parent) : QWidget(parent) {}

ScreenStack::~ScreenStack() {
  // Children go with the stack; they must not find it half gone.
  for (TQViewController* screen : screens_) screen->stack_ = nullptr;
}

void ScreenStack::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  for (QObject* child : children())
    if (auto* widget = qobject_cast<QWidget*>(child)) widget->setGeometry(rect());
}

void ScreenStack::pushController(TQViewController* screen, bool animated) {
  if (!screen) return;
  screen->setParent(this);
  screen->stack_ = this;
  screen->setGeometry(rect());
  screen->hide();
  transition(screen, animated, [this, screen] { screens_.push_back(screen); }, {});
}

void ScreenStack::popController(bool animated) {
  if (screens_.size() < 2) return;
  TQViewController* leaving = screens_.back();
  transition(screens_[screens_.size() - 2], animated, [this] { screens_.pop_back(); }, {leaving});
}

void ScreenStack::popToController(TQViewController* screen, bool animated) {
  const auto at = std::find(screens_.begin(), screens_.end(), screen);
  if (at == screens_.end() || at + 1 == screens_.end()) return;
  std::vector<TQViewController*> leaving(at + 1, screens_.end());
  const auto keep = static_cast<std::size_t>(at - screens_.begin()) + 1;
  transition(screen, animated, [this, keep] { screens_.resize(keep); }, std::move(leaving));
}

void ScreenStack::transition(TQViewController* other, bool animated, const std::function<void()>& change,
                             std::vector<TQViewController*> leaving) {
  TQViewController* const previousTop = top();
  for (TQViewController* screen : leaving) screen->stack_ = nullptr;
  if (!animated) {
    change();
    showTop(previousTop);
    for (TQViewController* screen : leaving) screen->deleteLater();
    return;
  }
  // Both screens wait for the fade: a press on either would act on a screen
  // the player cannot yet (or no longer) see properly.
  QPointer<TQViewController> from(previousTop), to(other);
  InputBlocker::block(from);
  InputBlocker::block(to);
  startFade();
  change();
  showTop(previousTop);
  std::vector<QPointer<TQViewController>> gone(leaving.begin(), leaving.end());
  QPointer<ScreenStack> self(this);
  platform::Platform::dispatcher().postMainAfter(kFadeSeconds, [self, from, to, gone] {
    InputBlocker::unblock(from);
    InputBlocker::unblock(to);
    for (const auto& screen : gone) delete screen.data();
    if (!self) return;
    --self->fading_;
    if (auto* overlay = self->findChild<QLabel*>(QStringLiteral("screenFade"), Qt::FindDirectChildrenOnly))
      delete overlay;
  });
}

// The stack as it looked just before the change, fading away over the
// stack as it is now.
void ScreenStack::startFade() {
  ++fading_;
  auto* overlay = new QLabel(this);
  overlay->setObjectName(QStringLiteral("screenFade"));
  overlay->setPixmap(grab());
  overlay->setGeometry(rect());
  overlay->setAttribute(Qt::WA_TransparentForMouseEvents);
  auto* opacity = new QGraphicsOpacityEffect(overlay);
  overlay->setGraphicsEffect(opacity);
  overlay->show();
  overlay->raise();
  auto* fade = new QPropertyAnimation(opacity, "opacity", overlay);
  fade->setDuration(static_cast<int>(kFadeSeconds * 1000));
  fade->setStartValue(1.0);
  fade->setEndValue(0.0);
  fade->setEasingCurve(QEasingCurve::InOutQuad);
  fade->start();
}

void ScreenStack::showTop(TQViewController* previousTop) {
  TQViewController* const now = top();
  if (now == previousTop) return;
  if (previousTop) {
    previousTop->willDisappear();
    previousTop->hide();
  }
  if (!now) return;
  now->setGeometry(rect());
  now->runWillAppear();
  now->show();
  // Under any fade still running, so the fade stays on top.
  now->lower();
  now->didAppear();
}

}  // namespace kelvray::ui
