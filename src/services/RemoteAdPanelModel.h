#pragma once

#include <optional>
#include <string>

#include "services/RemoteAdEntry.h"

namespace kelvray {

// What the full-screen house-ad panel decides, apart from drawing it: where
// the picture and its buttons go, and what a tap on the picture opens.
class RemoteAdPanelModel {
 public:
  struct Rect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const Rect&) const = default;
  };

  struct Layout {
    // The picture, and the invisible store button exactly over it.
    Rect picture;
    int cornerRadius = 0;
    // The invisible close button in the picture's top-right corner, above
    // the store button.
    Rect close;
  };

  static constexpr double kBackgroundAlpha = 0.75;
  static constexpr int kMargin = 50;
  static constexpr int kMaxPictureSide = 600;

  // For a screen (the game window's content) of `width` x `height` points.
  static Layout layout(double width, double height);

  // The store page a tap on the picture opens: none for an app still to
  // come, and none for an address that is not http or https, since the
  // listing comes from the network and the desktop would hand any other
  // scheme to whatever program claims it.
  static std::optional<std::string> storeUrlToOpen(const RemoteAdEntry& entry);
};

}  // namespace kelvray
