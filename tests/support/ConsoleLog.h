#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "platform/Console.h"

namespace kelvray::testing {

// Collects the console lines logged while it lives, then puts the previous
// sink back.
class ConsoleLog {
 public:
  ConsoleLog() {
    previous_ = platform::Console::setSink([this](std::string_view line) { lines.emplace_back(line); });
  }
  ~ConsoleLog() { platform::Console::setSink(previous_); }
  ConsoleLog(const ConsoleLog&) = delete;
  ConsoleLog& operator=(const ConsoleLog&) = delete;

  bool contains(const std::string& line) const { return std::find(lines.begin(), lines.end(), line) != lines.end(); }

  std::vector<std::string> lines;

 private:
  platform::Console::Sink previous_;
};

}  // namespace kelvray::testing
