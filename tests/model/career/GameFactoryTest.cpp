#include "model/career/GameFactory.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "foundation/LanguageHelper.h"
#include "foundation/UserDefaultsImportExport.h"
#include "platform/AtomicFile.h"
#include "platform/Console.h"
#include "support/ConsoleLog.h"
#include "support/ScopedPlatform.h"

namespace kelvray {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;

// Each test gets fakes for the platform and a hub of its own.
class GameFactoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Every new hub draws the upgrade catalogue's start levels.
    platform.useSeededRandom(1);
    GameFactory::closeFactory();
  }
  void TearDown() override {
    GameFactory::closeFactory();
    GameFactory::setPhaseObserver(nullptr);
    platform::Console::setSink(nullptr);
  }

  std::vector<std::string> recordPhase(void (GameFactory::*phase)()) {
    std::vector<std::string> calls;
    GameFactory::setPhaseObserver(
        [&](std::string_view component, std::string_view) { calls.emplace_back(component); });
    (GameFactory::sharedInstance().*phase)();
    GameFactory::setPhaseObserver(nullptr);
    return calls;
  }

  testing::ScopedPlatform platform;
};

TEST_F(GameFactoryTest, PhasesReachTheComponentsInTheirFixedOrders) {
  const std::vector<std::string> weekly = {"GameData",   "UserSeason", "UserMessages",     "UserPlayer",
                                           "UserSettings", "UserStats", "UserAchievements", "UserUpgrades",
                                           "UserVault",  "UserFinance"};
  EXPECT_THAT(recordPhase(&GameFactory::newGame), ElementsAreArray(weekly));
  EXPECT_THAT(recordPhase(&GameFactory::continueGame), ElementsAreArray(weekly));
  EXPECT_THAT(recordPhase(&GameFactory::processWeek), ElementsAreArray(weekly));
  EXPECT_THAT(recordPhase(&GameFactory::newSeason),
              ElementsAre("UserSeason", "GameData", "UserMessages", "UserFinance", "UserSettings", "UserStats",
                          "UserUpgrades", "UserVault", "UserAchievements", "UserPlayer"));
}

TEST_F(GameFactoryTest, CalendarMovesWithTheWeeklyAndSeasonPhases) {
  GameFactory& hub = GameFactory::sharedInstance();
  hub.newGame();
  for (int i = 0; i < 3; ++i) hub.processWeek();
  EXPECT_EQ(hub.userSeason().weekOfYearNo(), 3);
  hub.newSeason();
  EXPECT_EQ(hub.userSeason().weekOfYearNo(), 0);
  EXPECT_EQ(hub.userSeason().seasonsPlayed(), 1);
  EXPECT_EQ(hub.userSeason().reviewSeason(), 4);
}

TEST_F(GameFactoryTest, CloseFactoryGivesAFreshHubNextTime) {
  GameFactory::closeFactory();  // without a hub: nothing happens
  GameFactory* first = &GameFactory::sharedInstance();
  EXPECT_EQ(first, &GameFactory::sharedInstance());
  first->processWeek();
  GameFactory::closeFactory();
  EXPECT_EQ(GameFactory::sharedInstance().userSeason().weekOfYearNo(), 0);
}

TEST_F(GameFactoryTest, SaveThenLoadRestoresTheTenArchivesInOrder) {
  std::vector<std::string> log;
  platform::Console::setSink([&](std::string_view line) { log.emplace_back(line); });

  GameFactory& hub = GameFactory::sharedInstance();
  hub.newGame();
  hub.newSeason();
  for (int i = 0; i < 5; ++i) hub.processWeek();
  EXPECT_FALSE(GameFactory::isLoadAvailable());
  log.clear();
  hub.saveAll();

  EXPECT_TRUE(GameFactory::isLoadAvailable());
  EXPECT_EQ(platform.defaults->commitCount, 1);
  std::vector<std::string> archived;
  for (const auto& line : log)
    if (line.rfind("Archive: ", 0) == 0) archived.push_back(line.substr(9, 40));
  ASSERT_EQ(archived.size(), 10u);
  for (size_t i = 0; i < 10; ++i) {
    EXPECT_EQ(archived[i], platform::format("%-40s", std::string(GameFactory::kSaveKeys[i]).c_str()));
    EXPECT_TRUE(platform.defaults->dataForKey(std::string(GameFactory::kSaveKeys[i])));
  }
  EXPECT_THAT(log, ::testing::Contains(HasSubstr("Total Size              :")));

  GameFactory::closeFactory();
  GameFactory& loaded = GameFactory::sharedInstance();
  loaded.loadAll();
  loaded.continueGame();
  EXPECT_EQ(loaded.userSeason().weekOfYearNo(), 5);
  EXPECT_EQ(loaded.userSeason().seasonsPlayed(), 1);
  EXPECT_EQ(loaded.userSeason().reviewSeason(), 4);
}

