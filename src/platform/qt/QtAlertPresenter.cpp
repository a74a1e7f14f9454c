#include "platform/qt/QtAlertPresenter.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QString>

namespace kelvray::platform::qt {

QtAlertPresenter::~QtAlertPresenter() {
  for (auto& [id, open] : open_) delete open.box.data();
}

AlertPresenter::AlertId QtAlertPresenter::show(const std::string& title, const std::string& message,
                                               const std::string& buttonText, Closed onClosed) {
  return put(title, message, buttonText, std::move(onClosed), false);
}

AlertPresenter::AlertId QtAlertPresenter::showUntilPressed(const std::string& title, const std::string& message,
                                                           const std::string& buttonText, Closed onPressed) {
  return put(title, message, buttonText, std::move(onPressed), true);
}

AlertPresenter::AlertId QtAlertPresenter::put(const std::string& title, const std::string& message,
                                              const std::string& buttonText, Closed onClosed, bool untilPressed) {
  const AlertId id = nextId_++;
  auto* box = new QMessageBox(parentWindow_ ? parentWindow_.data() : QApplication::activeWindow());
  box->setObjectName(QStringLiteral("alertBox"));
  box->setWindowTitle(QString::fromStdString(title));
  // Plain text: whatever a caller passes is shown, never read as markup.
  // The title heads the box itself too, since not every window manager
  // shows a dialog's title bar.
  box->setTextFormat(Qt::PlainText);
  QString text = QString::fromStdString(title);
  if (!message.empty()) text += QStringLiteral("\n\n") + QString::fromStdString(message);
  box->setText(text);
  QPushButton* button = box->addButton(QString::fromStdString(buttonText), QMessageBox::AcceptRole);
  button->setObjectName(QStringLiteral("alertButton"));
  box->setDefaultButton(button);
  box->setEscapeButton(button);
  box->setWindowModality(Qt::NonModal);
  // Qt finishes a box for any close (its window's, the desktop's, a quit
  // closing every window); a press of its button, by a click, Return or
  // Escape, is heard just before.
  QObject::connect(box, &QMessageBox::buttonClicked, box, [this, id] {
    if (auto found = open_.find(id); found != open_.end()) found->second.pressed = true;
  });
  QObject::connect(box, &QMessageBox::finished, box, [this, id] { closedByPlayer(id); });
  open_.emplace(id, Open{box, std::move(onClosed), untilPressed});
  box->show();
  box->raise();
  return id;
}

void QtAlertPresenter::dismiss(AlertId id) {
  auto found = open_.find(id);
  if (found == open_.end()) return;
  QPointer<QMessageBox> box = found->second.box;
  open_.erase(found);
  if (!box) return;
  // Hidden rather than closed, so that no finished signal reports it as
  // pressed; deleted later in case this runs inside one of its own signals.
  box->hide();
  box->deleteLater();
}

void QtAlertPresenter::closedByPlayer(AlertId id) {
  auto found = open_.find(id);
  if (found == open_.end()) return;
  Open open = std::move(found->second);
  open_.erase(found);
  if (open.box) open.box->deleteLater();
  if (open.untilPressed && !open.pressed) return;
  if (open.onClosed) open.onClosed();
}

}  // namespace kelvray::platform::qt
