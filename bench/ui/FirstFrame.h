#pragma once

// What the screen benchmarks share: the scale the game runs at, and the wait
// for a screen's first frame as the window draws it.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QSize>
#include <QWidget>

#include "ui/framework/GameWindow.h"

namespace kelvray::bench {

// The scale the game picks for itself on a 1920x1080 display, unless
// QT_SCALE_FACTOR says otherwise. Before the application object is made.
inline void useGameScale() {
  if (!qEnvironmentVariableIsEmpty("QT_SCALE_FACTOR")) return;
  qputenv("QT_SCALE_FACTOR", QByteArray::number(ui::GameWindow::canvasScale(QSize(1920, 1080))));
}

// Handles Qt's events until the window has drawn `screen` into its backing
// store and flushed it, the way the player's first sight of it is made:
// pictures and texts at the display's pixel ratio, whatever else the same
// frame holds (a fade over it, say) drawn with it. False when no frame came.
inline bool waitForFirstFrame(QWidget& screen) {
  struct Watch final : QObject {
    bool painted = false;
    bool eventFilter(QObject*, QEvent* event) override {
      if (event->type() == QEvent::Paint) painted = true;
      return false;
    }
  } watch;
  screen.installEventFilter(&watch);
  QElapsedTimer waited;
  waited.start();
  while (!watch.painted && waited.elapsed() < 2000) QCoreApplication::processEvents();
  screen.removeEventFilter(&watch);
  return watch.painted;
}

}  // namespace kelvray::bench
