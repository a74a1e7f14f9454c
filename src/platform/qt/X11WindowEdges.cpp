#include "platform/qt/X11WindowEdges.h"

#include <xcb/xcb.h>

#include <QEvent>
#include <QGuiApplication>
#include <QSize>
#include <QWindow>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <optional>

namespace kelvray::platform::qt {
namespace {

template <class T>
std::unique_ptr<T, decltype(&std::free)> owned(T* reply) {
  return {reply, &std::free};
}

xcb_connection_t* connectionOf() {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return x11 ? x11->connection() : nullptr;
}

// The pixel value of `rgb` in the window's own colours.
std::optional<std::uint32_t> pixelOf(xcb_connection_t* connection, xcb_window_t id, std::uint32_t rgb) {
  auto attributes = owned(xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, id), nullptr));
  auto geometry = owned(xcb_get_geometry_reply(connection, xcb_get_geometry(connection, id), nullptr));
  if (!attributes || !geometry) return std::nullopt;
  const auto channel = [rgb](int shift) { return static_cast<std::uint16_t>(((rgb >> shift) & 0xFF) * 257); };
  auto colour = owned(xcb_alloc_color_reply(
      connection, xcb_alloc_color(connection, attributes->colormap, channel(16), channel(8), channel(0)), nullptr));
  if (!colour) return std::nullopt;
  // A window with an alpha channel would show the edge see-through.
  return geometry->depth == 32 ? colour->pixel | 0xFF000000u : colour->pixel;
}

}  // namespace

X11WindowEdges* X11WindowEdges::fill(QWindow& window, std::uint32_t rgb) {
  xcb_connection_t* connection = connectionOf();
  if (!connection) return nullptr;
  const std::optional<std::uint32_t> pixel = pixelOf(connection, static_cast<xcb_window_t>(window.winId()), rgb);
  if (!pixel) return nullptr;
  auto* edges = new X11WindowEdges(window, connection, rgb, *pixel);  // the window owns it
  edges->clearEdges();
  return edges;
}

void X11WindowEdges::setColour(std::uint32_t rgb) {
  // Asked again whenever the popups change, often for the colour already
  // there.
  if (rgb == rgb_) return;
  const std::optional<std::uint32_t> pixel = pixelOf(connection_, static_cast<xcb_window_t>(window_.winId()), rgb);
  if (!pixel) return;
  rgb_ = rgb;
  pixel_ = *pixel;
  clearEdges();
}

X11WindowEdges::X11WindowEdges(QWindow& window, xcb_connection_t* connection, std::uint32_t rgb, std::uint32_t pixel)
    : QObject(&window), window_(window), connection_(connection), rgb_(rgb), pixel_(pixel) {
  window.installEventFilter(this);
}

bool X11WindowEdges::eventFilter(QObject* watched, QEvent* event) {
  // The window has its new size on the server when Qt hears of it.
  if (watched == &window_ && event->type() == QEvent::Resize) clearEdges();
  return false;
}

void X11WindowEdges::clearEdges() {
  const auto id = static_cast<xcb_window_t>(window_.winId());
  // Set each time: a window Qt made again has Qt's own attributes.
  xcb_change_window_attributes(connection_, id, XCB_CW_BACK_PIXEL, &pixel_);
  // The picture Qt draws, in device pixels, rounded as Qt rounds it; what
  // lies past it is less than a point. Areas past the window's edge are
  // clipped by the server.
  const qreal ratio = window_.devicePixelRatio();
  const QSize drawn = window_.size() * ratio;
  const auto reach = static_cast<std::uint16_t>(std::ceil(ratio) + 1);
  const auto width = static_cast<std::uint16_t>(drawn.width() + reach);
  const auto height = static_cast<std::uint16_t>(drawn.height() + reach);
  xcb_clear_area(connection_, 0, id, static_cast<std::int16_t>(drawn.width()), 0, reach, height);
  xcb_clear_area(connection_, 0, id, 0, static_cast<std::int16_t>(drawn.height()), width, reach);
  xcb_flush(connection_);
}

}  // namespace kelvray::platform::qt
