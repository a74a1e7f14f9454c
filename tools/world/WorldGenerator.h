#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "WorldConfig.h"

namespace kelvray::worldgen {

struct Person {
  std::string first;
  std::string surname;
  int age = 0;
  std::string role;  // "GK" ... "AT"; "MG" for a manager
  double reputation = 0;  // one decimal, as written
  std::string country;
};

struct Club {
  std::string name;
  std::string place;
  std::string stadium;
  int capacity = 0;
  Badge badge;
  Person manager;
  std::vector<Person> players;
  int division = 0;       // 0 = the region's top division
  int worldRank = 0;      // 0 = the strongest club of the world
  double targetReputation = 0;
  std::string teamFile;   // relative to the regions root
};

struct Region {
  std::string name;
  std::string code;
  std::vector<std::string> leagueNames;       // per division
  std::vector<std::vector<Club>> divisions;   // clubs in league-file order
};

struct World {
  std::vector<Region> regions;
};

// The bounds the world is built to.
inline constexpr double kMinPlayerReputation = 3.0;
inline constexpr double kMaxPlayerReputation = 90.0;
inline constexpr double kMinManagerReputation = 1.0;
inline constexpr int kMinAge = 17;  // the oldest are 35
inline constexpr std::size_t kMaxNameLength = 26;
// Squad members counted in a club's reputation (with the manager).
inline constexpr std::size_t kReputationSquad = 16;
inline constexpr std::size_t kClubsPerLeague = 20;

// The whole world from the tables, the same for the same seed.
std::optional<World> generateWorld(const WorldConfig& config, std::uint64_t seed, std::string& error);

// The mean of the manager and the best sixteen players: what the game makes
// of a full squad's reputation.
double clubReputation(const Club& club);

}  // namespace kelvray::worldgen
