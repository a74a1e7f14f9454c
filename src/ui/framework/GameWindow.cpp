#include "ui/framework/GameWindow.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QPointer>
#include <algorithm>
#include <cmath>

#include "ui/framework/GenericPopupViewController.h"
#include "ui/framework/PopupHost.h"
#include "ui/framework/ScreenStack.h"
#include "ui/framework/TQViewController.h"

namespace kelvray::ui {
namespace {

QPointer<GameWindow>& currentWindow() {
  static QPointer<GameWindow> window;
  return window;
}

}  // namespace

GameWindow::GameWindow(QWidget* parent)
    : QWidget(parent), stack_(new ScreenStack(this)), popups_(new PopupHost(this)) {
  setObjectName(QStringLiteral("gameWindow"));
  setWindowTitle(QStringLiteral("Kelvray"));
  setMinimumSize(kCanvasWidth, kCanvasHeight);
  resize(kCanvasWidth, kCanvasHeight);
  popups_->raise();
  currentWindow() = this;
  // Queued: the close comes after whatever the popup's end set going has
  // returned, never inside it.
  connect(
      popups_, &PopupHost::closeAllowed, this,
      [this] {
        if (closePending_) close();
      },
      Qt::QueuedConnection);
}

GameWindow::~GameWindow() = default;

GameWindow* GameWindow::of(const QWidget* widget) {
  for (; widget; widget = widget->parentWidget())
    if (auto* window = qobject_cast<const GameWindow*>(widget)) return const_cast<GameWindow*>(window);
  return nullptr;
}

GameWindow* GameWindow::current() { return currentWindow().data(); }

QWidget* GameWindow::topViewController() const {
  if (QWidget* popup = popups_->current()) return popup;
  return stack_->top();
}

double GameWindow::canvasScale(QSize available) {
  const double fit = std::min(available.width() * 0.85 / kCanvasWidth, available.height() * 0.85 / kCanvasHeight);
  return std::max(1.0, std::floor(fit * 4) / 4);
}

void GameWindow::chooseScaleBeforeStart(int& argc, char** argv, const FreeArea& freeArea) {
  if (!qEnvironmentVariableIsEmpty("QT_SCALE_FACTOR")) return;
  std::optional<QSize> available = freeArea ? freeArea() : std::nullopt;
  if (!available) {
    // Qt's scale is fixed once the application starts, so a short-lived
    // one measures the screen first.
    QGuiApplication probe(argc, argv);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) available = screen->availableSize();
  }
  qputenv("QT_SCALE_FACTOR", QByteArray::number(available ? canvasScale(*available) : 1.0));
}

void GameWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  stack_->setGeometry(rect());
  popups_->setGeometry(rect());
}

void GameWindow::closeEvent(QCloseEvent* event) {
  // A popup whose work runs (a career being built) holds the window open
  // until that work is done; the close is kept, not dropped: a desktop that
  // logs out asks once and then kills.
  if (!popups_->allowsClose()) {
    event->ignore();
    closePending_ = true;
    popups_->keepClose();
    emit closeDeferred();
    return;
  }
  closePending_ = false;
  QWidget::closeEvent(event);
}

}  // namespace kelvray::ui
