#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <QApplication>
#include <QColor>
#include <QElapsedTimer>
#include <QPaintEvent>
#include <QPainter>
#include <QThread>
#include <QWidget>
#include <QWindow>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/GameShell.h"
#include "platform/Platform.h"
#include "platform/qt/QtDispatcher.h"
#include "platform/qt/X11WindowEdges.h"
#include "rules/common/Palette.h"
#include "ui/framework/GameWindow.h"
#include "ui/framework/GenericPopupViewController.h"
#include "ui/framework/PopupHost.h"
#include "ui/framework/ScreenStack.h"
#include "ui/framework/TQViewController.h"

namespace kelvray::platform::qt {
namespace {

constexpr std::uint32_t kEdge = 0x0C152A;
static_assert(kEdge == palette::kScreenBackgroundBottom >> 8, "the game fills its edges with the screens' foot");

template <class T>
std::unique_ptr<T, decltype(&std::free)> owned(T* reply) {
  return {reply, &std::free};
}

xcb_connection_t* connection() { return qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection(); }

// Waits on the X server's events, not on the clock: false if the condition
// never held after many turns of the event loop.
bool until(const std::function<bool()>& done) {
  for (int turn = 0; turn < 200 && !done(); ++turn) QApplication::processEvents(QEventLoop::AllEvents, 50);
  return done();
}

// Waits for what runs on timers (a popup's fades and its end): false if the
// condition never held in ten seconds, far more than any of them takes.
bool waitFor(const std::function<bool()>& done) {
  QElapsedTimer waited;
  waited.start();
  while (!done() && waited.elapsed() < 10'000) {
    QApplication::processEvents(QEventLoop::AllEvents, 20);
    QThread::msleep(5);
  }
  return done();
}

// Paints all of itself in a colour of its size, so a pixel left from an
// earlier size is told from one drawn now.
class Painted final : public QWidget {
 public:
  static std::uint32_t colourFor(QSize size) {
    return QColor::fromHsv((size.width() * 7 + size.height() * 13) % 360, 255, 255).rgb() & 0xFFFFFF;
  }
  QSize paintedAt;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter(this).fillRect(rect(), QColor::fromRgb(colourFor(size())));
    paintedAt = size();
  }
};

// The window as the desktop sizes it, in device pixels, as a window manager
// does: Qt hears of it afterwards.
void resizeNatively(QWidget& window, int width, int height) {
  const std::uint32_t values[] = {static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height)};
  xcb_configure_window(connection(), static_cast<xcb_window_t>(window.winId()),
                       XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, values);
  xcb_flush(connection());
}

QSize nativeSize(const QWidget& window) {
  auto geometry = owned(xcb_get_geometry_reply(
      connection(), xcb_get_geometry(connection(), static_cast<xcb_window_t>(window.winId())), nullptr));
  return geometry ? QSize(geometry->width, geometry->height) : QSize();
}

// The window's pixels on the server, 0xRRGGBB, row by row.
std::vector<std::uint32_t> shown(const QWidget& window, QSize size) {
  auto image = owned(xcb_get_image_reply(
      connection(),
      xcb_get_image(connection(), XCB_IMAGE_FORMAT_Z_PIXMAP, static_cast<xcb_window_t>(window.winId()), 0, 0,
                    static_cast<std::uint16_t>(size.width()), static_cast<std::uint16_t>(size.height()), ~0u),
      nullptr));
  std::vector<std::uint32_t> pixels;
  if (!image || xcb_get_image_data_length(image.get()) < size.width() * size.height() * 4) return pixels;
  const auto* data = reinterpret_cast<const std::uint32_t*>(xcb_get_image_data(image.get()));
  pixels.reserve(static_cast<std::size_t>(size.width() * size.height()));
  for (int i = 0; i < size.width() * size.height(); ++i) pixels.push_back(data[i] & 0xFFFFFF);
  return pixels;
}

class X11WindowEdgesTest : public ::testing::Test {
 protected:
  X11WindowEdgesTest() {
    window.resize(480, 320);
    window.winId();
    X11WindowEdges::fill(*window.windowHandle(), kEdge);
    window.show();
  }

  // The desktop makes the window `size` device pixels; once Qt has drawn it
  // at that size, every pixel of the window's last row and column shows what
  // Qt draws now or the edge's colour.
  void expectFilledAt(QSize size) {
    SCOPED_TRACE(std::to_string(size.width()) + "x" + std::to_string(size.height()));
    resizeNatively(window, size.width(), size.height());
    ASSERT_TRUE(until([&] { return nativeSize(window) == size && window.paintedAt == window.size(); }))
        << "never drawn at " << window.width() << "x" << window.height() << " points";
    QApplication::processEvents();
    const std::vector<std::uint32_t> pixels = shown(window, size);
    ASSERT_EQ(pixels.size(), static_cast<std::size_t>(size.width() * size.height()));
    const std::uint32_t drawn = Painted::colourFor(window.size());
    int wrong = 0;
    std::string first;
    const auto check = [&](int x, int y) {
      const std::uint32_t pixel = pixels[static_cast<std::size_t>(y * size.width() + x)];
      if (pixel == drawn || pixel == kEdge) return;
      if (wrong++ == 0) first = "(" + std::to_string(x) + ", " + std::to_string(y) + ") is " + QColor(pixel).name().toStdString();
    };
    for (int x = 0; x < size.width(); ++x) check(x, size.height() - 1);
    for (int y = 0; y < size.height(); ++y) check(size.width() - 1, y);
    EXPECT_EQ(wrong, 0) << "pixels of the last row and column neither drawn nor filled; the first: " << first;
  }

