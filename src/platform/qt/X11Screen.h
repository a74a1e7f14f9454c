#pragma once

#include <QRect>
#include <QSize>
#include <optional>
#include <string>
#include <vector>

namespace kelvray::platform::qt {

// The primary screen's free area as Qt's X11 driver will report it, asked of
// the X server directly: the game picks its scale before the application
// object exists, and starting a second application just to look costs a
// whole display connection and plugin load.
class X11Screen {
 public:
  struct Monitor {
    QRect geometry;
    bool primary = false;
  };
  // What the server says, in device pixels, as Qt's driver reads it.
  struct Facts {
    QSize root;                     // the X screen the display names
    std::vector<Monitor> monitors;  // the active monitors, in the server's order
    std::optional<QRect> workArea;  // _NET_WORKAREA of the first desktop
    std::string resources;          // RESOURCE_MANAGER, where Xft.dpi lives
  };

  // The free area in device-independent pixels; nothing where Qt would not
  // run on this X server, or would scale or place its screens in a way this
  // does not follow (the caller then asks Qt itself).
  static std::optional<QSize> availableSize(int argc, char** argv);
  // The same from facts already read: the primary monitor (or the first),
  // less the desktop's panels on a single monitor, over Qt's pixel ratio.
  static std::optional<QSize> availableSize(const Facts& facts);

 private:
  // The facts, from one short connection; nothing when there is no server
  // or it lacks monitor support.
  static std::optional<Facts> read();
};

}  // namespace kelvray::platform::qt
