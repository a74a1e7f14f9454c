/*
 * Unpacks the region archives from the bundle into memory once for the whole suite, then checks
 * their contents against the limits the game puts on a new career. Suite setup fills the shared
 * world with raw bytes and with clubs that hold only a region and a path taken from the league
 * files. The tests that need names, squads or ratings call readClubs, which parses the team files
 * again on copies, so no test changes what the next one sees. Breaches are gathered as text and
 * asserted at the end of a test, so one run shows many bad entries instead of stopping at the
 * first.
 */
#include <gtest/gtest.h>
#include <unzip.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/world/CountryFactory.h"
#include "model/world/FootyRole.h"
#include "platform/Paths.h"

// Checks of the world the game ships: the region archives as the build
// wrote them into the bundle, read the way a new career reads them.

namespace kelvray {
namespace {

// The archives a new career extracts, by name.
constexpr std::array<std::string_view, 27> kRegions = {
    "Belgium", "Croatia", "Denmark",  "England", "France",  "Germany",        "Hungary",
    "Ireland", "Italy",   "Netherlands", "Norway", "Poland", "Portugal",     "Russia",
    "Scotland", "Spain",  "Sweden",   "Turkey",  "Ukraine", "Austria",       "Cyprus",
    "Czech Republic", "Greece", "Northern Ireland", "Romania", "Switzerland", "Serbia"};

// The badges club creation offers, with the colour that goes with each: a
// club whose logo is not one of them can never be taken over.
constexpr std::array<std::pair<std::string_view, std::string_view>, 128> kBadges = {{
    {"BadgeBlack", "151515"}, {"BadgeBlackBlue", "141414"}, {"BadgeBlackBlueWhite", "131313"},
    {"BadgeBlackCream", "141414"}, {"BadgeBlackGreen", "151515"}, {"BadgeBlackGreenDark", "151515"},
    {"BadgeBlackOrange", "121213"}, {"BadgeBlackRed", "151616"}, {"BadgeBlackRedDark", "141414"},
    {"BadgeBlackRedGreen", "151515"}, {"BadgeBlackWhite", "454548"}, {"BadgeBlackWhiteRed", "141414"},
    {"BadgeBlackYellow", "131314"}, {"BadgeBlue", "1414FF"}, {"BadgeBlueBlack", "1313FF"},
    {"BadgeBlueBlueDark", "1515FF"}, {"BadgeBlueDark", "141494"}, {"BadgeBlueDarkBlack", "131394"},
    {"BadgeBlueDarkBlue", "151595"}, {"BadgeBlueDarkBlueLight", "131394"}, {"BadgeBlueDarkOrange", "131394"},
    {"BadgeBlueDarkRed", "151595"}, {"BadgeBlueDarkRedDark", "101092"}, {"BadgeBlueDarkWhite", "121293"},
    {"BadgeBlueDarkYellow", "151595"}, {"BadgeBlueGreen", "151595"}, {"BadgeBlueGreenDark", "1313FF"},
    {"BadgeBlueGreenRed", "1515FF"}, {"BadgeBlueGrey", "151595"}, {"BadgeBlueLight", "14A6FF"},
    {"BadgeBlueLightBlack", "14A6FF"}, {"BadgeBlueLightBlueDark", "15A7FF"}, {"BadgeBlueLightGrey", "15A7FF"},
    {"BadgeBlueLightPurple", "14A6FF"}, {"BadgeBlueLightRed", "13A6FF"}, {"BadgeBlueLightWhite", "13A6FF"},
    {"BadgeBlueLightYellow", "14A6FF"}, {"BadgeBlueMaroon", "131394"}, {"BadgeBlueOrange", "151595"},
    {"BadgeBlueRed", "121293"}, {"BadgeBlueRedWhite", "161695"}, {"BadgeBlueWhite", "1313FF"},
    {"BadgeBlueWhiteBlack", "101092"}, {"BadgeBlueWhiteRed", "1515FF"}, {"BadgeBlueYellow", "131394"},
    {"BadgeBrownDark", "923535"}, {"BadgeCreamDark", "B49C88"}, {"BadgeCreamLight", "D1B59D"},
    {"BadgeCreamLightCreamDark", "D0B49C"}, {"BadgeGreen", "12BA12"}, {"BadgeGreenBlack", "13BB13"},
    {"BadgeGreenBlue", "139913"}, {"BadgeGreenDark", "129912"}, {"BadgeGreenDarkBlack", "159A15"},
    {"BadgeGreenDarkBlue", "159A15"}, {"BadgeGreenDarkGreen", "129912"}, {"BadgeGreenDarkWhite", "159A15"},
    {"BadgeGreenDarkYellow", "146D14"}, {"BadgeGreenGreenDark", "12BA12"}, {"BadgeGreenOrange", "15BB15"},
    {"BadgeGreenRed", "15BB15"}, {"BadgeGreenWhite", "16BB16"}, {"BadgeGreenYellow", "15BB15"},
    {"BadgeGrey", "8E8E8E"}, {"BadgeGreyRed", "8C8C8C"}, {"BadgeMaroon", "891212"}, {"BadgeMaroonBlue", "891312"},
    {"BadgeMaroonBlueDark", "891212"}, {"BadgeMaroonOrange", "8A1515"}, {"BadgeMaroonWhite", "891313"},
    {"BadgeMaroonYellow", "8A1414"}, {"BadgeOrange", "FF8811"}, {"BadgeOrangeBlack", "FF8811"},
    {"BadgeOrangeBlue", "FF8A15"}, {"BadgeOrangeGreen", "FF8B15"}, {"BadgeOrangeMaroon", "FF8913"},
    {"BadgeOrangeRed", "FF8A15"}, {"BadgeOrangeWhite", "FF8B16"}, {"BadgeOrangeYellow", "FF8912"},
    {"BadgePink", "FFBAC5"}, {"BadgePinkBlack", "FFBCC6"}, {"BadgePinkRed", "FFBBC5"}, {"BadgePurple", "8A148A"},
    {"BadgePurplePurpleDark", "881288"}, {"BadgePurpleWhite", "891289"}, {"BadgeRed", "FF1314"},
    {"BadgeRedBlack", "FF1414"}, {"BadgeRedBlue", "FF1515"}, {"BadgeRedBlueDark", "FF1515"},
    {"BadgeRedDark", "E61515"}, {"BadgeRedDarkBlack", "E51515"}, {"BadgeRedDarkRed", "CC1515"},
    {"BadgeRedGreen", "E61414"}, {"BadgeRedGreenBlack", "FF1414"}, {"BadgeRedGreenDark", "FF1414"},
    {"BadgeRedOrange", "FF1515"}, {"BadgeRedPurple", "E51414"}, {"BadgeRedWhite", "FF1515"},
    {"BadgeRedWhiteBlack", "FF1313"}, {"BadgeRedWhiteBlue", "E51515"}, {"BadgeRedWhiteYellow", "E51414"},
    {"BadgeRedYellow", "FF1414"}, {"BadgeWhite", "F3F3F3"}, {"BadgeWhiteBlack", "FFFFFF"},
    {"BadgeWhiteBlackRed", "FFFFFF"}, {"BadgeWhiteBlue", "FFFFFF"}, {"BadgeWhiteBlueDark", "FFFFFF"},
    {"BadgeWhiteBlueLight", "FFFFFF"}, {"BadgeWhiteBlueRed", "FFFFFF"}, {"BadgeWhiteGreen", "FFFFFF"},
    {"BadgeWhiteGrey", "FFFFFF"}, {"BadgeWhiteOrange", "FFFFFF"}, {"BadgeWhitePurple", "FFFFFF"},
    {"BadgeWhiteRed", "FFFFFF"}, {"BadgeWhiteRedBlack", "FFFFFF"}, {"BadgeWhiteRedBlue", "FFFFFF"},
    {"BadgeWhiteRedYellow", "FFFFFF"}, {"BadgeWhiteYellow", "FFFFFF"}, {"BadgeYellow", "FFEB16"},
    {"BadgeYellowBlack", "FFEB12"}, {"BadgeYellowBlue", "FFEB15"}, {"BadgeYellowBlueLight", "FFEC14"},
    {"BadgeYellowGreen", "FFEB13"}, {"BadgeYellowMaroon", "FFEB16"}, {"BadgeYellowRed", "FFEB13"},
    {"BadgeYellowRedBlack", "FFEC14"}, {"BadgeYellowWhite", "FFEB14"}, {"BadgeYellowWhiteBlueLight", "FFEC12"},
}};

// With 1040 clubs this gives 52 full leagues and no remainder.
constexpr std::size_t kClubsPerLeague = 20;
constexpr std::size_t kWorldClubs = 1040;
// Counted in UTF-16 units and inclusive: 26 units pass, 27 do not.
constexpr std::size_t kMaxNameLength = 26;
// The manager is counted on top of these, so a club's average covers up to 17 ratings.
constexpr std::size_t kReputationSquad = 16;
// What the new club signs from the world's weakest 1,100 players.
constexpr std::size_t kWeakestPool = 1100;
// Indexed by role number, like the caps below. The counts add up to 14, the squad size at which
// clubReputation stops marking a club down.
constexpr std::array<int, 8> kNewClubSquad = {2, 1, 3, 1, 1, 2, 1, 3};
// Beyond these per role a squad is trimmed when loaded.
constexpr std::array<int, 8> kRoleCaps = {3, 3, 5, 3, 3, 5, 3, 5};

// One manager or player line of a team file. A manager keeps the default role, and kRoleMG is also
// the bound below which a role counts as a player's.
struct Person {
  std::string name;
  int age = 0;
  FootyRole role = kRoleMG;
  double reputation = 0;
};

// In the shared world only region and file are set. The rest is filled in on the copies readClubs
// makes.
struct Club {
  std::string region;
  std::string file;
  std::string name;
  std::string stadium;
  std::string logo;  // after the loader's renaming
  std::string colour;
  // Empty until a manager line with a readable age and rating is found; a later such line replaces
  // an earlier one.
  std::optional<Person> manager;
  std::vector<Person> players;
  double reputation = 0;  // manager and best sixteen, as the game works it out
};

// Every file of every archive, and the clubs the league files name.
struct ShippedWorld {
  // Kept as text and not asserted during setup, so one bad archive still lets the others load and
  // be tested.
  std::vector<std::string> problems;  // archives that could not be read
  // Ordered maps make the clubs and the breach reports come out in the same order on each run.
  std::map<std::string, std::map<std::string, std::string>> files;  // region -> path -> bytes
  std::vector<Club> clubs;
};

// A list of breaches, shown whole (up to a point) when a check fails.
class Breaches {
 public:
  // Streams the parts one after another into a single line, so numbers, strings and views can be
  // mixed in one call.
  template <typename... Parts>
  void add(const Parts&... parts) {
    std::ostringstream line;
    (line << ... << parts);
    lines_.push_back(line.str());
  }
  bool empty() const { return lines_.empty(); }
  std::string report() const {
    std::string text;
    // Of 45 breaches, the first 30 are printed and the closing line says "... and 15 more". Each
    // line starts with a newline, so the list begins below the assertion text.
    for (std::size_t i = 0; i < lines_.size() && i < 30; ++i) text += "\n  " + lines_[i];
    if (lines_.size() > 30) text += "\n  ... and " + std::to_string(lines_.size() - 30) + " more";
    return text;
  }