  Painted window;
};

TEST_F(X11WindowEdgesTest, EveryDevicePixelIsDrawnOrFilledAsTheWindowGrowsAndShrinks) {
  ASSERT_EQ(window.devicePixelRatio(), 2.75) << "runs at the scale the game takes on a 1080p screen";
  // 1896x1060 is 689x385 points, drawn as 1895x1059 pixels: a column and a
  // row past Qt's picture.
  for (const QSize size : {QSize(1896, 1060),   // grown
                           QSize(1900, 1080),   // every pixel drawn
                           QSize(1896, 1060),   // shrunk
                           QSize(1896, 1059),   // the same points, every row drawn
                           QSize(1896, 1060)})  // a row more, nothing for Qt to draw anew
    expectFilledAt(size);
}

// The game's window, its edges filled as the game fills them, at a size
// that leaves a row and a column past Qt's picture: under a popup's
// backdrop (the blurred picture, or the black veil where the player asked
// for less transparency) the strip shows what the backdrop shows along the
// window's foot, never the lighter foot of the screens beneath; once the
// popup has gone, the foot again.
TEST(GameWindowEdgesTest, UnderAPopupTheStripIsTheBackdropsFoot) {
  Platform::setDispatcher(std::make_shared<QtDispatcher>());
  ui::GameWindow window;
  window.screenStack()->pushController(new ui::TQViewController, false);
  GameShell::fillWindowEdges(window);
  window.show();
  const QSize size(1896, 1060);
  resizeNatively(window, size.width(), size.height());
  ASSERT_TRUE(until([&] { return nativeSize(window) == size && window.size() == QSize(689, 385); }));
  // Halfway across: the last row Qt draws, the row past it, and halfway
  // down the column past it.
  struct Foot {
    QColor drawn, row, column;
  };
  const auto foot = [&] {
    const std::vector<std::uint32_t> pixels = shown(window, size);
    if (pixels.empty()) return Foot{};
    const auto at = [&](int x, int y) { return QColor(pixels[static_cast<std::size_t>(y * size.width() + x)]); };
    return Foot{at(size.width() / 2, size.height() - 2), at(size.width() / 2, size.height() - 1),
                at(size.width() - 1, size.height() / 2)};
  };
  const auto describe = [](const Foot& f) {
    return "drawn " + f.drawn.name().toStdString() + ", row " + f.row.name().toStdString() + ", column " +
           f.column.name().toStdString();
  };
  const auto stripIs = [&](std::uint32_t rgb) {
    return waitFor([&] { return foot().row == QColor(rgb) && foot().column == QColor(rgb); });
  };
  EXPECT_TRUE(stripIs(kEdge)) << describe(foot());

  const auto near = [](const QColor& a, const QColor& b) {
    return std::abs(a.red() - b.red()) <= 1 && std::abs(a.green() - b.green()) <= 1 &&
           std::abs(a.blue() - b.blue()) <= 1;
  };
  for (const bool lessTransparency : {false, true}) {
    SCOPED_TRACE(lessTransparency ? "the veil" : "the blur");
    ui::GenericPopupViewController::setReduceTransparency(lessTransparency);
    auto* popup = new ui::GenericPopupViewController;
    window.popupHost()->present(popup);
    // The blur is up once the screens beneath are hidden, the veil once Qt
    // has drawn it; then the strip is the colour of the row beside it, to a
    // step in each channel.
    if (!lessTransparency) {
      ASSERT_TRUE(waitFor([&] { return !window.screenStack()->isVisible(); }));
    }
    ASSERT_TRUE(waitFor([&] { return !near(foot().drawn, QColor(kEdge)); })) << describe(foot());
    EXPECT_TRUE(waitFor([&] {
      const Foot f = foot();
      return f.row == f.column && near(f.row, f.drawn);
    })) << "under the popup: " << describe(foot());

    popup->closePopup({});
    EXPECT_TRUE(waitFor([&] { return window.popupHost()->current() == nullptr; }));
    EXPECT_TRUE(stripIs(kEdge)) << "once the popup has gone: " << describe(foot());
  }
  ui::GenericPopupViewController::setReduceTransparency(false);
}

}  // namespace
}  // namespace kelvray::platform::qt
