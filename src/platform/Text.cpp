/*
 * Finds the first and last kept characters; the result is a view into the caller's text, not a
 * copy.
 */
#include "platform/Text.h"

namespace kelvray::platform {

std::string_view trimmed(std::string_view text, std::string_view blanks) {
  const auto first = text.find_first_not_of(blanks);
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(blanks);
  return text.substr(first, last - first + 1);
}

}  // namespace kelvray::platform
