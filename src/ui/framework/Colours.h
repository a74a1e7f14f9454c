#pragma once

#include <QColor>
#include <cstdint>

namespace kelvray::ui {

// The game names colours as packed 0xRRGGBBAA numbers (0xFFFFFF30 is white
// at alpha 48/255); screens turn them into Qt's colours only here.
inline QColor colourFromRGBA(std::uint32_t rgba) {
  return QColor(static_cast<int>((rgba >> 24) & 0xFF), static_cast<int>((rgba >> 16) & 0xFF),
                static_cast<int>((rgba >> 8) & 0xFF), static_cast<int>(rgba & 0xFF));
}

// 0xRRGGBB, fully opaque.
inline QColor colourFromRGB(std::uint32_t rgb) { return colourFromRGBA((rgb << 8) | 0xFFu); }

}  // namespace kelvray::ui
