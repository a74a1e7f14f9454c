#include "platform/qt/X11Screen.h"

#include <xcb/randr.h>
#include <xcb/xcb.h>

#include <QByteArray>
#include <QList>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>

namespace kelvray::platform::qt {
namespace {

template <class T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

template <class T>
Reply<T> owned(T* reply) {
  return Reply<T>(reply, &std::free);
}

// Settings that change how Qt places or scales its screens; with any of
// them the answer is Qt's own.
constexpr const char* kQtScreenSettings[] = {"QT_SCREEN_SCALE_FACTORS",     "QT_SCALE_FACTOR_ROUNDING_POLICY",
                                             "QT_ENABLE_HIGHDPI_SCALING",   "QT_USE_PHYSICAL_DPI",
                                             "QT_FONT_DPI",                 "QT_DEVICE_PIXEL_RATIO",
                                             "QT_AUTO_SCREEN_SCALE_FACTOR", "QT_RELY_ON_NET_WORKAREA_ATOM"};

bool set(const char* name) {
  const char* value = std::getenv(name);
  return value && *value;
}

// Qt runs on this X server: no other platform chosen, no Wayland session it
// might prefer, no display or platform named on the command line.
bool qtUsesThisServer(int argc, char** argv) {
  if (set("QT_QPA_PLATFORM") && std::string_view(std::getenv("QT_QPA_PLATFORM")) != "xcb") return false;
  if (set("XDG_SESSION_TYPE") && std::string_view(std::getenv("XDG_SESSION_TYPE")) == "wayland") return false;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg(argv[i]);
    if (arg.starts_with("--")) arg.remove_prefix(1);
    if (arg == "-platform" || arg == "-display") return false;
  }
  return std::none_of(std::begin(kQtScreenSettings), std::end(kQtScreenSettings), set);
}

// Xft.dpi as Qt's driver reads it (a fraction rounded); 0 when unset.
int xftDpi(const std::string& resources) {
  const QList<QByteArray> lines = QByteArray::fromStdString(resources).split('\n');
  int dpi = 0;
  for (const QByteArray& line : lines) {
    if (!line.startsWith("Xft.dpi:\t")) continue;
    const QByteArray value = line.mid(static_cast<int>(std::strlen("Xft.dpi:\t")));
    bool ok = false;
    int read = value.toInt(&ok);
    if (!ok) read = qRound(value.toDouble(&ok));
    if (ok) dpi = read;
  }
  return dpi;
}

std::optional<QRect> workArea(xcb_connection_t* connection, xcb_window_t root, xcb_atom_t atom) {
  if (atom == XCB_ATOM_NONE) return std::nullopt;
  auto reply = owned(xcb_get_property_reply(
      connection, xcb_get_property(connection, 0, root, atom, XCB_ATOM_CARDINAL, 0, 4), nullptr));
  if (!reply || reply->type != XCB_ATOM_CARDINAL || reply->format != 32 || reply->value_len < 4) return std::nullopt;
  const auto* area = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
  return QRect(static_cast<int>(area[0]), static_cast<int>(area[1]), static_cast<int>(area[2]),
               static_cast<int>(area[3]));
}

}  // namespace

std::optional<QSize> X11Screen::availableSize(int argc, char** argv) {
  if (!qtUsesThisServer(argc, argv)) return std::nullopt;
  const std::optional<Facts> facts = read();
  return facts ? availableSize(*facts) : std::nullopt;
}

std::optional<QSize> X11Screen::availableSize(const Facts& facts) {
  const QRect desktop(QPoint(0, 0), facts.root);
  QRect screen = desktop;
  if (!facts.monitors.empty()) {
    const auto primary = std::find_if(facts.monitors.begin(), facts.monitors.end(),
                                      [](const Monitor& monitor) { return monitor.primary; });
    screen = (primary != facts.monitors.end() ? *primary : facts.monitors.front()).geometry;
  }
  // Desktops disagree on what the work area means across several monitors,
  // so there Qt takes the whole monitor.
  const QRect available = facts.monitors.size() > 1 ? screen : screen & facts.workArea.value_or(desktop);
  if (available.isEmpty()) return std::nullopt;
  // Qt scales by the font resolution over 96 and never below one.
  const double ratio = std::max(1.0, xftDpi(facts.resources) / 96.0);
  return QSize(qRound(available.width() / ratio), qRound(available.height() / ratio));
}

std::optional<X11Screen::Facts> X11Screen::read() {
  int number = 0;
  const std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> connection(xcb_connect(nullptr, &number),
                                                                                &xcb_disconnect);
  xcb_connection_t* c = connection.get();
  if (xcb_connection_has_error(c)) return std::nullopt;
  xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(c));
  for (int i = 0; i < number && screens.rem; ++i) xcb_screen_next(&screens);
  if (!screens.rem) return std::nullopt;
  const xcb_window_t root = screens.data->root;
  const xcb_query_extension_reply_t* randr = xcb_get_extension_data(c, &xcb_randr_id);
  if (!randr || !randr->present) return std::nullopt;

  // Every question goes out before the first answer is awaited.
  const auto version = xcb_randr_query_version(c, 1, 5);
  const auto atom = xcb_intern_atom(c, 1, std::strlen("_NET_WORKAREA"), "_NET_WORKAREA");
  const auto resources = xcb_get_property(c, 0, root, XCB_ATOM_RESOURCE_MANAGER, XCB_ATOM_STRING, 0, 1u << 18);

  Facts facts;
  facts.root = QSize(screens.data->width_in_pixels, screens.data->height_in_pixels);
  if (auto reply = owned(xcb_get_property_reply(c, resources, nullptr));
      reply && reply->format == 8 && reply->type == XCB_ATOM_STRING)
    facts.resources.assign(static_cast<const char*>(xcb_get_property_value(reply.get())),
                           static_cast<std::size_t>(xcb_get_property_value_length(reply.get())));
  const auto atomReply = owned(xcb_intern_atom_reply(c, atom, nullptr));
  facts.workArea = workArea(c, root, atomReply ? atomReply->atom : xcb_atom_t{XCB_ATOM_NONE});

  // Qt lays out its screens by the server's monitors where it has them
  // (version 1.5); older servers are left to Qt.
  const auto versionReply = owned(xcb_randr_query_version_reply(c, version, nullptr));
  if (!versionReply || versionReply->major_version < 1 ||
      (versionReply->major_version == 1 && versionReply->minor_version < 5))
    return std::nullopt;
  const auto monitors = owned(xcb_randr_get_monitors_reply(c, xcb_randr_get_monitors(c, root, 1), nullptr));
  if (!monitors) return std::nullopt;
  for (auto it = xcb_randr_get_monitors_monitors_iterator(monitors.get()); it.rem; xcb_randr_monitor_info_next(&it))
    facts.monitors.push_back({QRect(it.data->x, it.data->y, it.data->width, it.data->height), it.data->primary != 0});
  return facts;
}

}  // namespace kelvray::platform::qt
