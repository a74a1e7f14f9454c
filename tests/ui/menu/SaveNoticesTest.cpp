// What the player is told about the saved career's files: a load from the
// save before the newest, a save that cannot be read just now, a folder that
// takes no saves, a career lost to damage. Over the real files on disk.

#include "rules/menu/SaveNotices.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/statvfs.h>

#include <QLabel>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "foundation/LanguageHelper.h"
#include "model/career/GameFactory.h"
#include "platform/AtomicFile.h"
#include "platform/DefaultsStore.h"
#include "platform/Paths.h"
#include "support/UiTest.h"
#include "ui/framework/GameViewFactory.h"
#include "ui/framework/GameWindow.h"
#include "ui/framework/PopupHost.h"
#include "ui/framework/ScreenStack.h"
#include "ui/framework/controls/TQButton.h"
#include "ui/framework/popups/ProgressViewController.h"
#include "ui/screens/menu/MainMenuViewController.h"

namespace kelvray::ui {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

class SaveNoticesTest : public testing::UiTest {
 protected:
  SaveNoticesTest() {
    platform.useSeededRandom(11);
    useStore();
  }
  ~SaveNoticesTest() override {
    platform::setFileFaultForTesting(nullptr);
    platform::setDiskFiguresForTesting(nullptr);
    GameFactory::closeFactory();
    platform::Platform::setDefaults(platform.defaults);
  }

  // A store on the files, as a new start of the game opens them.
  void useStore() {
    GameFactory::closeFactory();
    platform::Platform::setDefaults(nullptr);
    platform::Platform::setDefaults(std::make_shared<platform::FileDefaultsStore>(folder()));
  }
  static fs::path folder() { return platform::Platform::paths().preferencesFolder(); }
  static fs::path careerFile() { return folder() / "kelvray.career"; }

