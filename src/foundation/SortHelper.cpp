#include "foundation/SortHelper.h"

#include <algorithm>

namespace kelvray {

std::vector<std::string> SortHelper::sortStringsAlphabetically(std::vector<std::string> strings) {
  // std::string compares its chars as unsigned bytes, so UTF-8 sorts by code point.
  std::stable_sort(strings.begin(), strings.end());
  return strings;
}

}  // namespace kelvray
