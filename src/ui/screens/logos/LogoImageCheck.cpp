/*
 * Refuses a downloaded file in order of cost: its size on disk, then its first eight bytes, then
 * the picture size in its header, and lastly a full decode, each step running only if the ones
 * before it passed.
 */
#include "ui/screens/logos/LogoImageCheck.h"

#include <QImage>
#include <QImageReader>
#include <array>
#include <fstream>
#include <system_error>

namespace kelvray::ui {

bool LogoImageCheck::isAcceptable(const std::filesystem::path& image) {
  std::error_code ec;
  const std::uintmax_t bytes = std::filesystem::file_size(image, ec);
  if (ec || bytes == 0 || bytes > kMaxBytes) return false;

  static constexpr std::array<char, 8> kSignature = {'\x89', 'P', 'N', 'G', '\r', '\n', '\x1a', '\n'};
  std::array<char, 8> start{};
  std::ifstream in(image, std::ios::binary);
  if (!in.read(start.data(), start.size()) || start != kSignature) return false;

  QImageReader reader(QString::fromStdString(image.string()), "png");
  // Keeps Qt from choosing a decoder by the content; it goes by the format named above.
  reader.setDecideFormatFromContent(false);
  const QSize size = reader.size();
  if (!size.isValid() || size.isEmpty() || size.width() > kMaxSide || size.height() > kMaxSide) return false;
  // The largest picture allowed, in megabytes, at up to 64 bits a pixel (a
  // 16-bit PNG decodes to that).
  reader.setAllocationLimit(kMaxSide * kMaxSide * 8 / (1024 * 1024) + 1);
  return !reader.read().isNull();
}

}  // namespace kelvray::ui
