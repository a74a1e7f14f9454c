#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace kelvray::worldgen {

struct Pattern {
  double weight = 1;
  std::string text;
};

// One region of countries.txt.
struct RegionPlan {
  std::string name;
  std::string code;
  std::vector<int> divisions;                      // clubs per division, top first
  std::vector<std::pair<double, double>> tiers;    // world-tier band per division
  std::vector<std::pair<std::string, double>> foreign;
  std::vector<Pattern> place;
  std::vector<Pattern> club;
  std::vector<Pattern> stadium;
  std::map<std::string, std::vector<std::string>> lists;
};

struct Badge {
  std::string name;    // "BadgeRedWhite"
  std::string colour;  // "FF1515"
};

// Everything the generator reads: the region table, the badges, the
// reserved fingerprints and the bundle's name lists.
struct WorldConfig {
  std::vector<RegionPlan> regions;
  // Nationalities without name lists, and the list each one borrows.
  std::map<std::string, std::string> borrowedNames;
  std::vector<Badge> badges;
  std::set<std::uint64_t> reserved;
  std::map<std::string, std::vector<std::string>> firstNames;  // by country code
  std::map<std::string, std::vector<std::string>> surnames;

  // The code whose lists name a person of this nationality.
  std::string nameListFor(const std::string& nationality) const;
  bool isReserved(const std::string& name) const;
};

// Reads the tables from `dataDir` and the name lists from `namesDir`; on a
// fault, a message and nothing.
std::optional<WorldConfig> loadWorldConfig(const std::filesystem::path& dataDir,
                                           const std::filesystem::path& namesDir, std::string& error);

}  // namespace kelvray::worldgen