 private:
  std::vector<std::string> lines_;
};

// All or nothing: an archive that does not open, or one entry that cannot be read in full, gives
// nullopt and no partial map.
std::optional<std::map<std::string, std::string>> readArchive(const std::filesystem::path& path) {
  unzFile archive = unzOpen64(path.c_str());
  if (!archive) return std::nullopt;
  std::map<std::string, std::string> files;
  bool ok = true;
  for (int at = unzGoToFirstFile(archive); at == UNZ_OK && ok; at = unzGoToNextFile(archive)) {
    char name[1024];
    unz_file_info64 info{};
    if (unzGetCurrentFileInfo64(archive, &info, name, sizeof name, nullptr, 0, nullptr, 0) != UNZ_OK ||
        unzOpenCurrentFile(archive) != UNZ_OK) {
      ok = false;
      break;
    }
    // Sized from the entry's header, so a single read call can take the whole entry.
    std::string bytes(static_cast<std::size_t>(info.uncompressed_size), '\0');
    // An empty entry, such as a folder, needs no read and counts as zero bytes, which matches its
    // size. It stays in the map as an empty string, so its path is still checked.
    const int read = bytes.empty() ? 0 : unzReadCurrentFile(archive, bytes.data(), static_cast<unsigned>(bytes.size()));
    // Closing an entry that was read to its end also reports a checksum mismatch, so its result
    // matters as much as the byte count.
    ok = unzCloseCurrentFile(archive) == UNZ_OK && read == static_cast<int>(bytes.size());
    files[name] = std::move(bytes);
  }
  // Closed before ok is tested, so the handle is released on failure too.
  unzClose(archive);
  if (!ok) return std::nullopt;
  return files;
}

// Each character of separators cuts on its own, and empty pieces are kept: "a,,b" gives three
// pieces and an empty text gives one empty piece. The callers rely on this to notice blank paths
// and missing fields.
std::vector<std::string> split(std::string_view text, std::string_view separators) {
  std::vector<std::string> out;
  std::size_t start = 0;
  for (;;) {
    const auto end = text.find_first_of(separators, start);
    out.emplace_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) return out;
    start = end + 1;
  }
}

// Whole text as a number, in the C locale, or nothing.
template <typename T>
std::optional<T> number(const std::string& text) {
  T value{};
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Requiring the parse to stop at the very end rejects "12a", and from_chars itself takes neither
  // leading spaces nor a plus sign, so " 12" and "+5" are no numbers either.
  if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

// UTF-16 units of valid UTF-8 text (the unit the game's text fields count);
// nothing for text that is not UTF-8.
std::optional<std::size_t> utf16Length(std::string_view text) {
  std::size_t units = 0;
  for (std::size_t i = 0; i < text.size();) {
    const auto b = static_cast<unsigned char>(text[i]);
    // The top bits of the lead byte tell how many bytes follow: 0x41 none, 0xC3 one, 0xE2 two,
    // 0xF0 three. A continuation byte such as 0x80 cannot start a character and gives -1.
    const int extra = b < 0x80 ? 0 : (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : -1;
    // The length is tested before the following bytes are looked at, so a character cut off at the
    // end of the text is refused without reading past it.
    if (extra < 0 || (extra > 0 && i + extra >= text.size())) return std::nullopt;
    for (int k = 1; k <= extra; ++k)
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return std::nullopt;
    // A four-byte character lies beyond the 16-bit range and takes a surrogate pair, hence two
    // units. "Málaga" is seven bytes but six units.
    units += extra == 3 ? 2 : 1;
    i += 1 + extra;
  }
  return units;
}

// The loader's logo rules: the last path component, "...blue.png" fixed to
// "...Blue.png", every "Logo" made "Badge"; the badge is that name without
// its extension.
std::string badgeOf(const std::string& logoField) {
  // Without a slash find_last_of gives npos, and npos + 1 wraps to 0, so the whole field is kept.
  std::string logo = logoField.substr(logoField.find_last_of('/') + 1);
  // Only the "b" is replaced. For example "img/LogoRedblue.png" becomes "LogoRedBlue.png" here,
  // "BadgeRedBlue.png" in the next step and "BadgeRedBlue" on return.
  if (logo.size() >= 8 && logo.compare(logo.size() - 8, 8, "blue.png") == 0) logo.replace(logo.size() - 8, 1, "B");
  // Moving on by five steps over the "Badge" just written, so the search resumes behind it.
  for (std::size_t at = 0; (at = logo.find("Logo", at)) != std::string::npos; at += 5) logo.replace(at, 4, "Badge");
  return logo.substr(0, logo.find_last_of('.'));
}

// Matches the whole name, case included. The pointer leads into the constant table, so it stays
// valid; nullptr means the name is not in it.
const std::pair<std::string_view, std::string_view>* findBadge(const std::string& name) {
  for (const auto& badge : kBadges)
    if (badge.first == name) return &badge;
  return nullptr;
}

bool isPlayerRole(const std::string& code) {
  // The search stops before index kRoleMG, so that code and the ones after it are refused even
  // though the table holds them.
  return std::find(kFootyRoleCodes.begin(), kFootyRoleCodes.begin() + kRoleMG, code) != kFootyRoleCodes.begin() + kRoleMG;
}

// Averages the manager and the best sixteen players, then scales the result down for a short
// squad. A manager rated 50 with seven players rated 40 gives 330 / 8 = 41.25, times 0.6, so
// 24.75.
double clubReputation(const Club& club) {
  std::vector<double> best;
  for (const Person& player : club.players) best.push_back(player.reputation);
  std::sort(best.begin(), best.end(), std::greater<>());
  if (best.size() > kReputationSquad) best.resize(kReputationSquad);
  double sum = club.manager ? club.manager->reputation : 0;
  for (const double rep : best) sum += rep;
  const double count = static_cast<double>(best.size() + (club.manager ? 1 : 0));
  // Rises from 0.2 with no players to 1.0 at fourteen: seven players give 0.2 + 0.8 * 7 / 14 =
  // 0.6. The min keeps fifteen or sixteen from going above 1.
  const double sizeFactor = std::min(1.0, 0.2 + 0.8 * static_cast<double>(best.size()) / 14.0);
  // A club with neither manager nor players is rated 0 instead of dividing by zero.
  return count > 0 ? sizeFactor * sum / count : 0;
}

class WorldDataTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    world_ = std::make_unique<ShippedWorld>();
    const auto bundle = platform::Paths::fromEnvironment().bundleRoot;
    for (const std::string_view region : kRegions) {
      const auto path = bundle / (std::string(region) + ".zip");
      auto files = readArchive(path);
      if (!files) {
        // The region is then absent from files, so its clubs are missing from the list too and the
        // world's club count comes out short.
        world_->problems.push_back("cannot read " + path.string());
        continue;
      }
      world_->files[std::string(region)] = std::move(*files);
    }
    // Runs after the archives are read because leagueFiles looks paths up in world_->files. A path
    // listed twice makes two clubs here, and an empty piece makes a club with an empty path; the
    // league file test reports both.
    for (const auto& [region, files] : world_->files) {
      for (const std::string& leagueFile : leagueFiles(region)) {
        for (const std::string& teamFile : split(files.at(leagueFile), ",")) {
          Club club;
          club.region = region;
          club.file = teamFile;
          world_->clubs.push_back(std::move(club));
        }
      }
    }
  }
  static void TearDownTestSuite() { world_.reset(); }

  // The country tables are loaded and closed around each test, while the archives stay for the
  // suite. Suite setup runs before the first preLoad, so it must not look up countries.
  void SetUp() override { CountryFactory::sharedInstance().preLoad(); }
  void TearDown() override { CountryFactory::closeFactory(); }

  static const ShippedWorld& world() { return *world_; }

  // "<Region>/Leagues/<name>tms", as the loader lists them.
  static std::vector<std::string> leagueFiles(const std::string& region) {
    std::vector<std::string> out;
    const std::string folder = region + "/Leagues/";
    for (const auto& [path, bytes] : world_->files.at(region)) {
      // Skips paths that do not start with the folder and paths in deeper folders:
      // "Spain/Leagues/Atms" is taken, "Spain/Leagues/old/Atms" is not.
      if (path.rfind(folder, 0) != 0 || path.find('/', folder.size()) != std::string::npos) continue;
      if (path.size() >= 3 && path.compare(path.size() - 3, 3, "tms") == 0) out.push_back(path);
    }
    return out;
  }

  // The file of every club read as the loader reads it; breaches of the
  // format go to `breaches`.
  static std::vector<Club> readClubs(Breaches& breaches) {
    std::vector<Club> clubs;
    // Taken by value on purpose: the file is parsed into the copy, and the shared list keeps its
    // bare entries.
    for (Club club : world().clubs) {
      const auto& files = world().files.at(club.region);
      const auto found = files.find(club.file);
      if (found == files.end()) {
        breaches.add(club.file, ": named by a league file but not in the archive");
        // The club is left out of the result, which is why TeamFilesFollowTheFormat also compares
        // the number of clubs.
        continue;
      }
      readTeamFile(found->second, club, breaches);
      // Has to follow readTeamFile, since the rating is worked out from the manager and players it
      // fills in.
      club.reputation = clubReputation(club);
      clubs.push_back(std::move(club));
    }
    return clubs;
  }

 private:
  static void readTeamFile(const std::string& text, Club& club, Breaches& breaches) {
    const CountryFactory& countries = CountryFactory::sharedInstance();
    // Parsing goes on after this breach. The separators are ASCII, so splitting never cuts through
    // a valid multi-byte character.
    if (!utf16Length(text)) breaches.add(club.file, ": not UTF-8");
    int clubLines = 0;
    int managerLines = 0;
    int lineNo = 0;
    for (const std::string& line : split(text, "\r\n")) {
      ++lineNo;
      // Only the first character decides, so blank lines and lines starting with another letter
      // are passed over without a breach.
      if (line.empty() || (line[0] != 'T' && line[0] != 'M' && line[0] != 'P')) continue;
      const std::vector<std::string> f = split(line, ";");
      const std::string where = club.file + " line " + std::to_string(lineNo) + ": ";
      // Guards the indexing of f[0] to f[6] below. A trailing ";" adds an empty eighth field and
      // so fails, as does a longer tag such as "TX".
      if (f.size() != 7 || f[0].size() != 1) {
        breaches.add(where, "has ", f.size(), " fields, not 7");
        continue;
      }
      if (f[0] == "T") {
        ++clubLines;
        club.name = f[1];
        club.stadium = f[2];
        club.logo = badgeOf(f[5]);
        club.colour = f[6];
        const auto capacity = number<int>(f[3]);
        if (!capacity || *capacity <= 0) breaches.add(where, "capacity '", f[3], "'");
        // The country is looked up from the region's name, and its code must equal the one in the
        // line. People are held to less: their code only has to exist, so foreign players are
        // fine.
        const Country* country = countries.getCountryByName(club.region);
        if (!country || f[4] != country->code()) breaches.add(where, "country '", f[4], "' is not the region's");
        continue;
      }
      Person person;
      person.name = f[1] + " " + f[2];
      const auto age = number<int>(f[3]);
      const auto reputation = number<double>(f[5]);
      if (f[1].empty() || f[2].empty()) breaches.add(where, "a name is missing");
      if (!countries.getCountry(f[6])) breaches.add(where, "country code '", f[6], "' is in no table");
      if (!age || !reputation) {
        breaches.add(where, "age '", f[3], "' or reputation '", f[5], "' is no number");
        // The person is dropped before being counted, so a manager line with a bad number also
        // leads to the "not one of each" breach at the end.
        continue;
      }
      person.age = *age;
      person.reputation = *reputation;
      if (f[0] == "M") {
        ++managerLines;
        if (person.reputation < 1 || person.reputation > 99) breaches.add(where, "manager rated ", f[5]);
        club.manager = person;
      } else {
        if (!isPlayerRole(f[4])) breaches.add(where, "role '", f[4], "'");
        // A player with a bad role, age range or rating is reported but still added, so the squad
        // keeps its size for the later checks.
        person.role = roleEnumFromString(f[4]);
        // Both ends are allowed, as with the ages below: 3 and 99 pass. Managers may go down to 1.
        if (person.reputation < 3 || person.reputation > 99) breaches.add(where, "player rated ", f[5]);
        if (person.age < 17 || person.age > 35) breaches.add(where, "player aged ", f[3]);
        club.players.push_back(person);
      }
    }
    if (clubLines != 1 || managerLines != 1)
      breaches.add(club.file, ": ", clubLines, " club lines and ", managerLines, " manager lines, not one of each");
  }

  // Owned by the suite: null before SetUpTestSuite and after TearDownTestSuite, so world() may
  // only be called between the two.
  static inline std::unique_ptr<ShippedWorld> world_;
};

TEST_F(WorldDataTest, EveryRegionArchiveHoldsOnlyItsOwnFolder) {
  Breaches breaches;
  // Carries the read failures from setup into a test result, as setup itself asserts nothing.
  for (const std::string& problem : world().problems) breaches.add(problem);
  for (const auto& [region, files] : world().files) {
    // Every folder a new career finds must be a country, or the load stops.
    if (!CountryFactory::sharedInstance().getCountryByName(region)) breaches.add(region, ": no country of that name");
    for (const auto& [path, bytes] : files)
      if (path.rfind(region + "/", 0) != 0) breaches.add(region, ".zip: '", path, "' lies outside the region folder");
    if (leagueFiles(region).empty()) breaches.add(region, ": no league files");
  }
  EXPECT_TRUE(breaches.empty()) << breaches.report();
}

TEST_F(WorldDataTest, LeagueFilesListEveryTeamFileOnceAsPlainPaths) {
  Breaches breaches;
  // Shared by all regions, so a team file named in two leagues is caught as well as one named
  // twice in the same league.
  std::set<std::string> listed;
  for (const auto& [region, files] : world().files) {
    for (const std::string& leagueFile : leagueFiles(region)) {
      const std::string& text = files.at(leagueFile);
      // Read as ASCII and split on "," alone: any other byte would end up
      // inside a path.
      for (const char c : text)
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) > 0x7E)
          breaches.add(leagueFile, ": holds byte ", static_cast<int>(static_cast<unsigned char>(c)));
      for (const std::string& path : split(text, ",")) {
        // The chain reports just the first thing wrong with a path, while the duplicate check
        // after it runs for each path, good or bad.
        if (path.empty() || path.front() == ' ' || path.back() == ' ')
          breaches.add(leagueFile, ": empty or padded path '", path, "'");
        else if (path.rfind(region + "/", 0) != 0)
          breaches.add(leagueFile, ": '", path, "' is outside its region");
        else if (!files.count(path))
          breaches.add(leagueFile, ": '", path, "' is not in the archive");
        if (!listed.insert(path).second) breaches.add(leagueFile, ": '", path, "' is listed twice");
      }
    }
  }
  EXPECT_TRUE(breaches.empty()) << breaches.report();
  // Leagues are cut twenty clubs at a time from the whole world: a
  // remainder would leave the weakest clubs, the new club among them, with
  // no league at all.
  EXPECT_EQ(world().clubs.size(), kWorldClubs);
  // Looks redundant beside the fixed total, but guards a change of that constant: 1050 clubs would
  // leave ten over.
  EXPECT_EQ(world().clubs.size() % kClubsPerLeague, 0u);
}