// A file-backed store in the test's folder, so that the files on disk are
// what a later start of the game would read.
class SavedGameOnDiskTest : public GameFactoryTest {
 protected:
  void SetUp() override {
    GameFactoryTest::SetUp();
    useStore();
  }
  void TearDown() override {
    platform::setFileFaultForTesting(nullptr);
    GameFactoryTest::TearDown();
  }
  void useStore() {
    platform::Platform::setDefaults(std::make_shared<platform::FileDefaultsStore>(folder()));
  }
  std::filesystem::path folder() const { return platform.root / "Preferences"; }

  // The saved career played on to `week` and saved again, or begun: a new
  // career keeps no backup of what it replaces.
  void saveCareerAtWeek(int week) {
    GameFactory::closeFactory();
    GameFactory& hub = GameFactory::sharedInstance();
    if (GameFactory::isLoadAvailable()) {
      hub.loadAll();
      hub.continueGame();
    } else {
      hub.newGame();
    }
    while (hub.userSeason().weekOfYearNo() < week) hub.processWeek();
    hub.saveAll();
  }

  int loadedWeek() {
    GameFactory::closeFactory();
    useStore();
    GameFactory::sharedInstance().loadAll();
    return GameFactory::sharedInstance().userSeason().weekOfYearNo();
  }
};

// A failed commit ends the game saying what is on disk: the previous save,
// or, when only the folder's sync after the rename failed, the new one. The
// log has the technical line; the player is told in their language, with a
// full disk said as such rather than as an error number.
TEST_F(SavedGameOnDiskTest, AFailedCommitEndsTheGameSayingWhichSaveIsOnDisk) {
  saveCareerAtWeek(2);
  const auto table = platform.root / "bundle" / "fr.lproj";
  std::filesystem::create_directories(table);
  std::ofstream(table / "Localizable.strings") << "\"Save_FailedKept\" = \"GARDEE\";\n"
                                                  "\"Save_FailedInPlace\" = \"EN PLACE\";\n"
                                                  "\"Save_DiskFull\" = \"PLEIN\";\n";
  const char* kept = "Archive Error: the saved game could not be written .*; the previous save is kept";
  const struct {
    const char* step;
    const char* said;
    const char* shown;
    int onDisk;
  } cases[] = {
      {"write", kept, "GARDEE\n\nPLEIN", 2},
      {"sync", kept, "GARDEE\n\ncannot sync .*", 2},
      {"rename", kept, "GARDEE\n\ncannot replace .*", 2},
      {"dirsync", "Archive Error: the saved game is written but could not be made safe .*; the new save is in place",
       "EN PLACE\n\ncannot sync folder .*", 7},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.step);
    EXPECT_EXIT(
        {
          LanguageHelper::setLanguage(GameLanguage::French);
          platform::setFatalNotice([](std::string_view shown) {
            std::fprintf(stderr, "shown: [%.*s]\n", static_cast<int>(shown.size()), shown.data());
          });
          platform::setFileFaultForTesting([step = c.step](std::string_view s) { return s == step; });
          saveCareerAtWeek(7);
        },
        ::testing::ExitedWithCode(1), std::string(c.said) + ".*shown: \\[" + c.shown + "\\]");
    EXPECT_EQ(loadedWeek(), c.onDisk);
  }
}

// A disk with room for the new save but not for the backup's copy: the
// save is made and the game goes on, the older backup kept whole beside it.
TEST_F(SavedGameOnDiskTest, ASaveWithNoRoomForItsBackupIsMadeAndTheOlderBackupKept) {
  saveCareerAtWeek(2);
  saveCareerAtWeek(3);
  platform::setFileFaultForTesting([](std::string_view s) { return s == "copy"; });
  saveCareerAtWeek(7);
  platform::setFileFaultForTesting(nullptr);
  EXPECT_EQ(loadedWeek(), 7);
  const auto file = folder() / "kelvray.career";
  auto bytes = *platform::readWholeFile(file, nullptr);
  bytes[bytes.size() / 2] ^= 0xFF;
  ASSERT_TRUE(platform::writeFileAtomically(file, bytes, false, nullptr));
  EXPECT_EQ(loadedWeek(), 2);
}

TEST_F(SavedGameOnDiskTest, ADamagedCareerFileFallsBackToTheSaveBefore) {
  saveCareerAtWeek(2);
  saveCareerAtWeek(3);
  const auto file = folder() / "kelvray.career";
  auto bytes = *platform::readWholeFile(file, nullptr);
  bytes[bytes.size() / 2] ^= 0xFF;
  ASSERT_TRUE(platform::writeFileAtomically(file, bytes, false, nullptr));
  EXPECT_EQ(loadedWeek(), 2);
}

