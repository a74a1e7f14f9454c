#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace kelvray {

// The one place that knows how UTF-8 is put together. Decoding is strict:
// overlong forms, surrogates, values past U+10FFFF and sequences cut short
// are not characters.

// The character starting at `at` (inside the text), with `at` moved past
// it; nothing, and `at` left where it was, when the bytes there are not
// well-formed.
std::optional<char32_t> decodeUtf8(std::string_view text, std::size_t& at);

// As decodeUtf8, but a malformed sequence reads as one U+FFFD that covers
// a single byte, so every byte of any text is read exactly once.
char32_t decodeUtf8OrReplacement(std::string_view text, std::size_t& at);

bool isValidUtf8(std::string_view text);

// A value that is not a Unicode character (a surrogate, or past U+10FFFF)
// is written as U+FFFD rather than as bytes no reader would accept.
void appendUtf8(std::string& out, char32_t code);

// At most `limit` code points of `text`, for showing: cut where one
// character as a reader sees it ends (a letter with the marks on it, an
// emoji sequence, a flag), never inside one, so no mark is cut from its
// letter. A character keeps its first kMaxCharacterExtras marks and joined
// parts and drops the rest: real text never stacks that many (Unicode's
// stream-safe format allows 30), and a piled-up one costs the text shaper
// time without showing anything more.
inline constexpr std::size_t kMaxCharacterExtras = 30;
std::string cutUtf8ToCharacters(std::string_view text, std::size_t limit);

// The second, third or fourth byte of a sequence, never its start.
constexpr bool isUtf8Continuation(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

}  // namespace kelvray
