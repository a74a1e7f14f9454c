// Builds the football world the game ships with: one zip archive per region,
// each holding the region's league files and team files.
//
//   generate_world --data <tools/world> --names <bundle/names> [--out <bundle dir>] [--summary]
//
// The same tables and seed always give the same archives.

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "RegionArchive.h"
#include "WorldConfig.h"
#include "WorldGenerator.h"

namespace {

using namespace kelvray::worldgen;

// Passed to generateWorld on each run with no option to override it, so the tables are the only
// input a user can vary.
constexpr std::uint64_t kWorldSeed = 0x4B656C7672617931ULL;
// The new club's squad is signed from this many of the world's weakest players.
constexpr std::size_t kWeakestPool = 1100;

// Ranks all clubs first, then walks the regions again for the table, collecting club reputations
// and players for the totals below it. The closing line reads the first club and the first and
// last player, so the world must hold at least one of each.
void printSummary(const World& world) {
  // World tier of every club: the leagues the game cuts from the clubs
  // ordered by reputation.
  std::vector<std::pair<double, const Club*>> ranked;
  // Looping by reference matters: the club addresses stored here are the keys looked up in the
  // second walk, and a copied club would have a different address.
  for (const Region& region : world.regions)
    for (const auto& division : region.divisions)
      for (const Club& club : division) ranked.emplace_back(clubReputation(club), &club);
  // Strongest first; the name settles equal reputations, since std::sort doesn't keep the order of
  // equal elements.
  std::sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) {
    return a.first != b.first ? a.first > b.first : a.second->name < b.second->name;
  });
  std::map<const Club*, std::size_t> tierOf;
  // Integer division cuts the ranking into blocks: positions 0 to 19 are tier 1, position 20
  // starts tier 2.
  for (std::size_t i = 0; i < ranked.size(); ++i) tierOf[ranked[i].second] = i / kClubsPerLeague + 1;

  std::size_t clubs = 0, players = 0, divisions = 0;
  std::vector<double> clubReps;
  std::vector<const Person*> everyone;
  std::printf("%-17s %5s %8s %7s  %-12s %s\n", "Region", "Clubs", "Players", "Home %", "Divisions", "World tiers");
  for (const Region& region : world.regions) {
    std::size_t regionClubs = 0, regionPlayers = 0, home = 0;
    std::string split, tiers;
    for (const auto& division : region.divisions) {
      split += (split.empty() ? "" : "/") + std::to_string(division.size());
      // Start values that the first club replaces. A division whose clubs rank from position 15 to
      // 47 prints as 1-3.
      std::size_t top = 99, bottom = 0;
      for (const Club& club : division) {
        ++regionClubs;
        clubReps.push_back(clubReputation(club));
        top = std::min(top, tierOf[&club]);
        bottom = std::max(bottom, tierOf[&club]);
        for (const Person& player : club.players) {
          ++regionPlayers;
          // The comparison adds 1 or 0; a player is at home when his country equals the region's
          // code, not its name.
          home += player.country == region.code;
          everyone.push_back(&player);
        }
      }
      tiers += (tiers.empty() ? "" : ", ") + std::to_string(top) + "-" + std::to_string(bottom);
    }
    std::printf("%-17s %5zu %8zu %6.1f%%  %-12s %s\n", region.name.c_str(), regionClubs, regionPlayers,
                100.0 * static_cast<double>(home) / static_cast<double>(regionPlayers), split.c_str(), tiers.c_str());
    clubs += regionClubs;
    players += regionPlayers;
    divisions += region.divisions.size();
  }
  // The club count also serves as the manager count, as each Club holds exactly one. Leagues are
  // whole ones only: 50 clubs count as 2.
  std::printf("\nRegions %zu, league files %zu, clubs %zu (%zu leagues of %zu), managers %zu, players %zu\n",
              world.regions.size(), divisions, clubs, clubs / kClubsPerLeague, kClubsPerLeague, clubs, players);

  // Descending like the ranking above, so each block of twenty matches a tier.
  std::sort(clubReps.begin(), clubReps.end(), std::greater<>());
  std::printf("\nClub reputation per world tier (mean of manager and best 16):\n");
  for (std::size_t tier = 0; tier * kClubsPerLeague < clubReps.size(); ++tier) {
    const std::size_t first = tier * kClubsPerLeague;
    // The last tier may be short: with 50 clubs the third runs from index 40 to 49.
    const std::size_t last = std::min(clubReps.size(), first + kClubsPerLeague) - 1;
    std::printf("  tier %2zu: %5.1f - %5.1f%s", tier + 1, clubReps[last], clubReps[first], tier % 4 == 3 ? "\n" : "");
  }

  static const std::array<const char*, 8> roles = {"GK", "DL", "DC", "DR", "ML", "MC", "MR", "AT"};
  // Strongest first, which puts the weakest pool at the tail and the extremes at front and back.
  std::sort(everyone.begin(), everyone.end(),
            [](const Person* a, const Person* b) { return a->reputation > b->reputation; });
  std::map<std::string, int> lowRated, weakest;
  int youngest = 99, oldest = 0;
  for (const Person* player : everyone) {
    if (player->reputation >= 3.0 && player->reputation <= 9.0) ++lowRated[player->role];
    youngest = std::min(youngest, player->age);
    oldest = std::max(oldest, player->age);
  }
  // The size check comes before the subtraction because an unsigned result would wrap. With 1500
  // players counting starts at index 400; with 1100 or fewer it covers everyone.
  for (std::size_t i = everyone.size() > kWeakestPool ? everyone.size() - kWeakestPool : 0; i < everyone.size(); ++i)
    ++weakest[everyone[i]->role];
  std::printf("\nPlayers rated 3-9 by role:");
  // Looking up a role nobody has inserts a zero, so it still prints.
  for (const char* role : roles) std::printf(" %s %d", role, lowRated[role]);
  std::printf("\nThe weakest %zu by role:  ", kWeakestPool);
  for (const char* role : roles) std::printf(" %s %d", role, weakest[role]);
  std::printf("\nPlayer reputation %.1f - %.1f, ages %d - %d; best club %.1f, fourth best %.1f\n",
              everyone.back()->reputation, everyone.front()->reputation, youngest, oldest, clubReps[0],
              clubReps.size() > 3 ? clubReps[3] : 0.0);
}