TEST_F(WorldDataTest, TeamFilesFollowTheFormat) {
  Breaches breaches;
  // The one test that reports format breaches. The others pass in a list they ignore, so a
  // malformed line is not reported again by each of them.
  const std::vector<Club> clubs = readClubs(breaches);
  EXPECT_EQ(clubs.size(), world().clubs.size());
  EXPECT_TRUE(breaches.empty()) << breaches.report();
}

TEST_F(WorldDataTest, NamesFitTheGameAndBadgesAreOffered) {
  Breaches ignored;
  Breaches breaches;
  // Club names must be unique across the world, whereas two grounds may share a name if they are
  // in different regions.
  std::set<std::string> clubNames;
  std::map<std::string, std::set<std::string>> stadiums;
  for (const Club& club : readClubs(ignored)) {
    for (const std::string* name : {&club.name, &club.stadium}) {
      const auto length = utf16Length(*name);
      if (name->empty() || !length || *length > kMaxNameLength)
        breaches.add(club.file, ": '", *name, "' is empty, not UTF-8 or longer than ", kMaxNameLength);
      // "|" would break the saved game's people texts, ";" the team file
      // and "," a league file.
      if (name->find_first_of("|;,") != std::string::npos) breaches.add(club.file, ": '", *name, "' holds a separator");
    }
    if (!clubNames.insert(club.name).second) breaches.add(club.file, ": a second club named '", club.name, "'");
    if (!stadiums[club.region].insert(club.stadium).second)
      breaches.add(club.file, ": a second ground named '", club.stadium, "' in ", club.region);
    // The colour is compared only once the badge is found, and as exact text, so "1414ff" would
    // not match "1414FF".
    const auto* badge = findBadge(club.logo);
    if (!badge)
      breaches.add(club.file, ": logo becomes '", club.logo, "', which is no badge");
    else if (badge->second != club.colour)
      breaches.add(club.file, ": colour ", club.colour, " is not the colour of ", club.logo, " (", badge->second, ")");
  }
  EXPECT_TRUE(breaches.empty()) << breaches.report();
}

