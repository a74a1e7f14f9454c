#pragma once

#include <zlib.h>

#include <cstdint>
#include <string>

namespace kelvray::testing {

// The traditional PKWARE cipher, as the maker's packaging tools apply it to
// logo packages. The system's minizip writer cannot be used for this: its
// encryption reads zlib's CRC table with the wrong element width, so tests
// deflate and encrypt an entry here and store it raw.
class PkwareCipher {
 public:
  explicit PkwareCipher(const std::string& password) {
    for (const char c : password) update(static_cast<std::uint8_t>(c));
  }
  std::string encrypt(const std::string& plain) {
    std::string out;
    for (const char c : plain) {
      const std::uint32_t t = (keys_[2] & 0xFFFF) | 2;
      out += static_cast<char>(static_cast<std::uint8_t>(c) ^ static_cast<std::uint8_t>((t * (t ^ 1)) >> 8));
      update(static_cast<std::uint8_t>(c));
    }
    return out;
  }

 private:
  static std::uint32_t crc(std::uint32_t value, std::uint8_t byte) {
    return static_cast<std::uint32_t>(get_crc_table()[(value ^ byte) & 0xFF]) ^ (value >> 8);
  }
  void update(std::uint8_t plain) {
    keys_[0] = crc(keys_[0], plain);
    keys_[1] = (keys_[1] + (keys_[0] & 0xFF)) * 134775813u + 1;
    keys_[2] = crc(keys_[2], static_cast<std::uint8_t>(keys_[1] >> 24));
  }
  std::uint32_t keys_[3] = {305419896u, 591751049u, 878082192u};
};

// A raw deflate stream (no zlib header), as a zip entry holds it.
inline std::string deflateRaw(const std::string& plain) {
  z_stream stream{};
  deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
  std::string out(deflateBound(&stream, plain.size()), '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(plain.data()));
  stream.avail_in = static_cast<uInt>(plain.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  deflate(&stream, Z_FINISH);
  out.resize(stream.total_out);
  deflateEnd(&stream);
  return out;
}

}  // namespace kelvray::testing
