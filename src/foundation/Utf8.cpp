/*
 * Converts between UTF-8 bytes and code points, accepting only the one valid form of each.
 * decodeUtf8 is the strict core that the validity test and the forgiving decoder build on;
 * appendUtf8 goes the other way.
 */
#include "foundation/Utf8.h"

namespace kelvray {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

constexpr bool isScalarValue(char32_t code) { return code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF); }

}  // namespace

// Needs at to be inside the text. It moves only on success, so after nullopt the caller must step
// on by itself or stop.
std::optional<char32_t> decodeUtf8(std::string_view text, std::size_t& at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  if (lead < 0x80) {
    ++at;
    return lead;
  }
  std::size_t length;
  char32_t code;
  char32_t smallest;
  if ((lead & 0xE0) == 0xC0) {
    length = 2, code = lead & 0x1F, smallest = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, code = lead & 0x0F, smallest = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, code = lead & 0x07, smallest = 0x10000;
  } else {
    return std::nullopt;
  }
  // Subtracting keeps the test free of overflow, and it guards the reads in the loop below.
  if (length > text.size() - at) return std::nullopt;
  for (std::size_t k = 1; k < length; ++k) {
    if (!isUtf8Continuation(text[at + k])) return std::nullopt;
    // E2 82 AC goes from 2 to 0x82 to 0x20AC.
    code = (code << 6) | (byte(at + k) & 0x3F);
  }
  // Refuses overlong forms: C0 AF would decode to 0x2F, below the 0x80 that two bytes must reach.
  if (code < smallest || !isScalarValue(code)) return std::nullopt;
  at += length;
  return code;
}

char32_t decodeUtf8OrReplacement(std::string_view text, std::size_t& at) {
  if (const auto code = decodeUtf8(text, at)) return *code;
  // Skips a single byte, so a good character right after a bad byte is still read and a loop over
  // the text always ends.
  ++at;
  return kReplacement;
}

bool isValidUtf8(std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    // Runs of plain ASCII, the bulk of every data file, are passed over a
    // byte at a time without decoding.
    if (static_cast<unsigned char>(text[at]) < 0x80) {
      ++at;
      continue;
    }
    if (!decodeUtf8(text, at)) return false;
  }
  return true;
}

void appendUtf8(std::string& out, char32_t code) {
  if (!isScalarValue(code)) code = kReplacement;
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    // 0xE9 becomes C3 A9: the top bits give 3, the low six give 0x29.
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

}  // namespace kelvray
