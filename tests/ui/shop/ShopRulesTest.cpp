/*
 * Checks the shop's rules without opening the screen: how coin packs are pictured, priced and
 * sorted, and how a gift list turns into money and messages. The table tests call CoinPacks and
 * GiftRules directly. GiftRedeemTest builds a career, passes grants to handleRedeemEntry or
 * handleRedeemEntries and reads the coin pack entry of the finances back. A grant is picked from
 * the list by grantsFor, given its kind and amount by classify, and remembered under the key from
 * grantKey. That record outlives the career, so several tests reload or rebuild the career to see
 * what still counts.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "foundation/GameOptions.h"
#include "foundation/Utf8.h"
#include "hub/HubCareer.h"
#include "model/career/FinanceType.h"
#include "support/UiTest.h"
#include "rules/menu/AboutRules.h"
#include "rules/shop/CoinPacks.h"
#include "rules/shop/GiftRules.h"

namespace kelvray::ui {
namespace {

using Kind = GiftRules::Outcome::Kind;
using platform::StoreProduct;

// Prices are given in hundredths, so 99 stands for 0.99. The defaults let a test name just the
// fields it is about.
StoreProduct product(const std::string& id, std::int64_t hundredths, const std::string& title = "Pack",
                     const std::string& currency = "USD") {
  return {id, title, "coins", platform::StorePrice{hundredths}, currency};
}

TEST(CoinPacksTest, EachPackHasItsPictureAndOnlyTheMegaPackIsBestValue) {
  // The last row is an id outside the known packs: it has no picture and is not best value, but
  // asking for it is no error.
  const std::vector<std::pair<std::string, std::optional<std::string>>> packs = {
      {"kelvray2.small", "CoinsSmall"},         {"kelvray2.medium", "CoinsAvg"},
      {"kelvray2.large", "CoinsLarge"},         {"kelvray2.xlarge", "TreasureChestMedium"},
      {"kelvray2.huge", "TreasureChestLarge"},  {"kelvray2.mega", "TreasureChestXLarge"},
      {"kelvray2.other", std::nullopt},
  };
  for (const auto& [id, icon] : packs) {
    EXPECT_EQ(CoinPacks::getProductIcon(id), icon) << id;
    EXPECT_EQ(CoinPacks::isBestValue(id), id == "kelvray2.mega") << id;
  }
}

TEST(CoinPacksTest, PricesReadInTheProductsCurrency) {
  EXPECT_EQ(CoinPacks::costAsString(product("a", 99)), "$0.99");
  EXPECT_EQ(CoinPacks::costAsString(product("a", 2499, "Pack", "EUR")), "€24.99");
  EXPECT_EQ(CoinPacks::costAsString(product("a", 1200, "Pack", "GBP")), "£12.00");
  // A currency written by its code has the code after the amount, and takes the same two decimals:
  // 50000 hundredths read "500.00 JPY".
  EXPECT_EQ(CoinPacks::costAsString(product("a", 50000, "Pack", "JPY")), "500.00 JPY");
}

TEST(CoinPacksTest, TheGridIsCheapestFirstWithEqualPricesByTitle) {
  // No list at all gives an empty grid, so a caller need not test for it first.
  EXPECT_TRUE(CoinPacks::getSortedItems(std::nullopt).empty());
  // Two packs cost 99, so their titles decide: "Coins" comes before "Pocket", giving a, z, then b
  // at 199 and c at 399. By title alone "Bag" would have come first.
  const std::vector<StoreProduct> shuffled = {product("c", 399, "Sack"), product("b", 199, "Bag"),
                                              product("z", 99, "Pocket"), product("a", 99, "Coins")};
  std::vector<std::string> ids;
  for (const auto& p : CoinPacks::getSortedItems(shuffled)) ids.push_back(p.productIdentifier);
  EXPECT_EQ(ids, (std::vector<std::string>{"a", "z", "b", "c"}));
  EXPECT_EQ(CoinPacks::getProduct("b", shuffled)->title, "Bag");
  EXPECT_FALSE(CoinPacks::getProduct("x", shuffled));
}

TEST(GiftRulesTest, TheListIsReadOnlyOverHttpsUnlessATestAllowsHttp) {
  // A null allow leaves the setting unset, which is tried apart from an explicit "NO".
  struct Case {
    const char* server;
    const char* allow;
    std::optional<std::string> url;
  };
  // A slash at the end of the server is not doubled, and the scheme is matched in either case but
  // kept as written. "YES" opens the way for http alone: ftp and an empty server still give no
  // address.
  const Case cases[] = {
      {"https://gifts.example", nullptr, "https://gifts.example/gamedata/Kelvray2/devcodes.txt"},
      {"HTTPS://gifts.example/", nullptr, "HTTPS://gifts.example/gamedata/Kelvray2/devcodes.txt"},
      {"http://gifts.example", nullptr, std::nullopt},
      {"http://gifts.example", "NO", std::nullopt},
      {"http://127.0.0.1:8080", "YES", "http://127.0.0.1:8080/gamedata/Kelvray2/devcodes.txt"},
      {"ftp://gifts.example", "YES", std::nullopt},
      {"", "YES", std::nullopt},
  };
  for (const Case& c : cases) {
    platform::Settings settings;
    settings.set(platform::Settings::kServerUrl, c.server);
    if (c.allow) settings.set(GiftRules::kAllowPlainHttpSetting, c.allow);
    EXPECT_EQ(GiftRules::giftListUrl(settings), c.url) << c.server;
  }
}

TEST(GiftRulesTest, OnlyLinesForThisInstallGiveGrantsInFileOrder) {
  const std::string list =
      "A1B2;250000\n"
      "a1b2;999\n"                               // another install: ids differ in case
      "A1B2;REDEEM_PLAYER_MSGHello;ignored\n"    // fields after the grant are ignored
      "A1B2\n"                                   // no grant field
      "X9;5\n"
      "A1B2;12abc\r\n"                           // a CR stays part of the grant
      "A1B2;250000";
  // The amount 250000 is listed twice and comes back twice; grantsFor does not drop repeats, the
  // record of applied grants does that later.
  EXPECT_EQ(GiftRules::grantsFor(list, "A1B2"),
            (std::vector<std::string>{"250000", "REDEEM_PLAYER_MSGHello", "12abc\r", "250000"}));
  // "A1" is the start of a listed id, so the whole field has to match.
  EXPECT_TRUE(GiftRules::grantsFor(list, "A1").empty());
  EXPECT_TRUE(GiftRules::grantsFor("", "A1B2").empty());
}

TEST(GiftRulesTest, AMoneyGrantIsItsLeadingNumberWithinThirtyTwoBits) {
  // Leading blanks and one sign are taken, then digits up to the first other character, so "12abc"
  // is 12 and "- 5" is 0. Values out of range stop at the nearest limit instead of wrapping. The
  // lowest value is written as a subtraction because 2147483648 does not fit a 32-bit int literal.
  const std::pair<const char*, std::int32_t> cases[] = {
      {"250000", 250000},       {"12abc", 12},           {"abc", 0},
      {"-5000", -5000},         {" +7", 7},              {"\t 42 and more", 42},
      {"99999999999", 2147483647}, {"-99999999999", -2147483647 - 1}, {"2147483648", 2147483647},
      {"- 5", 0},               {"12\r", 12},
  };
  for (const auto& [grant, amount] : cases) {
    const GiftRules::Outcome outcome = GiftRules::classify(grant);
    EXPECT_EQ(outcome.kind, Kind::Money) << grant;
    EXPECT_EQ(outcome.amount, amount) << grant;
  }
  // Empty text is ignored, whereas "abc" above is a money grant of 0.
  EXPECT_EQ(GiftRules::classify("").kind, Kind::Ignored);
}

// The once-only record keeps a grant by its meaning: however a list spells
// it, one amount or one message is one grant.
TEST(GiftRulesTest, AGrantIsKnownByWhatItMeansNotHowItIsWritten) {
  // The key of a money grant is its amount after reading and limiting, so "2147483648" shares a
  // key with "2147483647", and "-05000" becomes "-5000". A message loses blanks and line ends at
  // its outer edges but keeps the space after its prefix.
  const std::pair<const char*, const char*> cases[] = {
      {"2147483647", "2147483647"},    {" 2147483647", "2147483647"},     {"+2147483647", "2147483647"},
      {"02147483647", "2147483647"},   {"2147483647x", "2147483647"},     {"2147483647\r", "2147483647"},
      {"\t+0002147483647 ", "2147483647"}, {"2147483648", "2147483647"},  {"99999999999 gift", "2147483647"},
      {"-05000", "-5000"},             {"abc", "0"},                      {"", ""},
      {" \r", ""},                     {"REDEEM_PLAYER_MSGHi there \r", "REDEEM_PLAYER_MSGHi there"},
      {" REDEEM_PLAYER_MSG Hi", "REDEEM_PLAYER_MSG Hi"},
  };
  for (const auto& [grant, key] : cases) {
    EXPECT_EQ(GiftRules::grantKey(grant), key) << ::testing::PrintToString(std::string(grant));
    // Taking the key of a key must change nothing, or a recorded key would no longer match the
    // grant it came from.
    EXPECT_EQ(GiftRules::grantKey(key), key) << "a key is a grant of its own meaning";
  }
  EXPECT_EQ(GiftRules::classify(" REDEEM_PLAYER_MSGHi\r").message, "Hi");
}

TEST(GiftRulesTest, AMessageIsShownAsWrittenAndCutToItsLimit) {
  const GiftRules::Outcome markup = GiftRules::classify("REDEEM_PLAYER_MSG<b>Thanks</b> for playing!\r");
  EXPECT_EQ(markup.kind, Kind::Message);
  EXPECT_EQ(markup.message, "<b>Thanks</b> for playing!") << "the line end is not part of it";

  std::string longText;
  // Each "é" takes two bytes in UTF-8. A cut counted in characters leaves twice the limit in
  // bytes, while one counted in bytes would give another size. The 400 characters must stay at or
  // above the limit for this to hold.
  for (int i = 0; i < 400; ++i) longText += "é";
  const std::string cut = GiftRules::classify("REDEEM_PLAYER_MSG" + longText).message;
  EXPECT_TRUE(isValidUtf8(cut));
  EXPECT_EQ(cut.size(), GiftRules::kMaxMessageCharacters * 2);
}

// Grants applied to a career: once per device, whatever the career and
// whatever the About reset does.
class GiftRedeemTest : public testing::UiTest {
 protected:
  // The build can fail with a fatal assertion, which by itself would only leave the inner
  // function; the macro ends SetUp as well.
  void SetUp() override { ASSERT_NO_FATAL_FAILURE(hub.build(platform)); }

  // Fetches the career anew on each call, so it stays usable after the factory is closed or the
  // career rebuilt. A missing entry counts as 0.
  static std::int64_t gifted() {
    const MoneyEntry* entry = testing::HubCareer::career().userFinance().getEntry(finance_type::kCoinPacks, false);
    return entry ? entry->amount() : 0;
  }

  testing::HubCareer hub;
};

TEST_F(GiftRedeemTest, MoneyIsBookedAndSavedWithTheRecordOfItsGrant) {
  GameFactory& career = testing::HubCareer::career();
  const GiftRules::Outcome outcome = GiftRules::handleRedeemEntry("-5000", career);
  EXPECT_EQ(outcome.kind, Kind::Money);
  EXPECT_EQ(gifted(), -5000);
  EXPECT_EQ(GameOptions::getLastRedeemCode(), "-5000");
  EXPECT_TRUE(GiftRules::wasApplied("-5000"));

  // The saved career holds the gift: loaded again, it is still there.
  GameFactory::closeFactory();
  // The career reference above belongs to the factory just closed, so the check goes through
  // gifted() instead.
  GameFactory::sharedInstance().loadAll();
  EXPECT_EQ(gifted(), -5000);
}

TEST_F(GiftRedeemTest, EachGrantIsAppliedOnceAcrossCareersAndTheAboutReset) {
  GameFactory& career = testing::HubCareer::career();
  EXPECT_EQ(GiftRules::handleRedeemEntry("", career).kind, Kind::Ignored);
  EXPECT_EQ(GiftRules::handleRedeemEntry("250000", career).kind, Kind::Money);
  // Money and messages are recorded independently: applying the one does not make the other count
  // as seen.
  EXPECT_EQ(GiftRules::handleRedeemEntry("REDEEM_PLAYER_MSGHi", career).kind, Kind::Message);
  EXPECT_EQ(gifted(), 250000) << "a message books nothing";
  // Two grants listed for one install no longer alternate for ever.
  EXPECT_EQ(GiftRules::handleRedeemEntry("250000", career).kind, Kind::Ignored);
  EXPECT_EQ(GiftRules::handleRedeemEntry("REDEEM_PLAYER_MSGHi", career).kind, Kind::Ignored);

  AboutRules::resetGame();
  ASSERT_NO_FATAL_FAILURE(hub.build(platform));
  // Taken again because the reset and the build have replaced the career. The new one starts with
  // no gift, so the 0 below shows that the old grant was not booked a second time.
  GameFactory& next = testing::HubCareer::career();
  EXPECT_EQ(GiftRules::handleRedeemEntry("250000", next).kind, Kind::Ignored);
  EXPECT_EQ(gifted(), 0);
  // "abc" has the key "0", which has not been recorded yet, so it is applied as money although the
  // balance stays as it was.
  EXPECT_EQ(GiftRules::handleRedeemEntry("abc", next).kind, Kind::Money) << "letters only book 0, still a gift";
  EXPECT_EQ(gifted(), 0);
}

// A list is applied in one step: all its money in one save and one
// dialog, a few messages a visit, each grant recorded once.
TEST_F(GiftRedeemTest, OneListIsBookedWithOneSaveAndAFewMessagesAVisit) {
  GameFactory& career = testing::HubCareer::career();
  std::vector<std::string> grants = {"REDEEM_PLAYER_MSGFirst"};
  std::int64_t total = 0;
  for (int amount = 1; amount <= 5000; ++amount) {
    grants.push_back(std::to_string(amount));
    total += amount;
  }
  // The first three are respellings of grants already in the list, so they add neither money nor a
  // message. The four new messages take the list past one visit's share.
  for (const char* more : {"+0001", "5000\r", "REDEEM_PLAYER_MSGFirst\r", "REDEEM_PLAYER_MSGSecond",
                           "REDEEM_PLAYER_MSGThird", "REDEEM_PLAYER_MSGFourth", "REDEEM_PLAYER_MSGFifth"})
    grants.emplace_back(more);

  // The building of the career may have committed too, so only the difference from here on is
  // checked.
  const int commits = platform.defaults->commitCount;
  const std::vector<GiftRules::Outcome> shown = GiftRules::handleRedeemEntries(grants, career);
  EXPECT_EQ(platform.defaults->commitCount - commits, 1);
  EXPECT_EQ(gifted(), total);
  // The one extra outcome is the money, summed into a single entry that stands where the first
  // money grant was listed: after "First" and before "Second".
  ASSERT_EQ(shown.size(), 1 + GiftRules::kMaxMessagesPerVisit);
  EXPECT_EQ(shown[0].message, "First");
  EXPECT_EQ(shown[1].kind, Kind::Money);
  // The sum of 1 to 5000 is 12502500; had "+0001" or "5000\r" paid again, it would be higher.
  EXPECT_EQ(shown[1].amount, total);
  EXPECT_EQ(shown[2].message, "Second");
  EXPECT_EQ(shown[3].message, "Third");

  // The messages past the visit's share come on the next visits.
  std::vector<std::string> later;
  for (const auto& outcome : GiftRules::handleRedeemEntries(grants, career)) later.push_back(outcome.message);
  // "First" to "Third" and the money are recorded by now, so this visit brings just the rest, and
  // the one after it nothing.
  EXPECT_EQ(later, (std::vector<std::string>{"Fourth", "Fifth"}));
  EXPECT_TRUE(GiftRules::handleRedeemEntries(grants, career).empty());
  EXPECT_EQ(gifted(), total);

  GameFactory::closeFactory();
  GameFactory::sharedInstance().loadAll();
  EXPECT_EQ(gifted(), total) << "saved with its record";
}

// Devices that applied gifts before the record kept keys have the grants
// as they were listed; those count under every spelling too.
TEST_F(GiftRedeemTest, AnOlderRecordOfListedGrantsStillCountsThem) {
  // The record and the last redeem code are two separate places. Each gets one grant in its raw
  // listed spelling, and handleRedeemEntries has to honour both.
  platform.defaults->set(GiftRules::kAppliedKey, platform::Value(platform::Array{platform::Value("+0250000\r")}));
  GameOptions::setLastRedeemCode(" REDEEM_PLAYER_MSGHi\r");
  GameFactory& career = testing::HubCareer::career();
  // Three entries come down to two known grants, "250000x" being 250000 again, so there is nothing
  // to show or book.
  EXPECT_TRUE(GiftRules::handleRedeemEntries({"250000", "REDEEM_PLAYER_MSGHi", "250000x"}, career).empty());
  EXPECT_EQ(gifted(), 0);
}

}  // namespace
}  // namespace kelvray::ui