TEST_F(WorldDataTest, SquadsShipWholeAndStayNearTheirClub) {
  Breaches ignored;
  Breaches breaches;
  const std::vector<Club> clubs = readClubs(ignored);
  for (const Club& club : clubs) {
    if (club.players.size() < 20 || club.players.size() > 24)
      breaches.add(club.file, ": a squad of ", club.players.size());
    std::array<int, 8> roles{};
    for (const Person& player : club.players) {
      // The bound keeps a role that is not a player's from being used as an index into the eight
      // counters.
      if (player.role < kRoleMG) ++roles[player.role];
      // Loading pulls a player twenty or more away from his club halfway
      // back: the shipped ratings should not need it.
      if (std::abs(player.reputation - club.reputation) >= 20)
        breaches.add(club.file, ": ", player.name, " rated ", player.reputation, " at a club of ", club.reputation);
    }
    // The caps add up to 30, so a squad of legal size can still break one: four players in role 0
    // exceed its cap of 3.
    for (std::size_t role = 0; role < roles.size(); ++role)
      if (roles[role] > kRoleCaps[role])
        breaches.add(club.file, ": ", roles[role], " players in role ", kFootyRoleCodes[role], ", so loading drops some");
  }

  // A player is sold to a club of about his level: the search for one only
  // ends when three other clubs are rated at least six below him, so no
  // player may stand far above the best clubs.
  std::vector<double> clubReps;
  for (const Club& club : clubs) clubReps.push_back(club.reputation);
  std::sort(clubReps.begin(), clubReps.end(), std::greater<>());
  // The fourth entry is read below, so the test stops here if there are fewer clubs.
  ASSERT_GE(clubReps.size(), 4u);
  for (const Club& club : clubs)
    for (const Person& player : club.players)
      if (player.reputation > clubReps[3] + 6)
        breaches.add(club.file, ": ", player.name, " rated ", player.reputation, " has fewer than three buyers");
  EXPECT_TRUE(breaches.empty()) << breaches.report();
}

