#pragma once

#include <QObject>
#include <cstdint>

class QWindow;
struct xcb_connection_t;

namespace kelvray::platform::qt {

// Qt sizes a window in whole points and draws it into a picture of that many
// points in device pixels, rounded. At a scale with a fraction (2.75 on a
// 1080p screen) a window the desktop makes 1060 pixels high is 385 points,
// drawn into 1059 rows: the last row is never drawn, and shows black where
// the window grew and what was there before where it shrank. No painting can
// reach it, so on X11 the window's own background fills it: the server
// paints new area with it, and whatever lies past Qt's picture is cleared to
// it at every resize.
class X11WindowEdges final : public QObject {
 public:
  // Fills the edges of `window` (a native window already made) with `rgb`,
  // 0xRRGGBB, for as long as the window lasts; the filler, which the window
  // owns. Nothing off X11.
  static X11WindowEdges* fill(QWindow& window, std::uint32_t rgb);
  // Fills them with `rgb` from now on: what the window shows along its
  // edges has changed colour (a popup's backdrop over it).
  void setColour(std::uint32_t rgb);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  X11WindowEdges(QWindow& window, xcb_connection_t* connection, std::uint32_t rgb, std::uint32_t pixel);
  void clearEdges();

  QWindow& window_;
  xcb_connection_t* connection_;
  std::uint32_t rgb_;
  std::uint32_t pixel_;
};

}  // namespace kelvray::platform::qt
