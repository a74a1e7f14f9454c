/*
 * Exercises the hub's rules without opening a screen. The first group feeds plain values to
 * HubModel and InboxModel and compares the captions, images, colours and row kinds that come back.
 * The second group runs VaultCollector and ReviewReward on a whole career that HubCareer builds
 * before each test, then reads the effect back from the shared GameFactory's ledger, balance and
 * statistics. Those tests take their figures before the call under test, because the expected
 * results are mostly growth and not totals.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/GameOptions.h"
#include "foundation/Helper.h"
#include "foundation/LanguageHelper.h"
#include "hub/HubCareer.h"
#include "model/career/FinanceType.h"
#include "model/career/StatType.h"
#include "support/UiTest.h"
#include "rules/hub/HubModel.h"
#include "rules/hub/InboxModel.h"
#include "rules/hub/ReviewReward.h"
#include "rules/hub/VaultCollector.h"

namespace kelvray::ui {
namespace {

using FinanceMode = HubModel::FinanceMode;
using FinancePress = HubModel::FinancePress;
using RowKind = InboxModel::RowKind;

// Builds no career, so tests on this fixture should stay with rule functions that get everything
// they need as arguments.
class HubRulesTest : public testing::UiTest {};

// The next-match button: a fixture shows its opponent and the week; past
// the season's last week the season is over; a week of the season without
// a match for the user's club still counts as a week, never as the end.
TEST_F(HubRulesTest, NextMatchButtonByFixtureAndWeek) {
  // The badge name is passed beside the fixture, so this entry needs no real clubs behind it.
  const FixtureEntry fixture(0, 2, 4, 7);
  struct Case {
    const FixtureEntry* fixture;
    int week;
    const char* caption;
    const char* image;
    bool counter;
    const char* counterText;
  } cases[] = {
      {&fixture, 2, "GameMenu_NextMatch", "BadgeBlue", true, "3/38"},
      {nullptr, 38, "GameMenu_NextSeason", "ColourFinish3", false, ""},
      {nullptr, 37, "GameMenu_NextMatch", "NextArrow", true, "38/38"},
      {nullptr, 0, "GameMenu_NextMatch", "NextArrow", true, "1/38"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.week);
    // Weeks count from zero and 37 is the last one: week 2 reads "3/38", week 37 reads "38/38",
    // and 38 is already past the end. A null fixture alone therefore doesn't end the season; the
    // week number decides.
    const auto shown = HubModel::nextMatchButton(c.fixture, "BadgeBlue", 37, c.week);
    EXPECT_EQ(shown.captionKey, c.caption);
    EXPECT_EQ(shown.image, c.image);
    EXPECT_EQ(shown.counterVisible, c.counter);
    EXPECT_EQ(shown.counter, c.counterText);
  }
}

TEST_F(HubRulesTest, BadgesHideNothingAndCapAtPlusNine) {
  // No text means no badge, which covers zero and negative counts alike. Nine is the last count
  // shown as it is; ten already turns into "+9".
  const std::vector<std::pair<int, std::optional<std::string>>> cases = {
      {-1, std::nullopt}, {0, std::nullopt}, {1, "1"}, {9, "9"}, {10, "+9"}, {250, "+9"}};
  for (const auto& [count, text] : cases) EXPECT_EQ(HubModel::badgeText(count), text) << count;
}

// The vault comes first, then the cash bonus, then the balance; the press
// follows the same order.
TEST_F(HubRulesTest, FinanceButtonAndPressInPriorityOrder) {
  struct Case {
    std::int32_t vault;
    bool bonusDue;
    FinanceMode mode;
    std::string image;
    std::string caption;
    bool calling;
    bool bonusLabel;
    FinancePress press;
  } cases[] = {
      {1250, true, FinanceMode::Vault, "Vault", Helper::commasToMoney(1250), true, false, FinancePress::CollectVault},
      {1250, false, FinanceMode::Vault, "Vault", Helper::commasToMoney(1250), true, false, FinancePress::CollectVault},
      {0, true, FinanceMode::CashBonus, "ColourMoney", "Cash Bonus", true, false, FinancePress::CashBonusGame},
      {0, false, FinanceMode::Balance, "ColourMoney", Helper::moneyToShorthand(2'450'000), false, true,
       FinancePress::FinanceScreen},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption);
    // Waiting vault money is written out in full, while the balance uses the shorthand. The first
    // two rows differ in the bonus flag alone and expect the same button, so a due bonus must not
    // show through while the vault holds money.
    const auto shown = HubModel::financeButton(c.vault, c.bonusDue, 2'450'000, 5, 100);
    EXPECT_EQ(shown.mode, c.mode);
    EXPECT_EQ(shown.image, c.image);
    EXPECT_EQ(shown.caption, c.caption);
    EXPECT_EQ(shown.calling, c.calling);
    EXPECT_EQ(shown.cashBonusVisible, c.bonusLabel);
    // The press is worked out from the same two inputs as the look, so both are checked on one
    // row: a change to the order in just one of them fails here.
    EXPECT_EQ(HubModel::financePress(c.vault, c.bonusDue), c.press);
  }
  EXPECT_EQ(HubModel::financeButton(0, false, 10, 5, 100).cashBonusText, "5 / 100");
}

TEST_F(HubRulesTest, LeagueCaptionBrightensTheWordOnly) {
  // The position counts from zero, so 2 is third place.
  const StyledText caption = HubModel::leagueCaption(2);
  ASSERT_EQ(caption.text, "League (3rd)");
  // Fatal on purpose, since the lines below index both runs.
  ASSERT_EQ(caption.runs.size(), 2u);
  EXPECT_EQ(caption.slice(caption.runs[0]), "League");
  EXPECT_EQ(caption.runs[0].colour, HubModel::kLeagueWordColour);
  EXPECT_EQ(caption.runs[0].style, StyledText::Style::Highlight);
  // The space belongs to the second run, so the two runs together cover the whole text without a
  // gap.
  EXPECT_EQ(caption.slice(caption.runs[1]), " (3rd)");
  EXPECT_EQ(caption.runs[1].colour, HubModel::kLeagueCaptionColour);
  // A club in no league has no place to show.
  EXPECT_EQ(HubModel::leagueCaption(-1).text, "League");
}

TEST_F(HubRulesTest, UpgradeTabOpensItsScreen) {
  // Tabs 0 to 5 have a screen each; a number outside that range, such as 6 or -1, falls back to
  // the first tab's screen.
  const std::vector<std::pair<int, std::string>> cases = {
      {0, "UpgradeTransferInViewController"},   {1, "UpgradeTransferOutViewController"},
      {2, "UpgradeStadiumViewController"},      {3, "UpgradeFinanceViewController"},
      {4, "UpgradeFootyViewController"},        {5, "UpgradePerformanceViewController"},
      {6, "UpgradeTransferInViewController"},   {-1, "UpgradeTransferInViewController"}};
  for (const auto& [tab, screen] : cases) EXPECT_EQ(HubModel::upgradeScreenForTab(tab), screen) << tab;
}

TEST_F(HubRulesTest, ReviewTextOffersTheRewardOnlyWhileTheSwitchIsOn) {
  EXPECT_EQ(HubModel::reviewText(true),
            LanguageHelper::get("GameMenu_RateGameDesc", {Helper::moneyToShorthand(500'000)}));
  // The comparison above would still hold if the translated text had lost its placeholder; this
  // one proves that the amount really appears.
  EXPECT_NE(HubModel::reviewText(true).find(Helper::moneyToShorthand(500'000)), std::string::npos);
  EXPECT_EQ(HubModel::reviewText(false), LanguageHelper::get("GameMenu_RateGame1Desc"));
}

// ---- Bookings on a career ----

class HubBookingsTest : public testing::UiTest {
 protected:
  // A fatal assertion inside build() returns from build() alone; the wrapper turns it into a
  // failure of SetUp, so the test body doesn't run on a half-built career.
  void SetUp() override { ASSERT_NO_FATAL_FAILURE(hub.build(platform)); }

  // A type with no ledger entry yet counts as zero, which lets callers subtract before and after
  // without a special case.
  static std::int64_t booked(FinanceType type) {
    const MoneyEntry* entry = testing::HubCareer::career().userFinance().getEntry(type, false);
    return entry ? entry->amount() : 0;
  }
  static std::int64_t vaultStat() {
    return testing::HubCareer::career().userStats().getCurrencyEntry(stat_type::kVaultCollections)->longLongValue();
  }

  // The vault's clock captures this object, so it must live as long as the vault is read. Its
  // destructor removes the clock and closes the factory before the UiTest base is torn down.
  testing::HubCareer hub;
};

// Money waiting in the vault while the cash bonus is due: the first press
// collects the vault alone, booking the same amount as money and as the
// vault statistic; the bonus waits for the next press.
TEST_F(HubBookingsTest, VaultIsCollectedBeforeADueCashBonus) {
  GameFactory& career = testing::HubCareer::career();
  for (int week = 0; week < UserPlayer::kFirstCashBonusWeeks; ++week) career.userPlayer().weeklyProcessing();
  ASSERT_TRUE(career.userPlayer().isCashBonusAvailable());
  career.userVault().goingOffline();
  // The clock moves on by 5400 seconds after goingOffline() has noted the time of leaving. In the
  // other order there would be no absence for the vault to pay for.
  hub.serverTime->secondsSince1970 += 90 * 60;
  const std::int32_t waiting = career.userVault().getMoneyAvailable();
  ASSERT_GT(waiting, 0);
  const std::int64_t balance = career.userFinance().getBalance();
  const std::int64_t statBefore = vaultStat();

  EXPECT_EQ(HubModel::financePress(waiting, true), FinancePress::CollectVault);
  EXPECT_EQ(VaultCollector::collect(career), waiting);
  // Compared as a total, not as growth: the new career must have no vault collection booked before
  // this one.
  EXPECT_EQ(booked(finance_type::kVaultCollections), waiting);
  EXPECT_EQ(vaultStat() - statBefore, waiting);
  EXPECT_EQ(career.userFinance().getBalance(), balance + waiting);
  EXPECT_TRUE(career.userPlayer().isCashBonusAvailable());
  // This overload reads its inputs from the career itself, so it also shows that collecting
  // emptied the vault.
  EXPECT_EQ(HubModel::financeButton(career).mode, FinanceMode::CashBonus);
  EXPECT_EQ(HubModel::financePress(career.userVault().getMoneyAvailable(), true), FinancePress::CashBonusGame);

  // An empty vault books nothing.
  EXPECT_EQ(VaultCollector::collect(career), 0);
  EXPECT_EQ(booked(finance_type::kVaultCollections), waiting);
}

// The reward is booked at the yes itself, once, only with the switch on
// and the game never reviewed; every yes marks the game reviewed.
TEST_F(HubBookingsTest, ReviewRewardIsBookedAtTheYesAtMostOnce) {
  struct Case {
    bool switchOn;
    bool reviewedBefore;
    std::int64_t reward;
  } cases[] = {{true, false, 500'000}, {false, false, 0}, {true, true, 0}, {false, true, 0}};
  // All four cases share one career, so a reward paid in the first stays in the ledger and the
  // balance; each round measures growth from its own starting figures.
  UserFinance& finance = testing::HubCareer::career().userFinance();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.switchOn) + std::to_string(c.reviewedBefore));
    // Set afresh each round, because accept() leaves the game marked as reviewed.
    GameOptions::setGameReviewed(c.reviewedBefore);
    const std::int64_t balance = finance.getBalance();
    const std::int64_t rewards = booked(finance_type::kReviewReward);
    // The result tells whether money was paid, not whether the yes was taken: it is false in three
    // cases that still mark the game reviewed.
    EXPECT_EQ(ReviewReward::accept(finance, c.switchOn), c.reward > 0);
    EXPECT_EQ(booked(finance_type::kReviewReward) - rewards, c.reward);
    EXPECT_EQ(finance.getBalance(), balance + c.reward);
    EXPECT_TRUE(GameOptions::isGameReviewed());
    // A second yes can never pay again.
    EXPECT_FALSE(ReviewReward::accept(finance, c.switchOn));
    EXPECT_EQ(booked(finance_type::kReviewReward) - rewards, c.reward);
  }
  EXPECT_EQ(ReviewReward::reviewAddress("https://store.example/kelvray"),
            "https://store.example/kelvray?action=write-review");
}

// ---- Inbox ----

TextMessage message(const std::string& body, const std::string& title = "") {
  // The 3 is the week that weekText() prints as "Week 3".
  return TextMessage(1, 3, "Quillwick", title, body, std::nullopt);
}

TEST_F(HubRulesTest, InboxRowKindsByLengthInCharacters) {
  const std::string accented = "\xC3\xA9";      // one character, two bytes
  const std::string emoji = "\xF0\x9F\x8F\x86";  // two UTF-16 units
  struct Case {
    std::string body;
    RowKind kind;
    const char* name;
  } cases[] = {
      {std::string(110, 'a'), RowKind::Small, "MessageSmlCell"},
      {std::string(111, 'a'), RowKind::Medium, "MessageMedCell"},
      {std::string(220, 'a'), RowKind::Medium, "MessageMedCell"},
      {std::string(221, 'a'), RowKind::Big, "MessageBigCell"},
      {[&] { std::string s; for (int i = 0; i < 110; ++i) s += accented; return s; }(), RowKind::Small,
       "MessageSmlCell"},
      {std::string(109, 'a') + emoji, RowKind::Medium, "MessageMedCell"},
  };
  // The limits of 110 and 220 are inclusive and count UTF-16 units. The 110 accented letters take
  // 220 bytes yet stay Small, while 109 letters and the emoji make 109 + 2 = 111 units, hence
  // Medium; counting whole code points would give 110 and Small.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body.size());
    EXPECT_EQ(InboxModel::rowKindForMessage(c.body), c.kind);
    EXPECT_STREQ(InboxModel::rowKindName(c.kind), c.name);
  }
  // No body length leads to this kind; it belongs to the row shown when the inbox is empty.
  EXPECT_STREQ(InboxModel::rowKindName(RowKind::NoMessages), "NoMessagesCell");
}

TEST_F(HubRulesTest, InboxTitlesAndTexts) {
  // Three colours repeat in turn, so the fourth title has the first one's colour again.
  EXPECT_EQ(InboxModel::buildTitleColours(5),
            (std::vector<std::uint32_t>{0x77DD77FF, 0xFF9AA2FF, 0x89ABD2FF, 0x77DD77FF, 0xFF9AA2FF}));
  const StyledText titled = InboxModel::titleText(message("Hi", "Chairman"), 0x89ABD2FF);
  EXPECT_EQ(titled.text, "Quillwick (Chairman)");
  ASSERT_EQ(titled.runs.size(), 2u);
  EXPECT_EQ(titled.slice(titled.runs[1]), "(Chairman)");
  EXPECT_EQ(titled.runs[1].style, StyledText::Style::Fraction);
  EXPECT_EQ(titled.runs[1].colour, 0x89ABD2FFu);
  const StyledText plain = InboxModel::titleText(message("Hi"), 0x77DD77FF);
  // Without a title the space after the sender stays, and no second run is made.
  EXPECT_EQ(plain.text, "Quillwick ");
  EXPECT_EQ(plain.runs.size(), 1u);
  EXPECT_EQ(InboxModel::weekText(message("Hi")), "Week 3");
  EXPECT_EQ(InboxModel::moneyText(1250), "Balance: " + Helper::commasToMoney(1250));
}

// A tap deletes at its row from the copy and from the career's inbox; the
// rows left keep their colours; deleting the last leaves the empty row.
TEST_F(HubRulesTest, InboxDeletesAtTheRowDownToTheEmptyRow) {
  UserMessages inbox;
  // Emptied first so that the inbox holds exactly the four messages below, at the same indexes as
  // the model's rows.
  inbox.messages().clear();
  // The twin "two" bodies show that deletion goes by row: matching by text could take both.
  for (const char* body : {"one", "two", "two", "four"})
    inbox.messages().push_back(std::make_unique<TextMessage>(message(body)));
  InboxModel model(InboxModel::copyMessages(inbox));
  ASSERT_EQ(model.rowCount(), 4u);

  EXPECT_TRUE(model.deleteAt(1, inbox));
  ASSERT_EQ(inbox.messages().size(), 3u);
  EXPECT_EQ(inbox.messages()[0]->message(), "one");
  EXPECT_EQ(inbox.messages()[1]->message(), "two");
  EXPECT_EQ(inbox.messages()[2]->message(), "four");
  // Colours are removed with their row and not dealt out again. Taking index 1 from first, second,
  // third, first leaves first, third, first, which also tells which of the twins went.
  EXPECT_EQ(model.titleColours(), (std::vector<std::uint32_t>{0x77DD77FF, 0x89ABD2FF, 0x77DD77FF}));

  // Three rows are left, so index 3 is just past the end and is refused.
  EXPECT_FALSE(model.deleteAt(3, inbox));
  while (!model.isEmpty()) EXPECT_TRUE(model.deleteAt(model.messages().size() - 1, inbox));
  EXPECT_TRUE(inbox.messages().empty());
  // An empty inbox still counts one row, the placeholder, so rowCount() can't serve as the number
  // of messages. Row 0 then exists but can't be deleted.
  EXPECT_EQ(model.rowCount(), 1u);
  EXPECT_EQ(model.rowKind(0), RowKind::NoMessages);
  EXPECT_FALSE(model.deleteAt(0, inbox));
}

}  // namespace
}  // namespace kelvray::ui
