/*
 * Checks the decisions behind the main menu and the about screen without opening either: the next
 * language, the version lock, when an ad may be asked for and shown, the build seen at boot, and
 * what a reset wipes. Most of them take their inputs as arguments and keep results in the defaults
 * or the keychain, which the fixture installs before each test. Tests therefore look at both the
 * returned value and what was stored.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>

#include "foundation/FileHelper.h"
#include "foundation/GameKeyFactory.h"
#include "foundation/GameOptions.h"
#include "foundation/LanguageHelper.h"
#include "model/career/GameFactory.h"
#include "services/RemoteAdEntry.h"
#include "support/UiTest.h"
#include "rules/menu/AboutRules.h"
#include "rules/menu/MenuRules.h"

namespace kelvray::ui {
namespace {

class MenuRulesTest : public testing::UiTest {
 protected:
  MenuRulesTest() {
    // The install id is drawn at random.
    platform.useSeededRandom(3);
    platform::Platform::setDefaults(platform.defaults);
    platform::Platform::setKeychain(platform.keychain);
    // Another test's install id may still be kept in memory.
    GameKeyFactory::forgetCachedUUID();
  }
};

TEST_F(MenuRulesTest, LanguageButtonVisitsEveryLanguageOnceAndComesBack) {
  std::vector<int> visited;
  int language = static_cast<int>(GameLanguage::English);
  for (int press = 0; press < 10; ++press) {
    language = static_cast<int>(MenuRules::nextLanguage(language));
    visited.push_back(language);
  }
  // Ten presses from English (0) give 2, then 1, then 4, and end at 0 again. Every value from 0 to
  // 9 appears once, so no language is out of the button's reach. The order is fixed and not that
  // of the numbers.
  EXPECT_THAT(visited, ::testing::ElementsAre(2, 1, 4, 8, 9, 3, 5, 7, 6, 0));
  // Values just outside the range, and one far from it, fall back to English, so a bad stored
  // number can't leave the button stuck.
  for (int unknown : {-1, 10, 99}) EXPECT_EQ(MenuRules::nextLanguage(unknown), GameLanguage::English) << unknown;
}

TEST_F(MenuRulesTest, VersionLockFromTheRememberedMinimumAtEachCheck) {
  struct Case {
    const char* name;
    std::optional<std::string> remembered;  // from an earlier check
    std::optional<std::string> remote;      // this launch's switch file
    const char* app;
    bool locked;
  } cases[] = {
      {"a newer minimum locks", {}, "2.0", "1.9.5", true},
      {"the same version is allowed", {}, "2.0", "2.0", false},
      {"trailing zeros are the same version", {}, "2.0", "2.0.0", false},
      {"no switch file yet: the remembered minimum still locks", "2.0", {}, "1.9.5", true},
      {"an empty value changes nothing", "2.0", "", "1.9.5", true},
      {"a lower minimum from the server unlocks", "2.0", "1.0", "1.9.5", false},
      {"the updated game unlocks without any switch file", "2.0", {}, "2.1", false},
      {"nothing ever asked for: unlocked", {}, {}, "1.0", false},
  };
  // A minimum sent now replaces the remembered one, while a missing or empty one leaves it in
  // force. With 2.0 remembered and 1.0 sent, 1.9.5 is allowed; with nothing sent it is locked,
  // since 2.0 is the higher version.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one keychain, and a minimum left by the case before would lock those that
    // start with nothing remembered.
    platform.keychain->remove(MenuRules::kMinVersionKey);
    // The flag from before the check is stale on purpose: it must not count.
    GameKeyFactory::setMinSoftwareLockout(!c.locked);
    if (c.remembered) platform.keychain->save(MenuRules::kMinVersionKey, *c.remembered);
    EXPECT_EQ(MenuRules::checkForceSoftwareUpgrade(c.remote, c.app), c.locked);
    // The result is also kept as a flag, and the two must agree whatever the flag held before.
    EXPECT_EQ(GameKeyFactory::isMinSoftwareLockout(), c.locked);
  }
}

TEST_F(MenuRulesTest, HouseAdFromTheThirdLaunchWhenTheCoinAllowsAndThePictureArrived) {
  int tosses = 0;
  // Stands in for the random draw: true means skip the ad this time. Counting the tosses shows
  // whether the draw was made at all.
  auto coin = [&tosses](bool skip) {
    return [&tosses, skip] {
      ++tosses;
      return skip;
    };
  };
  EXPECT_FALSE(MenuRules::shouldAskForAd(2, coin(false)));
  EXPECT_EQ(tosses, 0) << "no draw before the third launch";
  EXPECT_FALSE(MenuRules::shouldAskForAd(3, coin(true)));
  EXPECT_TRUE(MenuRules::shouldAskForAd(3, coin(false)));
  EXPECT_EQ(tosses, 2);

  RemoteAdEntry withPicture("https://ads.example/a.png", "https://store.example/a", 1);
  // Three bytes that are no real image are enough here, because the rule asks whether a picture
  // has arrived and not whether it decodes.
  withPicture.setImg(std::make_shared<const platform::Bytes>(platform::Bytes{1, 2, 3}));
  const RemoteAdEntry noPicture("https://ads.example/b.png", "https://store.example/b", 1);
  EXPECT_TRUE(MenuRules::shouldShowAd(&withPicture, true));
  EXPECT_FALSE(MenuRules::shouldShowAd(&withPicture, false)) << "the menu is covered by now";
  EXPECT_FALSE(MenuRules::shouldShowAd(&noPicture, true));
  EXPECT_FALSE(MenuRules::shouldShowAd(nullptr, true));
}

TEST_F(MenuRulesTest, BootRemembersEachNewBuildOnce) {
  EXPECT_TRUE(MenuRules::handleVersionIncrement("41"));
  EXPECT_EQ(GameOptions::getGameVersion(), "41");
  // The first call stored "41", so the same build no longer counts as new. A boot with "42" does
  // so once more.
  EXPECT_FALSE(MenuRules::handleVersionIncrement("41"));
  EXPECT_TRUE(MenuRules::handleVersionIncrement("42"));
  EXPECT_EQ(GameOptions::getGameVersion(), "42");
}

TEST_F(MenuRulesTest, ResetForgetsTheCareerAndPreferencesButKeepsLanguageGiftAndInstallId) {
  for (std::string_view key : GameFactory::kSaveKeys)
    platform.defaults->set(std::string(key), platform::Value(std::string("career")));
  GameOptions::setMusic(false);
  GameOptions::setRunCount(7);
  GameOptions::setGameVersion("41");
  GameOptions::setCurrency(2);
  GameOptions::shownHelp("Help_Squad");
  GameOptions::setLangauge(GameLanguage::Japanese);
  LanguageHelper::setLanguage(GameLanguage::Japanese);
  GameOptions::setLastRedeemCode("GIFT-1");
  // Asking for the id creates it if there is none yet, so there is something for the reset to
  // keep.
  const std::string installId = GameKeyFactory::getGameUUID();
  platform.keychain->save(MenuRules::kMinVersionKey, "2.0");
  const auto logo = FileHelper::getGameDataGenericFolder() / "Logos" / "Old.png";
  std::filesystem::create_directories(logo.parent_path());
  std::ofstream(logo) << "png";

  AboutRules::resetGame();

  for (std::string_view key : GameFactory::kSaveKeys) EXPECT_FALSE(platform.defaults->contains(std::string(key))) << key;
  EXPECT_FALSE(GameFactory::isLoadAvailable());
  // The keys themselves must be gone. Reading the options through their getters could not tell a
  // removed value from a stored one that equals the default.
  for (const char* key : {GameOptions::kMusic, GameOptions::kRunCount, GameOptions::kVersion, GameOptions::kCurrency,
                          GameOptions::kHelpPopups})
    EXPECT_FALSE(platform.defaults->contains(key)) << key;
  EXPECT_EQ(GameOptions::getLanguage(), GameLanguage::Japanese);
  EXPECT_NE(LanguageHelper::get("MainMenu_NewGame"), "New Career") << "the language must stay selected";
  EXPECT_EQ(GameOptions::getLastRedeemCode(), "GIFT-1");
  // Without this the id could come from memory and would match even if the reset had deleted the
  // stored one.
  GameKeyFactory::forgetCachedUUID();
  EXPECT_EQ(GameKeyFactory::getGameUUID(), installId);
  // The remembered minimum survives, so a reset can't be used to unlock a game that has to be
  // updated.
  EXPECT_EQ(platform.keychain->load(MenuRules::kMinVersionKey), "2.0");
  // The logo written above makes sure that there was game data on disk to remove, so this can't
  // pass on a folder that never existed.
  EXPECT_FALSE(std::filesystem::exists(FileHelper::getGameDataFolder()));
}

TEST_F(MenuRulesTest, VersionTextIsTheInstallIdAndTheBuild) {
  EXPECT_EQ(AboutRules::versionText("0A1B-2C", "57"), "0A1B-2C - v57");
}

}  // namespace
}  // namespace kelvray::ui
