#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "model/world/LeagueLoader.h"
#include "model/world/LoadedGameData.h"
#include "model/world/RegionLoader.h"
#include "model/world/TeamLoader.h"

namespace kelvray {

// Where the world data lies once the region archives are extracted, and the
// readers of its folders and files.
//
// Below the root ("GameData/Regions" in the documents folder) each folder
// is a region named after a country in English ("England", "Czech
// Republic"). A region holds "Leagues" (league files ending in "tms", each a
// ","-separated list of team-file paths relative to the root) and "Logos".
// Relative paths are written with "/".
class GameDataLoader {
 public:
  using Path = std::filesystem::path;

  static Path getRootFolder();

  // The bundle's region archives, one per country, in extraction order.
  static constexpr std::array<const char*, 27> kRegionArchives = {
      "Belgium",  "Croatia",     "Denmark", "England", "France",         "Germany", "Hungary",
      "Ireland",  "Italy",       "Netherlands", "Norway", "Poland",      "Portugal", "Russia",
      "Scotland", "Spain",       "Sweden",  "Turkey",  "Ukraine",        "Austria", "Cyprus",
      "Czech Republic", "Greece", "Northern Ireland", "Romania", "Switzerland", "Serbia"};
  // Extracts every region archive ("<name>.zip") of the bundle folder into
  // the regions root, without a password, as a new career does. Stops at
  // the first archive that cannot be extracted and names it.
  static bool extractRegionArchives(const Path& bundle, std::string* failed = nullptr);
  // Folders directly under the root, sorted by name; none when the root is
  // missing or empty.
  static std::vector<std::string> getRegionNames();
  // "<region>/Leagues/<file>" for each file ending in "tms", sorted by name.
  static std::vector<std::string> getRegionLeagueFileNames(const std::string& region);
  static RegionLoader getRegion(const std::string& region);
  // A league file by its path relative to the root. A team path in it that
  // is absolute, has a ".." part or leads outside the root through a link is
  // corrupt data and ends the process.
  static LeagueLoader getLeague(const std::string& leagueFileName);
  static std::vector<LeagueLoader> getLeaguesForRegion(const std::string& region);
  // A team file by its path relative to the root.
  static TeamLoader getTeam(const std::string& teamFileName, bool realNames);

  // The whole world, read with the real names kept or disguised.
  static LoadedGameData loadFromFileSystem(bool realNames);

  // ---- Logos ----
  static Path getPathForRegionLogos(const std::string& region);  // <root>/<region>/Logos
  static Path getRegionLogo(const std::string& region);          // .../Region.png
  static Path getRegionCupLogo(const std::string& region);       // .../Cup.png
  static Path getRegionLeagueLogo(const std::string& region, const std::string& leagueName);
  // A club's downloaded badge. The club name may have been typed by the
  // player, so it is made safe as a file name (Team::downloadedLogoFileName)
  // and can never lead out of the logo folder.
  static Path getTeamLogo(const std::string& region, const std::string& teamName);
  static Path getGenericLogo(const std::string& name);  // GameData/Generic/Logos/<name>.png

  // Logs every region, league and club (with its mean player reputation),
  // read with the real names, and the time it took.
  static void debug();
};

}  // namespace kelvray
