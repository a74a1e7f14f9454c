#include "rules/menu/NewCareer.h"

#include <cerrno>
#include <system_error>

#include "foundation/FileHelper.h"
#include "foundation/LanguageHelper.h"
#include "model/career/GameFactory.h"
#include "model/world/GameDataLoader.h"
#include "platform/AtomicFile.h"
#include "platform/Console.h"
#include "platform/Platform.h"

namespace kelvray {
namespace {

using Path = std::filesystem::path;

// The regions folder keeps its place inside the game data, so the staged
// tree is laid out exactly as the game data will be.
Path stagedRegions() {
  return NewCareer::stagingFolder() /
         FileHelper::getGameDataRegionFolder().lexically_relative(FileHelper::getGameDataFolder());
}

// Called at once after the failure, while errno still tells why.
NewCareer::Result refuse(const std::string& region) {
  const bool noRoom = errno == ENOSPC || errno == EDQUOT;
  platform::Console::line("New career refused: the region archive " + region + " could not be extracted" +
                          (noRoom ? " (the disk is full)" : ""));
  FileHelper::deleteItem(NewCareer::stagingFolder());
  return {false, region, noRoom};
}

// The saved career's store file is the one holding this key.
const std::string kCareerKey = "PERSIST_USER_PLAYER_SAVE";

// The disk the game data goes to: the documents folder, or the nearest
// folder above it that exists yet.
Path diskFolder() {
  Path folder = platform::Platform::paths().documentsRoot;
  std::error_code ec;
  while (!folder.empty() && !std::filesystem::is_directory(folder, ec) && folder != folder.parent_path())
    folder = folder.parent_path();
  return folder;
}

std::uintmax_t roomNeededOn(const Path& bundle, std::uintmax_t blockSize) {
  // Its first save keeps no backup of the career it replaces.
  std::uintmax_t room = platform::Platform::defaults().roomNeeded(kCareerKey, {.newCareer = true});
  for (const char* region : GameDataLoader::kRegionArchives)
    room += FileHelper::roomToUnzip(bundle / (std::string(region) + ".zip"), blockSize).value_or(0);
  return room;
}

std::string noRoomText(std::uintmax_t needed) {
  // Whole megabytes, rounded up: "about" that much is asked for.
  const auto megabytes = (needed + (std::uintmax_t{1} << 20) - 1) >> 20;
  return LanguageHelper::get("MainMenu_NewGameNoRoom",
                             {platform::Platform::paths().documentsRoot.string(), std::to_string(megabytes)});
}

}  // namespace

Path NewCareer::stagingFolder() { return FileHelper::filePathInDocuments("GameData.new"); }

void NewCareer::removeLeftoverStaging() {
  if (!FileHelper::fileExists(stagingFolder())) return;
  if (platform::Platform::defaults().writeProblem(kCareerKey) == platform::DefaultsStore::WriteProblem::OtherCopy)
    return;
  platform::Console::line("New career: removing " + stagingFolder().string() + ", left by one that never finished");
  FileHelper::deleteItem(stagingFolder());
}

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

std::uintmax_t NewCareer::roomNeeded(const Path& bundle) {
  std::uintmax_t blockSize = 0;
  platform::freeSpaceIn(diskFolder(), &blockSize);
  return roomNeededOn(bundle, blockSize);
}

std::optional<std::string> NewCareer::roomRefusal(const Path& bundle) {
  std::uintmax_t blockSize = 0;
  const auto room = platform::freeSpaceIn(diskFolder(), &blockSize);
  if (!room) return std::nullopt;
  const std::uintmax_t needed = roomNeededOn(bundle, blockSize);
  if (*room >= needed) return std::nullopt;
  platform::Console::line("New career refused: " + std::to_string(*room) + " bytes free, " +
                          std::to_string(needed) + " needed");
  return noRoomText(needed);
}

std::string NewCareer::failureText(const Result& result, const Path& bundle) {
  return result.noRoom ? noRoomText(roomNeeded(bundle)) : LanguageHelper::get("MainMenu_NewGameFailed");
}

}  // namespace kelvray
