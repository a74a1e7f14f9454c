/*
 * Builds encrypted logo packages and small PNG images in memory for tests. Each entry is deflated
 * and encrypted here, and minizip, in raw mode, only wraps the finished bytes in the zip
 * structure. It therefore has to be told the checksum and original size when the entry is closed.
 */
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <zip.h>
#include <zlib.h>

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/AtomicFile.h"
#include "support/PkwareZip.h"

namespace kelvray::testing {

// Logo packages as our packaging tools make them: zips whose entries are
// encrypted with the traditional PKWARE cipher under the package password.
struct PackageEntry {
  PackageEntry(std::string name, std::string content, bool link = false)
      : name(std::move(name)), content(std::move(content)), link(link) {}
  std::string name;
  std::string content;
  bool link = false;  // stored as a symbolic link whose target is `content`
};

// The archive's bytes, every entry encrypted with `password`.
inline std::string makePackage(const std::filesystem::path& scratch, const std::vector<PackageEntry>& entries,
                               const std::string& password) {
  zipFile archive = zipOpen64(scratch.c_str(), APPEND_STATUS_CREATE);
  // ASSERT_NE would not compile here, as it needs a function returning void.
  EXPECT_NE(archive, nullptr);
  for (const auto& entry : entries) {
    zip_fileinfo info{};
    info.tmz_date = {0, 0, 12, 1, 5, 2024};
    constexpr unsigned long kMadeOnUnix = (3u << 8) | 20u;
    // The upper 16 bits hold the Unix file mode, which readers heed only because the entry is
    // marked as made on Unix.
    if (entry.link) info.external_fa = (S_IFLNK | 0777u) << 16;
    const unsigned long crc =
        crc32(0L, reinterpret_cast<const Bytef*>(entry.content.data()), static_cast<uInt>(entry.content.size()));
    EXPECT_EQ(zipOpenNewFileInZip4_64(archive, entry.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                      Z_DEFAULT_COMPRESSION, 1, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY, nullptr, 0,
                                      kMadeOnUnix, 1, 0),
              ZIP_OK)
        << entry.name;
    // The cipher puts 12 bytes before the data: these 11 and the checksum's top byte, by which a
    // reader can notice a wrong password.
    std::string header = "0123456789A";
    header += static_cast<char>(crc >> 24);
    // Header and data are encrypted in one pass because the cipher's keys change with each byte.
    const std::string payload = PkwareCipher(password).encrypt(header + deflateRaw(entry.content));
    zipWriteInFileInZip(archive, payload.data(), static_cast<unsigned>(payload.size()));
    zipCloseFileInZipRaw64(archive, entry.content.size(), crc);
  }
  zipClose(archive, nullptr);
  // Reading has to wait for zipClose, which writes the central directory.
  const auto bytes = platform::readWholeFile(scratch, nullptr);
  std::filesystem::remove(scratch);
  return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
}

// A square PNG of one colour.
inline std::string pngOf(QColor colour, int side = 32) {
  QImage image(side, side, QImage::Format_ARGB32);
  image.fill(colour);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes.toStdString();
}

}  // namespace kelvray::testing
