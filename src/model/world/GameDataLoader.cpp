/*
 * Finds the extracted world data on disk and turns it into region, league and team loaders. The
 * path runs downwards: region folder names lead to league files, getLeague splits a league file
 * into team-file paths, and getTeam reads one of those. Before getLeague hands its paths on,
 * TeamPathGuard checks them against the root. The class keeps no state between calls, so the
 * archives have to be extracted into the root first, and a later call looks there again. The logo
 * functions only build paths and do not look whether the file exists.
 */
#include "model/world/GameDataLoader.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "foundation/FileHelper.h"
#include "foundation/Helper.h"
#include "platform/Console.h"

namespace kelvray {
namespace {

constexpr const char* kLeaguesFolder = "Leagues";
constexpr const char* kLogosFolder = "Logos";
constexpr const char* kLeagueFileSuffix = "tms";

// The league file's own name, its extension removed.
std::string fileStem(std::string_view relativePath) {
  // "England/Leagues/First.Div.tms" gives "First.Div": only the last extension goes, and a dot in
  // first place is kept as part of the name.
  const std::size_t slash = relativePath.rfind('/');
  std::string_view name = slash == std::string_view::npos ? relativePath : relativePath.substr(slash + 1);
  if (const std::size_t dot = name.rfind('.'); dot != std::string_view::npos && dot > 0) name = name.substr(0, dot);
  return std::string(name);
}

// Empty parts are kept, so the result has at least one element: "a,b," gives "a", "b" and "", and
// an empty text gives a single "".
std::vector<std::string> splitOnCommas(std::string_view text) {
  std::vector<std::string> parts;
  for (std::size_t start = 0;;) {
    const std::size_t comma = text.find(',', start);
    parts.emplace_back(text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
    if (comma == std::string_view::npos) return parts;
    start = comma + 1;
  }
}

// A league file names its clubs' files by paths relative to the root. One
// that is absolute, climbs with "..", or leads out through a link would read
// whatever file it names as a club: broken or hostile data, never ours.
// Resolving links costs a look at every part of a path, so each folder is
// resolved once; the clubs of a league share one.
class TeamPathGuard {
 public:
  // The root is resolved too, because a link above or at the root would otherwise make every
  // resolved path below it look foreign. If that fails, realRoot_ stays empty and staysInside
  // refuses every path.
  explicit TeamPathGuard(std::filesystem::path root) : root_(std::move(root)) {
    std::error_code ec;
    realRoot_ = std::filesystem::weakly_canonical(root_, ec);
    if (ec) realRoot_.clear();
  }

  bool staysInside(const std::string& relative) {
    if (realRoot_.empty() || (!relative.empty() && relative.front() == '/')) return false;
    // Walks the parts between slashes and compares each as a whole, so "a/../b" is refused while
    // "a..b" passes. The last round sets start to size + 1, which ends the loop; a trailing slash
    // just adds one empty part.
    for (std::size_t start = 0; start <= relative.size();) {
      std::size_t end = relative.find('/', start);
      if (end == std::string::npos) end = relative.size();
      if (std::string_view(relative).substr(start, end - start) == "..") return false;
      start = end + 1;
    }
    const std::size_t slash = relative.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : relative.substr(0, slash);
    // Refusals are remembered as well as passes, keyed by the folder text as written in the league
    // file.
    auto known = folders_.find(folder);
    if (known == folders_.end()) known = folders_.emplace(folder, resolvesInside(root_ / folder)).first;
    if (!known->second) return false;
    // The file itself may be a link too.
    std::error_code ec;
    // A file that does not exist is no link, so it passes here and is left to whoever reads it.
    if (!std::filesystem::is_symlink(root_ / relative, ec)) return true;
    return resolvesInside(root_ / relative);
  }

 private:
  bool resolvesInside(const std::filesystem::path& path) const {
    std::error_code ec;
    const auto real = std::filesystem::weakly_canonical(path, ec);
    // Compares part by part, not as text: with the root "/d/Regions", "/d/Regions/X" is inside but
    // "/d/Regions2/X" is not. The root itself counts as inside, and a path shorter than the root
    // fails because the root's parts are not used up.
    return !ec && std::mismatch(realRoot_.begin(), realRoot_.end(), real.begin(), real.end()).first == realRoot_.end();
  }

  // The root as given, for joining relative paths; realRoot_ is its link-free form, used only for
  // comparing.
  std::filesystem::path root_;
  std::filesystem::path realRoot_;
  std::unordered_map<std::string, bool> folders_;
};

}  // namespace

GameDataLoader::Path GameDataLoader::getRootFolder() { return FileHelper::getGameDataRegionFolder(); }

std::vector<std::string> GameDataLoader::getRegionNames() {
  return FileHelper::getDirectoriesAtPath(getRootFolder()).value_or(std::vector<std::string>{});
}

std::vector<std::string> GameDataLoader::getRegionLeagueFileNames(const std::string& region) {
  std::vector<std::string> paths;
  for (const std::string& file :
       FileHelper::getFilesWithExtension(getRootFolder() / region / kLeaguesFolder, kLeagueFileSuffix)) {
    // Joined as text with "/" rather than as a path, since getLeague cuts the region off at the
    // first "/".
    paths.push_back(region + "/" + kLeaguesFolder + "/" + file);
  }
  return paths;
}

RegionLoader GameDataLoader::getRegion(const std::string& region) {
  return RegionLoader{region, getRegionLeagueFileNames(region)};
}

// A league file that cannot be read gives a league with its name and logo path but no teams. The
// logo path is relative to the root, like the team paths.
LeagueLoader GameDataLoader::getLeague(const std::string& leagueFileName) {
  LeagueLoader league;
  league.fileName = leagueFileName;
  league.name = fileStem(leagueFileName);
  const std::string region = leagueFileName.substr(0, leagueFileName.find('/'));
  league.logoPath = region + "/" + kLogosFolder + "/" + league.name + ".png";
  // Read exactly as written: only "," separates the paths, so a line break
  // left after the last one would become part of that path.
  const Path root = getRootFolder();
  if (const auto text = FileHelper::readFromFileSystem(root / leagueFileName, TextEncoding::ASCII)) {
    league.teamFilenames = splitOnCommas(*text);
  }
  TeamPathGuard guard(root);
  // All paths are checked before the league is returned, so no team file of a bad league gets
  // opened through it.
  for (const std::string& teamFile : league.teamFilenames) {
    if (!guard.staysInside(teamFile)) {
      platform::fatal("Error: Team file outside the regions folder in league file " + leagueFileName + ": " +
                      teamFile);
    }
  }
  return league;
}

std::vector<LeagueLoader> GameDataLoader::getLeaguesForRegion(const std::string& region) {
  std::vector<LeagueLoader> leagues;
  for (const std::string& file : getRegionLeagueFileNames(region)) leagues.push_back(getLeague(file));
  return leagues;
}

// The loader gets the relative name as well as the full path.
TeamLoader GameDataLoader::getTeam(const std::string& teamFileName, bool realNames) {
  return TeamLoader::initFromDecFile(teamFileName, getRootFolder() / teamFileName, realNames);
}

LoadedGameData GameDataLoader::loadFromFileSystem(bool realNames) {
  LoadedGameData world;
  world.load(realNames);
  return world;
}

GameDataLoader::Path GameDataLoader::getPathForRegionLogos(const std::string& region) {
  return getRootFolder() / region / kLogosFolder;
}

GameDataLoader::Path GameDataLoader::getRegionLogo(const std::string& region) {
  return getPathForRegionLogos(region) / "Region.png";
}

GameDataLoader::Path GameDataLoader::getRegionCupLogo(const std::string& region) {
  return getPathForRegionLogos(region) / "Cup.png";
}

GameDataLoader::Path GameDataLoader::getRegionLeagueLogo(const std::string& region, const std::string& leagueName) {
  return getPathForRegionLogos(region) / (leagueName + ".png");
}

GameDataLoader::Path GameDataLoader::getTeamLogo(const std::string& region, const std::string& teamName) {
  return getPathForRegionLogos(region) / Team::downloadedLogoFileName(teamName);
}

GameDataLoader::Path GameDataLoader::getGenericLogo(const std::string& name) {
  return FileHelper::getGameDataGenericFolder() / kLogosFolder / (name + ".png");
}

// Reads every team file in turn, so the time printed covers the whole walk, console output
// included.
void GameDataLoader::debug() {
  const auto started = std::chrono::steady_clock::now();
  const std::string rule(35, '=');
  platform::Console::line(rule);
  for (const std::string& region : getRegionNames()) {
    const auto leagues = getLeaguesForRegion(region);
    platform::Console::linef("Region:%s - leagueCount:%d", region.c_str(), static_cast<int>(leagues.size()));
    for (const LeagueLoader& league : leagues) {
      platform::Console::linef("    League:%s TeamCount:%d", league.name.c_str(),
                               static_cast<int>(league.teamFilenames.size()));
      for (const std::string& teamFile : league.teamFilenames) {
        const TeamLoader team = getTeam(teamFile, true);
        platform::Console::linef("        Rep:%02d  %s", static_cast<int>(Helper::getAveragePlayerRep(team.players())),
                                 team.name().c_str());
      }
    }
  }
  const std::chrono::duration<double> taken = std::chrono::steady_clock::now() - started;
  platform::Console::linef("TIME  : %f", taken.count());
  platform::Console::line(rule);
}

// A false result leaves failed untouched when the root folder could not be created, so a caller
// can tell that from a bad archive. Regions extracted before the failing one are not removed here.
bool GameDataLoader::extractRegionArchives(const Path& bundle, std::string* failed) {
  if (!FileHelper::createDirectoryIfRequired(getRootFolder(), true)) return false;
  for (const char* region : kRegionArchives) {
    if (!FileHelper::unzipFile(bundle / (std::string(region) + ".zip"), getRootFolder())) {
      if (failed) *failed = region;
      return false;
    }
  }
  return true;
}

}  // namespace kelvray
