#pragma once

#include <QApplication>
#include <QImage>
#include <QWidget>
#include <benchmark/benchmark.h>
#include <memory>

#include "ui/FirstFrame.h"
#include "ui/screens/Screens.h"

namespace kelvray::bench {

// A benchmark program's stage (its world, window and clock), built at the
// first benchmark that asks and taken down by main before the application
// goes: its widgets must not outlive QApplication.
template <class Stage>
std::unique_ptr<Stage>& stageSlot() {
  static std::unique_ptr<Stage> made;
  return made;
}

template <class Stage>
Stage& stageOf() {
  std::unique_ptr<Stage>& slot = stageSlot<Stage>();
  if (!slot) slot = std::make_unique<Stage>();
  return *slot;
}

// The window as its next frame draws it.
inline void drawWindow(QWidget& window) {
  QImage frame(window.size(), QImage::Format_ARGB32_Premultiplied);
  window.render(&frame);
  benchmark::DoNotOptimize(frame.constBits());
}

enum class Scale { Canvas, Game };

// A screen benchmark program's main: offscreen unless told otherwise, at
// the canvas's own scale or the one the game picks on a 1080p display, the
// screens known to the view factory, and its stage gone before the
// application is.
template <class Stage>
int runScreenBenchmarks(int argc, char** argv, Scale scale) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  if (scale == Scale::Game) useGameScale();
  QApplication app(argc, argv);
  ui::installScreens();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  stageSlot<Stage>().reset();
  return 0;
}

}  // namespace kelvray::bench