// A new career over a saved one keeps no backup of the other career, so
// that a damaged first save can never bring the other club back in its
// place; from its second save on it has backups of its own. A new career
// given up for Continue changes nothing.
TEST_F(SavedGameOnDiskTest, ANewCareerKeepsNoBackupOfTheCareerItReplaces) {
  saveCareerAtWeek(3);
  saveCareerAtWeek(4);
  const auto file = folder() / "kelvray.career";
  const auto backup = folder() / "kelvray.career.bak";
  const auto damageNewest = [&] {
    auto bytes = *platform::readWholeFile(file, nullptr);
    bytes[bytes.size() / 2] ^= 0xFF;
    ASSERT_TRUE(platform::writeFileAtomically(file, bytes, false, nullptr));
  };
  GameFactory::closeFactory();
  GameFactory::sharedInstance().newGame();
  GameFactory::sharedInstance().loadAll();
  GameFactory::sharedInstance().saveAll();
  EXPECT_TRUE(std::filesystem::exists(backup));

  GameFactory::closeFactory();
  GameFactory& hub = GameFactory::sharedInstance();
  hub.newGame();
  hub.saveAll();
  EXPECT_FALSE(std::filesystem::exists(backup));
  hub.processWeek();
  hub.saveAll();
  damageNewest();
  EXPECT_EQ(loadedWeek(), 0);

  GameFactory::closeFactory();
  GameFactory::sharedInstance().newGame();
  GameFactory::sharedInstance().saveAll();
  damageNewest();
  GameFactory::closeFactory();
  useStore();
  EXPECT_FALSE(GameFactory::isLoadAvailable());
  const auto fallback = platform::Platform::defaults().fallback("PERSIST_USER_PLAYER_SAVE");
  ASSERT_TRUE(fallback.has_value());
  EXPECT_FALSE(fallback->usedBackup);
}

// A newest save that cannot be read just now (a folder in its place, an
// I/O error at every open, however often) is no damage: nothing is set
// aside or taken in its place, a load says why and ends, and the career
// loads as soon as the file reads again.
TEST_F(SavedGameOnDiskTest, ASaveThatCannotBeReadJustNowIsLeftWhereItIs) {
  saveCareerAtWeek(2);
  saveCareerAtWeek(3);
  const std::string key = "PERSIST_USER_PLAYER_SAVE";
  const auto file = folder() / "kelvray.career";
  const auto listing = [this] {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder())) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  };
  const auto unreadable = [&](const char* how) {
    SCOPED_TRACE(how);
    GameFactory::closeFactory();
    useStore();
    const auto before = listing();
    for (int attempt = 0; attempt < 20; ++attempt) EXPECT_FALSE(GameFactory::isLoadAvailable());
    auto& store = platform::Platform::defaults();
    EXPECT_EQ(store.writeProblem(key), platform::DefaultsStore::WriteProblem::Unreadable);
    EXPECT_FALSE(store.restoreBackup(key, [](const platform::Dictionary&) { return true; }));
    EXPECT_FALSE(store.fallback(key).has_value());
    EXPECT_EXIT(GameFactory::sharedInstance().loadAll(), ::testing::ExitedWithCode(1), "could not be read just now");
    EXPECT_EQ(listing(), before);
  };

  const auto kept = platform.root / "kept";
  std::filesystem::rename(file, kept);
  std::filesystem::create_directories(file / "inside");
  unreadable("a folder in its place");
  std::filesystem::remove_all(file);
  std::filesystem::rename(kept, file);

  platform::setFileFaultForTesting([](std::string_view s) { return s == "read"; });
  unreadable("every read fails");
  platform::setFileFaultForTesting(nullptr);
  EXPECT_EQ(loadedWeek(), 3);
}

// A save whose file passes its check but whose archives cannot be unpacked
// (another version's save, an encoder fault): the save before it loads, and
// the bad copy never becomes the last good one.
TEST_F(SavedGameOnDiskTest, AnUndecodableNewestSaveFallsBackAndIsNeverKeptAsTheLastGoodCopy) {
  saveCareerAtWeek(2);
  saveCareerAtWeek(3);
  ASSERT_TRUE(platform::Platform::defaults().set("PERSIST_USER_SEASON_SAVE", platform::Value(platform::Bytes{'K'})));
  EXPECT_EQ(loadedWeek(), 3);
  EXPECT_TRUE(std::filesystem::exists(folder() / "kelvray.career.damaged"));

  GameFactory::sharedInstance().processWeek();
  GameFactory::sharedInstance().saveAll();
  EXPECT_EQ(loadedWeek(), 4);
  const auto file = folder() / "kelvray.career";
  auto bytes = *platform::readWholeFile(file, nullptr);
  bytes[bytes.size() / 2] ^= 0xFF;
  ASSERT_TRUE(platform::writeFileAtomically(file, bytes, false, nullptr));
  EXPECT_EQ(loadedWeek(), 3);
}

