// A league file of the world data: the team files of one league, which must
// never lead outside the regions folder.
#include "FuzzSupport.h"
#include "model/world/GameDataLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kelvray;
  fuzz::setUpOnce();
  static const auto leagues = [] {
    const auto folder = GameDataLoader::getRootFolder() / "England" / "Leagues";
    std::filesystem::create_directories(folder);
    std::filesystem::create_directories(GameDataLoader::getRootFolder() / "England" / "Teams");
    return folder;
  }();
  fuzz::writeFile(leagues / "Premier.tms", fuzz::asText(data, size));
  try {
    const LeagueLoader league = GameDataLoader::getLeague("England/Leagues/Premier.tms");
    if (league.name != "Premier") __builtin_trap();
  } catch (const fuzz::FatalEnd&) {
    // A team path leading outside the regions folder ends the game.
  }
  return 0;
}
