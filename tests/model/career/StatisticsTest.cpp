/*
 * Checks the career statistics: how they start, which increments reach them, how each kind of
 * entry shows its value, where display names come from, and that saving keeps all of it. Most
 * tests work on a UserStats of their own, so that nothing else has touched the numbers; the save
 * test goes through the GameFactory hub, because saving, closing and loading happen there.
 * Statistics are addressed by type number, and kFirstMoney divides the football types below it
 * from the money types. Console lines are collected in the fixture's log, which the increment test
 * reads.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "foundation/LanguageHelper.h"
#include "foundation/RemoteSwitches.h"
#include "model/career/GameFactory.h"
#include "platform/Console.h"
#include "support/ScopedPlatform.h"
#include "support/ShippedTexts.h"

namespace kelvray {
namespace {

namespace s = stat_type;
using ::testing::ElementsAre;

// A fresh hub reading the shipped English texts, money shown without a
// currency symbol, console lines recorded.
class StatisticsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform.useSeededRandom(3);
    testing::useShippedEnglishTexts(platform);
    RemoteSwitches::sharedInstance().setShowCurrency(false);
    // The sink holds a pointer to this fixture, so TearDown has to remove it before the fixture is
    // destroyed.
    platform::Console::setSink([this](std::string_view line) { log.emplace_back(line); });
    GameFactory::closeFactory();
    GameFactory::sharedInstance().newGame();
  }
  void TearDown() override {
    GameFactory::closeFactory();
    platform::Console::setSink(nullptr);
    // The switches are a shared instance that outlives the test, so the currency setting would
    // otherwise carry over into later tests.
    RemoteSwitches::sharedInstance().restoreDefaults();
  }

  // Asks the hub anew at each call, so after a close and load it gives the loaded statistics and
  // not the old ones. A reference kept across closeFactory must not be used.
  static UserStats& stats() { return GameFactory::sharedInstance().userStats(); }

  static std::vector<StatType> typesOf(const UserStats::Entries& entries) {
    std::vector<StatType> types;
    for (const auto& entry : entries) types.push_back(entry->statType());
    return types;
  }

  testing::ScopedPlatform platform;
  std::vector<std::string> log;
};

// The kind of each statistic, by type.
std::string kindOf(StatType type) {
  // The named cases are the exceptions; any other type is a plain count below kFirstMoney and a
  // currency amount from there on. A new statistic of another kind needs its own case here.
  switch (type) {
    case s::kRecordPurchase:
    case s::kRecordSale:
      return "StatEntryStringCurrency";
    case s::kRecordHomeAttendance:
      return "StatEntryStringInt";
    case s::kTotalHomeAttendance:
      return "StatEntryLongLong";
    case s::kCashBonusGames:
      return "StatEntryInt";
    default:
      return type < s::kFirstMoney ? "StatEntryInt" : "StatEntryCurrency";
  }
}

TEST_F(StatisticsTest, ANewCareerHoldsEveryStatisticAtZeroInItsGroupAndKind) {
  // The component alone: in the hub the new career's first money follows.
  UserStats fresh;
  EXPECT_TRUE(fresh.getAllStats().empty()) << "no statistics before a new game";
  // The count and the season added between the two newGame calls must both be gone afterwards,
  // which shows that newGame clears old data and does not merely fill an empty object.
  fresh.newGame();
  fresh.incInt(s::kMatchesWon, 4);
  fresh.addSeasonHistory(StatSeasonHistory(3, 70, 0, "A (20)", "B (9)", "C (38)"));
  fresh.newGame();

  std::vector<StatType> footy, money;
  // Builds the expected content of both groups from the type numbers alone, so a missing, doubled
  // or misplaced entry makes the lists differ.
  for (StatType type = 0; type < s::kCount; ++type) (type < s::kFirstMoney ? footy : money).push_back(type);
  EXPECT_EQ(typesOf(*fresh.getGroup(StatGroupFooty)), footy);
  EXPECT_EQ(typesOf(*fresh.getGroup(StatGroupMoney)), money);
  EXPECT_EQ(fresh.getGroup(2), nullptr);
  EXPECT_TRUE(fresh.seasonHistory().empty());

  const auto all = fresh.getAllStats();
  // Stops the test on a wrong count, since the loop below indexes the list by type.
  ASSERT_EQ(all.size(), 37u);
  for (StatType type = 0; type < s::kCount; ++type) {
    const StatEntry& entry = *all[static_cast<std::size_t>(type)];
    SCOPED_TRACE(type);
    EXPECT_EQ(entry.statType(), type) << "football first, each group in type order";
    EXPECT_EQ(entry.archiveClassName(), kindOf(type));
    // A record without a value shows "N/A", while counts and amounts show "0".
    const bool record = type == s::kRecordPurchase || type == s::kRecordSale || type == s::kRecordHomeAttendance;
    EXPECT_EQ(entry.toValueString(), record ? "N/A" : "0");
    EXPECT_FALSE(entry.isNegative());
  }
}

// Where the kind does not match, the value must stay 0. Only a currency increment reports the
// mismatch on the console; the int and 64-bit ones are dropped silently, so their rows expect no
// line.
TEST_F(StatisticsTest, IncrementsReachOnlyTheStatisticOfTheirOwnKind) {
  struct Case {
    const char* name;
    std::function<void(UserStats&)> increment;
    StatType type;
    std::int64_t expected;
    const char* logged;
  } cases[] = {
      {"int", [](UserStats& u) { u.incInt(s::kMatchesWon, 3); }, s::kMatchesWon, 3, nullptr},
      {"int on money", [](UserStats& u) { u.incInt(s::kSpentOnPlayers, 3); }, s::kSpentOnPlayers, 0, nullptr},
      {"int on a record", [](UserStats& u) { u.incInt(s::kRecordHomeAttendance, 3); }, s::kRecordHomeAttendance, 0,
       nullptr},
      {"money", [](UserStats& u) { u.incCurrency(s::kInterest, 1'250); }, s::kInterest, 1'250, nullptr},
      {"money out", [](UserStats& u) { u.incCurrency(s::kMoneyOut, -4'000); }, s::kMoneyOut, -4'000, nullptr},
      {"money on a count", [](UserStats& u) { u.incCurrency(s::kCashBonusGames, 5); }, s::kCashBonusGames, 0,
       "STAT NOT FOUND: Cash Bonus Games Played"},
      {"money on no statistic", [](UserStats& u) { u.incCurrency(s::kCount, 5); }, s::kCount, 0,
       "STAT NOT FOUND: (null)"},
      {"64-bit on an int", [](UserStats& u) { u.incLongLong(s::kMatchesLost, 1); }, s::kMatchesLost, 0, nullptr},
      {"64-bit past 32 bits",
       [](UserStats& u) {
         // 2,000,000,000 still fits a signed 32-bit integer, whose limit is 2,147,483,647, but the
         // sum of 4,000,000,000 does not. The second step therefore fails if the total is held or
         // added in 32 bits.
         u.incLongLong(s::kTotalHomeAttendance, 2'000'000'000);
         u.incLongLong(s::kTotalHomeAttendance, 2'000'000'000);
       },
       s::kTotalHomeAttendance, 4'000'000'000, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    UserStats fresh;
    fresh.newGame();
    // Cleared after newGame, so that only lines written by the increment itself are compared.
    log.clear();
    c.increment(fresh);
    const StatEntry* entry = fresh.findEntry(c.type);
    // No entry exists for kCount, so a null result counts as 0 in that row.
    EXPECT_EQ(entry ? entry->longLongValue() : std::int64_t{0}, c.expected);
    if (c.logged) {
      EXPECT_THAT(log, ElementsAre(c.logged));
    } else {
      EXPECT_TRUE(log.empty());
    }
  }
  stats().incLongLong(s::kTotalHomeAttendance, 3'000'000'000);
  EXPECT_EQ(stats().getLongLongEntry(s::kTotalHomeAttendance)->toValueString(), "3000000000");
  // Reading a type that has no entry gives 0 and needs no check by the caller.
  EXPECT_EQ(stats().getInt(s::kCount), 0);
}

// Amounts are grouped in thousands and plain integers are not: -1,500 as currency, but 4000000000
// as a 64-bit count. Doubles are rounded to one decimal, so 45.67 becomes "45.7%". The base kind
// shows an empty text and is not negative even at -7.
TEST_F(StatisticsTest, EachKindShowsItsValueItsOwnWay) {
  struct Case {
    const char* kind;
    const char* holder;
    std::int64_t whole;
    double fraction;
    const char* shown;
    bool negative;
  } cases[] = {
      {"StatEntryInt", nullptr, -5, 0, "-5", true},
      {"StatEntryLongLong", nullptr, 4'000'000'000, 0, "4000000000", false},
      {"StatEntryCurrency", nullptr, -1'500, 0, "-1,500", true},
      {"StatEntryCurrency", nullptr, 12'345'678, 0, "12,345,678", false},
      {"StatEntryStringCurrency", "Ash", 2'500'000, 0, "Ash (2,500,000)", false},
      {"StatEntryStringCurrency", "Ash", 0, 0, "N/A", false},
      {"StatEntryStringInt", "Birch Town", 45'000, 0, "Birch Town (45,000)", false},
      {"StatEntryStringInt", "Birch Town", 0, 0, "N/A", false},
      {"StatEntryDouble", nullptr, 0, 3.14, "3.1", false},
      {"StatEntryDouble", nullptr, 0, -0.5, "-0.5", true},
      {"StatEntryPercent", nullptr, 0, 45.67, "45.7%", false},
      {"StatEntry", nullptr, -7, 0, "", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.kind << " " << c.shown);
    auto entry = StatEntry::makeForClass(c.kind);
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->archiveClassName(), c.kind);
    // A row with a fraction is set as a double; the others go through setStr, which sets holder
    // and whole number together. A zero fraction therefore always means that the whole column is
    // used.
    if (c.fraction != 0) {
      entry->setDoubleValue(c.fraction);
    } else {
      entry->setStr(c.holder ? std::optional<std::string>(c.holder) : std::nullopt, c.whole);
    }
    EXPECT_EQ(entry->toValueString(), c.shown);
    EXPECT_EQ(entry->isNegative(), c.negative);
  }
  // An unknown name gives null, and so does the name of a real class that is not a kind of entry.
  EXPECT_FALSE(StatEntry::makeForClass("StatEntryBogus"));
  EXPECT_FALSE(StatEntry::makeForClass("UserStats"));
}

TEST_F(StatisticsTest, RecordsAndCreatedEntriesKeepTheirKindAndGroup) {
  // A new record replaces the holder and the value together.
  stats().getStringCurrencyEntry(s::kRecordSale)->setStr("Cole", 7'000'000);
  EXPECT_EQ(stats().findEntry(s::kRecordSale)->toValueString(), "Cole (7,000,000)");

  UserStats fresh;
  fresh.initStringCurrencyEntry(StatGroupFooty, s::kRecordPurchase, "Ash", 100);
  // The same group, type and kind again updates the existing entry: its value goes from 100 to
  // 200, but the holder stays "Ash".
  fresh.initStringCurrencyEntry(StatGroupFooty, s::kRecordPurchase, "Dale", 200);
  fresh.initIntEntry(StatGroupFooty, s::kRecordPurchase, 9);  // another kind: a second entry
  fresh.initCurrencyEntry(StatGroupMoney, s::kInterest, 50);
  fresh.initLongLongEntry(7, s::kInterest, 1);  // no such group
  const auto& footy = *fresh.getGroup(StatGroupFooty);
  ASSERT_EQ(footy.size(), 2u);
  EXPECT_EQ(footy[0]->archiveClassName(), "StatEntryStringCurrency");
  EXPECT_EQ(footy[0]->toValueString(), "Ash (200)") << "the text is given only when the entry is made";
  EXPECT_EQ(footy[1]->archiveClassName(), "StatEntryInt");
  // Still one entry, so the one meant for group 7 was dropped and not put in another group.
  EXPECT_EQ(fresh.getGroup(StatGroupMoney)->size(), 1u);
  // getInt also reads entries of other kinds: here it returns the 200 of the currency record and
  // passes over the int entry of 9 made after it.
  EXPECT_EQ(fresh.getInt(s::kRecordPurchase), 200) << "the getters take the first entry of the type";
  EXPECT_EQ(fresh.getInt(s::kInterest), 50);
}

TEST_F(StatisticsTest, DisplayNamesComeFromTheirKeys) {
  // Key numbers do not simply follow the types. From type 14 the money key is type - 13, so 28
  // gives 15, but 29 has key 18, and 30 and 31 have 16 and 17; from 32, with key 19, the rule
  // holds again.
  const std::pair<StatType, const char*> keys[] = {
      {0, "StatKey_Footy01"},  {13, "StatKey_Footy14"}, {14, "StatKey_Money01"}, {28, "StatKey_Money15"},
      {29, "StatKey_Money18"}, {30, "StatKey_Money16"}, {31, "StatKey_Money17"}, {32, "StatKey_Money19"},
      {36, "StatKey_Money23"}};
  for (const auto& [type, key] : keys) EXPECT_EQ(UserStats::getStatEntryDisplayName(type), LanguageHelper::get(key));
  std::set<std::string> names;
  for (StatType type = 0; type < s::kCount; ++type) {
    const auto name = UserStats::getStatEntryDisplayName(type);
    ASSERT_TRUE(name);
    // A name equal to its own key means that the lookup found no text.
    EXPECT_NE(*name, UserStats::getStatEntryDisplayNameKey(type)) << "no English text for " << type;
    names.insert(*name);
  }
  // The set drops repeats, so 37 names also proves that no two statistics share one.
  EXPECT_EQ(names.size(), 37u);
  EXPECT_EQ(UserStats::getStatEntryDisplayName(-1), std::nullopt);
  EXPECT_EQ(UserStats::getStatEntryDisplayName(s::kCount), std::nullopt);
}

TEST_F(StatisticsTest, SaveAndLoadGiveBackEveryStatisticAsItsOwnKind) {
  stats().incInt(s::kPlayersBought, 2);
  stats().incCurrency(s::kSpentOnPlayers, 3'500'000);
  stats().incCurrency(s::kMoneyOut, -3'500'000);
  // More than 32 bits can hold, so a narrower field in the save would change the number.
  stats().incLongLong(s::kTotalHomeAttendance, 5'000'000'000);
  stats().getStringIntEntry(s::kRecordHomeAttendance)->setStr("Elm Rovers", 31'000);
  // A record with no holder at all, to show that a missing text survives the save as well.
  stats().getStringCurrencyEntry(s::kRecordPurchase)->setStr(std::nullopt, 0);
  stats().addSeasonHistory(StatSeasonHistory(12, 81, 0, "Fenn (31)", "Gale (14)", "Hart (38)"));
  stats().addSeasonHistory(StatSeasonHistory(11, 40, 17, "", "", ""));

  // The layout a saved career depends on.
  std::string error;
  const auto archive = platform::openArchive(platform::KeyedArchiver::archivedData(stats()),
                                             GameFactory::getSecureClasses(), &error);
  ASSERT_TRUE(archive) << error;
  // In the archive the money group comes first, as field 0, and football is field 1, the reverse
  // of getAllStats. Within an entry, field 0 is the type, 1 the holder and 2 the value, 32-bit for
  // a count and 64-bit for currency.
  const platform::Object& firstMoney = *archive->fields.at("UserStats.0").array()->front().object();
  EXPECT_EQ(firstMoney.className, "StatEntryCurrency");
  EXPECT_EQ(firstMoney.fields.at("StatEntryCurrency.0"), platform::Value(std::int32_t{s::kSpentOnPlayers}));
  EXPECT_TRUE(firstMoney.fields.at("StatEntryCurrency.1").isNil());
  EXPECT_EQ(firstMoney.fields.at("StatEntryCurrency.2"), platform::Value(std::int64_t{3'500'000}));
  const platform::Object& firstFooty = *archive->fields.at("UserStats.1").array()->front().object();
  EXPECT_EQ(firstFooty.fields.at("StatEntryInt.2"), platform::Value(std::int32_t{2}));
  const platform::Object& history = *archive->fields.at("UserStats.2").array()->front().object();
  EXPECT_EQ(history.className, "StatSeasonHistory");
  EXPECT_EQ(history.fields.at("StatHistory.leagueNo"), platform::Value(std::int32_t{12}));
  EXPECT_EQ(history.fields.at("StatHistory.apps"), platform::Value("Hart (38)"));

  // Copies are taken because the hub that holds the entries is closed before the comparison. Each
  // copy is made by class name, so the kind is carried over along with type, holder and value.
  std::vector<std::unique_ptr<StatEntry>> saved;
  for (const StatEntry* entry : stats().getAllStats()) {
    saved.push_back(StatEntry::makeForClass(entry->archiveClassName()));
    saved.back()->setStatType(entry->statType());
    saved.back()->setStr(entry->str(), entry->longLongValue());
  }
  GameFactory::sharedInstance().saveAll();
  GameFactory::closeFactory();
  GameFactory::sharedInstance().loadAll();
  GameFactory::sharedInstance().continueGame();

  const auto loaded = stats().getAllStats();
  ASSERT_EQ(loaded.size(), saved.size());
  for (std::size_t i = 0; i < saved.size(); ++i) EXPECT_TRUE(*loaded[i] == *saved[i]) << i;
  // Both sides of the comparison above come from getAllStats; this looks at the money group by
  // itself.
  EXPECT_EQ(typesOf(*stats().getGroup(StatGroupMoney)).front(), s::kFirstMoney) << "groups not swapped";
  ASSERT_EQ(stats().seasonHistory().size(), 2u);
  // Seasons come back in the order they were added, with 12 before 11, and empty texts stay empty.
  EXPECT_EQ(*stats().seasonHistory()[0], StatSeasonHistory(12, 81, 0, "Fenn (31)", "Gale (14)", "Hart (38)"));
  EXPECT_EQ(*stats().seasonHistory()[1], StatSeasonHistory(11, 40, 17, "", "", ""));
}

}  // namespace
}  // namespace kelvray
