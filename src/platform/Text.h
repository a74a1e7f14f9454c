#pragma once

#include <string_view>

namespace kelvray::platform {

// `text` without the characters of `blanks` at either end. Each reader says
// which characters count as blank in its own format.
std::string_view trimmed(std::string_view text, std::string_view blanks);

}  // namespace kelvray::platform
