/*
 * Loads the generator's tables and name lists into one WorldConfig and checks that the regions can
 * be served by them. Name lists are read first, then the country table, because each region is
 * checked against the lists. Badges and reserved fingerprints follow. The first fault stops the
 * load with a message, so a caller gets either a full configuration or none.
 */
#include "WorldConfig.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "Text.h"

namespace kelvray::worldgen {

namespace fs = std::filesystem;

namespace {

// These tokens are filled in by the generator itself and need no "list." entry in the region. The
// set has to match the branches in RegionBuilder::expand, which looks up every other token in the
// region's lists.
constexpr const char* kBuiltinTokens[] = {"place", "surname", "first", "yy"};

std::optional<std::string> readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Accepts both line-ending styles by dropping one trailing carriage return. A text that ends in a
// line break yields a last empty line, which the callers skip.
std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  for (std::string& line : split(text, '\n')) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    out.push_back(std::move(line));
  }
  return out;
}

// Alternatives are separated by "|", each with an optional whole-number weight before a star.
// "3*{place} Town|{place}" gives weights 3 and 1. If anything but digits stands before the star,
// the piece stays as text with weight 1, and blank pieces are dropped.
std::vector<Pattern> parsePatterns(const std::string& value) {
  std::vector<Pattern> out;
  for (const std::string& piece : split(value, '|')) {
    Pattern pattern;
    pattern.text = trim(piece);
    const auto star = pattern.text.find('*');
    if (star != std::string::npos && star > 0 &&
        std::all_of(pattern.text.begin(), pattern.text.begin() + static_cast<long>(star),
                    [](char c) { return c >= '0' && c <= '9'; })) {
      pattern.weight = std::stod(pattern.text.substr(0, star));
      pattern.text = trim(pattern.text.substr(star + 1));
    }
    if (!pattern.text.empty()) out.push_back(std::move(pattern));
  }
  return out;
}

// The list names a pattern draws from ("{s:lower}" names "s").
std::vector<std::string> tokensOf(const std::string& text) {
  std::vector<std::string> out;
  std::size_t at = 0;
  while ((at = text.find('{', at)) != std::string::npos) {
    const auto end = text.find('}', at);
    if (end == std::string::npos) break;
    std::string token = text.substr(at + 1, end - at - 1);
    token = token.substr(0, token.find(':'));
    out.push_back(token);
    at = end + 1;
  }
  return out;
}

bool isBuiltin(const std::string& token) {
  return std::find(std::begin(kBuiltinTokens), std::end(kBuiltinTokens), token) != std::end(kBuiltinTokens);
}

bool setRegionKey(RegionPlan& region, const std::string& key, const std::string& value, std::string& error) {
  if (key == "code") {
    region.code = value;
  } else if (key == "divisions") {
    // Numbers are appended, so a repeated "divisions" line extends the list; "tiers" and "foreign"
    // behave the same way, while the pattern and list keys replace what was there.
    for (const std::string& word : splitWords(value)) region.divisions.push_back(std::stoi(word));
  } else if (key == "tiers") {
    for (const std::string& word : splitWords(value)) {
      const auto dash = word.find('-');
      if (dash == std::string::npos) {
        error = "tier band without '-': " + word;
        return false;
      }
      region.tiers.emplace_back(std::stod(word.substr(0, dash)), std::stod(word.substr(dash + 1)));
    }
  } else if (key == "foreign") {
    const std::vector<std::string> words = splitWords(value);
    // Words are read in pairs, a nationality code and then its weight.
    for (std::size_t i = 0; i + 1 < words.size(); i += 2) region.foreign.emplace_back(words[i], std::stod(words[i + 1]));
  } else if (key == "place") {
    region.place = parsePatterns(value);
  } else if (key == "club") {
    region.club = parsePatterns(value);
  } else if (key == "stadium") {
    region.stadium = parsePatterns(value);
  } else if (key.rfind("list.", 0) == 0) {
    std::vector<std::string> words = splitWords(value);
    // Blanks separate the entries, so an underscore stands for a space inside one: "Old_Mill"
    // becomes "Old Mill".
    for (std::string& word : words) std::replace(word.begin(), word.end(), '_', ' ');
    region.lists[key.substr(5)] = std::move(words);
  } else {
    error = "unknown key '" + key + "'";
    return false;
  }
  return true;
}

// A bracketed header opens a section and the settings below it belong to that section. "[names]"
// fills the table of borrowed name lists, and any other header starts a new region. A setting
// before the first header is an error. Skipped lines are counted too, so a reported number matches
// the position in the file.
bool parseCountries(const std::string& text, WorldConfig& config, std::string& error) {
  RegionPlan* region = nullptr;
  bool inNames = false;
  int lineNo = 0;
  for (const std::string& raw : lines(text)) {
    ++lineNo;
    const std::string line = trim(raw);
    if (line.empty() || line[0] == '#') continue;
    if (line.front() == '[' && line.back() == ']') {
      const std::string name = line.substr(1, line.size() - 2);
      inNames = name == "names";
      region = nullptr;
      if (!inNames) {
        config.regions.push_back(RegionPlan{});
        // The pointer is taken again after each push_back, since growing the vector may move the
        // regions already in it.
        region = &config.regions.back();
        region->name = name;
      }
      continue;
    }
    const auto eq = line.find('=');
    if (eq == std::string::npos || (!region && !inNames)) {
      error = "countries.txt line " + std::to_string(lineNo) + ": not a setting";
      return false;
    }
    const std::string key = trim(line.substr(0, eq));
    const std::string value = trim(line.substr(eq + 1));
    if (inNames) {
      config.borrowedNames[key] = value;
    } else if (!setRegionKey(*region, key, value, error)) {
      error = "countries.txt line " + std::to_string(lineNo) + ": " + error;
      return false;
    }
  }
  return true;
}

