#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace kelvray::platform {

// The game's console: plain lines, as the components log them. Tests swap the
// sink to read what was logged.
class Console {
 public:
  using Sink = std::function<void(std::string_view line)>;

  static void line(std::string_view text);
  static void linef(const char* format, ...) __attribute__((format(printf, 1, 2)));

  // Returns the previous sink; an empty sink restores standard error.
  static Sink setSink(Sink sink);
};

// printf-style formatting into a std::string.
std::string format(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Corrupt saved or bundled data: logs the line and ends the process with a
// failure status, so a broken career is never reported as a clean exit.
[[noreturn]] void fatal(std::string_view line);

// Runs with the line just before a fatal end, so the program can show it to
// a player who never reads the console. It must not return to the game.
void setFatalNotice(std::function<void(std::string_view line)> notice);

}  // namespace kelvray::platform
