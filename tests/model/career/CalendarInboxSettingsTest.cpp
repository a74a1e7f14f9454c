/*
 * Checks three parts of a career that change with time or use: the calendar, the inbox and the
 * settings. Most tests drive them through the shared hub, where processing a week or starting a
 * season moves the calendar and may post messages stamped with its date. Message texts are fixed
 * when posted, while the calendar counts from 0 inside and shows dates from 1. The last two tests
 * cover saving, first the exact keys of the settings and then a full round trip through a closed
 * and reloaded hub.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "foundation/GameOptions.h"
#include "foundation/LanguageHelper.h"
#include "foundation/RemoteSwitches.h"
#include "model/career/GameFactory.h"
#include "platform/Console.h"
#include "support/ScopedPlatform.h"
#include "support/ShippedTexts.h"

namespace kelvray {
namespace {

using platform::Value;

// A fresh hub reading the shipped English texts; new careers draw their
// upgrade catalogue from a seeded source.
class CalendarInboxSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform.useSeededRandom(7);
    testing::useShippedEnglishTexts(platform);
    GameFactory::closeFactory();
  }
  // One test changes the switch for logo import, which belongs to the whole process, so the
  // defaults are put back.
  void TearDown() override {
    GameFactory::closeFactory();
    RemoteSwitches::sharedInstance().restoreDefaults();
  }

  static GameFactory& hub() { return GameFactory::sharedInstance(); }
  // Asks the hub on every call, because a reference kept across closeFactory() would point into a
  // destroyed hub.
  static const UserMessages::Messages& inbox() { return hub().userMessages().messages(); }

  // Every tip key by its English text.
  static std::map<std::string, std::string> tipKeysByText() {
    // Messages store text and not keys, so the way back goes through the text. This works as long
    // as no two tips share the same wording.
    std::map<std::string, std::string> keys;
    for (int i = 1; i <= 32; ++i) {
      const std::string key = platform::format("Tip_%02d", i);
      keys[LanguageHelper::get(key)] = key;
    }
    return keys;
  }

  testing::ScopedPlatform platform;
};

TEST_F(CalendarInboxSettingsTest, ANewCareerStartsTheCalendarTheInboxAndTheSettingsAfresh) {
  // The first career is moved off its starting values on purpose, so that the checks after the
  // second newGame() can tell a reset from values that were never touched.
  hub().newGame();
  hub().processWeek();
  hub().newSeason();
  hub().userSeason().postponeReview();
  hub().userSettings().setUpgradeCount(10);
  hub().userMessages().removeAll();

  hub().newGame();
  const UserSeason& season = hub().userSeason();
  EXPECT_EQ(season.weekOfYearNo(), 0);
  EXPECT_EQ(season.seasonsPlayed(), 0);
  // The postponed review is back at season 4.
  EXPECT_EQ(season.reviewSeason(), 4);
  EXPECT_TRUE(season.isInitialSeason());
  EXPECT_EQ(season.getDateString(), "Season 1: Week 1");

  ASSERT_FALSE(inbox().empty());
  const TextMessage& welcome = *inbox().front();
  EXPECT_EQ(welcome.from(), "Quillwick");
  EXPECT_EQ(welcome.fromTitle(), "");
  EXPECT_EQ(welcome.message(), LanguageHelper::get("Message_0001"));
  EXPECT_NE(welcome.message(), "Message_0001") << "the welcome text is shipped";
  EXPECT_EQ(welcome.icon(), std::nullopt);
  EXPECT_EQ(welcome.yearNo(), 1);
  EXPECT_EQ(welcome.weekNo(), 1);

  const UserSettings& settings = hub().userSettings();
  EXPECT_FALSE(settings.customFileLoaded());
  EXPECT_FALSE(settings.playerSearchInterestedOnly());
  EXPECT_TRUE(settings.financeSeasonOnly());
  EXPECT_FALSE(settings.matchSummaryShowEvents());
  EXPECT_EQ(settings.playerSearchPosition(), -1);
  EXPECT_EQ(settings.upgradeTabSelected(), 0);
  EXPECT_EQ(settings.teamSquadSort(), 0);
  EXPECT_EQ(settings.upgradeCount(), 1);
  EXPECT_EQ(settings.matchSpeed(), 0u);
  EXPECT_TRUE(settings == UserSettings()) << "a plain settings component has the defaults too";
}

TEST_F(CalendarInboxSettingsTest, OneTipArrivesAsEachSeasonReachesWeekTwenty) {
  hub().newGame();
  const auto tips = tipKeysByText();
  // Other components post their own messages in some weeks.
  auto tipsIn = [&](std::size_t from) {
    // The pointers are borrowed from the inbox and hold while it keeps those messages.
    std::vector<const TextMessage*> found;
    for (std::size_t i = from; i < inbox().size(); ++i)
      if (tips.contains(inbox()[i]->message())) found.push_back(inbox()[i].get());
    return found;
  };
  for (int season = 1; season <= 2; ++season) {
    SCOPED_TRACE(season);
    // The first season was already begun by newGame().
    if (season > 1) hub().newSeason();
    for (int week = 1; week <= 38; ++week) {
      // Marks where this week's messages begin, so tips from earlier weeks are not counted again.
      const std::size_t before = inbox().size();
      hub().processWeek();
      const auto posted = tipsIn(before);
      if (week != 20) {
        EXPECT_TRUE(posted.empty()) << "week " << week;
        continue;
      }
      ASSERT_EQ(posted.size(), 1u);
      const TextMessage& tip = *posted.front();
      EXPECT_EQ(tip.yearNo(), season);
      // After 20 processed weeks the calendar stands at 20 counted from 0, which is shown as 21.
      // The same stamp in season 2 shows that a new season restarts the weeks.
      EXPECT_EQ(tip.weekNo(), 21) << "stamped with the week just begun, 1-based";
      EXPECT_EQ(tip.from(), "Quillwick");
      EXPECT_EQ(tip.fromTitle(), "");
      EXPECT_EQ(tip.icon(), "LightBuld");
    }
  }
}

TEST_F(CalendarInboxSettingsTest, TheLogoPackageTipIsPickedOnlyWhileLogoImportIsOffered) {
  hub().newGame();
  const auto tips = tipKeysByText();
  for (bool offered : {false, true}) {
    SCOPED_TRACE(offered);
    RemoteSwitches::sharedInstance().setAllowLogoImport(offered);
    EXPECT_EQ(UserMessages::getGameTipKeys().size(), offered ? 32u : 31u);
    hub().userMessages().removeAll();
    std::set<std::string> picked;
    // Enough draws to see every tip. If 32 tips are equally likely, a given one is missed with a
    // chance of (31/32)^600, about 5 in a billion, and the seed keeps the outcome the same on each
    // run.
    for (int i = 0; i < 600; ++i) {
      hub().userMessages().addRandomGameTipMessage();
      // The at() lookup throws if the newest message is not a known tip.
      picked.insert(tips.at(inbox().back()->message()));
    }
    EXPECT_EQ(picked.contains("Tip_26"), offered);
    EXPECT_EQ(picked.size(), offered ? 32u : 31u) << "every other tip comes up";
  }
}

TEST_F(CalendarInboxSettingsTest, TheReviewIsDueInTheFirstWeekOfTheReviewSeasonUntilReviewed) {
  // The review is due when it has not been done, the seasons played equal the review season, and
  // the week is 0. The review season starts at 4 and each postponement adds 1, so one postponement
  // makes 5 seasons due and 4 no longer. A season that has gone past it, 5 with no postponement,
  // is not due either.
  struct Case {
    bool reviewed;
    int seasonsPlayed;
    int week;
    int postponed;
    bool due;
  } cases[] = {
      {false, 4, 0, 0, true},  {false, 4, 1, 0, false}, {false, 3, 0, 0, false}, {false, 5, 0, 0, false},
      {false, 5, 0, 1, true},  {false, 4, 0, 1, false}, {true, 4, 0, 0, false},  {true, 5, 0, 1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "reviewed " << c.reviewed << " seasons " << c.seasonsPlayed << " week "
                                      << c.week << " postponed " << c.postponed);
    GameOptions::setGameReviewed(c.reviewed);
    UserSeason season;
    for (int i = 0; i < c.seasonsPlayed; ++i) season.newSeason();
    // Weeks are added after the seasons, since a new season sets the week back to 0.
    for (int i = 0; i < c.week; ++i) season.weeklyProcessing();
    for (int i = 0; i < c.postponed; ++i) season.postponeReview();
    EXPECT_EQ(season.isReviewPaneNeeded(), c.due);
  }
}

TEST_F(CalendarInboxSettingsTest, PostedTextsStayInTheLanguageOfTheirMoment) {
  hub().newGame();
  hub().processWeek();
  hub().newSeason();
  for (int i = 0; i < 6; ++i) hub().processWeek();
  // The one week played in the first season does not carry over: six weeks after the new season
  // began, the date reads week 7.
  EXPECT_EQ(hub().userSeason().getDateString(), "Season 2: Week 7");

  const auto folder = platform.root / "bundle" / "fr.lproj";
  std::filesystem::create_directories(folder);
  std::ofstream(folder / "Localizable.strings")
      << "\"Message_0001\" = \"Bienvenue\";\n\"Misc_Season\" = \"Saison\";\n\"Misc_Week\" = \"Semaine\";\n";
  LanguageHelper::setLanguage(GameLanguage::French);
  // Posted while French is active, then read back in English. The first welcome was posted in
  // English, so the two differ only by the language at the time of posting.
  hub().userMessages().addStartingMessages();
  LanguageHelper::setLanguage(GameLanguage::English);

  EXPECT_EQ(inbox().front()->message(), LanguageHelper::get("Message_0001"));
  EXPECT_EQ(inbox().back()->message(), "Bienvenue");
  EXPECT_EQ(inbox().back()->yearNo(), 2);
  EXPECT_EQ(inbox().back()->weekNo(), 7);
}

TEST_F(CalendarInboxSettingsTest, SettingsAreSavedUnderTheirNumberedKeys) {
  // Every value set here differs from its default, so a field that is not saved shows up. The
  // numbers also differ from one another, so two swapped keys would too.
  UserSettings settings;
  settings.setCustomFileLoaded(true);
  settings.setMatchSpeed(4);
  settings.setPlayerSearchInterestedOnly(true);
  settings.setPlayerSearchPosition(6);
  settings.setFinanceSeasonOnly(false);
  settings.setUpgradeTabSelected(5);
  settings.setMatchSummaryShowEvents(true);
  settings.setTeamSquadSort(3);
  settings.setUpgradeCount(10);

  std::string error;
  const auto archive = platform::openArchive(platform::KeyedArchiver::archivedData(settings),
                                             GameFactory::getSecureClasses(), &error);
  ASSERT_TRUE(archive) << error;
  // The keys and value types are the save format, and changing a number here would make existing
  // saves read the wrong field. The match speed is unsigned in use but stored as a signed 32-bit
  // number.
  const platform::Dictionary expected = {
      {"UserSettings.0", Value(true)},          {"UserSettings.1", Value(std::int32_t{4})},
      {"UserSettings.2", Value(true)},          {"UserSettings.3", Value(std::int32_t{6})},
      {"UserSettings.4", Value(false)},         {"UserSettings.5", Value(std::int32_t{5})},
      {"UserSettings.6", Value(true)},          {"UserSettings.7", Value(std::int32_t{3})},
      {"UserSettings.8", Value(std::int32_t{10})}};
  // Comparing the whole dictionary also fails on an extra key.
  EXPECT_EQ(archive->fields, expected);
}

TEST_F(CalendarInboxSettingsTest, SaveAndLoadGiveBackTheCalendarTheInboxAndTheSettings) {
  hub().newGame();
  hub().newSeason();
  for (int i = 0; i < 20; ++i) hub().processWeek();
  hub().userSeason().postponeReview();
  // One message has no title and no icon and the next has both, so the empty and the filled form
  // are each saved.
  hub().userMessages().addMessageFrom("Board", "", "Keep it up", std::nullopt);
  hub().userMessages().addMessageFrom("Agent", "Scout", "A bid has arrived", "Transfer");
  UserSettings& settings = hub().userSettings();
  settings.setCustomFileLoaded(true);
  settings.setMatchSpeed(3);
  settings.setPlayerSearchPosition(2);
  settings.setFinanceSeasonOnly(false);
  settings.setUpgradeCount(5);

  // These are copies, as closing the hub destroys the originals. The settings reference above must
  // not be used after that either.
  const UserSeason season = hub().userSeason();
  const UserSettings savedSettings = hub().userSettings();
  std::vector<TextMessage> messages;
  for (const auto& message : inbox()) messages.push_back(*message);
  // At least the welcome, the tip of week 20 and the two messages added by hand.
  ASSERT_GE(messages.size(), 4u);
  hub().saveAll();

  // Closing the hub drops everything in memory, so what follows can come only from the save.
  GameFactory::closeFactory();
  hub().loadAll();
  hub().continueGame();
  EXPECT_EQ(hub().userSeason().weekOfYearNo(), season.weekOfYearNo());
  EXPECT_EQ(hub().userSeason().seasonsPlayed(), season.seasonsPlayed());
  EXPECT_EQ(hub().userSeason().reviewSeason(), season.reviewSeason());
  EXPECT_TRUE(hub().userSettings() == savedSettings);
  // Stops here on a different count, which keeps the indexing below in range.
  ASSERT_EQ(inbox().size(), messages.size());
  for (std::size_t i = 0; i < messages.size(); ++i) EXPECT_EQ(*inbox()[i], messages[i]) << messages[i].toString();
}

}  // namespace
}  // namespace kelvray
