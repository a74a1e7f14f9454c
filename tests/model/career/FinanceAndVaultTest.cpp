/*
 * Checks the career's money from end to end: the ledger's bookings, the weekly interest and
 * sponsors, the vault that earns while the player is away, and how both come back from a save.
 * FinanceTest opens a new career on the shared hub, and the tests drive it by direct bookings or
 * by whole weeks and seasons, then read back the ledger, the statistics and the inbox. VaultTest
 * adds a server clock that the test moves by hand. The hub and that clock are global state, so
 * TearDown must clear both before the next test.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "foundation/Helper.h"
#include "foundation/LanguageHelper.h"
#include "foundation/RemoteSwitches.h"
#include "model/career/GameFactory.h"
#include "platform/Console.h"
#include "support/ScopedPlatform.h"
#include "support/ShippedTexts.h"

namespace kelvray {
namespace {

using ::testing::ElementsAre;
using ::testing::Optional;
namespace f = finance_type;
namespace s = stat_type;
namespace u = upgrade_type;

// Both constants are in seconds, the unit of the test's server time; ten times kYear is 5,256,000
// minutes.
constexpr double kMinute = 60;
constexpr double kYear = 365.0 * 24 * 60 * kMinute;

// A new career on a fresh hub, reading the shipped English texts with money
// shown without a currency symbol.
class FinanceTest : public ::testing::Test {
 protected:
  // The order matters: a new hub draws its upgrades' start levels at random, so the seed comes
  // before the hub, and newGame already posts messages, so the texts and the currency switch are
  // set before it.
  void SetUp() override {
    platform.useSeededRandom(5);
    testing::useShippedEnglishTexts(platform);
    RemoteSwitches::sharedInstance().setShowCurrency(false);
    platform::Console::setSink([](std::string_view) {});
    GameFactory::closeFactory();
    hub().newGame();
  }
  void TearDown() override {
    GameFactory::closeFactory();
    // VaultTest's clock captures its fixture, so a clock left installed would read a destroyed
    // object in the next test.
    UserVault::setServerClock(nullptr);
    platform::Console::setSink(nullptr);
  }

  // The hub is looked up afresh at each call, so these helpers still work after a test closes the
  // factory and goes on with a new career. A reference kept across closeFactory would dangle.
  static GameFactory& hub() { return GameFactory::sharedInstance(); }
  static UserFinance& finance() { return hub().userFinance(); }
  static void setLevel(UpgradeType type, int level) { hub().userUpgrades().getUpgrade(type)->setCurrentLevel(level); }
  // A type with no entry counts as 0, the same as one whose bookings cancel out; tests that must
  // tell the two apart ask getEntry itself.
  static std::int64_t total(FinanceType type, bool seasonOnly = false) {
    const MoneyEntry* entry = finance().getEntry(type, seasonOnly);
    return entry ? entry->amount() : 0;
  }
  static std::int64_t stat(StatType type) { return hub().userStats().findEntry(type)->longLongValue(); }
  static void weeks(int n) {
    for (int i = 0; i < n; ++i) hub().processWeek();
  }
  // An empty optional stands for a message without an icon, such as the first one of a new career.
  static std::vector<std::optional<std::string>> icons() {
    std::vector<std::optional<std::string>> found;
    for (const auto& message : hub().userMessages().messages()) found.push_back(message->icon());
    return found;
  }
  static std::string text(const char* key, const std::string& argument) { return LanguageHelper::get(key, {argument}); }

  testing::ScopedPlatform platform;
};

// ---- The ledger ----

TEST_F(FinanceTest, ANewCareerStartsWithMoneyThenItsBudgetAndTheHaveCashRewardBetweenTheirMessages) {
  const std::int64_t budget = hub().upgradeValueAsInt(u::kCashXferBudget);
  ASSERT_EQ(budget, 50'000);
  EXPECT_EQ(total(f::kStartingMoney), 50'000);
  EXPECT_EQ(total(f::kTransferBudget, true), budget);
  EXPECT_EQ(finance().getBalance(), 50'000 + budget);
  // Nothing has been spent yet, so income and balance are both 50,000 + 50,000 = 100,000, and the
  // money-in statistic agrees.
  EXPECT_EQ(finance().getIncome(), finance().getBalance());
  EXPECT_EQ(finance().getOutgoing(), 0);
  EXPECT_EQ(stat(s::kMoneyIn), 100'000);
  EXPECT_EQ(stat(s::kTransferBudgets), budget);

  // The budget takes the balance to the first have-cash target inside its
  // own booking, so the achievement's message comes before the budget's.
  EXPECT_THAT(icons(), ElementsAre(std::nullopt, Optional(std::string("Achievement")), Optional(std::string("Transfer"))));
  const auto& inbox = hub().userMessages().messages();
  EXPECT_EQ(inbox[1]->from(), "Quillwick");
  EXPECT_EQ(inbox[2]->from(), "Club Treasurer");
  EXPECT_EQ(inbox[2]->message(), text("Message_0013", "50k"));
  EXPECT_EQ(inbox[2]->message(), "The board has given you a transfer budget of 50k for this season.");
  EXPECT_TRUE(hub().userAchievements().get(achieve_type::kHaveCash)->isRewardAvailable());
}

TEST_F(FinanceTest, BookingsKeepTotalsPerTypeAndTheBalanceIsCapped) {
  const std::int64_t start = finance().getBalance();
  finance().addEntry(f::kHomeGate, 100);
  finance().addEntry(f::kHomeGate, -100);
  finance().addEntry(f::kClubBar, 0);
  ASSERT_NE(finance().getEntry(f::kHomeGate, false), nullptr);  // present though it nets to 0
  EXPECT_EQ(total(f::kHomeGate), 0);
  EXPECT_EQ(finance().getEntry(f::kClubBar, false), nullptr);  // a zero booking leaves no trace
  EXPECT_EQ(finance().getBalance(), start);
  // The statistics count each booking by its sign, so the cancelled pair still adds 100 to money
  // in and -100 to money out.
  EXPECT_EQ(stat(s::kMoneyIn), start + 100);
  EXPECT_EQ(stat(s::kMoneyOut), -100);

  finance().addEntry(f::kPlayersBought, -(start + 250));
  EXPECT_EQ(finance().getBalance(), -250);  // a debt is not held at any floor
  // Outgoing is summed from the totals per type: the home gate nets to 0, so its -100 is absent
  // here although the money-out statistic has it.
  EXPECT_EQ(finance().getOutgoing(), -(start + 250));

  finance().addEntry(f::kCoinPacks, 12'000'000'000);
  // Only the balance is held at the cap. Income still shows the full 12,000,000,000 on top of the
  // first 100,000, which also needs more than 32 bits.
  EXPECT_EQ(finance().getBalance(), UserFinance::kBalanceCap);
  EXPECT_EQ(finance().getIncome(), 12'000'000'000 + start);
}

TEST_F(FinanceTest, ANewSeasonEmptiesTheSeasonLedgerBeforeItsBudget) {
  // The level is raised after the first budget was paid, so only the budget booked by newSeason
  // uses it.
  setLevel(u::kCashXferBudget, 3);
  weeks(5);
  finance().addEntry(f::kPlayersBought, -20'000);
  // This is a copy, so it keeps the old totals to compare with once newSeason has booked into the
  // live ledger.
  const auto allTime = finance().moneyAllTime();
  hub().newSeason();

  EXPECT_THAT(finance().getEntryKeys(false, true), ElementsAre(f::kTransferBudget));
  EXPECT_EQ(total(f::kTransferBudget, true), hub().upgradeValueAsInt(u::kCashXferBudget));
  EXPECT_EQ(total(f::kPlayersBought), -20'000);  // all time keeps everything
  EXPECT_EQ(total(f::kTransferBudget),
            allTime.at(f::kTransferBudget).amount() + hub().upgradeValueAsInt(u::kCashXferBudget));
  EXPECT_EQ(hub().userMessages().messages().back()->icon(), "Transfer");
}

// The table of one season: what each week, as the calendar has just moved
// to it, books besides nothing.
TEST_F(FinanceTest, InterestComesEveryFourthWeekAndTheSponsorsInWeeksOneAndThree) {
  // Level 50 is a yearly rate of 5%, enough on this balance for each due week to show as a change
  // in the total.
  setLevel(u::kCashInterest, 50);
  const std::int64_t pitch = hub().upgradeValueAsInt(u::kStadiumPitchSponsor);
  const std::int64_t shirt = hub().upgradeValueAsInt(u::kCashShirtSponsor);
  ASSERT_GT(pitch, 0);
  ASSERT_GT(shirt, 0);
  std::vector<int> interestWeeks;
  std::vector<int> pitchWeeks;
  std::vector<int> shirtWeeks;
  for (int week = 1; week <= 38; ++week) {
    // The totals are taken before each week because a payment is recognised only by the change it
    // makes. A new career stands at week 0, so the first processWeek moves it to week 1.
    const std::int64_t before[3] = {total(f::kInterest), total(f::kPitchSponsorship), total(f::kShirtSponsorship)};
    hub().processWeek();
    if (total(f::kInterest) != before[0]) interestWeeks.push_back(week);
    if (total(f::kPitchSponsorship) != before[1]) pitchWeeks.push_back(week);
    if (total(f::kShirtSponsorship) != before[2]) shirtWeeks.push_back(week);
  }
  // The last payment falls in week 36, as the next multiple of four lies beyond the 38 weeks.
  EXPECT_THAT(interestWeeks, ElementsAre(4, 8, 12, 16, 20, 24, 28, 32, 36));
  EXPECT_THAT(pitchWeeks, ElementsAre(1));
  EXPECT_THAT(shirtWeeks, ElementsAre(3));
  EXPECT_EQ(total(f::kPitchSponsorship), pitch);
  EXPECT_EQ(total(f::kShirtSponsorship), shirt);
  EXPECT_EQ(stat(s::kPitchSponsorship), pitch);
  EXPECT_EQ(stat(s::kShirtSponsorship), shirt);
  EXPECT_EQ(stat(s::kInterest), total(f::kInterest));

  // Each sponsor's message is stamped with the week it paid in (1-based).
  std::vector<std::pair<std::string, int>> sponsorMessages;
  // Comparing an empty icon with a text gives false, so messages without an icon are passed over.
  for (const auto& message : hub().userMessages().messages())
    if (message->icon() == "Pitch" || message->icon() == "Shirt")
      sponsorMessages.emplace_back(message->message(), message->weekNo());
  EXPECT_THAT(sponsorMessages, ElementsAre(std::pair(text("Message_0015", Helper::moneyToShorthand(pitch)), 2),
                                           std::pair(text("Message_0016", Helper::moneyToShorthand(shirt)), 4)));
}

TEST_F(FinanceTest, InterestIsAMonthOfTheYearlyRateOnAPositiveBalanceRoundedUp) {
  // The interest is balance x rate / 12, rounded up: 1,000,000 x 0.05 / 12 = 4,166.67 gives 4,167,
  // and 100,000 x 0.001 / 12 = 8.33 gives 9. fromWeek is the week before the one tested, since
  // processWeek moves the calendar first: from 3 it reaches week 4, which is due, and from 4 it
  // reaches week 5, which is not.
  struct Case {
    const char* name;
    int rateLevel;  // 0.001 per level
    std::int64_t balance;
    int fromWeek;
    std::int64_t interest;
  } cases[] = {
      {"5% on a million", 50, 1'000'000, 3, 4'167},
      {"0.1% on 100,000 rounds up", 1, 100'000, 3, 9},
      {"the next due week", 50, 1'000'000, 7, 4'167},
      {"a zero rate", 0, 1'000'000, 3, 0},
      {"a debt", 50, -1, 3, 0},
      {"an empty balance", 50, 0, 3, 0},
      {"not a fourth week", 50, 1'000'000, 4, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameFactory::closeFactory();
    hub().newGame();
    weeks(c.fromWeek);
    setLevel(u::kCashInterest, c.rateLevel);
    // Books just the difference, so the balance is exactly the case's figure whatever the weeks
    // before have paid in.
    finance().addEntry(f::kCoinPacks, c.balance - finance().getBalance());
    // The case that starts from week 7 has already been paid interest in week 4, so only the
    // growth from here on is compared.
    const std::int64_t before = total(f::kInterest);
    // The sponsors write in weeks 1 and 3, both past by now, so a message added by the next week
    // would have to come from something else.
    const std::size_t messages = hub().userMessages().messages().size();
    hub().processWeek();
    EXPECT_EQ(total(f::kInterest) - before, c.interest);
    EXPECT_EQ(stat(s::kInterest), total(f::kInterest));
    EXPECT_EQ(hub().userMessages().messages().size(), messages);  // interest is paid without a message
  }
}

TEST_F(FinanceTest, EntryNamesFollowTheirKeysAndShowTheInterestRate) {
  setLevel(u::kCashInterest, 25);
  EXPECT_EQ(UserFinance::getEntryDisplayName(f::kInterest), "Interest (2.5%)");
  EXPECT_EQ(UserFinance::getEntryDisplayName(f::kStadiumUpgrades), LanguageHelper::get("FinanceKey_12"));
  EXPECT_EQ(UserFinance::getEntryDisplayName(f::kCashBonusGame), LanguageHelper::get("FinanceKey_10"));
  // kCount is one past the last type and so has no name.
  EXPECT_EQ(UserFinance::getEntryDisplayName(f::kCount), std::nullopt);
  for (FinanceType type = 0; type < f::kCount; ++type) {
    const std::string key = f::kDisplayNameKeys[type];
    // A text that comes back equal to its key is taken as missing from the English table.
    EXPECT_NE(LanguageHelper::get(key), key) << "no English text for " << key;
  }

  finance().addEntry(f::kClubBar, 10);          // "Club Bar"
  finance().addEntry(f::kPlayersBought, -10);   // "Players Bought"
  finance().addEntry(f::kAwayGate, 10);         // "Away Gate Receipts"
  // With true first, the keys follow their display names alphabetically; with false, the same five
  // come in an order that the names do not decide.
  EXPECT_THAT(finance().getEntryKeys(true, true),
              ElementsAre(f::kAwayGate, f::kClubBar, f::kPlayersBought, f::kStartingMoney, f::kTransferBudget));
  EXPECT_THAT(finance().getEntryKeys(false, true),
              ElementsAre(f::kTransferBudget, f::kPlayersBought, f::kAwayGate, f::kClubBar, f::kStartingMoney));
}

// ---- The vault ----

TEST(VaultEarningsTest, MinutesAwayEarnAtTheRateUpToTheCapacityWithoutOverflow) {
  // The hourly rate is divided by 60 in whole numbers before it is multiplied by the minutes:
  // 3,659 / 60 gives 60, and 90 x 60 = 5,400. At 100,000 an hour the rate is 1,666 a minute, so
  // 1,300,000 minutes make 2,165,800,000, just past kMax32. Negative minutes or a negative
  // capacity give 0.
  constexpr std::int32_t kMax32 = std::numeric_limits<std::int32_t>::max();
  struct Case {
    std::int64_t minutes;
    std::int32_t perHour;
    std::int32_t capacity;
    std::int32_t earned;
  } cases[] = {
      {600, 59, 5'000, 0},                 // under 60 an hour earns nothing a minute
      {90, 3'600, 5'000, 5'000},
      {90, 3'600, 1'000'000, 5'400},
      {90, 3'659, 1'000'000, 5'400},       // the rate per minute drops its remainder
      {0, 100'000, 1'000'000, 0},
      {-30, 100'000, 1'000'000, 0},
      // Years away at the top rate: the product passes 32 bits (and the
      // last case 64 bits) and is held at the capacity.
      {5'256'000, 100'000, 1'000'000, 1'000'000},
      {1'300'000, 100'000, kMax32, kMax32},
      {std::numeric_limits<std::int64_t>::max(), 100'000, 1'000'000, 1'000'000},
      {1'000, 100'000, -5, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(UserVault::calcEarnings(c.minutes, c.perHour, c.capacity), c.earned)
        << c.minutes << " minutes at " << c.perHour << " an hour, capacity " << c.capacity;
  }
}

class VaultTest : public FinanceTest {
 protected:
  void SetUp() override {
    FinanceTest::SetUp();
    // The clock reads serverTime at each call, so a test moves time or takes it away just by
    // changing that member.
    UserVault::setServerClock([this] { return serverTime; });
  }
  UserVault& vault() { return hub().userVault(); }
  // Needs a server time to be set; a test that has reset it must put one back before calling this.
  void awayFor(double seconds) { serverTime->secondsSince1970 += seconds; }

  std::optional<platform::Date> serverTime = platform::Date{1'800'000'000};
};

TEST_F(VaultTest, TheTimeAwayIsTurnedIntoMoneyOnceAndHeldUntilCollected) {
  vault().goingOffline();
  EXPECT_EQ(vault().offlineTime(), serverTime);
  awayFor(30);
  EXPECT_EQ(vault().getMoneyAvailable(), 0);  // under a minute: nothing, and the time is kept
  ASSERT_TRUE(vault().offlineTime());
  // Together with the first 30 seconds this makes exactly 90 minutes since leaving, so the early
  // look must not have restarted the count.
  awayFor(90 * kMinute - 30);
  const std::int32_t perMinute = hub().upgradeValueAsInt(u::kCashVaultSpeed) / 60;
  EXPECT_EQ(vault().getMoneyAvailable(), 90 * perMinute);
  EXPECT_FALSE(vault().offlineTime());  // used up
  awayFor(60 * kMinute);
  EXPECT_EQ(vault().getMoneyAvailable(), 90 * perMinute);  // held, not worked out again
  vault().collectMoney();
  EXPECT_EQ(vault().getMoneyAvailable(), 0);

  vault().goingOffline();
  awayFor(10 * kMinute);
  EXPECT_EQ(vault().getMoneyAvailable(), 10 * perMinute);
  vault().goingOffline();  // leaving again drops what was not collected
  EXPECT_EQ(vault().moneyInVault(), 0);
}

TEST_F(VaultTest, AnAbsenceOfYearsAtTheTopRateFillsTheVaultToItsCapacity) {
  const GameUpgrade* speed = hub().userUpgrades().getUpgrade(u::kCashVaultSpeed);
  const GameUpgrade* capacity = hub().userUpgrades().getUpgrade(u::kCashVaultMax);
  // Both pointers refer to the hub's own upgrades, so the capacity read below is already the one
  // at top level.
  setLevel(u::kCashVaultSpeed, speed->getMaxLevel());
  setLevel(u::kCashVaultMax, capacity->getMaxLevel());
  vault().goingOffline();
  awayFor(10 * kYear);
  EXPECT_EQ(vault().getMoneyAvailable(), capacity->getCurrentValueAsInt());
  EXPECT_EQ(vault().getMoneyAvailable(), 1'000'000);
}

TEST_F(VaultTest, WithoutATrustedTimeNothingIsPaidAndTheMomentOfLeavingIsKept) {
  vault().goingOffline();
  const auto left = vault().offlineTime();
  awayFor(60 * kMinute);
  const auto back = serverTime;
  serverTime.reset();  // the clock has not heard from the server yet
  EXPECT_EQ(vault().getMoneyAvailable(), 0);
  EXPECT_EQ(vault().offlineTime(), left);

  // One minute before leaving gives a negative time away, which must neither pay nor use up the
  // moment of leaving.
  serverTime = platform::Date{left->secondsSince1970 - kMinute};  // a time before leaving pays nothing either
  EXPECT_EQ(vault().getMoneyAvailable(), 0);
  EXPECT_EQ(vault().offlineTime(), left);

  serverTime = back;
  // The full 60 minutes are paid, so the two failed tries cost the player nothing.
  EXPECT_EQ(vault().getMoneyAvailable(), 60 * (hub().upgradeValueAsInt(u::kCashVaultSpeed) / 60));

  serverTime.reset();
  vault().goingOffline();  // leaving with no trusted time notes no moment
  EXPECT_FALSE(vault().offlineTime());
}

// ---- Saving ----

TEST_F(VaultTest, ASavedCareerComesBackWithTheSameLedgersTracksAndMomentOfLeaving) {
  setLevel(u::kCashInterest, 30);
  // Nine weeks take in both sponsors and the interest of weeks 4 and 8, so the saved ledgers hold
  // more than the opening entries.
  weeks(9);
  finance().addEntry(f::kPlayersBought, -30'000);
  UserAchievements& achievements = hub().userAchievements();
  achievements.get(achieve_type::kHaveCash)->collectReward();
  achievements.get(achieve_type::kSellPlayers)->incAndCheckValue();
  achievements.get(achieve_type::kWinGames)->addAndCheckValue(7);
  vault().goingOffline();
  awayFor(5 * kMinute);
  ASSERT_GT(vault().getMoneyAvailable(), 0);
  // Leaving again drops the five minutes' money and notes a new moment, which the look after the
  // next 30 minutes uses up before the save.
  vault().goingOffline();

  const UserFinance::Ledger allTime = finance().moneyAllTime();
  const UserFinance::Ledger season = finance().moneySeason();
  std::vector<Achievement> tracks;
  // The tracks are copied by value, because closeFactory destroys the hub that owns the originals.
  for (const auto& track : achievements.achievements()) tracks.push_back(*track);
  awayFor(30 * kMinute);
  ASSERT_GT(vault().getMoneyAvailable(), 0);  // held in memory, never saved
  hub().saveAll();

  GameFactory::closeFactory();
  hub().loadAll();
  hub().continueGame();
  EXPECT_EQ(finance().moneyAllTime(), allTime);
  EXPECT_EQ(finance().moneySeason(), season);
  ASSERT_EQ(hub().userAchievements().achievements().size(), tracks.size());
  for (std::size_t i = 0; i < tracks.size(); ++i) EXPECT_EQ(*hub().userAchievements().achievements()[i], tracks[i]);
  EXPECT_FALSE(vault().offlineTime());  // it was used up before the save
  EXPECT_EQ(vault().moneyInVault(), 0);

  // A vault saved while away comes back with its moment of leaving and
  // works the money out afresh.
  vault().goingOffline();
  const auto away = vault().offlineTime();
  hub().saveAll();
  GameFactory::closeFactory();
  hub().loadAll();
  EXPECT_EQ(vault().offlineTime(), away);
  // The server clock is not part of the hub and runs on across the reload, so two more minutes
  // count from the saved moment.
  awayFor(2 * kMinute);
  EXPECT_EQ(vault().getMoneyAvailable(), 2 * (hub().upgradeValueAsInt(u::kCashVaultSpeed) / 60));
}

}  // namespace
}  // namespace kelvray
