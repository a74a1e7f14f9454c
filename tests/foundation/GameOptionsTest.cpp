/*
 * Runs the game's settings and its per-install id on a ScopedPlatform and checks both what callers
 * are told and what ends up in storage. GameOptionsTest calls the static GameOptions methods, then
 * looks at the defaults store directly, because a getter may itself write a default and so change
 * what is being checked. GameKeyFactoryTest does the same with the keychain and counts random
 * draws to tell a newly made id from a remembered one. That id is also cached outside the fixture,
 * so it has to be forgotten before the keychain is asked again.
 */
#include "foundation/GameOptions.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "foundation/GameKeyFactory.h"
#include "platform/AtomicFile.h"
#include "platform/Console.h"
#include "support/ScopedPlatform.h"

namespace kelvray {
namespace {

using platform::Value;

class GameOptionsTest : public ::testing::Test {
 protected:
  // Looks at the store without going through GameOptions, whose getters can write. The dictionary
  // is returned by value, so a result kept in a variable stays as it was when later calls change
  // the store.
  platform::Dictionary stored() const { return scoped.defaults->dictionaryRepresentation(); }

  testing::ScopedPlatform scoped;
};

// A getter with a default must leave exactly its own key in the emptied store. The two that answer
// nil, and the help lookup, must leave it empty.
TEST_F(GameOptionsTest, FirstReadOfAFreshStoreWritesOnlyThatKeysDefault) {
  struct Case {
    const char* getter;
    std::function<std::string()> read;
    // Results are compared as text so that flags, numbers and optional strings fit one table;
    // std::to_string turns true into "1".
    std::string expected;
    const char* key;
    std::optional<Value> written;  // nullopt: the read writes nothing
  };
  auto text = [](const std::optional<std::string>& v) { return v.value_or("(nil)"); };
  const Case cases[] = {
      {"isMusic", [] { return std::to_string(GameOptions::isMusic()); }, "1", GameOptions::kMusic, Value(true)},
      {"isSound", [] { return std::to_string(GameOptions::isSound()); }, "1", GameOptions::kSound, Value(true)},
      {"getRunCount", [] { return std::to_string(GameOptions::getRunCount()); }, "0", GameOptions::kRunCount,
       Value(std::int64_t{0})},
      {"isGameReviewed", [] { return std::to_string(GameOptions::isGameReviewed()); }, "0", GameOptions::kReviewed,
       Value(std::int64_t{0})},
      {"getGameVersion", [&] { return text(GameOptions::getGameVersion()); }, "(nil)", GameOptions::kVersion,
       std::nullopt},
      {"getLastRedeemCode", [&] { return text(GameOptions::getLastRedeemCode()); }, "(nil)",
       GameOptions::kRedeemCode, std::nullopt},
      {"getLanguage", [] { return std::to_string(static_cast<int>(GameOptions::getLanguage())); }, "0",
       GameOptions::kLanguage, Value(std::int64_t{0})},
      {"hasShowHelp", [] { return std::to_string(GameOptions::hasShowHelp("Help_Hub")); }, "0",
       GameOptions::kHelpPopups, std::nullopt},
      {"getCurrency", [] { return std::to_string(GameOptions::getCurrency()); }, "0", GameOptions::kCurrency,
       Value(std::int64_t{0})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.getter);
    // Without this the keys written by earlier rows would still be there, and the size check of 1
    // would fail from the second row on.
    scoped.defaults->removePersistentDomain();
    EXPECT_EQ(c.read(), c.expected);
    const auto after = stored();
    if (c.written) {
      ASSERT_EQ(after.size(), 1u);
      ASSERT_TRUE(after.contains(c.key));
      EXPECT_EQ(after.at(c.key), *c.written);
      EXPECT_EQ(c.read(), c.expected);  // now read back from the store
    } else {
      EXPECT_TRUE(after.empty());
    }
  }
}

TEST_F(GameOptionsTest, StoredValuesWinOverDefaults) {
  GameOptions::setMusic(false);
  GameOptions::setSound(false);
  GameOptions::setRunCount(41);
  // Adds one to the stored 41, hence the 42 expected below.
  GameOptions::incRunCount();
  GameOptions::setGameReviewed(true);
  GameOptions::setGameVersion("17");
  GameOptions::setLastRedeemCode("GIFT-9");
  GameOptions::setLangauge(GameLanguage::Korean);
  GameOptions::setSaveOnBackground(true);
  EXPECT_FALSE(GameOptions::isMusic());
  EXPECT_FALSE(GameOptions::isSound());
  EXPECT_EQ(GameOptions::getRunCount(), 42);
  EXPECT_TRUE(GameOptions::isGameReviewed());
  EXPECT_EQ(GameOptions::getGameVersion(), "17");
  EXPECT_EQ(GameOptions::getLastRedeemCode(), "GIFT-9");
  EXPECT_TRUE(GameOptions::isKorean());
  EXPECT_FALSE(GameOptions::isRussian());
  EXPECT_TRUE(GameOptions::isSaveOnBackground());
  // The reviewed flag is stored as an integer, here 1, not as a boolean like the music and sound
  // defaults, so code that reads the key directly must expect a number.
  EXPECT_EQ(stored().at(GameOptions::kReviewed), Value(std::int64_t{1}));
}

TEST_F(GameOptionsTest, TheSaveFlagIsHeldForTheRunAndNeverWritten) {
  // Both values are set in turn, so a getter stuck on one answer would fail.
  for (const bool save : {true, false}) {
    GameOptions::setSaveOnBackground(save);
    EXPECT_EQ(GameOptions::isSaveOnBackground(), save);
  }
  EXPECT_TRUE(stored().empty());
}

TEST_F(GameOptionsTest, LanguageIsAvailableOnlyOnceStoredAndTheFirstReadStoresEnglish) {
  // Has to be asked before getLanguage(), because that read stores English and so makes the
  // language available.
  EXPECT_FALSE(GameOptions::isLangaugeAvailable());
  EXPECT_EQ(GameOptions::getLanguage(), GameLanguage::English);
  EXPECT_TRUE(GameOptions::isLangaugeAvailable());
  GameOptions::removeLangauge();
  EXPECT_FALSE(GameOptions::isLangaugeAvailable());
}

TEST_F(GameOptionsTest, DefaultCurrencyFollowsTheLocaleSymbolOnlyUntilStored) {
  // The yen and the empty symbol fall back to 0, the number the pound has.
  const std::pair<const char*, int> cases[] = {{"£", 0}, {"$", 1}, {"€", 2}, {"¥", 0}, {"", 0}};
  for (const auto& [symbol, currency] : cases) {
    SCOPED_TRACE(symbol);
    // getCurrency() stores its first answer, so the key must go before the next symbol can have an
    // effect.
    scoped.defaults->removePersistentDomain();
    scoped.locale->currency = symbol;
    EXPECT_EQ(GameOptions::getDefaultCurrencySymbol(), currency);
    EXPECT_EQ(GameOptions::getCurrency(), currency);
    EXPECT_EQ(stored().at(GameOptions::kCurrency), Value(std::int64_t{currency}));
  }
  scoped.locale->currency = "£";
  EXPECT_EQ(GameOptions::getCurrency(), 0) << "the stored choice stays when the locale changes";
}

TEST_F(GameOptionsTest, CurrencySymbolShowsTheDollarForUnknownNumbers) {
  // 7 and -1 belong to no currency and show the dollar, which is number 1. An unknown locale
  // symbol falls back differently, to number 0.
  const std::pair<int, const char*> cases[] = {{0, "£"}, {1, "$"}, {2, "€"}, {7, "$"}, {-1, "$"}};
  for (const auto& [currency, symbol] : cases) {
    GameOptions::setCurrency(currency);
    EXPECT_EQ(GameOptions::getCurrencySymbol(), symbol) << currency;
  }
}

TEST_F(GameOptionsTest, HelpPanelsAreRecordedOnce) {
  EXPECT_FALSE(GameOptions::hasShowHelp("Help_Hub"));
  GameOptions::shownHelp("Help_Hub");
  GameOptions::shownHelp("Help_Hub");
  GameOptions::shownHelp("Help_Squad");
  EXPECT_TRUE(GameOptions::hasShowHelp("Help_Hub"));
  EXPECT_FALSE(GameOptions::hasShowHelp("Help_Shop"));
  // Three calls leave two entries: the repeated name is not added again, and the names keep the
  // order in which they were first shown.
  EXPECT_EQ(stored().at(GameOptions::kHelpPopups), Value(platform::Array{Value("Help_Hub"), Value("Help_Squad")}));
}

TEST_F(GameOptionsTest, ResetAllKeepsLanguageSaveFlagAndGiftCode) {
  GameOptions::setMusic(false);
  GameOptions::setSound(false);
  GameOptions::setRunCount(3);
  GameOptions::setGameReviewed(true);
  GameOptions::setGameVersion("2");
  GameOptions::setLastRedeemCode("GIFT");
  GameOptions::setLangauge(GameLanguage::German);
  GameOptions::setSaveOnBackground(true);
  GameOptions::shownHelp("Help_Hub");
  GameOptions::setCurrency(2);

  GameOptions::resetAll();

  // Taken before the getters below run. isMusic() writes its default back once the key is gone, so
  // a later snapshot would hold three keys instead of two.
  const auto after = stored();
  EXPECT_EQ(after.size(), 2u);
  EXPECT_TRUE(after.contains(GameOptions::kLanguage));
  EXPECT_TRUE(after.contains(GameOptions::kRedeemCode));
  // This flag never was in the store, so clearing keys does not touch it; resetAll() must leave
  // the value in memory alone as well.
  EXPECT_TRUE(GameOptions::isSaveOnBackground());
  EXPECT_EQ(GameOptions::getLanguage(), GameLanguage::German);
  EXPECT_TRUE(GameOptions::isMusic());
}

TEST_F(GameOptionsTest, AStoreThatCannotWriteStillAnswersWithTheDefault) {
  // The first read still tries to store its default. That write fails, and the caller must get the
  // default all the same.
  scoped.defaults->failWrites = true;
  EXPECT_TRUE(GameOptions::isMusic());
  EXPECT_TRUE(GameOptions::isSound());
  EXPECT_TRUE(stored().empty());
}

// A language the store cannot take (a full disk, a folder that takes no
// files) is the game's for the rest of the session, over what the store
// holds; once a write goes through, the store answers again.
TEST_F(GameOptionsTest, ALanguageTheStoreCannotTakeHoldsForTheSession) {
  scoped.defaults->failWrites = true;
  GameOptions::setLangauge(GameLanguage::Russian);
  EXPECT_EQ(GameOptions::getLanguage(), GameLanguage::Russian);
  EXPECT_TRUE(GameOptions::isRussian());
  // Availability is judged by the store, not by the language held in memory, so the two answers
  // differ here.
  EXPECT_FALSE(GameOptions::isLangaugeAvailable()) << "nothing was stored";
  EXPECT_TRUE(stored().empty());

  scoped.defaults->failWrites = false;
  GameOptions::setLangauge(GameLanguage::German);
  scoped.defaults->failWrites = true;
  GameOptions::setLangauge(GameLanguage::Japanese);
  EXPECT_EQ(GameOptions::getLanguage(), GameLanguage::Japanese);
  // 4 is German, the last language the store accepted. The refused Japanese is what getLanguage()
  // answers, but it leaves the stored number as it was.
  EXPECT_EQ(stored().at(GameOptions::kLanguage), Value(std::int64_t{4}));

  scoped.defaults->failWrites = false;
  GameOptions::setLangauge(GameLanguage::Korean);
  // Writes past GameOptions, straight into the store. If the Japanese held earlier or the Korean
  // just set were still kept in memory, the next read would return it instead of 1, French.
  ASSERT_TRUE(scoped.defaults->set(GameOptions::kLanguage, Value(std::int64_t{1})));
  EXPECT_EQ(GameOptions::getLanguage(), GameLanguage::French) << "the store answers once it took a write";
  GameOptions::removeLangauge();
}

class GameKeyFactoryTest : public ::testing::Test {
 protected:
  // The cached id outlives a fixture, so it is dropped on both sides: before the test, to keep out
  // an id from an earlier one, and after it, to leave none behind.
  GameKeyFactoryTest() { GameKeyFactory::forgetCachedUUID(); }
  ~GameKeyFactoryTest() override { GameKeyFactory::forgetCachedUUID(); }