// Makes sure of what the generator later relies on without testing: one tier band per division,
// patterns to choose from, at least one foreign nationality, and a list behind every token that
// isn't built in.
bool checkRegion(const RegionPlan& region, const WorldConfig& config, std::string& error) {
  const std::string where = "region " + region.name + ": ";
  if (region.code.size() != 3 || region.divisions.empty() || region.divisions.size() != region.tiers.size() ||
      region.place.empty() || region.club.empty() || region.stadium.empty() || region.foreign.empty()) {
    error = where + "needs a code, divisions with tier bands, foreign nationalities and the three pattern kinds";
    return false;
  }
  for (const auto* patterns : {&region.place, &region.club, &region.stadium}) {
    for (const Pattern& pattern : *patterns) {
      for (const std::string& token : tokensOf(pattern.text)) {
        if (!isBuiltin(token) && region.lists.find(token) == region.lists.end()) {
          error = where + "pattern '" + pattern.text + "' uses the unknown list '" + token + "'";
          return false;
        }
      }
    }
  }
  // Every nationality a person of this region can get is tested, the home code included, so the
  // name lookup for a person finds both lists.
  std::vector<std::string> nationalities{region.code};
  for (const auto& [code, weight] : region.foreign) nationalities.push_back(code);
  for (const std::string& code : nationalities) {
    if (config.nameListFor(code).empty()) {
      error = where + "no name list serves the nationality " + code;
      return false;
    }
  }
  return true;
}

// "# ..." and blank lines are skipped, the rest trimmed: the game's own
// reading of these files.
std::vector<std::string> readNameList(const std::string& text) {
  std::vector<std::string> out;
  for (const std::string& raw : lines(text)) {
    const std::string name = trim(raw);
    if (name.empty() || name[0] == '#') continue;
    out.push_back(name);
  }
  return out;
}

}  // namespace

// A nationality's own lists win, but only when both first names and surnames exist. Otherwise the
// borrowed code is tried under the same condition; borrowing goes one step and doesn't follow a
// chain. An empty result means that no list serves it.
std::string WorldConfig::nameListFor(const std::string& nationality) const {
  if (firstNames.count(nationality) && surnames.count(nationality)) return nationality;
  const auto borrowed = borrowedNames.find(nationality);
  if (borrowed != borrowedNames.end() && firstNames.count(borrowed->second) && surnames.count(borrowed->second))
    return borrowed->second;
  return {};
}

// Folding before hashing makes case, accents, spaces and digits irrelevant to the match.
bool WorldConfig::isReserved(const std::string& name) const {
  return reserved.count(fingerprint(foldLetters(name))) > 0;
}

std::optional<WorldConfig> loadWorldConfig(const fs::path& dataDir, const fs::path& namesDir, std::string& error) {
  WorldConfig config;

  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(namesDir, ec)) {
    const std::string file = entry.path().filename().string();
    // A three-letter code plus the 19 characters of "_FirstnamesMale.txt" makes 22; the surname
    // ending has 13, which makes 16. Testing the size first also keeps substr(3) within the name.
    const bool first = file.size() == 22 && file.substr(3) == "_FirstnamesMale.txt";
    const bool last = file.size() == 16 && file.substr(3) == "_Surnames.txt";
    if (!first && !last) continue;
    const auto text = readFile(entry.path());
    if (!text) continue;
    std::vector<std::string> names = readNameList(*text);
    // A list without names is left out of the map, so a code found there has at least one name to
    // draw.
    if (names.empty()) continue;
    (first ? config.firstNames : config.surnames)[file.substr(0, 3)] = std::move(names);
  }
  if (ec || config.firstNames.empty()) {
    error = "no name lists in " + namesDir.string();
    return std::nullopt;
  }

  const auto countries = readFile(dataDir / "countries.txt");
  if (!countries) {
    error = "cannot read " + (dataDir / "countries.txt").string();
    return std::nullopt;
  }
  if (!parseCountries(*countries, config, error)) return std::nullopt;
  // Checked only after the whole table is parsed, because "[names]" may stand below the regions
  // that depend on it.
  for (const RegionPlan& region : config.regions)
    if (!checkRegion(region, config, error)) return std::nullopt;

  const auto badges = readFile(dataDir / "badges.txt");
  if (!badges) {
    error = "cannot read " + (dataDir / "badges.txt").string();
    return std::nullopt;
  }
  for (const std::string& raw : lines(*badges)) {
    const std::vector<std::string> words = splitWords(raw);
    if (words.empty() || words[0][0] == '#') continue;
    if (words.size() != 2 || words[1].size() != 6) {
      error = "badges.txt: bad line '" + raw + "'";
      return std::nullopt;
    }
    config.badges.push_back({words[0], words[1]});
  }

  const auto reserved = readFile(dataDir / "reserved.txt");
  if (!reserved) {
    error = "cannot read " + (dataDir / "reserved.txt").string();
    return std::nullopt;
  }
  for (const std::string& raw : lines(*reserved)) {
    const std::string line = trim(raw);
    if (line.empty() || line[0] == '#') continue;
    // Fingerprints are written in hexadecimal, one per line.
    config.reserved.insert(std::stoull(line, nullptr, 16));
  }
  return config;
}

}  // namespace kelvray::worldgen