// An import replaces the career only with one the game can load, and keeps
// the career it replaces as the last good copy.
TEST_F(SavedGameOnDiskTest, ImportTakesOnlyALoadableCareerAndKeepsThePreviousOne) {
  saveCareerAtWeek(3);
  const std::string exported = UserDefaultsImportExport::exportFromUserDefaults();
  saveCareerAtWeek(5);
  const char* refused[] = {
      "<plist version=\"1.0\"><dict/></plist>",
      "<plist version=\"1.0\"><dict><key>PERSIST_USER_GAME_DATA_SAVE</key><string>x</string></dict></plist>",
  };
  for (const char* text : refused) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(UserDefaultsImportExport::importToUserDefaults(text));
    EXPECT_EQ(loadedWeek(), 5);
  }
  platform::setFileFaultForTesting([](std::string_view s) { return s == "rename"; });
  EXPECT_FALSE(UserDefaultsImportExport::importToUserDefaults(exported));
  platform::setFileFaultForTesting(nullptr);
  EXPECT_EQ(loadedWeek(), 5);

  // The options, written after the career, fail: the import is reported as
  // made, because the imported career is what is on disk.
  int writes = 0;
  platform::setFileFaultForTesting([&writes](std::string_view s) { return s == "write" && ++writes == 2; });
  testing::ConsoleLog said;
  EXPECT_TRUE(UserDefaultsImportExport::importToUserDefaults(exported));
  platform::setFileFaultForTesting(nullptr);
  EXPECT_THAT(said.lines, ::testing::Contains(HasSubstr("the career is in place, but not all was written")));
  EXPECT_EQ(loadedWeek(), 3);
  saveCareerAtWeek(5);

  ASSERT_TRUE(UserDefaultsImportExport::importToUserDefaults(exported));
  EXPECT_EQ(loadedWeek(), 3);
  const auto file = folder() / "kelvray.career";
  auto bytes = *platform::readWholeFile(file, nullptr);
  bytes[bytes.size() / 2] ^= 0xFF;
  ASSERT_TRUE(platform::writeFileAtomically(file, bytes, false, nullptr));
  EXPECT_EQ(loadedWeek(), 5);
}

// A root object whose field holds a class outside the allowed list.
class Intruder : public platform::Archivable {
 public:
  std::string archiveClassName() const override { return "Intruder"; }
  void encodeWithCoder(platform::KeyedArchiver&) const override {}
  void initWithCoder(const platform::KeyedUnarchiver&) override {}
};
class SeasonCarryingIntruder : public Intruder {
 public:
  std::string archiveClassName() const override { return "UserSeason"; }
  void encodeWithCoder(platform::KeyedArchiver& coder) const override {
    Intruder inside;
    coder.encodeObject("UserSeason.weekOfYearNo", &inside);
  }
};

TEST_F(GameFactoryTest, AnUnreadableSaveEndsTheGameWithoutTouchingIt) {
  GameFactory::sharedInstance().newGame();
  GameFactory::sharedInstance().saveAll();
  const platform::Bytes intruder = platform::KeyedArchiver::archivedData(SeasonCarryingIntruder());
  struct Case {
    const char* name;
    std::function<void()> damage;
    const char* expected;
  } cases[] = {
      {"class outside the list",
       [&] { platform.defaults->set("PERSIST_USER_SEASON_SAVE", platform::Value(intruder)); },
       "Unarchive Error: PERSIST_USER_SEASON_SAVE: class Intruder is not allowed"},
      {"missing key", [&] { platform.defaults->remove("PERSIST_USER_VAULT_SAVE"); },
       "Unarchive Error: no saved data under PERSIST_USER_VAULT_SAVE"},
      {"truncated bytes",
       [&] { platform.defaults->set("PERSIST_USER_STATS_SAVE", platform::Value(platform::Bytes{'K', 'A', 'R'})); },
       "Unarchive Error: PERSIST_USER_STATS_SAVE"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto before = platform.defaults->dictionaryRepresentation();
    EXPECT_EXIT(
        {
          c.damage();
          GameFactory::sharedInstance().loadAll();
        },
        ::testing::ExitedWithCode(1), c.expected);
    EXPECT_EQ(platform.defaults->dictionaryRepresentation(), before);
  }
}

}  // namespace
}  // namespace kelvray
