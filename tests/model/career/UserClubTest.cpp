#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/Helper.h"
#include "foundation/LanguageHelper.h"
#include "foundation/RemoteSwitches.h"
#include "model/career/CareerTestWorld.h"
#include "model/career/GameFactory.h"
#include "platform/Console.h"
#include "support/ScopedPlatform.h"

namespace kelvray {
namespace {

namespace f = finance_type;
namespace s = stat_type;
namespace a = achieve_type;
namespace u = upgrade_type;

constexpr std::uint32_t kLowestDraw = 0;

// Twenty clubs, one league. Club i has sixteen players all rated 30 + 3i
// and is named "Club <19 - i>", so that names sort against reputation. The
// user's club is club 5 (rated 45), which has taken two more players from
// club 0: a star rated 99 and a reserve rated 20. Club reputations stay as
// worked out before those moves.
class UserClubTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform.useSeededRandom(11);
    testing::useShippedEnglish(platform.root);
    RemoteSwitches::sharedInstance().restoreDefaults();
    RemoteSwitches::sharedInstance().setShowCurrency(false);
    platform::Console::setSink([](std::string_view) {});
    buildCareer();
  }

  void buildCareer() {
    testing::freshCareer();
    testing::CareerTestWorld world;
    for (int i = 0; i < 20; ++i) {
      const int uuid = world.addClubOf("Club " + std::to_string(19 - i), 16, 30.0f + 3.0f * static_cast<float>(i));
      if (i == kUserIndex) userUuid = uuid;
    }
    world.install(hub().gameData());
    star = &addToUserClub(99, kRoleAT, "Star");
    reserve = &addToUserClub(20, kRoleDC, "Reserve");
    hub().gameData().buildSuperLeagues();
    hub().userPlayer().setTeamUUID(userUuid);
    hub().gameData().refreshCachedData();
  }

  void TearDown() override {
    Team::setLineupBuilder({});
    GameFactory::closeFactory();
    platform::Console::setSink(nullptr);
  }

  static GameFactory& hub() { return GameFactory::sharedInstance(); }
  static UserPlayer& user() { return hub().userPlayer(); }
  Team& userClub() const { return *hub().gameData().getTeamWithUUID(userUuid); }
  Team& club(int index) const { return *hub().gameData().getTeamWithUUID(index); }

  // A player of another club moved into the user's; the world keeps him.
  FootyPlayer& addToUserClub(float reputation, FootyRole role, const std::string& surname) {
    FootyPlayer& player = *club(0).getPlayers().front();
    player.setReputation(reputation);
    player.setFootyRole(role);
    player.setName("", surname);
    player.transferPlayer(&userClub());
    return player;
  }

  static std::int64_t money(FinanceType type) {
    const MoneyEntry* entry = hub().userFinance().getEntry(type, false);
    return entry ? entry->amount() : 0;
  }
  static std::int64_t stat(StatType type) { return hub().userStats().findEntry(type)->longLongValue(); }
  static std::string recordHolder(StatType type) { return hub().userStats().findEntry(type)->str().value_or(""); }
  static std::int64_t best(AchieveType type) { return hub().userAchievements().get(type)->currentBest(); }
  static const UserMessages::Messages& inbox() { return hub().userMessages().messages(); }
  static void setLevel(UpgradeType type, int level) { hub().userUpgrades().getUpgrade(type)->setCurrentLevel(level); }
  void useScriptedDraws(std::initializer_list<std::uint32_t> draws) {
    platform::Platform::setRandom(platform.random);
    for (const std::uint32_t draw : draws) platform.random->push(draw);
  }
  PlayerTransfer& listWithBid(FootyPlayer& player, const Team& bidder) {
    user().addPlayerToXferList(player);
    PlayerTransfer& transfer = *user().getTransferForPlayerUUID(player.uuid());
    transfer.teamBid(bidder.uuid());
    return transfer;
  }

