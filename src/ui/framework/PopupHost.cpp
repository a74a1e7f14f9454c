#include "ui/framework/PopupHost.h"

#include <QEvent>

#include "ui/framework/GameWindow.h"
#include "ui/framework/InputBlocker.h"
#include "ui/framework/ScreenStack.h"
#include "ui/framework/GenericPopupViewController.h"

namespace kelvray::ui {
namespace {

// Hides the screens while it lives. It is the popup's child, so it goes
// with the popup, and it lifts as the popup is hidden. A hide the desktop
// makes (the window minimised) is not the popup going: the screens stay
// hidden, and the restored window shows the popup over them as before.
class ScreensCover final : public QObject {
 public:
  ScreensCover(QWidget& popup, QWidget& screens) : QObject(&popup), screens_(&screens) {
    popup.installEventFilter(this);
    screens.hide();
  }
  ~ScreensCover() override { lift(); }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Hide && !event->spontaneous()) lift();
    return false;
  }

 private:
  void lift() {
    if (screens_) screens_->show();
    screens_ = nullptr;
  }

  QPointer<QWidget> screens_;
};

}  // namespace

PopupHost::PopupHost(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("popupHost"));
  hide();
}

PopupHost::~PopupHost() {
  InputBlocker::unblock(screens_);
  for (const Request& request : queue_) delete request.popup.data();
}

void PopupHost::present(GenericPopupViewController* popup, bool animated) {
  if (!popup) return;
  popup->setParent(this);
  popup->hide();
  queue_.push_back({popup, animated});
  if (!current_) showNext();
}

void PopupHost::showNext() {
  while (!queue_.empty() && !queue_.front().popup) queue_.pop_front();
  if (queue_.empty()) {
    hide();
    return;
  }
  const Request request = queue_.front();
  queue_.pop_front();
  current_ = request.popup;
  // The screens beneath take nothing, keys included, while a popup is up.
  if (GameWindow* window = GameWindow::of(this)) {
    screens_ = window->screenStack();
    InputBlocker::block(screens_);
  }
  if (parentWidget()) setGeometry(parentWidget()->rect());
  show();
  raise();
  current_->setGeometry(rect());
  current_->present(request.animated);
  emit veilChanged();
  if (closeWaiting_ && current_) current_->closeWaiting();
}

void PopupHost::dismissCurrent(std::function<void()> after) {
  if (GenericPopupViewController* leaving = current_.data()) {
    current_.clear();
    uncoverScreens(leaving);
    leaving->hide();
    leaving->deleteLater();
    emit veilChanged();
  }
  InputBlocker::unblock(screens_);
  screens_.clear();
  hide();
  if (after) after();
  // Whatever ran after the popup may have asked for another; the oldest
  // request is shown first.
  if (!current_) showNext();
  if (allowsClose()) {
    closeWaiting_ = false;
    emit closeAllowed();
  }
}

GenericPopupViewController* PopupHost::current() const { return current_.data(); }

bool PopupHost::allowsClose() const { return !current_ || !current_->keepsClose(); }

void PopupHost::keepClose() {
  closeWaiting_ = true;
  if (current_) current_->closeWaiting();
}

void PopupHost::coverScreens(GenericPopupViewController* popup) {
  // Only the popup up, and only while it covers every screen.
  if (!popup || popup != current_ || !screens_ || !popup->isVisible() || !screens_->isVisible()) return;
  QWidget* frame = screens_->parentWidget();
  if (!frame || !QRect(popup->mapTo(frame, QPoint()), popup->size()).contains(screens_->geometry())) return;
  delete cover_.data();
  cover_ = new ScreensCover(*popup, *screens_);
}

void PopupHost::uncoverScreens(const GenericPopupViewController* popup) {
  if (cover_ && cover_->parent() == popup) delete cover_.data();
}

std::uint32_t PopupHost::shownAtFoot(std::uint32_t foot) const {
  return current_ ? current_->shownAtFoot(foot) : foot;
}

void PopupHost::backdropChanged(const GenericPopupViewController* popup) {
  if (popup && popup == current_) emit veilChanged();
}

void PopupHost::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (current_) current_->setGeometry(rect());
}

}  // namespace kelvray::ui
