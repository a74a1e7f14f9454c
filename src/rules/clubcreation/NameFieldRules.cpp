/*
 * Turns each proposed change to a name field into a verdict plus the text to hold afterwards,
 * keeping no state between calls. `change` works out the replaced span from two texts and hands it
 * to `edit`, so both routes obey the same line-break and length rules.
 */
#include "rules/clubcreation/NameFieldRules.h"

#include <algorithm>

#include "foundation/Utf8.h"

namespace kelvray {
namespace {

bool isSpace(char16_t c) {
  switch (c) {
    case u' ':
    case u'\t':
    case u'\v':
    case u'\f':
    case u'\u00A0':
    case u'\u1680':
    case u'\u202F':
    case u'\u205F':
    case u'\u3000':
    case u'\uFEFF':
      return true;
    default:
      return (c >= u'\u2000' && c <= u'\u200A') || NameFieldRules::isLineBreak(c);
  }
}

bool isLoneLineBreak(const std::u16string& insertion) {
  return insertion == u"\n" || insertion == u"\r" || insertion == u"\r\n" ||
         (insertion.size() == 1 && NameFieldRules::isLineBreak(insertion[0]));
}

}  // namespace

bool NameFieldRules::isLineBreak(char16_t c) {
  return c == u'\n' || c == u'\r' || c == u'\u0085' || c == u'\u2028' || c == u'\u2029';
}

bool NameFieldRules::isBlank(const std::u16string& text) { return std::all_of(text.begin(), text.end(), isSpace); }

NameFieldRules::Outcome NameFieldRules::edit(const std::u16string& current, std::size_t start, std::size_t length,
                                             std::u16string insertion) {
  // `start` is clamped first because the next line subtracts it from the size, and a larger value
  // would wrap the unsigned result.
  start = std::min(start, current.size());
  length = std::min(length, current.size() - start);
  // Tested before the breaks are stripped; afterwards a lone Return would be an empty insertion
  // and would delete the selected span.
  if (isLoneLineBreak(insertion)) return {Verdict::EndEditing, current};
  std::erase_if(insertion, isLineBreak);
  std::u16string result = current;
  result.replace(start, length, insertion);
  // Measured after the replacement, so a full field of 26 units with 3 selected still takes 3 new
  // ones.
  if (result.size() > kMaxLength) return {Verdict::Refuse, current};
  return {Verdict::Accept, std::move(result)};
}

NameFieldRules::Outcome NameFieldRules::change(const std::u16string& before, const std::u16string& after,
                                               std::size_t cursorAfter) {
  cursorAfter = std::min(cursorAfter, after.size());
  const std::size_t shorter = std::min(before.size(), after.size());
  // What follows the cursor was there before; what precedes the change too.
  std::size_t suffix = 0;
  // The cursor bound settles repeated letters: when "ab" becomes "aab", a cursor at 1 gives suffix
  // 2 and an insertion at 0, a cursor at 2 gives suffix 1 and an insertion at 1.
  while (suffix < shorter && suffix < after.size() - cursorAfter &&
         before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix])
    ++suffix;
  // Stopping at `shorter - suffix` keeps prefix and suffix from overlapping, so the subtractions
  // below cannot wrap.
  std::size_t prefix = 0;
  while (prefix < shorter - suffix && before[prefix] == after[prefix]) ++prefix;
  return edit(before, prefix, before.size() - suffix - prefix, after.substr(prefix, after.size() - suffix - prefix));
}

std::u16string NameFieldRules::onBeginEdit(const std::u16string& text, const std::u16string& placeholder) {
  return text == placeholder ? std::u16string() : text;
}

std::u16string NameFieldRules::onEndEdit(const std::u16string& text, const std::u16string& placeholder) {
  return isBlank(text) ? placeholder : text;
}

std::u16string NameFieldRules::fromUtf8(const std::string& text) {
  std::u16string out;
  for (std::size_t at = 0; at < text.size();) {
    const char32_t c = decodeUtf8OrReplacement(text, at);
    if (c >= 0x10000) {
      // For example, 0x1F600 less 0x10000 is 0xF600, which splits into 0xD83D and 0xDE00.
      out.push_back(static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(c));
    }
  }
  return out;
}

std::string NameFieldRules::toUtf8(const std::u16string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char32_t c = text[i];
    if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000)
      c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
    appendUtf8(out, c);
  }
  return out;
}

}  // namespace kelvray