  static constexpr int kUserIndex = 5;
  testing::ScopedPlatform platform;
  int userUuid = -1;
  FootyPlayer* star = nullptr;
  FootyPlayer* reserve = nullptr;
};

// ---- Buying and selling ----

TEST_F(UserClubTest, BuyingPlayersMovesThemAndBooksMoneyStatisticsRecordAndAchievements) {
  FootyPlayer& first = *club(12).getPlayers()[0];
  FootyPlayer& second = *club(13).getPlayers()[0];
  first.setName("Ann", "First");
  user().buyPlayer(first, 300'000);
  user().buyPlayer(second, 100'000);

  EXPECT_EQ(first.team(), &userClub());
  EXPECT_TRUE(userClub().containsPlayer(second));
  EXPECT_FALSE(club(12).containsPlayer(first));
  EXPECT_EQ(money(f::kPlayersBought), -400'000);
  EXPECT_EQ(hub().userFinance().getBalance(), -400'000);  // nothing is checked against money
  EXPECT_EQ(stat(s::kPlayersBought), 2);
  EXPECT_EQ(stat(s::kSpentOnPlayers), 400'000);
  // The cheaper second purchase leaves the record to the first.
  EXPECT_EQ(recordHolder(s::kRecordPurchase), "Ann First");
  EXPECT_EQ(stat(s::kRecordPurchase), 300'000);
  // The first purchase reached the first target, so the count waits there.
  EXPECT_EQ(best(a::kBuyPlayers), 1);
  EXPECT_EQ(best(a::kBuyFee), 300'000);
}

TEST_F(UserClubTest, APriceIsTakenAsA32BitAmount) {
  user().buyPlayer(*club(12).getPlayers()[0], (std::int64_t{1} << 32) + 7'000);
  EXPECT_EQ(money(f::kPlayersBought), -7'000);
  EXPECT_EQ(stat(s::kSpentOnPlayers), 7'000);
}

TEST_F(UserClubTest, HiringAManagerSwapsManagersAndBooksTheHire) {
  FootyManager& oldBoss = *userClub().getManager();
  FootyManager& newBoss = *club(15).getManager();
  user().buyManager(newBoss, 250'000);

  EXPECT_EQ(userClub().getManager(), &newBoss);
  EXPECT_EQ(club(15).getManager(), &oldBoss);
  EXPECT_EQ(newBoss.team(), &userClub());
  EXPECT_EQ(money(f::kManagersHired), -250'000);
  EXPECT_EQ(stat(s::kManagersHired), 1);
  EXPECT_EQ(stat(s::kSpentOnManagers), 250'000);
  EXPECT_EQ(best(a::kHireManagers), 1);
}

TEST_F(UserClubTest, SellingMovesThePlayerToTheBidderAndBooksTheSaleRecordOnlyWhenBeaten) {
  const PlayerTransfer& starSale = listWithBid(*star, club(19));
  ASSERT_TRUE(user().sellPlayer(starSale, 2'000'000));
  const PlayerTransfer& reserveSale = listWithBid(*reserve, club(2));
  ASSERT_TRUE(user().sellPlayer(reserveSale, 50'000));

  EXPECT_EQ(star->team(), &club(19));
  EXPECT_TRUE(club(19).containsPlayer(*star));
  EXPECT_FALSE(userClub().containsPlayer(*star));
  EXPECT_EQ(reserve->team(), &club(2));
  EXPECT_TRUE(user().playerTransfers().empty());
  EXPECT_EQ(money(f::kPlayersSold), 2'050'000);
  EXPECT_EQ(stat(s::kPlayersSold), 2);
  EXPECT_EQ(stat(s::kPlayerSales), 2'050'000);
  EXPECT_EQ(recordHolder(s::kRecordSale), "Star");
  EXPECT_EQ(stat(s::kRecordSale), 2'000'000);
  EXPECT_EQ(best(a::kSellPlayers), 1);
  EXPECT_EQ(best(a::kSellFee), 2'000'000);
}

TEST_F(UserClubTest, AListedPlayerWithoutABidCannotBeSold) {
  user().addPlayerToXferList(*star);
  EXPECT_FALSE(user().sellPlayer(*user().getTransferForPlayerUUID(star->uuid()), 1'000));
  EXPECT_EQ(star->team(), &userClub());
  EXPECT_TRUE(user().isPlayerXferListed(*star));
  EXPECT_EQ(money(f::kPlayersSold), 0);
  EXPECT_EQ(stat(s::kPlayersSold), 0);
}

// ---- The transfer list ----

// With the lowest draw, the weeks until a bid are the bottom of the squad
// status's range; with the highest, its top.
TEST_F(UserClubTest, BidWeeksAreDrawnFromTheSquadStatusRange) {
  struct Row {
    int status;
    float lowest;
    float highest;
  };
  for (const Row row : {Row{0, 35, 120}, Row{1, 25, 110}, Row{2, 15, 90}, Row{3, 5, 60}}) {
    useScriptedDraws({kLowestDraw, 0xFFFFFFFFu});
    EXPECT_EQ(PlayerTransfer(1, row.status).bidWeeks(), row.lowest) << row.status;
    EXPECT_NEAR(PlayerTransfer(1, row.status).bidWeeks(), row.highest, 1e-4) << row.status;
  }
}

TEST_F(UserClubTest, ListingDrawsTheWeeksForThePlayersSquadStatusInTheUsersClub) {
  // The star (best of the squad) and one weaker player start, one more is
  // on the bench, and a twentieth-best player outside the line-up counts
  // for nothing.
  const std::vector<FootyPlayer*> squad = userClub().getPlayers();
  FootyPlayer* starter = squad[0];
  FootyPlayer* substitute = squad[1];
  Team::setLineupBuilder([&](Team&) {
    return Team::SquadLineup{{star->uuid(), starter->uuid()}, {substitute->uuid()}};
  });
  starter->setReputation(40);  // below the club's other starters' ranks
  addToUserClub(1, kRoleGK, "Outsider");
  FootyPlayer* another = &addToUserClub(1, kRoleGK, "Another");
  ASSERT_GE(userClub().getPlayers().size(), 20u);

  struct Row {
    FootyPlayer* player;
    float weeks;
  };
  for (const Row row : {Row{star, 5}, Row{starter, 15}, Row{substitute, 25}, Row{another, 35}}) {
    useScriptedDraws({kLowestDraw});
    user().addPlayerToXferList(*row.player);
    EXPECT_EQ(user().getTransferForPlayerUUID(row.player->uuid())->bidWeeks(), row.weeks) << row.player->getName();
  }
}

TEST_F(UserClubTest, ListingTwiceKeepsTheFirstEntryAndRemovingTakesItOff) {
  user().addPlayerToXferList(*star);
  const float weeks = user().getTransferForPlayerUUID(star->uuid())->bidWeeks();
  user().addPlayerToXferList(*star);
  ASSERT_EQ(user().playerTransfers().size(), 1u);
  EXPECT_EQ(user().playerTransfers()[0]->bidWeeks(), weeks);

  user().removePlayerTransfer(*star);
  user().removePlayerTransfer(*star);
  EXPECT_FALSE(user().isPlayerXferListed(*star));
  EXPECT_EQ(user().getTransferForPlayerUUID(star->uuid()), nullptr);
}

// 5 weeks less 3 a week (1 + the full bid-speed upgrade of 2.0): 2 after
// the first week, -1 and a bid in the second; later weeks change nothing.
TEST_F(UserClubTest, ABidArrivesWhenTheWeeksRunOutAndStaysUntilTheSale) {
  setLevel(u::kPlayerXferList + 1 + kRoleDC, 100);
  ASSERT_EQ(UserUpgrades::getXferListUpgradeForRole(kRoleDC)->getCurrentValueAsFloat(), 2.0f);
  reserve->setReputation(45);
  user().addPlayerToXferList(*reserve);
  PlayerTransfer& transfer = *user().getTransferForPlayerUUID(reserve->uuid());
  transfer.setBidWeeks(5.0f);

  user().weeklyProcessing();
  EXPECT_EQ(transfer.bidWeeks(), 2.0f);
  EXPECT_FALSE(user().isPlayerBidReceived(*reserve));
  EXPECT_TRUE(inbox().empty());

  user().weeklyProcessing();
  ASSERT_TRUE(transfer.isBid());
  EXPECT_EQ(transfer.bidWeeks(), -1.0f);
  const Team& bidder = *transfer.getTeam();
  EXPECT_NE(&bidder, &userClub());
  // Clubs rated within 6 of his 45, the user's own left out: 39, 42, 48, 51.
  EXPECT_NEAR(bidder.getReputation(), 45, 6);
  ASSERT_EQ(inbox().size(), 1u);
  const TextMessage& message = *inbox()[0];
  EXPECT_EQ(message.from(), "Transfer Desk");
  EXPECT_EQ(message.fromTitle(), "Bid Received");
  EXPECT_EQ(message.message(), bidder.name() + " have made a bid for Reserve, who is valued at " +
                                   Helper::moneyToShorthand(reserve->getValuation()) +
                                   ". Accept it from your squad screen.");
  EXPECT_EQ(message.icon(), "Transfer");

  for (int week = 0; week < 3; ++week) user().weeklyProcessing();
  EXPECT_EQ(transfer.getTeam(), &bidder);
  EXPECT_EQ(transfer.bidWeeks(), -1.0f);
  EXPECT_EQ(inbox().size(), 1u);
  EXPECT_EQ(user().getBidCount(), 1);
}

// Nobody else is rated anywhere near 99: the search gives up on the window
// and one of the strongest other clubs bids.
TEST_F(UserClubTest, AListedPlayerRatedAboveEveryClubStillGetsABid) {
  user().addPlayerToXferList(*star);
  user().getTransferForPlayerUUID(star->uuid())->setBidWeeks(0.5f);
  user().weeklyProcessing();
  const Team* bidder = user().getTransferForPlayerUUID(star->uuid())->getTeam();
  ASSERT_NE(bidder, nullptr);
  EXPECT_GE(bidder->getReputation(), club(17).getReputation());
}

// A world where no other club exists has no bidder: the player stays
// listed, nothing is posted, and he is tried again the next week.
TEST_F(UserClubTest, WithNoOtherClubAListedPlayerGetsNoBidThatWeek) {
  testing::freshCareer();
  testing::CareerTestWorld world;
  const int only = world.addClubOf("Lonely", 16, 50);
  world.install(hub().gameData());
  user().setTeamUUID(only);
  FootyPlayer& player = *hub().gameData().getTeamWithUUID(only)->getPlayers()[0];
  user().addPlayerToXferList(player);
  user().getTransferForPlayerUUID(player.uuid())->setBidWeeks(0.5f);

  user().weeklyProcessing();
  user().weeklyProcessing();
  EXPECT_TRUE(user().getTransferForPlayerUUID(player.uuid())->isListed());
  EXPECT_EQ(user().getBidCount(), 0);
  EXPECT_TRUE(inbox().empty());
}

// ---- Cash bonus ----

TEST_F(UserClubTest, TheCashBonusCountsDownToZeroAndRestartsFromItsUpgrade) {
  EXPECT_EQ(user().cashBonusWeeks(), 5);
  for (int week = 0; week < 4; ++week) user().weeklyProcessing();
  EXPECT_FALSE(user().isCashBonusAvailable());
  for (int week = 0; week < 3; ++week) user().weeklyProcessing();
  EXPECT_EQ(user().cashBonusWeeks(), 0);
  EXPECT_TRUE(user().isCashBonusAvailable());

  setLevel(u::kCashBonusWeeks, 0);
  user().resetCashBonusWeeks();
  EXPECT_EQ(user().cashBonusWeeks(), 100);
}

// ---- Season start and the board ----

TEST_F(UserClubTest, TheSeasonStartBooksTheLeaguesTelevisionMoneyWithItsBonus) {
  struct Row {
    int bonusLevel;  // 0: no bonus; 250: 0.25
    std::int64_t booked;
  };
  for (const Row row : {Row{0, 1'000'001}, Row{250, 1'250'001}}) {
    buildCareer();
    auto& league = dynamic_cast<SuperLeague&>(*userClub().league());
    league.setFinances({1'000'001, 0, 0});
    setLevel(u::kPerformTVRightsBonus, row.bonusLevel);
    userClub().setReputation(-5);

    user().newSeason();
    EXPECT_EQ(money(f::kTelevisionRights), row.booked);
    EXPECT_EQ(stat(s::kTelevisionMoney), row.booked);
    // The money reached the first have-cash target, whose message comes first.
    ASSERT_EQ(inbox().size(), 2u);
    EXPECT_EQ(inbox()[1]->from(), "Club Treasurer");
    EXPECT_EQ(inbox()[1]->message(),
              "You have received " + Helper::moneyToShorthand(row.booked) + " in television money for this season.");
    EXPECT_EQ(inbox()[1]->icon(), "Tv");
    EXPECT_EQ(userClub().getReputation(), userClub().calcTeamReputation());
  }
}

TEST_F(UserClubTest, AClubOutsideEveryLeagueIsPaidNoTelevisionMoney) {
  userClub().setLeague(nullptr);
  user().newSeason();
  EXPECT_EQ(money(f::kTelevisionRights), 0);
  EXPECT_TRUE(inbox().empty());
}

// The board judges the club by its reputation among the league's clubs, not
// by the table, and says so only in the season's fourth week.
TEST_F(UserClubTest, TheBoardsExpectationComesInWeekThreeByReputationRank) {
  struct Row {
    float reputation;
    std::string text;
  };
  // One league of twenty: no relegation rows. The others are rated 87, 84,
  // 81, 78 ... 30, and the table (no match played) goes by name.
  for (const Row& row : {Row{200, "The board expects nothing less than the league title this season."},
                         Row{79, "The board expects a top four finish this season."},
                         Row{0, "The board expects a comfortable finish in mid-table this season."}}) {
    buildCareer();
    userClub().setReputation(row.reputation);
    for (int week = 1; week <= 6; ++week) {
      hub().userSeason().weeklyProcessing();
      user().addSeasonExpectationMessage();
    }
    ASSERT_EQ(inbox().size(), 1u);
    EXPECT_EQ(inbox()[0]->weekNo(), 4);
    EXPECT_EQ(inbox()[0]->from(), "The Chairman");
    EXPECT_EQ(inbox()[0]->fromTitle(), "Season Expectations");
    EXPECT_EQ(inbox()[0]->message(), row.text);
    EXPECT_EQ(inbox()[0]->icon(), "ColourFan");
  }
}

// ---- Saving ----

TEST_F(UserClubTest, TheClubListAndCountdownSurviveASaveBitForBit) {
  user().addPlayerToXferList(*star);
  listWithBid(*reserve, club(3)).setBidWeeks(-0.1f);
  user().weeklyProcessing();

  const auto bytes = platform::KeyedArchiver::archivedData(user());
  std::string error;
  auto loaded = platform::unarchiveObject<UserPlayer>(bytes, GameFactory::getSecureClasses(), &error);
  ASSERT_NE(loaded, nullptr) << error;
  EXPECT_EQ(loaded->teamUUID(), userUuid);
  EXPECT_EQ(loaded->cashBonusWeeks(), 4);
  ASSERT_EQ(loaded->playerTransfers().size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) EXPECT_EQ(*loaded->playerTransfers()[i], *user().playerTransfers()[i]);
  EXPECT_EQ(loaded->playerTransfers()[1]->teamUuid(), 3);
}

}  // namespace
}  // namespace kelvray
