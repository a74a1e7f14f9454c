#pragma once

#include <string>
#include <vector>

namespace kelvray {

// What one region folder holds: its name and its league files, as paths
// relative to the regions root ("<region>/Leagues/<file>").
struct RegionLoader {
  std::string name;
  std::vector<std::string> leagueFilenames;
};

}  // namespace kelvray