  // Saved at week 2, then at week 3: the newest save and the one before it.
  static void saveTwoWeeks() {
    GameFactory& hub = GameFactory::sharedInstance();
    hub.newGame();
    hub.processWeek();
    hub.processWeek();
    hub.saveAll();
    hub.processWeek();
    hub.saveAll();
  }
  static std::string weekText(int week) {
    return LanguageHelper::get("Misc_Season") + " 1: " + LanguageHelper::get("Misc_Week") + " " +
           std::to_string(week + 1);
  }
  static std::string unreadableText() {
    return LanguageHelper::get("Save_Unreadable", {folder().string(), LanguageHelper::get("MainMenu_ContinueGame")});
  }
  // What the start tells, in order.
  static std::vector<std::string> startTexts() {
    std::vector<std::string> texts;
    for (const auto& notice : SaveNotices::atStart()) texts.push_back(notice.text);
    return texts;
  }
  static std::string unwritableText() { return LanguageHelper::get("Save_Unwritable", {folder().string()}); }
  static void damage(const std::function<void(platform::Bytes&)>& how) {
    auto bytes = *platform::readWholeFile(careerFile(), nullptr);
    how(bytes);
    ASSERT_TRUE(platform::writeFileAtomically(careerFile(), bytes, false, nullptr));
  }
};

// Each way the newest save can be spoilt: the save before it is loaded and
// the player is told so, once, with what was loaded and where the damaged
// file is kept.
TEST_F(SaveNoticesTest, ALoadFromTheSaveBeforeTheNewestIsToldOnce) {
  const struct {
    const char* name;
    std::function<void()> spoil;
    bool keptAside;
  } cases[] = {
      {"truncated", [] { damage([](platform::Bytes& b) { b.resize(b.size() / 2); }); }, true},
      {"a byte flipped", [] { damage([](platform::Bytes& b) { b[b.size() / 3] ^= 0x20; }); }, true},
      {"garbage", [] { damage([](platform::Bytes& b) { b.assign(4096, 'x'); }); }, true},
      {"emptied", [] { damage([](platform::Bytes& b) { b.clear(); }); }, true},
      {"deleted", [] { fs::remove(careerFile()); }, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(folder());
    useStore();
    saveTwoWeeks();
    c.spoil();
    useStore();
    EXPECT_TRUE(startTexts().empty());
    ASSERT_TRUE(SaveNotices::isContinueOffered());
    EXPECT_EQ(SaveNotices::continueRefusal(), std::nullopt);
    GameFactory::sharedInstance().loadAll();
    const std::string damaged = (folder() / "kelvray.career.damaged").string();
    const std::string expected = c.keptAside ? LanguageHelper::get("Save_RolledBack", {weekText(2), damaged})
                                             : LanguageHelper::get("Save_RolledBackMissing", {weekText(2)});
    EXPECT_EQ(SaveNotices::afterContinue(), expected);
    EXPECT_EQ(SaveNotices::afterContinue(), std::nullopt) << "told twice";
  }
  // A whole newest save: nothing to tell.
  fs::remove_all(folder());
  useStore();
  saveTwoWeeks();
  useStore();
  GameFactory::sharedInstance().loadAll();
  EXPECT_EQ(SaveNotices::afterContinue(), std::nullopt);
  EXPECT_TRUE(startTexts().empty());
  EXPECT_EQ(SaveNotices::newCareerRefusal(), std::nullopt);
}

// A save whose file checks out but will not unpack is the same rollback,
// told the same way.
TEST_F(SaveNoticesTest, AnUndecodableNewestSaveIsToldLikeADamagedOne) {
  saveTwoWeeks();
  ASSERT_TRUE(platform::Platform::defaults().set("PERSIST_USER_SEASON_SAVE", platform::Value(platform::Bytes{'K'})));
  useStore();
  GameFactory::sharedInstance().loadAll();
  EXPECT_EQ(SaveNotices::afterContinue(),
            LanguageHelper::get("Save_RolledBack", {weekText(3), (folder() / "kelvray.career.damaged").string()}));
}

// A rollback not yet told when the game ended (the newest save set aside,
// then a kill before the player saw the notice) is told at the next start
// all the same, naming the damaged file still on disk, whichever way it was
// damaged. Once the career is saved again, an old damaged file is no
// longer taken for the newest save.
TEST_F(SaveNoticesTest, ARollbackIsToldAfterAnEndBeforeItWasTold) {
  const struct {
    const char* name;
    // Spoils the newest save and starts the game once, as far as it gets.
    std::function<void()> spoilAndStart;
    int loadedWeek;
  } cases[] = {
      {"truncated",
       [this] {
         damage([](platform::Bytes& b) { b.resize(b.size() / 2); });
         useStore();
       },
       2},
      {"undecodable",
       [this] {
         ASSERT_TRUE(
             platform::Platform::defaults().set("PERSIST_USER_SEASON_SAVE", platform::Value(platform::Bytes{'K'})));
         useStore();
         GameFactory::sharedInstance().loadAll();
       },
       3},
  };
  const auto damaged = folder() / "kelvray.career.damaged";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(folder());
    useStore();
    saveTwoWeeks();
    c.spoilAndStart();
    ASSERT_TRUE(fs::exists(damaged));
    useStore();
    EXPECT_TRUE(startTexts().empty());
    GameFactory::sharedInstance().loadAll();
    EXPECT_EQ(SaveNotices::afterContinue(), LanguageHelper::get("Save_RolledBack", {weekText(c.loadedWeek), damaged.string()}));
  }
  GameFactory& hub = GameFactory::sharedInstance();
  for (int save = 0; save < 2; ++save) {
    hub.processWeek();
    hub.saveAll();
  }
  fs::last_write_time(damaged, fs::last_write_time(damaged) - std::chrono::hours(1));
  fs::remove(careerFile());
  useStore();
  GameFactory::sharedInstance().loadAll();
  EXPECT_EQ(SaveNotices::afterContinue(), LanguageHelper::get("Save_RolledBackMissing", {weekText(4)}));
}

// A career with no usable copy left is told at every start until the player
// has seen it (a kill with the box up tells it again at the next start),
// naming the damaged file on disk; once seen, never again, and the folder
// is as at a first start. Where that cannot be noted (the folder takes no
// files), it is told again rather than lost.
TEST_F(SaveNoticesTest, ACareerWithNoUsableCopyIsToldUntilSeen) {
  const struct {
    const char* name;
    std::function<void()> spoilNewest;
    const char* keptAs;
  } cases[] = {
      {"newest truncated", [] { damage([](platform::Bytes& b) { b.resize(10); }); }, "kelvray.career.damaged"},
      {"newest deleted", [] { fs::remove(careerFile()); }, "kelvray.career.bak.damaged"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(folder());
    useStore();
    saveTwoWeeks();
    c.spoilNewest();
    ASSERT_TRUE(platform::writeFileAtomically(folder() / "kelvray.career.bak", {'n', 'o'}, false, nullptr));
    const std::string lost = LanguageHelper::get("Save_Lost", {(folder() / c.keptAs).string()});
    for (const char* start : {"first start", "after a kill with the notice up"}) {
      SCOPED_TRACE(start);
      useStore();
      EXPECT_FALSE(SaveNotices::isContinueOffered());
      EXPECT_THAT(startTexts(), ElementsAre(lost));
    }
    platform::setFileFaultForTesting([](std::string_view step) { return step == "create"; });
    SaveNotices::seenAtStart();
    platform::setFileFaultForTesting(nullptr);
    useStore();
    EXPECT_THAT(startTexts(), ElementsAre(lost)) << "seen, but the folder took no note of it";
    SaveNotices::seenAtStart();
    useStore();
    EXPECT_TRUE(startTexts().empty()) << "told again once seen";
    EXPECT_FALSE(SaveNotices::isContinueOffered());
    EXPECT_TRUE(fs::exists(folder() / c.keptAs));
    // A new career then saves as on a first start.
    EXPECT_EQ(SaveNotices::newCareerRefusal(), std::nullopt);
    saveTwoWeeks();
    useStore();
    EXPECT_TRUE(startTexts().empty());
    GameFactory::sharedInstance().loadAll();
    EXPECT_EQ(GameFactory::sharedInstance().userSeason().weekOfYearNo(), 3);
  }
}

// Not readable just now (a folder in its place): said at start, Continue is
// offered and says why, a new career is refused; nothing is touched.
TEST_F(SaveNoticesTest, ASaveThatCannotBeReadJustNowIsSaidEverywhere) {
  saveTwoWeeks();
  fs::rename(careerFile(), folder() / "kept");
  fs::create_directories(careerFile() / "inside");
  useStore();
  EXPECT_THAT(startTexts(), ElementsAre(unreadableText()));
  EXPECT_TRUE(SaveNotices::isContinueOffered());
  EXPECT_EQ(SaveNotices::continueRefusal(), unreadableText());
  EXPECT_EQ(SaveNotices::newCareerRefusal(), LanguageHelper::get("MainMenu_NewGameNoSave") + "\n\n" + unreadableText());
  EXPECT_TRUE(fs::is_directory(careerFile()));
  EXPECT_FALSE(fs::exists(folder() / "kelvray.career.damaged"));

  // Readable again: Continue goes ahead with the newest save.
  fs::remove_all(careerFile());
  fs::rename(folder() / "kept", careerFile());
  EXPECT_EQ(SaveNotices::continueRefusal(), std::nullopt);
  GameFactory::sharedInstance().loadAll();
  EXPECT_EQ(GameFactory::sharedInstance().userSeason().weekOfYearNo(), 3);
}

// A folder that takes no new file, and one on a disk with no room for a
// save (which still takes an empty file), are said at start and refuse a
// new career.
TEST_F(SaveNoticesTest, AFolderThatTakesNoSavesIsSaidAtStartAndRefusesANewCareer) {
  saveTwoWeeks();
  const auto noRoom = [] {
    const auto needed = platform::Platform::defaults().roomNeeded("PERSIST_USER_PLAYER_SAVE");
    // Room for the new save, not for the backup's copy of the current one.
    EXPECT_GE(needed, fs::file_size(careerFile()));
    return LanguageHelper::get("Save_NoRoom", {folder().string(), std::to_string((needed + (1 << 20) - 1) >> 20)});
  };
  const struct {
    const char* step;
    std::function<std::string()> said;
  } cases[] = {{"create", unwritableText}, {"space", noRoom}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.step);
    platform::setFileFaultForTesting([step = c.step](std::string_view s) { return s == step; });
    useStore();
    EXPECT_THAT(startTexts(), ElementsAre(c.said()));
    EXPECT_EQ(SaveNotices::newCareerRefusal(), LanguageHelper::get("MainMenu_NewGameNoSave") + "\n\n" + c.said());
    // The saved career itself still loads.
    EXPECT_EQ(SaveNotices::continueRefusal(), std::nullopt);
    platform::setFileFaultForTesting(nullptr);
    EXPECT_TRUE(startTexts().empty());
  }
}

// A save needs room for one career, not two: where the backup's copy does
// not fit, the save is made all the same, keeping the older backup. So
// with room for one career but not two nothing is said at start and a new
// career goes ahead; below one career the start says that nothing will be
// kept and a new career is refused.
TEST_F(SaveNoticesTest, TheStartWarnsOnlyWhereASaveCannotBeMade) {
  saveTwoWeeks();
  const std::uintmax_t career = std::max<std::uintmax_t>(fs::file_size(careerFile()), 2 << 20);
  std::uintmax_t freeBytes = 0;
  platform::setDiskFiguresForTesting([&freeBytes](const char*, struct statvfs* disk) {
    *disk = {};
    disk->f_bsize = disk->f_frsize = 4096;
    disk->f_bavail = disk->f_bfree = freeBytes / 4096;
    return 0;
  });
  const struct {
    const char* name;
    std::uintmax_t freeBytes;
    bool said;
  } cases[] = {
      {"room for two careers", 2 * career + 4096, false},
      {"room for one career but not two", 2 * career - 4096, false},
      {"room for one and a half", career * 3 / 2, false},
      {"less than one career", career - 4096, true},
      {"none", 0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    freeBytes = c.freeBytes;
    useStore();
    const auto needed = platform::Platform::defaults().roomNeeded("PERSIST_USER_PLAYER_SAVE");
    const std::string noRoom =
        LanguageHelper::get("Save_NoRoom", {folder().string(), std::to_string((needed + (1 << 20) - 1) >> 20)});
    if (c.said) {
      EXPECT_THAT(startTexts(), ElementsAre(noRoom));
      EXPECT_EQ(SaveNotices::newCareerRefusal(), LanguageHelper::get("MainMenu_NewGameNoSave") + "\n\n" + noRoom);
    } else {
      EXPECT_THAT(startTexts(), ElementsAre());
      EXPECT_EQ(SaveNotices::newCareerRefusal(), std::nullopt);
    }
  }
  platform::setDiskFiguresForTesting(nullptr);
}

// The menu: Continue over a damaged newest save says what was loaded before
// the hub opens; New Career on a folder that takes no saves is refused with
// the reason and nothing is extracted.
class SaveNoticesMenuTest : public SaveNoticesTest {
 protected:
  SaveNoticesMenuTest() {
    window.resize(GameWindow::kCanvasWidth, GameWindow::kCanvasHeight);
    window.show();
  }
  MainMenuViewController* openMenu() {
    auto* menu = GameViewFactory::mainMenuView();
    window.screenStack()->pushController(menu, false);
    runFor(MainMenuViewController::kPanelsReady + 0.05);
    return menu;
  }
  GenericPopupViewController* popup() const { return window.popupHost()->current(); }
  std::string popupText() const {
    auto* label = popup() ? popup()->findChild<QLabel*>(QStringLiteral("lblMessage")) : nullptr;
    return label ? label->text().toStdString() : std::string();
  }
  TQViewController* top() const { return window.screenStack()->top(); }

  GameWindow window;
};

TEST_F(SaveNoticesMenuTest, ContinueTellsOfTheRollbackThenOpensTheHub) {
  saveTwoWeeks();
  damage([](platform::Bytes& b) { b.resize(b.size() - 7); });
  useStore();
  auto* menu = openMenu();
  click(menu, "btnContinueGame");
  settle();
  runFor(GenericPopupViewController::kSlideOutSeconds + 0.1);
  EXPECT_EQ(popupText(), LanguageHelper::get("Save_RolledBack",
                                             {weekText(2), (folder() / "kelvray.career.damaged").string()}));
  EXPECT_EQ(top(), menu);
  runFor(1);
  shoot(&window, "menu-continue-rolled-back");
  click(popup(), "btnOk");
  runFor(GenericPopupViewController::kSlideOutSeconds + ScreenStack::kFadeSeconds + 0.1);
  EXPECT_EQ(top()->screenName(), "GameMenuViewController");
}

TEST_F(SaveNoticesMenuTest, ContinueOnAnUnreadableSaveAndNewCareerOnAReadOnlyFolderAreRefused) {
  saveTwoWeeks();
  fs::rename(careerFile(), folder() / "kept");
  fs::create_directories(careerFile() / "inside");
  useStore();
  auto* menu = openMenu();
  auto* btnContinue = find<TQButton>(menu, "btnContinueGame");
  EXPECT_TRUE(btnContinue->isEnabled());
  click(btnContinue);
  settle();
  EXPECT_EQ(popupText(), unreadableText());
  runFor(1);
  shoot(&window, "menu-continue-unreadable");
  click(popup(), "btnOk");
  runFor(GenericPopupViewController::kSlideOutSeconds + 0.1);
  EXPECT_EQ(top(), menu);

  fs::remove_all(careerFile());
  fs::rename(folder() / "kept", careerFile());
  platform::setFileFaultForTesting([](std::string_view step) { return step == "create"; });
  click(menu, "btnNewGame");
  settle();
  EXPECT_EQ(popupText(), LanguageHelper::get("MainMenu_NewGameNoSave") + "\n\n" + unwritableText());
  EXPECT_EQ(qobject_cast<ProgressViewController*>(popup()), nullptr);
  runFor(1);
  shoot(&window, "menu-new-career-refused");
  click(popup(), "btnOk");
  runFor(GenericPopupViewController::kSlideOutSeconds + 0.1);
  EXPECT_EQ(top(), menu);
  EXPECT_EQ(popup(), nullptr);
}

}  // namespace
}  // namespace kelvray::ui
