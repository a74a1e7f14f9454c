#pragma once

#include <cstdint>
#include <filesystem>

namespace kelvray::ui {

// Whether a downloaded logo may be installed: a PNG file of at most
// kMaxBytes whose header names a picture of at most kMaxSide pixels a side,
// and which then decodes. The size and the header are read before any
// decoding, so a small file announcing a huge picture is refused without
// the memory being asked for.
class LogoImageCheck {
 public:
  static constexpr std::uintmax_t kMaxBytes = 1024 * 1024;
  static constexpr int kMaxSide = 1024;

  static bool isAcceptable(const std::filesystem::path& image);
};

}  // namespace kelvray::ui