TEST_F(WorldDataTest, TheWeakestPlayersCanFillANewClubAndTheOpeningMarket) {
  Breaches ignored;
  std::vector<Person> players;
  for (const Club& club : readClubs(ignored))
    players.insert(players.end(), club.players.begin(), club.players.end());
  // Must be an assertion that stops the test: with fewer players the unsigned subtraction below
  // would wrap around and the loop would miss the pool.
  ASSERT_GE(players.size(), kWeakestPool);
  // Best first, so the weakest pool is the tail of the list. Being stable, the sort leaves equal
  // ratings in club order, which fixes who falls inside the cut.
  std::stable_sort(players.begin(), players.end(),
                   [](const Person& a, const Person& b) { return a.reputation > b.reputation; });

  std::array<int, 8> weakest{};
  for (std::size_t i = players.size() - kWeakestPool; i < players.size(); ++i) ++weakest[players[i].role];
  // At the start the market only offers players rated up to about 9, by
  // role: each role needs a deep pool there.
  std::array<int, 8> lowRated{};
  for (const Person& player : players)
    if (player.reputation >= 3 && player.reputation <= 9) ++lowRated[player.role];

  Breaches breaches;
  for (std::size_t role = 0; role < kNewClubSquad.size(); ++role) {
    // For role 2 the pool must hold at least three players, or the new club could not fill that
    // part of its squad.
    if (weakest[role] < kNewClubSquad[role])
      breaches.add("the weakest ", kWeakestPool, " hold ", weakest[role], " ", kFootyRoleCodes[role], ", the new club signs ",
                   kNewClubSquad[role]);
    // Counted over all players, not just the weakest pool, so a role can pass one of the two
    // checks and fail the other.
    if (lowRated[role] < 200) breaches.add("only ", lowRated[role], " ", kFootyRoleCodes[role], " rated 3 to 9");
  }
  EXPECT_TRUE(breaches.empty()) << breaches.report();
}

}  // namespace
}  // namespace kelvray
