#include "rules/menu/NewCareer.h"

#include <system_error>

#include "foundation/FileHelper.h"
#include "model/career/GameFactory.h"
#include "model/world/GameDataLoader.h"
#include "platform/Console.h"

namespace kelvray {
namespace {

using Path = std::filesystem::path;

// The regions folder keeps its place inside the game data, so the staged
// tree is laid out exactly as the game data will be.
Path stagedRegions() {
  return NewCareer::stagingFolder() /
         FileHelper::getGameDataRegionFolder().lexically_relative(FileHelper::getGameDataFolder());
}

NewCareer::Result refuse(const std::string& region) {
  platform::Console::line("New career refused: the region archive " + region + " could not be extracted");
  FileHelper::deleteItem(NewCareer::stagingFolder());
  return {false, region};
}

}  // namespace

Path NewCareer::stagingFolder() { return FileHelper::filePathInDocuments("GameData.new"); }

NewCareer::Result NewCareer::prepareFiles(const Path& bundle) {
  // A staging folder left by a crash is never mixed into a new world.
  if (FileHelper::fileExists(stagingFolder())) FileHelper::deleteItem(stagingFolder());
  const Path regions = stagedRegions();
  if (!FileHelper::createDirectoryIfRequired(regions, true)) return refuse("(staging folder)");
  for (const char* region : GameDataLoader::kRegionArchives) {
    if (!FileHelper::unzipFile(bundle / (std::string(region) + ".zip"), regions) ||
        !FileHelper::isDirectory(regions / region))
      return refuse(region);
    platform::Console::line(std::string("Extracted: ") + region);
  }
  FileHelper::deleteGameDataFolder();
  std::error_code error;
  std::filesystem::rename(stagingFolder(), FileHelper::getGameDataFolder(), error);
  if (error) {
    // The old game data is gone already; what was staged is the best left.
    platform::Console::line("New career: the game data could not be put in place: " + error.message());
    return {false, "(game data folder)"};
  }
  FileHelper::createDirectoryIfRequired(FileHelper::getGameDataFolder(), true);
  return {true, {}};
}

void NewCareer::adopt() {
  GameFactory::closeFactory();
  GameFactory::sharedInstance().newGame();
}

}  // namespace kelvray
