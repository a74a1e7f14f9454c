/*
 * Answers each lookup from GameWindow::current() at the time of the call, keeping nothing between
 * calls; without a window the size falls back to the canvas constants.
 */
#include "ui/framework/ViewHelper.h"

#include "ui/framework/GameWindow.h"

namespace kelvray::ui {

QSize ViewHelper::getScreenSize() {
  if (const GameWindow* window = GameWindow::current()) return window->size();
  return {GameWindow::kCanvasWidth, GameWindow::kCanvasHeight};
}

GameWindow* ViewHelper::getKeyWindow() { return GameWindow::current(); }

QWidget* ViewHelper::getTopViewController() {
  const GameWindow* window = GameWindow::current();
  return window ? window->topViewController() : nullptr;
}

}  // namespace kelvray::ui
