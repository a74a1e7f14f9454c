#include "ui/framework/ScreenStack.h"

#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QEasingCurve>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QMoveEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QPropertyAnimation>
#include <QResizeEvent>
#include <QScrollArea>
#include <QWindow>
#include <algorithm>

#include "platform/Platform.h"
#include "ui/framework/InputBlocker.h"
#include "ui/framework/TQViewController.h"

namespace kelvray::ui {

namespace {

// A painted area a logical pixel larger each way: at a fractional scale it
// then covers every device pixel the area touched.
QRegion grown(const QRegion& area) {
  QRegion larger;
  for (const QRect& part : area) larger += part.adjusted(-1, -1, 1, 1);
  return larger;
}

}  // namespace

ScreenStack::ScreenStack(QWidget* parent) : QWidget(parent) {
  // Every widget's paint passes by here, so the kept picture learns what
  // has changed on screen since it was drawn.
  if (QCoreApplication* application = QCoreApplication::instance()) application->installEventFilter(this);
}

ScreenStack::~ScreenStack() {
  // Children go with the stack; they must not find it half gone.
  for (TQViewController* screen : screens_) screen->stack_ = nullptr;
}

void ScreenStack::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  for (QObject* child : children())
    if (auto* widget = qobject_cast<QWidget*>(child)) widget->setGeometry(rect());
  startOver();
}

bool ScreenStack::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  // Hidden under a popup's backdrop, the stack drew none of what changed
  // meanwhile: shown again, it keeps a picture afresh.
  if (watched == this && type == QEvent::Show) {
    startOver();
    return false;
  }
  if (type != QEvent::Paint && type != QEvent::Move && type != QEvent::Resize) return false;
  if (drawingPicture_ || !watched->isWidgetType() || (kept_.isNull() && framesBeforeKeeping_ == 0)) return false;
  auto* widget = static_cast<QWidget*>(watched);
  if (widget != this && !isAncestorOf(widget)) return false;
  if (kept_.isNull()) {
    if (type == QEvent::Paint && widget == this && --framesBeforeKeeping_ == 0) {
      // Not from inside a paint: on the next turn of the event loop.
      QPointer<ScreenStack> self(this);
      platform::Platform::dispatcher().postMain([self] {
        if (self) self->keepPicture();
      });
    }
    return false;
  }
  if (type == QEvent::Paint) {
    drawnSince_ += grown(static_cast<QPaintEvent*>(event)->region()).translated(widget->mapTo(this, QPoint(0, 0)));
    return false;
  }
  // A widget that moves or changes size may have its pixels copied on
  // screen rather than drawn again: where it was and where it is count.
  if (widget == this) return false;
  const QPoint parentAt = widget->parentWidget()->mapTo(this, QPoint(0, 0));
  const QRect now = widget->geometry();
  const QRect before = type == QEvent::Move ? QRect(static_cast<QMoveEvent*>(event)->oldPos(), now.size())
                                            : QRect(now.topLeft(), static_cast<QResizeEvent*>(event)->oldSize());
  drawnSince_ += grown(QRegion(before) + now).translated(parentAt);
  return false;
}

// A list view scrolls by copying its pixels on screen, drawing only the
// strip that comes into view, so what it shows cannot be followed. A
// scroll area moves its one widget instead, and that is seen.
bool ScreenStack::showsAListView() const {
  for (const QAbstractScrollArea* list : findChildren<QAbstractScrollArea*>())
    if (list->isVisible() && !qobject_cast<const QScrollArea*>(list)) return true;
  return false;
}

void ScreenStack::startOver() {
  kept_ = QPixmap();
  drawnSince_ = QRegion();
  framesBeforeKeeping_ = fading_ > 0 ? 0 : kFramesBeforeKeeping;
}

void ScreenStack::keepPicture() {
  if (!isVisible() || screens_.empty() || fading_ > 0 || showsAListView()) return;
  drawingPicture_ = true;
  kept_ = grab();
  drawingPicture_ = false;
  drawnSince_ = QRegion();
}

// The kept picture can stand for the stack when nothing it cannot know of
// has happened: the stack as big and at the same scale, its window on screen
// (a hidden window draws nothing, so its changes go unseen), and nothing
// opaque of the window's over the stack (what changes beneath it is not
// drawn until it goes). The popups' host is see-through: the screens under
// a popup are drawn as they change.
bool ScreenStack::keptPictureFits() const {
  if (kept_.isNull() || kept_.devicePixelRatio() != devicePixelRatioF() ||
      kept_.deviceIndependentSize().toSize() != size())
    return false;
  const QWindow* shown = window()->windowHandle();
  if (!isVisible() || !shown || !shown->isExposed() || showsAListView()) return false;
  if (const QWidget* holder = parentWidget()) {
    for (const QObject* child : holder->children()) {
      const auto* sibling = qobject_cast<const QWidget*>(child);
      if (!sibling || sibling == this || !sibling->isVisible() || !sibling->geometry().intersects(geometry()))
        continue;
      if (sibling->autoFillBackground() || sibling->testAttribute(Qt::WA_OpaquePaintEvent)) return false;
    }
  }
  return true;
}

QPixmap ScreenStack::picture() {
  if (!keptPictureFits()) return grab();
  if (!drawnSince_.isEmpty()) {
    drawingPicture_ = true;
    const QRegion changed = drawnSince_ & rect();
    {
      QPainter clear(&kept_);
      clear.setCompositionMode(QPainter::CompositionMode_Source);
      clear.setClipRegion(changed);
      clear.fillRect(rect(), Qt::transparent);
    }
    // A pixel more each way than was cleared, so every cleared device pixel
    // is drawn again whatever the rounding. The region's corner lands where
    // it lies in the picture.
    const QRegion redrawn = grown(changed) & rect();
    render(&kept_, redrawn.boundingRect().topLeft(), redrawn);
    drawingPicture_ = false;
    drawnSince_ = QRegion();
  }
  return kept_;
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
    startOver();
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
    self->startOver();
  });
}

// The stack as it looked just before the change, fading away over the
// stack as it is now.
void ScreenStack::startFade() {
  ++fading_;
  auto* overlay = new QLabel(this);
  overlay->setObjectName(QStringLiteral("screenFade"));
  overlay->setPixmap(picture());
  // The picture was of the screen now leaving; the next is kept after the
  // fade.
  startOver();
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
