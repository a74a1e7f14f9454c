// What the screens' pictures keep in memory, at the ratio a 1080p display
// gives the game (2.75): the boot logo's tween, which asks for its picture
// at a new width on every frame, and a label's large picture once the label
// is gone, against the small icons that rows and buttons ask for on every
// paint. "kept_MB" is the heap still in use once the widgets that showed the
// pictures are gone and the next screen has asked for an icon; the time is
// the drawing.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <QApplication>
#include <QLabel>
#include <array>
#include <cmath>
#include <memory>
#include <string>

#include "platform/Platform.h"
#include "ui/framework/Images.h"

namespace kelvray::bench {
namespace {

using ui::Images;

constexpr qreal kRatio = 2.75;

// Qt's own one-time set-up (the SVG reader, the paint engine) is paid
// before the count starts.
void warmUp() {
  Images::clearCache();
  benchmark::DoNotOptimize(Images::pixmap("Home", QSize(19, 19), kRatio));
  Images::clearCache();
}

// The icon the next screen asks for first.
void nextScreen() { benchmark::DoNotOptimize(Images::pixmap("Home", QSize(19, 19), kRatio)); }

double heapInUseMegabytes() {
  const struct mallinfo2 info = mallinfo2();
  return static_cast<double>(info.uordblks + info.hblkhd) / (1024.0 * 1024.0);
}

// The boot screen's logo: five frames, the width easing from 200 to 350
// points over its two seconds, one request a frame.
void BM_TweenedLogoKept(benchmark::State& state) {
  warmUp();
  const double before = heapInUseMegabytes();
  for (auto _ : state) {
    auto label = std::make_unique<QLabel>();
    for (int width = 200; width <= 350; width += 2) {
      const std::string frame = "Logo-" + std::to_string(width % 5);
      label->setPixmap(Images::pixmap(frame, QSize(width, static_cast<int>(std::lround(width * 0.3))), kRatio));
    }
  }
  nextScreen();
  state.counters["kept_MB"] = heapInUseMegabytes() - before;
  Images::clearCache();
}
BENCHMARK(BM_TweenedLogoKept)->Unit(benchmark::kMillisecond)->Iterations(1);

// The main menu's shield, four layers a screen of its own shows; the screen
// goes, another asks for its icons.
void BM_LargePicturesOfAGoneScreenKept(benchmark::State& state) {
  warmUp();
  const double before = heapInUseMegabytes();
  for (auto _ : state) {
    std::array<QLabel, 4> layers;
    const std::array<const char*, 4> names = {"ShieldLeft", "ShieldRight", "ShieldBall", "ShieldCrown"};
    for (std::size_t i = 0; i < layers.size(); ++i) layers[i].setPixmap(Images::pixmap(names[i], QSize(168, 168), kRatio));
  }
  nextScreen();
  state.counters["kept_MB"] = heapInUseMegabytes() - before;
  Images::clearCache();
}
BENCHMARK(BM_LargePicturesOfAGoneScreenKept)->Unit(benchmark::kMillisecond)->Iterations(1);

// A market row's flag, badge and stars, asked for on every paint.
void BM_RowIconsFromCache(benchmark::State& state) {
  Images::clearCache();
  for (auto _ : state) {
    benchmark::DoNotOptimize(Images::pixmap("ENG", QSize(20, 15), kRatio));
    benchmark::DoNotOptimize(Images::pixmap("BadgeBlue", QSize(12, 12), kRatio));
    benchmark::DoNotOptimize(Images::pixmap("StarRep3", QSize(48, 16), kRatio));
  }
}
BENCHMARK(BM_RowIconsFromCache)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kelvray::bench

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  kelvray::platform::Platform::setPaths(
      std::make_shared<kelvray::platform::Paths>(kelvray::platform::Paths::fromEnvironment()));
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
