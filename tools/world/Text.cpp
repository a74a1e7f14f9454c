/*
 * Text helpers that reduce names to plain ASCII forms and cut configuration lines into pieces.
 * UTF-8 is decoded to code points and each one is mapped to a base letter; the result is either a
 * folded form for comparing names or a slug for file names. A fingerprint is taken of the folded
 * form, so folding has to come first. Trimming and splitting work directly on bytes, and no state
 * is kept between calls.
 */
#include "Text.h"

namespace kelvray::worldgen {

namespace {

// Base letter of U+00C0..U+017F ("-" for none), the same table the reserved
// fingerprints were made with.
constexpr std::string_view kLatinBase =
    "aaaaaaaceeeeiiiidnooooo-ouuuuytsaaaaaaaceeeeiiiidnooooo-ouuuuyty"
    "aaaaaaccccccccddddeeeeeeeeeegggggggghhhhiiiiiiiiiiiijjkkkllllllllll"
    "nnnnnnn--oooooooorrrrrrsssssssstttt--uuuuuuuuuuuuwwyyyzzzzzzs";
// The table is indexed by code point minus 0xC0, so it needs exactly 192 entries; one letter too
// many or too few would shift every entry after it.
static_assert(kLatinBase.size() == 0x180 - 0xC0);
// U+0218..U+021B: the comma-below letters of Romanian.
constexpr std::string_view kCommaBelowBase = "sstt";

char baseLetter(char32_t cp) {
  if (cp >= 'a' && cp <= 'z') return static_cast<char>(cp);
  if (cp >= 'A' && cp <= 'Z') return static_cast<char>(cp - 'A' + 'a');
  if (cp >= 0xC0 && cp < 0x180) return kLatinBase[cp - 0xC0];
  if (cp >= 0x218 && cp < 0x21C) return kCommaBelowBase[cp - 0x218];
  return '-';
}

}  // namespace

std::vector<char32_t> decodeUtf8(std::string_view text) {
  std::vector<char32_t> out;
  for (std::size_t i = 0; i < text.size();) {
    const auto b = static_cast<unsigned char>(text[i]);
    int extra = 0;
    char32_t cp = b;
    if (b >= 0xF0) {
      extra = 3;
      cp = b & 0x07;
    } else if (b >= 0xE0) {
      extra = 2;
      cp = b & 0x0F;
    } else if (b >= 0xC0) {
      extra = 1;
      cp = b & 0x1F;
    }
    // A sequence cut short counts as its lead byte alone.
    if (i + extra >= text.size()) extra = 0;
    // Each following byte adds six bits: C3 A9 becomes (3 << 6) | 0x29 = 0xE9, the letter é.
    for (int k = 1; k <= extra; ++k) cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    out.push_back(cp);
    i += 1 + extra;
  }
  return out;
}

void appendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

std::size_t characterCount(std::string_view text) { return decodeUtf8(text).size(); }

std::string foldLetters(std::string_view text) {
  std::string out;
  for (const char32_t cp : decodeUtf8(text)) {
    const char c = baseLetter(cp);
    if (c != '-') out += c;
  }
  return out;
}

// Other characters only set a flag, and the hyphen is written when the next letter or digit
// arrives. That keeps hyphens from leading, trailing or doubling: "St. Éloi 04" gives
// "st-eloi-04". Unlike foldLetters, digits are kept.
std::string asciiSlug(std::string_view text) {
  std::string out;
  bool gap = false;
  for (const char32_t cp : decodeUtf8(text)) {
    char c = baseLetter(cp);
    if (cp >= '0' && cp <= '9') c = static_cast<char>(cp);
    if (c == '-') {
      gap = !out.empty();
      continue;
    }
    if (gap) out += '-';
    gap = false;
    out += c;
  }
  return out;
}

// 64-bit FNV-1a, with the xor before the multiplication. Stored fingerprints match only while both
// constants and this order stay as they are.
std::uint64_t fingerprint(std::string_view folded) {
  std::uint64_t h = 0xcbf29ce484222325ULL;
  for (const char c : folded) {
    h ^= static_cast<unsigned char>(c);
    h *= 0x100000001b3ULL;
  }
  return h;
}

std::string lowerFirst(std::string_view text) {
  std::vector<char32_t> cps = decodeUtf8(text);
  if (cps.empty()) return std::string(text);
  char32_t& c = cps.front();
  if (c >= 'A' && c <= 'Z') {
    c += 'a' - 'A';
  } else if (c >= 0xC0 && c <= 0xDE && c != 0xD7) {
    // Capitals sit 0x20 below their small letters here; 0xD7 is excluded because it is the
    // multiplication sign.
    c += 0x20;
  } else if (((c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177)) && c % 2 == 0) {
    c += 1;
  } else if (((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) && c % 2 == 1) {
    // In these two ranges the capitals have odd code points, the reverse of the branch above: Ž is
    // U+017D and ž is U+017E.
    c += 1;
  }
  std::string out;
  for (const char32_t cp : cps) appendUtf8(out, cp);
  return out;
}

std::string trim(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r\n");
  return std::string(text.substr(first, last - first + 1));
}

std::vector<std::string> splitWords(std::string_view text) {
  std::vector<std::string> out;
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    std::size_t j = i;
    while (j < text.size() && text[j] != ' ' && text[j] != '\t') ++j;
    if (j > i) out.emplace_back(text.substr(i, j - i));
    i = j;
  }
  return out;
}

// Keeps empty pieces, so n separators give n + 1 results: "a||b" split at "|" gives "a", "" and
// "b", and an empty text gives one empty piece.
std::vector<std::string> split(std::string_view text, char separator) {
  std::vector<std::string> out;
  std::size_t start = 0;
  for (;;) {
    const auto end = text.find(separator, start);
    out.emplace_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return out;
}

}  // namespace kelvray::worldgen
