/*
 * Reads a table that pairs country codes with image names, then copies each flag's SVG to a file
 * named after its code. The table is checked in full before any entries are returned, so a bad
 * line yields no list at all.
 */
#include "Flags.h"

#include <fstream>
#include <set>
#include <sstream>
#include <system_error>

namespace kelvray::artgen {

std::optional<std::vector<FlagSource>> readFlagTable(const std::filesystem::path& file, std::string& error) {
  std::ifstream in(file);
  if (!in) {
    error = "cannot read " + file.string();
    return std::nullopt;
  }
  std::vector<FlagSource> flags;
  std::set<std::string> seen;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line.front() == '#') continue;
    std::istringstream words(line);
    FlagSource flag;
    std::string extra;
    words >> flag.code >> flag.packageName;
    if (flag.code.size() != 3 || flag.packageName.empty() || (words >> extra)) {
      error = file.filename().string() + ": bad line '" + line + "'";
      return std::nullopt;
    }
    // The code names the output file, so a second entry with the same code would overwrite the
    // first one's flag.
    if (!seen.insert(flag.code).second) {
      error = file.filename().string() + ": " + flag.code + " is listed twice";
      return std::nullopt;
    }
    flags.push_back(flag);
  }
  return flags;
}

bool copyFlags(const std::vector<FlagSource>& flags, const std::filesystem::path& packageDir,
               const std::filesystem::path& handDir, const std::filesystem::path& out, std::string& error) {
  for (const FlagSource& flag : flags) {
    const std::filesystem::path source =
        flag.handDrawn() ? handDir / (flag.code + ".svg") : packageDir / (flag.packageName + ".svg");
    std::error_code failure;
    // The error_code overload reports failure without throwing. Overwriting lets the copy be run
    // again over old output, but `out` must already exist, as copy_file creates no directories. A
    // failure stops the loop and leaves the earlier copies in place.
    std::filesystem::copy_file(source, out / (flag.code + ".svg"), std::filesystem::copy_options::overwrite_existing,
                               failure);
    if (failure) {
      error = "flag " + flag.code + ": cannot copy " + source.string() + ": " + failure.message();
      return false;
    }
  }
  return true;
}

}  // namespace kelvray::artgen
