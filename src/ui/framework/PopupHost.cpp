#include "ui/framework/PopupHost.h"

#include "ui/framework/GameWindow.h"
#include "ui/framework/InputBlocker.h"
#include "ui/framework/ScreenStack.h"
#include "ui/framework/GenericPopupViewController.h"

namespace kelvray::ui {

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
  if (closeWaiting_ && current_) current_->closeWaiting();
}

void PopupHost::dismissCurrent(std::function<void()> after) {
  if (GenericPopupViewController* leaving = current_.data()) {
    current_.clear();
    leaving->hide();
    leaving->deleteLater();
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

void PopupHost::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (current_) current_->setGeometry(rect());
}

}  // namespace kelvray::ui
