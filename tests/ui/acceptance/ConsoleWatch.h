#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "support/ConsoleLog.h"

namespace kelvray::testing {

// Reads the console while a play-through runs and picks out the lines that
// tell of a fault: a missing image or text table, a screen the factory could
// not make or could not show, anything that says it failed. The game logs
// much that is no fault (the stack after each move, the world as it is
// built, the switches it read), and a few lines that look like faults but
// are what an offline desktop game says; those are allowed one by one.
class ConsoleWatch {
 public:
  // The fault lines logged since the last call.
  std::vector<std::string> newFaults();
  const std::vector<std::string>& lines() const { return log_.lines; }

  static bool isFault(const std::string& line);

 private:
  ConsoleLog log_;
  std::size_t read_ = 0;
};

}  // namespace kelvray::testing
