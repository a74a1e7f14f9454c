#pragma once

#include <string>
#include <vector>

namespace kelvray {

// The game's orderings.
class SortHelper {
 public:
  // Ascending by the texts' bytes, so the order is the same on every machine
  // whatever its locale; equal texts keep their order.
  static std::vector<std::string> sortStringsAlphabetically(std::vector<std::string> strings);
};

}  // namespace kelvray
