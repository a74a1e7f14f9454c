#pragma once

// A career on the bundle's full world, in a folder of its own, for the
// benchmarks of the world and the match engine.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "foundation/FileHelper.h"
#include "foundation/LanguageHelper.h"
#include "model/career/GameFactory.h"
#include "model/career/NewClubSetup.h"
#include "model/world/CountryFactory.h"
#include "model/world/GameDataLoader.h"
#include "platform/Console.h"
#include "platform/Platform.h"

namespace kelvray::bench {

using platform::Platform;

// The game's files in a folder of their own, the bundle as built.
class BenchWorld {
 public:
  BenchWorld() {
    std::string pattern = (std::filesystem::temp_directory_path() / "kelvray-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    root_ = pattern;
    auto paths = std::make_shared<platform::Paths>(platform::Paths::fromEnvironment());
    paths->documentsRoot = root_ / "home";
    paths->keychainFolder = root_ / "keychain";
    Platform::setPaths(paths);
    Platform::setDefaults(std::make_shared<platform::FileDefaultsStore>(paths->preferencesFolder()));
    platform::Console::setSink([](std::string_view) {});
    LanguageHelper::setLanguage(GameLanguage::English);
    CountryFactory::sharedInstance().preLoad();
  }

  ~BenchWorld() {
    GameFactory::closeFactory();
    platform::Console::setSink(nullptr);
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }

  // What the main menu's new career does, then club creation founding a
  // new English club.
  void newCareer() const {
    FileHelper::deleteGameDataFolder();
    std::string failed;
    if (!GameDataLoader::extractRegionArchives(Platform::paths().bundleRoot, &failed)) {
      std::fprintf(stderr, "cannot extract %s: build the bundle first\n", failed.c_str());
      std::exit(1);
    }
    GameFactory::closeFactory();
    GameFactory::sharedInstance().newGame();
    NewClubSetup::Inputs inputs;
    inputs.selectedNat = "ENG";
    inputs.selectedLogo = TQPair<std::string, std::string>("151515", "BadgeBlack");
    inputs.clubName = "Kelvray Town";
    inputs.stadiumName = "Quay Road";
    NewClubSetup(inputs).startGame();
  }

 private:
  std::filesystem::path root_;
};

}  // namespace kelvray::bench
