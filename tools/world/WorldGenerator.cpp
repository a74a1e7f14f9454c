/*
 * Builds a whole football world from the configuration and a seed. All club slots are ranked
 * across the world first, and each rank then decides a club's target reputation, ground size and
 * share of foreign players. One RegionBuilder per region names the clubs, grounds and people and
 * fits each squad to its target. Club names are unique across the world through a shared set,
 * while grounds and people are unique within their region. If any name runs out, no world is
 * returned.
 */
#include "WorldGenerator.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <utility>

#include "Random.h"
#include "Text.h"

namespace kelvray::worldgen {

namespace {

// The position in this array is the role number used by kBaseMix, kRoleCap and kExtraRoles, so the
// four have to change together.
constexpr std::array<const char*, 8> kRoles = {"GK", "DL", "DC", "DR", "ML", "MC", "MR", "AT"};
// Every squad starts from this mix (twenty players), then gains up to four
// more; no role goes beyond what the game keeps of a large squad, so a
// shipped squad is never trimmed.
constexpr std::array<int, 8> kBaseMix = {2, 2, 4, 2, 2, 3, 2, 3};
// The caps leave ten places above the base mix. With at most four extras, the loop in makeSquad
// always finds a role with room.
constexpr std::array<int, 8> kRoleCap = {3, 3, 5, 3, 3, 5, 3, 5};
// Role numbers to draw an extra player from; a repeated number is a likelier one, so DC, MC and AT
// come up twice as often as the others.
constexpr std::array<int, 11> kExtraRoles = {0, 2, 2, 5, 5, 7, 7, 1, 3, 4, 6};
// Ages 17 to 35: most players in their twenties.
const std::vector<double> kAgeWeights = {2, 3, 4, 5, 6, 7, 8, 8, 8, 8, 7, 7, 6, 5, 4, 3, 2, 2, 1};
// The index is the number of extra players, 0 to 4, so four extras have a weight of 1 in 11.
const std::vector<double> kExtraCountWeights = {2, 3, 3, 2, 1};

// Club reputation by world rank (0 = best of 1,040). Each band of tiers
// keeps to its range, and the steps between tiers stay small, so every
// promotion is a climb and no league is a walkover.
constexpr std::array<std::pair<double, double>, 16> kReputationByRank = {{
    {0, 86.5}, {19, 81.0},    // tier 1
    {20, 80.0}, {79, 71.0},   // tiers 2-4
    {80, 70.0}, {199, 59.0},  // tiers 5-10
    {200, 58.0}, {399, 43.0}, // tiers 11-20
    {400, 42.0}, {599, 28.0}, // tiers 21-30
    {600, 27.0}, {799, 15.0}, // tiers 31-40
    {800, 14.0}, {919, 8.6},  // tiers 41-46
    {920, 8.0}, {1039, 3.8},  // tiers 47-52
}};
constexpr std::array<std::pair<double, double>, 9> kCapacityByRank = {{
    {0, 60000}, {19, 42000}, {79, 30000}, {199, 18000}, {399, 9000},
    {599, 5000}, {799, 2800}, {919, 1800}, {1039, 900},
}};

// The rank of the last club in the tables above; other world sizes are
// scaled onto them.
constexpr double kLastTableRank = 1039.0;

// Straight line between neighbouring knots, with the end values held outside them. In the capacity
// table, x = 49 lies halfway between 19 and 79 and gives 36,000. The x values have to rise
// strictly, because their difference is the divisor.
template <std::size_t N>
double interpolate(const std::array<std::pair<double, double>, N>& knots, double x) {
  if (x <= knots.front().first) return knots.front().second;
  for (std::size_t i = 1; i < N; ++i) {
    if (x <= knots[i].first) {
      const auto& [x0, y0] = knots[i - 1];
      const auto& [x1, y1] = knots[i];
      return y0 + (y1 - y0) * (x - x0) / (x1 - x0);
    }
  }
  return knots.back().second;
}

double roundTenth(double value) { return std::round(value * 10.0) / 10.0; }

// Setting bit 0x20 turns an ASCII capital into its small letter, so one set of cases is enough.
// Bytes of accented letters don't match.
bool isVowel(char c) {
  switch (c | 0x20) {
    case 'a': case 'e': case 'i': case 'o': case 'u': return true;
    default: return false;
  }
}

// Joins two parts of a name the way speakers would: "Dora" + "ano" is
// "Dorano", and "Bel" + "lles" never triples a letter.
void appendJoined(std::string& out, const std::string& piece) {
  // Only a small final vowel is dropped, and only before another vowel, so a part that starts with
  // a space leaves the name before it whole.
  if (!out.empty() && !piece.empty() && isVowel(out.back()) && out.back() >= 'a' && isVowel(piece.front()))
    out.pop_back();
  for (const char c : piece) {
    const std::size_t n = out.size();
    // A letter is skipped when the two before it are already the same, with case ignored for the
    // earlier one. "Bel" + "lles" becomes "Belles". Digits are exempt and may repeat.
    if (n >= 2 && out[n - 1] == c && (out[n - 2] | 0x20) == (c | 0x20) && std::isalpha(static_cast<unsigned char>(c)))
      continue;
    out += c;
  }
}

bool endsWith(const std::string& text, const std::string& tail) {
  return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// "{place:er}" and its kin: forms of a one-word place name.
std::optional<std::string> applyModifier(const std::string& value, const std::string& modifier) {
  if (modifier.empty()) return value;
  if (modifier == "lower") return lowerFirst(value);
  if (value.find(' ') != std::string::npos || value.find('-') != std::string::npos) return std::nullopt;
  if (modifier == "er") return endsWith(value, "e") ? value + "r" : value + "er";
  if (modifier == "s") return endsWith(value, "s") ? value : value + "s";
  if (modifier == "i") {
    if (endsWith(value, "i")) return value;
    if (endsWith(value, "a") || endsWith(value, "e")) return value.substr(0, value.size() - 1) + "i";
    return value + "i";
  }
  return std::nullopt;
}

// The length is counted in characters, not bytes. Semicolons and commas are refused because they
// separate the fields of team files and the paths of league files, and a line break would split a
// line.
bool isFitName(const std::string& name) {
  return !name.empty() && characterCount(name) <= kMaxNameLength && name.find_first_of("|;,\r\n") == std::string::npos &&
         name.front() != ' ' && name.back() != ' ';
}

// One club's place in the plan before the club exists. The key is its position on the world-tier
// scale, and a smaller key means a stronger club.
struct Slot {
  std::size_t region;
  std::size_t division;
  std::size_t index;
  double key;
};

// Makes the clubs of one region, one makeClub call at a time, from a random stream keyed by the
// region's name. Every draw moves that stream on, so adding, removing or reordering draws changes
// all that follows in the region. One builder has to serve all divisions of the region, since it
// remembers the names already used. The configuration, the plan and the shared name set are held
// by reference and must outlive it.
class RegionBuilder {
 public:
  RegionBuilder(const WorldConfig& config, const RegionPlan& plan, std::uint64_t seed,
                std::set<std::string>& worldClubNames)
      : config_(config), plan_(plan), rng_(Random::forKey(seed, "region:" + plan.name)),
        worldClubNames_(worldClubNames) {}

  // The steps depend on each other: the ground's name uses the place chosen with the club's name,
  // and the squad is fitted around the manager's reputation, so the manager comes first.
  std::optional<Club> makeClub(int division, int rank, int worldSize, std::string& error) {
    Club club;
    club.division = division;
    club.worldRank = rank;
    // Stretches the rank onto the 0 to 1039 scale of the tables. In a world of 520 clubs, rank 519
    // maps to 1039. A single club takes position 0, which avoids dividing by zero.
    const double position = worldSize > 1 ? rank * kLastTableRank / (worldSize - 1) : 0.0;
    club.targetReputation = interpolate(kReputationByRank, position);
    if (!nameClub(club)) {
      error = "region " + plan_.name + ": ran out of club names";
      return std::nullopt;
    }
    if (!nameStadium(club)) {
      error = "region " + plan_.name + ": ran out of ground names for " + club.name;
      return std::nullopt;
    }
    const double capacity = interpolate(kCapacityByRank, position) * rng_.uniform(0.7, 1.4);
    // Rounded to the nearest 50 seats: 1,234 becomes 1,250.
    club.capacity = std::max(500, static_cast<int>(std::lround(capacity / 50.0)) * 50);
    club.badge = rng_.pick(config_.badges);

    // Runs from 0.32 for the best club down to 0.05 for the last.
    const double foreignShare = 0.05 + 0.27 * (1.0 - position / kLastTableRank);
    if (!makeManager(club, foreignShare) || !makeSquad(club, foreignShare)) {
      error = "region " + plan_.name + ": ran out of people's names";
      return std::nullopt;
    }
    return club;
  }

 private:
  // Picks one pattern by weight and fills its tokens from left to right. Literal text and token
  // values both go through appendJoined, so its vowel and triple-letter rules hold at every seam.
  // When a modifier doesn't suit the drawn value, nothing is returned and the caller tries again.
  std::optional<std::string> expand(const std::vector<Pattern>& patterns, const std::string& place) {
    std::vector<double> weights;
    for (const Pattern& pattern : patterns) weights.push_back(pattern.weight);
    const std::string& text = patterns[rng_.weighted(weights)].text;
    std::string out;
    std::size_t at = 0;
    while (at < text.size()) {
      const auto open = text.find('{', at);
      if (open == std::string::npos) {
        appendJoined(out, text.substr(at));
        break;
      }
      if (open > at) appendJoined(out, text.substr(at, open - at));
      const auto close = text.find('}', open);
      std::string token = text.substr(open + 1, close - open - 1);
      std::string modifier;
      if (const auto colon = token.find(':'); colon != std::string::npos) {
        modifier = token.substr(colon + 1);
        token = token.substr(0, colon);
      }
      std::string value;
      if (token == "place") {
        value = place;
      } else if (token == "surname") {
        value = rng_.pick(config_.surnames.at(plan_.code));
      } else if (token == "first") {
        value = rng_.pick(config_.firstNames.at(plan_.code));
      } else if (token == "yy") {
        const int year = rng_.between(0, 30);
        // Always two digits: 7 becomes "07".
        value = std::string(1, static_cast<char>('0' + year / 10)) + static_cast<char>('0' + year % 10);
      } else {
        // The lookup throws for an unknown list; checkRegion has already refused such patterns.
        value = rng_.pick(plan_.lists.at(token));
      }
      const auto formed = applyModifier(value, modifier);
      if (!formed) return std::nullopt;
      appendJoined(out, *formed);
      at = close + 1;
    }
    return out;
  }

  // Draws a place and a club name until both are acceptable, for at most 2,000 attempts. The place
  // is recorded only together with an accepted club name, so a rejected attempt leaves no mark and
  // its place can be drawn again.
  bool nameClub(Club& club) {
    for (int attempt = 0; attempt < 2000; ++attempt) {
      std::string place;
      // Now and then a town has a second club.
      if (!places_.empty() && rng_.chance(0.07)) {
        place = rng_.pick(places_);
      } else {
        const auto made = expand(plan_.place, {});
        if (!made || !isFitName(*made) || characterCount(*made) > 20 || config_.isReserved(*made)) continue;
        if (std::find(places_.begin(), places_.end(), *made) != places_.end()) continue;
        place = *made;
      }
      const auto name = expand(plan_.club, place);
      if (!name || !isFitName(*name) || config_.isReserved(*name)) continue;
      // Compared in folded form, so names that differ only in accents, case, spaces or digits
      // count as the same club.
      const std::string folded = foldLetters(*name);
      if (worldClubNames_.count(folded)) continue;
      worldClubNames_.insert(folded);
      // A second club in a town finds its place already listed; listing it twice would raise that
      // town's chance of being picked again.
      if (std::find(places_.begin(), places_.end(), place) == places_.end()) places_.push_back(place);
      club.place = place;
      club.name = *name;
      return true;
    }
    return false;
  }

  // Needs club.place from nameClub. Ground names are also compared in folded form, but only within
  // this region.
  bool nameStadium(Club& club) {
    for (int attempt = 0; attempt < 2000; ++attempt) {
      const auto name = expand(plan_.stadium, club.place);
      if (!name || !isFitName(*name) || config_.isReserved(*name)) continue;
      if (!stadiums_.insert(foldLetters(*name)).second) continue;
      club.stadium = *name;
      return true;
    }
    return false;
  }

  // The weights are collected in the order of plan_.foreign, so the drawn index leads back to the
  // matching code.
  std::string nationality(double foreignShare) {
    if (!rng_.chance(foreignShare)) return plan_.code;
    std::vector<double> weights;
    for (const auto& [code, weight] : plan_.foreign) weights.push_back(weight);
    return plan_.foreign[rng_.weighted(weights)].first;
  }

  // A name from the person's own lists (or a neighbour's), never a real
  // footballer's and never twice in one region.
  bool name(Person& person, std::set<std::string>& taken) {
    const std::string list = config_.nameListFor(person.country);
    const auto& firsts = config_.firstNames.at(list);
    const auto& surnames = config_.surnames.at(list);
    for (int attempt = 0; attempt < 200; ++attempt) {
      person.first = rng_.pick(firsts);
      person.surname = rng_.pick(surnames);
      if (!isFitName(person.first) || !isFitName(person.surname)) continue;
      // Both orders are tested, so a reserved name is also caught when it was recorded with the
      // surname first.
      if (config_.isReserved(person.first + person.surname) || config_.isReserved(person.surname + person.first))
        continue;
      if (taken.insert(person.first + " " + person.surname).second) return true;
    }
    return false;
  }

  bool makeManager(Club& club, double foreignShare) {
    Person& manager = club.manager;
    manager.role = "MG";
    manager.country = nationality(foreignShare * 0.6);
    manager.age = rng_.between(38, 68);
    // The spread is 12 percent of the target, held between 1 and 5: a target of 80 would give 9.6
    // and gets 5, and a target of 5 would give 0.6 and gets 1.
    const double spread = std::clamp(0.12 * club.targetReputation, 1.0, 5.0);
    manager.reputation = roundTenth(
        std::max(kMinManagerReputation, club.targetReputation + rng_.uniform(-1.0, 1.0) * spread));
    return name(manager, takenNames_);
  }

  bool makeSquad(Club& club, double foreignShare) {
    std::array<int, 8> mix = kBaseMix;
    const int extras = static_cast<int>(rng_.weighted(kExtraCountWeights));
    for (int added = 0; added < extras;) {
      const int role = kExtraRoles[rng_.index(kExtraRoles.size())];
      // A full role costs no extra: the loop draws again until the wanted number has been added.
      if (mix[role] >= kRoleCap[role]) continue;
      ++mix[role];
      ++added;
    }

    const double target = club.targetReputation;
    const double spread = std::clamp(0.11 * target, 1.0, 5.0);
    // Unrounded reputations, in the same order as club.players. Corrections are added here, so
    // rounding and limits don't build up from one round to the next.
    std::vector<double> base;
    for (std::size_t role = 0; role < kRoles.size(); ++role) {
      for (int k = 0; k < mix[role]; ++k) {
        Person player;
        player.role = kRoles[role];
        player.country = nationality(foreignShare);
        player.age = kMinAge + static_cast<int>(rng_.weighted(kAgeWeights));
        if (!name(player, takenNames_)) return false;
        club.players.push_back(std::move(player));
        base.push_back(target + spread * rng_.bell());
      }
    }

    // Shift the whole squad until the club lands on its target: the
    // reputation the game works out is the mean of the manager and the best
    // sixteen, so the spread alone would put every club above its band.
    const double low = std::max(kMinPlayerReputation, target - 14.0);
    const double high = std::min(kMaxPlayerReputation, target + 14.0);
    for (int round = 0; round < 16; ++round) {
      for (std::size_t i = 0; i < base.size(); ++i)
        club.players[i].reputation = roundTenth(std::clamp(base[i], low, high));
      // The manager's share stays fixed, so a shift moves the club by about 16/17 of the gap while
      // no limit is reached. A gap of 1.7 shrinks to about 0.1 and then closes in the next round,
      // apart from rounding, which is why this is repeated.
      const double delta = target - clubReputation(club);
      if (std::abs(delta) < 0.05) break;
      for (double& value : base) value += delta;
    }
    return true;
  }

  const WorldConfig& config_;
  const RegionPlan& plan_;
  Random rng_;
  // Folded club names of the whole world, shared by the builders of all regions.
  std::set<std::string>& worldClubNames_;
  std::vector<std::string> places_;
  std::set<std::string> stadiums_;
  // Full names as "first surname"; managers and players share this set.
  std::set<std::string> takenNames_;
};

// Each division is spread evenly over its band of world tiers; sorting
// every club of the world by that key gives the world ranks.
std::vector<Slot> rankSlots(const WorldConfig& config, std::uint64_t seed) {
  std::vector<Slot> slots;
  for (std::size_t r = 0; r < config.regions.size(); ++r) {
    const RegionPlan& plan = config.regions[r];
    // A stream of its own, separate from the one used for names, so changes to naming leave the
    // ranks alone.
    Random rng = Random::forKey(seed, "tiers:" + plan.name);
    for (std::size_t d = 0; d < plan.divisions.size(); ++d) {
      const auto [top, bottom] = plan.tiers[d];
      const int n = plan.divisions[d];
      for (int i = 0; i < n; ++i) {
        // Each club gets an equal slice of the band, and the random part keeps it inside that
        // slice. For a band of 2 to 4 with 20 clubs, the first key falls between 2.005 and 2.095
        // and the last between 3.905 and 3.995.
        const double key = top + (bottom - top) * (i + 0.5 + rng.uniform(-0.45, 0.45)) / n;
        slots.push_back({r, d, static_cast<std::size_t>(i), key});
      }
    }
  }
  std::sort(slots.begin(), slots.end(), [](const Slot& a, const Slot& b) {
    if (a.key != b.key) return a.key < b.key;
    // Equal keys fall back to the position in the plan, which is unique. Without this, std::sort
    // could leave ties in any order and the ranks wouldn't be fixed by the seed.
    return std::tie(a.region, a.division, a.index) < std::tie(b.region, b.division, b.index);
  });
  return slots;
}

// Leaves each division in order of name rather than strength; the strength stays in worldRank. The
// used names cover the whole region because its teams share one folder, and a repeated slug gets a
// number: "dorn", then "dorn-2".
void assignFiles(Region& region) {
  std::set<std::string> used;
  for (auto& division : region.divisions) {
    std::sort(division.begin(), division.end(), [](const Club& a, const Club& b) { return a.name < b.name; });
    for (Club& club : division) {
      std::string slug = asciiSlug(club.name);
      std::string candidate = slug;
      for (int n = 2; !used.insert(candidate).second; ++n) candidate = slug + "-" + std::to_string(n);
      club.teamFile = region.name + "/Teams/" + candidate + ".txt";
    }
  }
}

}  // namespace

// The mean of the manager and the best players, lowered for small squads. Seven players give a
// factor of 0.2 + 0.8 * 7 / 14 = 0.6, and from 14 players on it is 1. Without players, the result
// is a fifth of the manager's reputation. makeSquad steers by this value, so a change here moves
// every generated squad.
double clubReputation(const Club& club) {
  std::vector<double> reps;
  for (const Person& player : club.players) reps.push_back(player.reputation);
  std::sort(reps.begin(), reps.end(), std::greater<>());
  if (reps.size() > kReputationSquad) reps.resize(kReputationSquad);
  double sum = club.manager.reputation;
  for (const double rep : reps) sum += rep;
  const double sizeFactor = std::min(1.0, 0.2 + 0.8 * static_cast<double>(reps.size()) / 14.0);
  return sizeFactor * sum / static_cast<double>(reps.size() + 1);
}

std::optional<World> generateWorld(const WorldConfig& config, std::uint64_t seed, std::string& error) {
  const std::vector<Slot> slots = rankSlots(config, seed);
  const int worldSize = static_cast<int>(slots.size());
  // The game cuts leagues of twenty from the whole world; a remainder would
  // leave the weakest clubs, the player's new club among them, outside
  // every league.
  if (slots.empty() || slots.size() % kClubsPerLeague != 0) {
    error = std::to_string(worldSize) + " clubs is not a whole number of leagues of " + std::to_string(kClubsPerLeague);
    return std::nullopt;
  }

  // rank of each (region, division, index)
  std::map<std::tuple<std::size_t, std::size_t, std::size_t>, int> rankOf;
  for (int rank = 0; rank < worldSize; ++rank) {
    const Slot& s = slots[static_cast<std::size_t>(rank)];
    // Turns the sorted list around, so a club's world rank can be found from its place in the
    // plan.
    rankOf[{s.region, s.division, s.index}] = rank;
  }

  World world;
  // Declared outside the loop so it outlives every builder. Regions are built in configuration
  // order, and an earlier one takes its club names first.
  std::set<std::string> worldClubNames;
  for (std::size_t r = 0; r < config.regions.size(); ++r) {
    const RegionPlan& plan = config.regions[r];
    RegionBuilder builder(config, plan, seed, worldClubNames);
    Region region;
    region.name = plan.name;
    region.code = plan.code;
    for (std::size_t d = 0; d < plan.divisions.size(); ++d) {
      region.leagueNames.push_back(plan.name + " Division " + std::to_string(d + 1));
      std::vector<Club> clubs;
      // Strongest first, so the region's best clubs get the first pick of
      // names.
      std::vector<std::pair<int, std::size_t>> order;
      for (std::size_t i = 0; i < static_cast<std::size_t>(plan.divisions[d]); ++i)
        order.emplace_back(rankOf.at({r, d, i}), i);
      std::sort(order.begin(), order.end());
      for (const auto& [rank, index] : order) {
        auto club = builder.makeClub(static_cast<int>(d), rank, worldSize, error);
        if (!club) return std::nullopt;
        clubs.push_back(std::move(*club));
      }
      region.divisions.push_back(std::move(clubs));
    }
    // Runs once all divisions are complete, since file names have to be unique across them.
    assignFiles(region);
    world.regions.push_back(std::move(region));
  }
  return world;
}

}  // namespace kelvray::worldgen
