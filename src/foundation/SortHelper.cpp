#include "foundation/SortHelper.h"

#include <algorithm>

#include "platform/Console.h"

namespace kelvray {

namespace sort_detail {

void reportDuplicatePeople(const std::string& first, const std::string& second) {
  platform::fatal("Two people have same UUID:" + first + " - " + second);
}

void reportDuplicateTeams(long long uuid) {
  platform::fatal(platform::format("Team uuid same! - %lld", uuid));
}

}  // namespace sort_detail

std::vector<std::string> SortHelper::sortStringsAlphabetically(std::vector<std::string> strings) {
  // std::string compares its chars as unsigned bytes, so UTF-8 sorts by code point.
  std::stable_sort(strings.begin(), strings.end());
  return strings;
}

}  // namespace kelvray
