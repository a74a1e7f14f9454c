#pragma once

#include <QImage>
#include <QWidget>
#include <benchmark/benchmark.h>
#include <memory>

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

}  // namespace kelvray::bench
