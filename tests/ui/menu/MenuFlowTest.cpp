/*
 * Drives the boot screen, the main menu and the screens behind it in a GameWindow, pressing
 * buttons and then looking at the screen stack, the popup host and what the platform services
 * recorded. The fixture puts its defaults and keychain in place before the window is shown, and
 * some tests then swap in file-backed defaults or other paths. Presses are followed by settle() or
 * runFor(), because popups and fades take time and the next press would otherwise meet the old
 * screen. GameFactory, the platform stores and the disk hooks are process-wide, so what one test
 * leaves in them could reach the next.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/statvfs.h>

#include <QLabel>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>
#include <string>

#include "foundation/FileHelper.h"
#include "foundation/GameKeyFactory.h"
#include "foundation/GameOptions.h"
#include "foundation/Helper.h"
#include "foundation/UserDefaultsImportExport.h"
#include "foundation/LanguageHelper.h"
#include "model/career/GameFactory.h"
#include "model/career/NewClubSetup.h"
#include "model/world/CountryFactory.h"
#include "model/world/GameDataLoader.h"
#include "platform/AtomicFile.h"
#include "platform/BundleInfo.h"
#include "platform/NotificationCenter.h"
#include "platform/Paths.h"
#include "platform/Settings.h"
#include "services/SoundFactory.h"
#include "support/BundledWorld.h"
#include "support/ConsoleLog.h"
#include "support/UiTest.h"
#include "ui/framework/GameViewFactory.h"
#include "ui/framework/GameWindow.h"
#include "ui/framework/PopupHost.h"
#include "ui/framework/ScreenStack.h"
#include "ui/framework/controls/TQButton.h"
#include "ui/framework/popups/ProgressViewController.h"
#include "ui/screens/menu/AboutViewController.h"
#include "ui/screens/menu/LoadViewController.h"
#include "ui/screens/menu/MainMenuViewController.h"
#include "rules/menu/MenuRules.h"
#include "rules/menu/NewCareer.h"
#include "rules/menu/SaveNotices.h"

namespace kelvray::ui {
namespace {

namespace fs = std::filesystem;

class MenuFlowTest : public testing::UiTest {
 protected:
  MenuFlowTest() {
    // The boot shuffles the playlist.
    platform.useSeededRandom(5);
    platform::Platform::setDefaults(platform.defaults);
    platform::Platform::setKeychain(platform.keychain);
    window.resize(GameWindow::kCanvasWidth, GameWindow::kCanvasHeight);
    window.show();
  }
  // Runs even when an ASSERT has ended the test early. The disk-figure lambdas capture locals of
  // the test by reference, so they must be gone before another test asks for the free space, and
  // closing the factory keeps a career in memory from leaking into that test.
  ~MenuFlowTest() override {
    GameFactory::closeFactory();
    platform::setFileFaultForTesting(nullptr);
    platform::setDiskFiguresForTesting(nullptr);
  }

  // For tests that don't care about the intro: it returns once the menu takes presses, with 0.05
  // seconds to spare. A test that presses during the intro has to push the menu itself.
  MainMenuViewController* openMenu() {
    auto* menu = GameViewFactory::mainMenuView();
    window.screenStack()->pushController(menu, false);
    // Until the button panels have faded in the menu takes no presses.
    runFor(MainMenuViewController::kPanelsReady + 0.05);
    return menu;
  }
  TQViewController* top() const { return window.screenStack()->top(); }
  GenericPopupViewController* popup() const { return window.popupHost()->current(); }
  // Gives an empty string both when no popup is up and when the popup has no lblMessage, so a
  // comparison with the expected text fails instead of crashing.
  QString popupText() const {
    auto* label = popup() ? popup()->findChild<QLabel*>(QStringLiteral("lblMessage")) : nullptr;
    return label ? label->text() : QString();
  }
  // Enough for the menu to offer Continue, but each value is just the text "saved " and its key,
  // not a career that could be loaded. A test that goes through with Continue must build and save
  // a real one.
  void saveSomeCareer() {
    for (std::string_view key : GameFactory::kSaveKeys)
      platform.defaults->set(std::string(key), platform::Value(std::string("saved ") + std::string(key)));
  }

  GameWindow window;
};

TEST_F(MenuFlowTest, BootStartsTheServicesAndOpensTheMenuAfterTwoSeconds) {
  auto* boot = new LoadViewController;
  window.screenStack()->pushController(boot, false);
  settle();
  EXPECT_FALSE(platform.sound->preloaded.empty());
  EXPECT_EQ(GameOptions::getGameVersion(), platform::BundleInfo::buildVersion());

  // Stops 0.1 seconds short of the delay to show that the boot screen is still on top. The next
  // step makes up that 0.1 and adds the fade, after which the menu must be there.
  runFor(LoadViewController::kMenuDelay - 0.1);
  EXPECT_EQ(top(), boot);
  runFor(0.1 + ScreenStack::kFadeSeconds);
  EXPECT_NE(qobject_cast<MainMenuViewController*>(top()), nullptr);
  EXPECT_EQ(window.screenStack()->screens().front(), boot) << "the boot screen stays at the bottom";
}

// A player's click is hit-tested through the window, not handed to the
// button: whatever lies over the menu after the boot would swallow it.
TEST_F(MenuFlowTest, APlayersClickThroughTheWindowReachesTheMenuAfterTheBoot) {
  window.screenStack()->pushController(new LoadViewController, false);
  runFor(LoadViewController::kMenuDelay + 0.1);
  // Long enough for the fade and the button panels to finish, so that a widget still found over
  // the button is there to stay.
  runFor(10);
  auto* menu = qobject_cast<MainMenuViewController*>(top());
  ASSERT_NE(menu, nullptr);
  auto* about = find(menu, "btnAbout");
  ASSERT_NE(about, nullptr);
  const QPoint at = about->mapTo(&window, about->rect().center());
  // childAt() gives the visible widget at that point in window coordinates, so an overlay would be
  // returned here in place of the button, and the message names its class.
  QWidget* hit = window.childAt(at);
  EXPECT_EQ(hit, about) << (hit ? hit->metaObject()->className() : "nothing") << " "
                        << (hit ? hit->objectName().toStdString() : "");
  // Sent to the native window rather than to the button, so Qt itself picks the receiver as it
  // does for a real click.
  QTest::mouseClick(window.windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
  runFor(1);
  EXPECT_NE(qobject_cast<AboutViewController*>(top()), nullptr);
}

TEST_F(MenuFlowTest, MenuHoldsPressesUntilItsPanelsAreInAndContinueNeedsASave) {
  // Pushed by hand, since openMenu() would wait the intro out. The presses come at 0.5 and 1.3
  // seconds, so kPanelsReady has to lie between the two for this test to hold; a longer intro
  // needs longer waits here.
  auto* menu = GameViewFactory::mainMenuView();
  window.screenStack()->pushController(menu, false);
  runFor(0.5);
  click(menu, "btnAbout");
  runFor(0.5);
  EXPECT_EQ(top(), menu) << "a press during the intro";
  runFor(0.3);
  auto* btnContinue = find<TQButton>(menu, "btnContinueGame");
  EXPECT_FALSE(btnContinue->isEnabled());
  EXPECT_EQ(btnContinue->shownLookState(), ButtonLook::Disabled);
  // A press on the disabled button must do nothing at all, not even explain itself in a popup.
  click(btnContinue);
  runFor(0.5);
  EXPECT_EQ(popup(), nullptr);

  click(menu, "btnAbout");
  runFor(ScreenStack::kFadeSeconds + 0.05);
  auto* about = qobject_cast<AboutViewController*>(top());
  ASSERT_NE(about, nullptr);
  // Back again after a save turned up: continue is offered at the new appearance.
  saveSomeCareer();
  click(about, "btnBack");
  // Covers the fade back and the panels coming in again. The menu is the same object as before, so
  // btnContinue still points at its button.
  runFor(ScreenStack::kFadeSeconds + MainMenuViewController::kPanelsReady);
  EXPECT_EQ(top(), menu);
  EXPECT_TRUE(btnContinue->isEnabled());
}

TEST_F(MenuFlowTest, SoundMusicAndLanguageButtons) {
  auto* menu = openMenu();
  const std::string clickSound = *SoundFactory::getEffectFilename(SoundEffect::Counter);
  // Drops whatever was played while the menu opened, so that the lists below hold the sounds of
  // these presses alone.
  platform.sound->effects.clear();
  click(menu, "btnSound");
  EXPECT_FALSE(GameOptions::isSound());
  EXPECT_TRUE(platform.sound->effectNames().empty()) << "turning sound off makes no click";
  // The disabled look stands for sound being off; the button still takes presses, as the next one
  // turns the sound back on.
  EXPECT_EQ(find<TQButton>(menu, "btnSound")->shownLookState(), ButtonLook::Disabled);
  click(menu, "btnSound");
  EXPECT_THAT(platform.sound->effectNames(), ::testing::ElementsAre(clickSound));

  // Sets a known start, so that the first press must turn the music off and the second one on.
  GameOptions::setMusic(true);
  click(menu, "btnMusic");
  EXPECT_FALSE(GameOptions::isMusic());
  click(menu, "btnMusic");
  settle();
  EXPECT_TRUE(GameOptions::isMusic());
  EXPECT_FALSE(platform.sound->tracks.empty());

  // The language moves on, is stored and the menu speaks it at once.
  click(menu, "btnLanguage");
  EXPECT_EQ(GameOptions::getLanguage(), GameLanguage::Spanish);
  EXPECT_EQ(find<TQButton>(menu, "btnNewGame")->text().toStdString(), LanguageHelper::get("MainMenu_NewGame"));
  // The line before would also pass if the button and the lookup had both stayed English, so this
  // makes sure that the text really changed.
  EXPECT_NE(LanguageHelper::get("MainMenu_NewGame"), "New Career");
}

TEST_F(MenuFlowTest, LockedGameRefusesNewAndContinueUntilTheGameIsUpdated) {
  saveSomeCareer();
  // A minimum far above the running build, so the game counts as locked when the menu checks it.
  platform.keychain->save(MenuRules::kMinVersionKey, "999.0");
  auto* menu = openMenu();
  const std::string refusal = *SoundFactory::getEffectFilename(SoundEffect::Error);
  for (const char* button : {"btnNewGame", "btnContinueGame"}) {
    SCOPED_TRACE(button);
    platform.sound->effects.clear();
    click(menu, button);
    settle();
    EXPECT_THAT(platform.sound->effectNames(), ::testing::ElementsAre(refusal));
    EXPECT_EQ(popupText().toStdString(), LanguageHelper::get("Misc_ForceSwUpgrade"));
    click(popup(), "btnYes");
    // The popup has to be gone before the next round, or it would still be over the menu when the
    // second button is pressed.
    runFor(GenericPopupViewController::kSlideOutSeconds);
  }
  // One address opened for each btnYes, two rounds in all. The refusals must also leave the saved
  // career available.
  EXPECT_EQ(platform.urlOpener->opened.size(), 2u);
  EXPECT_TRUE(GameFactory::isLoadAvailable());
}

TEST_F(MenuFlowTest, NewCareerFromTheBundleUnderTheProgressPopup) {
  CountryFactory::sharedInstance().preLoad();
  testing::ConsoleLog console;
  auto* menu = openMenu();
  click(menu, "btnNewGame");
  settle();
  ASSERT_NE(qobject_cast<ProgressViewController*>(popup()), nullptr);
  // The popup stays for the whole bar time: 0.2 seconds before the end it must still be up. The
  // next wait adds those 0.2 seconds, the slide out and the fade to the next screen.
  runFor(MainMenuViewController::kNewCareerBarTime - 0.2);
  EXPECT_NE(popup(), nullptr) << "the bar's time is not up";
  runFor(0.2 + GenericPopupViewController::kSlideOutSeconds + ScreenStack::kFadeSeconds);
  EXPECT_EQ(popup(), nullptr);

  EXPECT_FALSE(GameFactory::sharedInstance().gameData().allTeams().empty());
  // As many regions as archives, so no archive was skipped while the world was loaded.
  EXPECT_EQ(GameDataLoader::getRegionNames().size(), GameDataLoader::kRegionArchives.size());
  EXPECT_FALSE(fs::exists(NewCareer::stagingFolder()));
  ASSERT_EQ(top()->screenName(), "CreateClubViewController");
}

// A saved career continues on the hub, under a progress popup that goes
// once the career is loaded.
TEST_F(MenuFlowTest, ContinueLoadsTheSavedCareerAndOpensTheHub) {
  // An ASSERT inside a helper ends just the helper, so the wrapper is needed to end this test as
  // well when the world can't be extracted.
  ASSERT_NO_FATAL_FAILURE(testing::extractBundledWorld(platform));
  GameFactory::closeFactory();
  GameFactory::sharedInstance().newGame();
  NewClubSetup::Inputs inputs;
  inputs.selectedNat = "ENG";
  inputs.selectedLogo = TQPair<std::string, std::string>("151515", "BadgeBlack");
  inputs.clubName = "Harbour Town";
  inputs.stadiumName = "Quay Road";
  ASSERT_NE(NewClubSetup(inputs).startGame(), nullptr);
  GameFactory::sharedInstance().saveAll();
  // Drops the career from memory after saving it. The club name checked at the end can then come
  // from nowhere but the save.
  GameFactory::closeFactory();

  auto* menu = openMenu();
  click(menu, "btnContinueGame");
  settle();
  ASSERT_NE(qobject_cast<ProgressViewController*>(popup()), nullptr);
  runFor(GenericPopupViewController::kSlideOutSeconds + ScreenStack::kFadeSeconds + 0.1);
  EXPECT_EQ(popup(), nullptr);
  EXPECT_EQ(top()->screenName(), "GameMenuViewController");
  GameFactory& hub = GameFactory::sharedInstance();
  EXPECT_EQ(hub.gameData().getTeamWithUUID(hub.userPlayer().teamUUID())->name(), "Harbour Town");
}

TEST_F(MenuFlowTest, ABrokenArchiveRefusesTheNewCareerAndKeepsTheSavedOne) {
  // The real bundle, but with one region archive cut short.
  const fs::path bundle = platform.root / "bundle";
  fs::create_directories(bundle);
  const fs::path real = platform::Paths::fromEnvironment().bundleRoot;
  // Links every bundle entry except one region, so that the world is complete but for Greece.zip
  // and the failure can have no other cause.
  for (const auto& entry : fs::directory_iterator(real))
    if (entry.path().filename() != "Greece.zip") fs::create_symlink(entry.path(), bundle / entry.path().filename());
  // Starts with the signature of a zip entry, but no archive follows, so unpacking has to fail on
  // the content and not for want of a file.
  std::ofstream(bundle / "Greece.zip") << "PK\x03\x04 not much of an archive";
  // A copy, so that the bundle folder changes while the other paths stay as the fixture set them.
  auto paths = std::make_shared<platform::Paths>(platform::Platform::paths());
  paths->bundleRoot = bundle;
  platform::Platform::setPaths(paths);
  // Put in place again after the paths, so that the menu works on the same stores this test fills
  // and compares.
  platform::Platform::setDefaults(platform.defaults);
  platform::Platform::setKeychain(platform.keychain);

  saveSomeCareer();
  const fs::path oldLogo = FileHelper::getGameDataGenericFolder() / "Logos" / "Old.png";
  fs::create_directories(oldLogo.parent_path());
  std::ofstream(oldLogo) << "png";
  testing::ConsoleLog console;

  auto* menu = openMenu();
  // Taken after the menu has opened, so that anything stored on the way there is already in it.
  // The comparison below then shows what the failed new career changed, which must be nothing.
  const platform::Dictionary saved = platform.defaults->dictionaryRepresentation();
  click(menu, "btnNewGame");
  settle();
  // With a career saved, New Career first warns that it will be replaced. Unpacking starts after
  // btnYes, under the progress popup.
  EXPECT_EQ(popupText().toStdString(), LanguageHelper::get("MainMenu_NewGameWarn"));
  click(popup(), "btnYes");
  runFor(GenericPopupViewController::kSlideOutSeconds);
  ASSERT_NE(qobject_cast<ProgressViewController*>(popup()), nullptr);
  runFor(MainMenuViewController::kNewCareerBarTime + GenericPopupViewController::kSlideOutSeconds + 0.1);

  EXPECT_EQ(popupText().toStdString(), LanguageHelper::get("MainMenu_NewGameFailed"));
  EXPECT_EQ(top(), menu);
  EXPECT_TRUE(platform.defaults->dictionaryRepresentation() == saved);
  EXPECT_TRUE(fs::exists(oldLogo)) << "the saved career's game data was wiped";
  EXPECT_FALSE(fs::exists(NewCareer::stagingFolder()));
  for (const std::string& line : console.lines)
    EXPECT_EQ(line.rfind("_allTeams", 0), std::string::npos) << "a world was built: " << line;
}

// A disk with room for the start's check (a first career's save) but not
// for a new career's world beside it is refused at the press, before
// anything is unpacked, saying that the disk is too full. A disk that fills
// up on the way, the room there at the press, ends the new career saying
// the same, not that the game data could not be prepared.
TEST_F(MenuFlowTest, ANewCareerWithoutRoomIsRefusedSayingTheDiskIsFull) {
  constexpr std::uintmax_t kFreeAtThePress = 4'400'000;
  std::uintmax_t freeBytes = kFreeAtThePress;
  // freeBytes is captured by reference, so raising it later changes what the disk reports from
  // then on. The blocks are rounded down: 4,400,000 / 4096 gives 1074 blocks, or 4,399,104 bytes.
  platform::setDiskFiguresForTesting([&freeBytes](const char*, struct statvfs* disk) {
    *disk = {};
    disk->f_bsize = disk->f_frsize = 4096;
    disk->f_bavail = disk->f_bfree = freeBytes / 4096;
    return 0;
  });
  platform::Platform::setDefaults(
      std::make_shared<platform::FileDefaultsStore>(platform::Platform::paths().preferencesFolder()));
  const fs::path bundle = platform::Platform::paths().bundleRoot;
  const auto noRoom = [&] {
    // Rounds up to whole MiB: 4,194,304 bytes give 4, and one byte more gives 5. Rounding down
    // would name a figure that is not enough.
    const auto megabytes = (NewCareer::roomNeeded(bundle) + (1 << 20) - 1) >> 20;
    return LanguageHelper::get("MainMenu_NewGameNoRoom",
                               {platform::Platform::paths().documentsRoot.string(), std::to_string(megabytes)});
  };
  // These two checks pin the free space between the two limits: enough for the check at the start,
  // too little for the world. If the bundle shrinks or the saves grow, kFreeAtThePress has to be
  // chosen anew.
  ASSERT_EQ(SaveNotices::newCareerRefusal(), std::nullopt) << "the room for the saves alone is there";
  ASSERT_GT(NewCareer::roomNeeded(bundle), kFreeAtThePress);
  CountryFactory::sharedInstance().preLoad();
  auto* menu = openMenu();

  click(menu, "btnNewGame");
  settle();
  ASSERT_EQ(qobject_cast<ProgressViewController*>(popup()), nullptr) << "the world began to unpack";
  EXPECT_EQ(popupText().toStdString(), noRoom());
  EXPECT_FALSE(fs::exists(NewCareer::stagingFolder()));
  EXPECT_FALSE(fs::exists(FileHelper::getGameDataFolder()));
  click(popup(), "btnOk");
  runFor(GenericPopupViewController::kSlideOutSeconds);

  // With 1 GiB free the check at the press passes. The fault on the step "full" then makes the
  // disk run out during the unpacking, which is why the progress popup must appear this time.
  freeBytes = std::uintmax_t{1} << 30;
  platform::setFileFaultForTesting([](std::string_view step) { return step == "full"; });
  click(menu, "btnNewGame");
  settle();
  ASSERT_NE(qobject_cast<ProgressViewController*>(popup()), nullptr);
  runFor(MainMenuViewController::kNewCareerBarTime + GenericPopupViewController::kSlideOutSeconds + 0.1);
  platform::setFileFaultForTesting(nullptr);
  platform::setDiskFiguresForTesting(nullptr);
  EXPECT_EQ(popupText().toStdString(), noRoom());
  EXPECT_EQ(top(), menu);
  EXPECT_FALSE(fs::exists(NewCareer::stagingFolder()));
  EXPECT_FALSE(GameFactory::isLoadAvailable());
}

// What a new career asks for covers what its world takes on this disk,
// every small file in whole blocks, and its first save besides: a save that
// keeps no backup of the career it replaces, however big that one was.
TEST_F(MenuFlowTest, TheRoomANewCareerAsksForCoversTheWorldItUnpacks) {
  platform::Platform::setDefaults(
      std::make_shared<platform::FileDefaultsStore>(platform::Platform::paths().preferencesFolder()));
  const fs::path bundle = platform::Platform::paths().bundleRoot;
  const fs::path world = platform.root / "world";
  std::uintmax_t taken = 0;
  for (const char* region : GameDataLoader::kRegionArchives)
    ASSERT_TRUE(FileHelper::unzipFile(bundle / (std::string(region) + ".zip"), world)) << region;
  for (const auto& entry : fs::recursive_directory_iterator(world)) {
    // lstat() measures a link itself, not its target. st_blocks counts units of 512 bytes whatever
    // the disk's block size, so a 100-byte file in one 4 KiB block has 8 of them and counts as
    // 4096 bytes.
    struct stat info {};
    ASSERT_EQ(::lstat(entry.path().c_str(), &info), 0);
    taken += static_cast<std::uintmax_t>(info.st_blocks) * 512;
  }
  const auto firstSave = platform::Platform::defaults().roomNeeded("PERSIST_USER_PLAYER_SAVE");
  const auto needed = NewCareer::roomNeeded(bundle);
  EXPECT_GE(needed, taken + firstSave);

  // Stores a 6 MiB career in place of none. The figure must stay the same, as a backup of the old
  // save would have raised it.
  ASSERT_TRUE(platform::Platform::defaults().set("PERSIST_USER_PLAYER_SAVE",
                                                 platform::Value(platform::Bytes(std::size_t{6} << 20, 'x'))));
  EXPECT_EQ(NewCareer::roomNeeded(bundle), needed);
}

// The disk's unit is its fragment (f_frsize); f_bsize is only the size it
// likes to be written in. On a disk that likes 1 MiB writes over 4 KiB
// fragments a new career asks for the few megabytes its world and its
// first save take, as on a disk of 4 KiB throughout, and 200 MB is room
// enough.
TEST_F(MenuFlowTest, TheRoomANewCareerAsksForIsCountedInTheDisksFragments) {
  std::uintmax_t preferred = 4096;
  platform::setDiskFiguresForTesting([&preferred](const char*, struct statvfs* disk) {
    *disk = {};
    disk->f_bsize = preferred;
    disk->f_frsize = 4096;
    // 200,000,000 / 4096 gives 48,828 fragments. Multiplied by the 1 MiB of f_bsize they would
    // pass for some 51 GB, so the wrong unit would distort the free space as well as the need.
    disk->f_bavail = disk->f_bfree = 200'000'000 / 4096;
    return 0;
  });
  platform::Platform::setDefaults(
      std::make_shared<platform::FileDefaultsStore>(platform::Platform::paths().preferencesFolder()));
  const fs::path bundle = platform::Platform::paths().bundleRoot;
  const auto onFragments = NewCareer::roomNeeded(bundle);
  EXPECT_LT(onFragments, std::uintmax_t{16} << 20);
  preferred = std::uintmax_t{1} << 20;
  // Rounding each small file up to 1 MiB would push the figure far beyond the 16 MiB allowed
  // above.
  EXPECT_EQ(NewCareer::roomNeeded(bundle), onFragments);
  EXPECT_EQ(NewCareer::roomRefusal(bundle), std::nullopt);
}

TEST_F(MenuFlowTest, ContactAttachesTheSavedCareerOnlyForAProblemReport) {
  saveSomeCareer();
  std::vector<platform::Dictionary> mails;
  const auto token = platform::Platform::notificationCenter().addObserver(
      Helper::kMailComposerNotification, [&mails](const platform::Notification& n) { mails.push_back(n.userInfo); });
  auto* menu = openMenu();
  for (const char* answer : {"btnYes", "btnNo"}) {
    click(menu, "btnContactUs");
    settle();
    EXPECT_EQ(popupText().toStdString(), LanguageHelper::get("MainMenu_ContactUsAttach"));
    click(popup(), answer);
    runFor(GenericPopupViewController::kSlideOutSeconds);
  }
  // The observer writes into the local mails, so it is removed before the first ASSERT that could
  // leave the test and destroy them.
  platform::Platform::notificationCenter().removeObserver(token);
  // In the order of the answers: mails[0] comes from btnYes, the problem report, and mails[1] from
  // btnNo, the comment.
  ASSERT_EQ(mails.size(), 2u);
  EXPECT_EQ(*mails[0].at(Helper::kMailBody).string(), LanguageHelper::get("MainMenu_ContactUsBug"));
  const auto* attachments = mails[0].at(Helper::kMailAttachments).array();
  ASSERT_NE(attachments, nullptr);
  ASSERT_EQ(attachments->size(), 1u);
  const fs::path exported = *attachments->front().string();
  EXPECT_EQ(exported, UserDefaultsImportExport::getExportFilePath());
  std::ifstream file(exported);
  const std::string plist((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  EXPECT_NE(plist.find("PERSIST_USER_PLAYER_SAVE"), std::string::npos) << "the report carries the saved career";
  EXPECT_EQ(*mails[1].at(Helper::kMailBody).string(), LanguageHelper::get("MainMenu_ContactUsComment"));
  EXPECT_FALSE(mails[1].contains(Helper::kMailAttachments));
}

// ---- What the player sees ----

TEST_F(MenuFlowTest, Screenshots) {
  const std::pair<GameLanguage, const char*> languages[] = {
      {GameLanguage::English, "en"}, {GameLanguage::Japanese, "ja"}, {GameLanguage::Turkish, "tr"}};
  for (const auto& [language, suffix] : languages) {
    GameOptions::setLangauge(language);
    // The stored choice and the loaded texts are set separately. Both must change before the
    // window is built, so that its screens come up in this language.
    LanguageHelper::setLanguage(language);
    GameWindow shown;
    shown.resize(GameWindow::kCanvasWidth, GameWindow::kCanvasHeight);
    shown.show();
    auto* boot = new LoadViewController;
    shown.screenStack()->pushController(boot, false);
    // The first picture is taken at 1 second, halfway through the boot delay. The next waits pass
    // the switch to the menu and stop 1 second into its intro, and 5.5 seconds more bring the
    // finished menu.
    runFor(1.0);
    shoot(&shown, std::string("menu-boot-") + suffix);
    runFor(1.0 + ScreenStack::kFadeSeconds);
    runFor(1.0);
    shoot(&shown, std::string("menu-intro-") + suffix);
    runFor(5.5);
    auto* menu = qobject_cast<MainMenuViewController*>(shown.screenStack()->top());
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(find<QLabel>(menu, "lblLangThanks")->isVisible(), language == GameLanguage::Turkish);
    shoot(&shown, std::string("menu-main-") + suffix);
    click(menu, "btnAbout");
    runFor(ScreenStack::kFadeSeconds + 0.1);
    shoot(&shown, std::string("menu-about-") + suffix);
    click(shown.screenStack()->top(), "btnVersion");
    runFor(0.3);
    EXPECT_NE(shown.popupHost()->current(), nullptr);
    QTest::qWait(250);  // the popup slides in on Qt's own clock
    shoot(&shown, std::string("menu-version-") + suffix);
  }
}

}  // namespace
}  // namespace kelvray::ui
