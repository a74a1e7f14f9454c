/*
 * Places a square picture with its close button in the middle of a screen, and picks the address a
 * tap opens.
 */
#include "services/RemoteAdPanelModel.h"

#include <algorithm>

#include "platform/HttpClient.h"

namespace kelvray {

RemoteAdPanelModel::Layout RemoteAdPanelModel::layout(double width, double height) {
  // At 800 x 600 points the side is 550, the corner radius 55 and the close button 550 / 6 = 91
  // wide, at x = 125 + 550 - 91 = 584.
  const int side = std::min(static_cast<int>(std::min(width - kMargin, height - kMargin)), kMaxPictureSide);
  Layout layout;
  layout.picture = Rect{static_cast<int>((width - side) / 2), static_cast<int>((height - side) / 2), side, side};
  layout.cornerRadius = side / 10;
  const int closeSide = side / 6;
  layout.close = Rect{layout.picture.x + side - closeSide, layout.picture.y, closeSide, closeSide};
  return layout;
}

std::optional<std::string> RemoteAdPanelModel::storeUrlToOpen(const RemoteAdEntry& entry) {
  if (entry.isComingSoon() || !platform::isHttpUrl(entry.urlAppStore())) return std::nullopt;
  return entry.urlAppStore();
}

}  // namespace kelvray
