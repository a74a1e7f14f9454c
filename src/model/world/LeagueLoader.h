#pragma once

#include <string>
#include <vector>

namespace kelvray {

// What one league file holds. Paths are relative to the regions root.
struct LeagueLoader {
  std::string fileName;                    // "<region>/Leagues/<league>.tms"
  std::string name;                        // the file name without its extension
  std::string logoPath;                    // "<region>/Logos/<league>.png"
  std::vector<std::string> teamFilenames;  // as listed in the file, in file order
};

}  // namespace kelvray