  // Queues four 32-bit words, the 128 bits one id takes. Tests that expect a new id must call this
  // before the first getGameUUID().
  void scriptUUID() {
    for (std::uint32_t word : {0x01234567u, 0x89ABCDEFu, 0xFEDCBA98u, 0x76543210u}) scoped.random->push(word);
  }

  testing::ScopedPlatform scoped;
};

TEST_F(GameKeyFactoryTest, MakesAnUpperCaseVersion4IdOnFirstReadAndKeepsIt) {
  scriptUUID();
  const std::string uuid = GameKeyFactory::getGameUUID();
  // The words appear in order as hex digits, with two places overwritten. The C of CDEF becomes
  // the version digit 4, and the top two bits of FEDC become binary 10, which turns F into B.
  EXPECT_EQ(uuid, "01234567-89AB-4DEF-BEDC-BA9876543210");
  EXPECT_EQ(scoped.keychain->load(GameKeyFactory::kGameUUID), uuid);
  EXPECT_EQ(GameKeyFactory::getGameUUID(), uuid);
  GameKeyFactory::forgetCachedUUID();
  EXPECT_EQ(GameKeyFactory::getGameUUID(), uuid) << "read back from the keychain";
  // Four draws make one id, so neither the cached read nor the one after forgetting made another.
  EXPECT_EQ(scoped.random->drawCount(), 4u);
}

TEST_F(GameKeyFactoryTest, AnIdAlreadyInTheKeychainIsUsedAsItIs) {
  scoped.keychain->save(GameKeyFactory::kGameUUID, "D1B7A4D2-0C3E-4F5A-9B8C-7D6E5F4A3B2C");
  EXPECT_EQ(GameKeyFactory::getGameUUID(), "D1B7A4D2-0C3E-4F5A-9B8C-7D6E5F4A3B2C");
  EXPECT_EQ(scoped.random->drawCount(), 0u);
}

TEST_F(GameKeyFactoryTest, AnUnavailableKeychainStillGivesOneIdForTheProcess) {
  // Set before the first read, so the new id cannot be saved and the later reads depend on the
  // cached copy.
  scoped.keychain->unavailable = true;
  scriptUUID();
  const std::string first = GameKeyFactory::getGameUUID();
  // 32 hex digits and 4 hyphens.
  EXPECT_EQ(first.size(), 36u);
  EXPECT_EQ(GameKeyFactory::getGameUUID(), first);
  EXPECT_EQ(GameKeyFactory::getGameUUID(), first);
  EXPECT_EQ(scoped.random->drawCount(), 4u);
}

TEST_F(GameKeyFactoryTest, AnUnreadableKeychainFileGivesOneIdFromThatLaunchOnAndTakesTheLock) {
  const auto folder = scoped.root / "keychain";
  auto keychain = std::make_shared<platform::FileKeychain>(folder);
  // One byte that is no keychain content, so the file exists but cannot be read as one.
  ASSERT_TRUE(platform::writeFileAtomically(keychain->file(), platform::Bytes{'x'}, false, nullptr));
  platform::Platform::setKeychain(keychain);
  platform::Console::setSink([](std::string_view) {});

  scriptUUID();
  for (std::uint32_t word : {1u, 2u, 3u, 4u}) scoped.random->push(word);  // a second id, never to be made
  const std::string made = GameKeyFactory::getGameUUID();
  EXPECT_EQ(made, "01234567-89AB-4DEF-BEDC-BA9876543210");
  // The next launch: a new process, the same folder.
  GameKeyFactory::forgetCachedUUID();
  // A new object on the same folder has nothing in memory, so the id can come back only from the
  // file, which must have been replaced by a readable one.
  platform::Platform::setKeychain(std::make_shared<platform::FileKeychain>(folder));
  EXPECT_EQ(GameKeyFactory::getGameUUID(), made);
  EXPECT_EQ(scoped.random->drawCount(), 4u);
  GameKeyFactory::setMinSoftwareLockout(true);
  EXPECT_TRUE(GameKeyFactory::isMinSoftwareLockout());
  platform::Console::setSink(nullptr);
}

TEST_F(GameKeyFactoryTest, MinimumVersionLockReadsNoUntilSetAndStoresItsDefault) {
  EXPECT_FALSE(GameKeyFactory::isMinSoftwareLockout());
  // The read above has already written "0", so a plain query changes the keychain.
  EXPECT_EQ(scoped.keychain->load(GameKeyFactory::kSwMinLockout), "0");
  GameKeyFactory::setMinSoftwareLockout(true);
  EXPECT_TRUE(GameKeyFactory::isMinSoftwareLockout());
  // The lock is on at this point, so the NO below comes from the failed read and not from the
  // stored value.
  scoped.keychain->unavailable = true;
  EXPECT_FALSE(GameKeyFactory::isMinSoftwareLockout()) << "an unreadable keychain reads NO";
  scoped.keychain->unavailable = false;
  GameKeyFactory::setMinSoftwareLockout(false);
  EXPECT_FALSE(GameKeyFactory::isMinSoftwareLockout());
}

}  // namespace
}  // namespace kelvray