int usage() {
  std::fprintf(stderr, "usage: generate_world --data <dir> --names <dir> [--out <bundle dir>] [--summary]\n");
  return 2;
}

}  // namespace

// Exits with 2 for bad arguments, 1 when loading, generating or writing fails, and 0 otherwise.
int main(int argc, char** argv) {
  std::filesystem::path data, names, out;
  bool summary = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--summary") {
      // An option given last without its value fails the bounds check and ends in the usage text.
      summary = true;
    } else if ((arg == "--data" || arg == "--names" || arg == "--out") && i + 1 < argc) {
      (arg == "--data" ? data : arg == "--names" ? names : out) = argv[++i];
    } else {
      return usage();
    }
  }
  // The output directory may be left out only with --summary, which then reports without writing
  // archives.
  if (data.empty() || names.empty() || (out.empty() && !summary)) return usage();

  std::string error;
  const auto config = loadWorldConfig(data, names, error);
  if (!config) {
    std::fprintf(stderr, "generate_world: %s\n", error.c_str());
    return 1;
  }
  const auto world = generateWorld(*config, kWorldSeed, error);
  if (!world) {
    std::fprintf(stderr, "generate_world: %s\n", error.c_str());
    return 1;
  }

  if (!out.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(out, ec);
    for (const Region& region : world->regions) {
      // The first failure ends the run before any summary; archives already written are not
      // removed here.
      if (!writeRegionArchive(region, out, error)) {
        std::fprintf(stderr, "generate_world: %s\n", error.c_str());
        return 1;
      }
    }
  }
  if (summary) printSummary(*world);
  return 0;
}
