#pragma once

#include <string_view>

namespace kelvray::platform {

// As fatal (Console.h), with what the player is shown in place of the
// logged line: the log keeps the technical line, the player reads one in
// their own language.
[[noreturn]] void fatal(std::string_view line, std::string_view forPlayer);

}  // namespace kelvray::platform
