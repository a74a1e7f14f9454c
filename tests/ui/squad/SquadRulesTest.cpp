/*
 * Checks the squad rules and the actions behind a squad row without opening a screen. The first
 * tests feed plain numbers to the price, text and sorting functions, and the next ones order a
 * squad made by hand. The rest run on a career that SetUp builds, where changes to upgrade tracks,
 * transfer listings, bids and finances must show up in rows, buttons and buy decisions. Sales go
 * through SquadActions and purchases through MarketRules, and each is checked on both sides, the
 * money booked and the club the player ends up in. The lineup builder is installed on Team for
 * each career test and cleared again afterwards.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/Helper.h"
#include "hub/HubCareer.h"
#include "match/TeamSelection.h"
#include "model/career/AchieveType.h"
#include "model/career/FinanceType.h"
#include "model/career/StatType.h"
#include "model/career/UpgradeType.h"
#include "model/world/FootyManager.h"
#include "model/world/FootyPlayer.h"
#include "support/UiTest.h"
#include "rules/market/MarketRules.h"
#include "rules/squad/SquadActions.h"
#include "rules/squad/SquadRules.h"

namespace kelvray::ui {
namespace {

using ::testing::ElementsAre;
using testing::HubCareer;

// Expected box colours for keeper, defence, midfield and attack. They are written out as numbers
// here, so a changed colour in the rules fails the tests instead of passing unseen.
constexpr std::uint32_t kGK = 0xC9D235FF, kDef = 0x3A9B64FF, kMid = 0x3A589BFF, kAtt = 0xBC3C3CFF;

// ---- Prices: the shares in single precision ----

TEST(SquadPricesTest, SaleAddsAndPurchaseTakesOffTheShareCutInSinglePrecision) {
  // The share is a fraction of the value: 0.05 means 5%. Sale and purchase both start from the
  // same cut share, one adding it to the value and the other taking it off.
  struct Case {
    std::int32_t value;
    float share;
    std::int32_t sale;
    std::int32_t purchase;
  };
  // The cut falls on the share, not on the finished price. At 0.065 the share becomes 64,999, so a
  // purchase costs 1,000,000 - 64,999 = 935,001; cutting the finished sum instead would give
  // 935,000.
  const Case cases[] = {
      {1'000'000, 0.0f, 1'000'000, 1'000'000},
      {1'000'000, 0.05f, 1'050'000, 950'000},
      // 0.065f * 1e6 is 64,999.996 in float: cut, not rounded.
      {1'000'000, 0.065f, 1'064'999, 935'001},
      {1'000'000, 0.1f, 1'100'000, 900'000},
      {1'000'000, 0.125f, 1'125'000, 875'000},
      // In float the share is 5,000; worked in double it would be 4,999.
      {1'000'000, 0.005f, 1'005'000, 995'000},
      {300'000'000, 0.125f, 337'500'000, 262'500'000},
      {0, 0.125f, 0, 0},
  };
  for (const Case& c : cases) {
    // Names the value and share in a failure message, since both expectations below run once for
    // each case.
    SCOPED_TRACE(::testing::Message() << c.value << " at " << c.share);
    EXPECT_EQ(SquadActions::salePrice(c.value, c.share), c.sale);
    EXPECT_EQ(MarketRules::buyPrice(c.value, c.share), c.purchase);
  }
}

// ---- Texts, pictures and shares of a row ----

class SquadTextsTest : public testing::UiTest {};

// The suffix brings its own leading space and is empty for a zero share, so it can be appended to
// a price without a check.
TEST_F(SquadTextsTest, ShareSuffixAndValueText) {
  EXPECT_EQ(SquadRules::shareSuffix(0.0f), "");
  EXPECT_EQ(SquadRules::shareSuffix(0.05f), " (5.0%)");
  EXPECT_EQ(SquadRules::shareSuffix(0.065f), " (6.5%)");
  EXPECT_EQ(SquadRules::shareSuffix(0.125f), " (12.5%)");

  // The third argument tells an own player from another club's and picks the colour of the suffix;
  // the last one colours the price itself.
  const StyledText own = SquadRules::valueText(1'000'000, 0.05f, true, SquadRules::kText);
  EXPECT_EQ(own.text, Helper::moneyToShorthand(1'000'000) + " (5.0%)");
  // An assertion, because runs[1] is read next and must exist.
  ASSERT_EQ(own.runs.size(), 2u);
  EXPECT_EQ(own.slice(own.runs[1]), " (5.0%)");
  EXPECT_EQ(own.runs[1].colour, SquadRules::kOwnShare);
  EXPECT_EQ(own.runs[0].colour, SquadRules::kText);

  const StyledText other = SquadRules::valueText(1'000'000, 0.1f, false, SquadRules::kText);
  EXPECT_EQ(other.runs.back().colour, SquadRules::kOtherShare);

  // With no share there is no second run, so the whole text keeps the colour passed in, here the
  // one for a player with a bid.
  const StyledText none = SquadRules::valueText(1'000'000, 0.0f, true, SquadRules::kBidText);
  EXPECT_EQ(none.text, Helper::moneyToShorthand(1'000'000));
  ASSERT_EQ(none.runs.size(), 1u);
  EXPECT_EQ(none.runs[0].colour, SquadRules::kBidText);
}

TEST_F(SquadTextsTest, InfoPicturesInTheirOrder) {
  struct Case {
    // Same order as the arguments of infoImages. The first two concern the person and count at any
    // club; bid and listed count only when own is true.
    bool injured, suspended, own, bid, listed;
    std::vector<std::string> images;
  };
  // A bid takes the place of the listing picture: a listed player with a bid shows Bid alone, and
  // Transfer appears only while he is still without one. Injury comes before RedCard, and both
  // come before the market picture.
  const Case cases[] = {
      {true, true, true, true, true, {"Injury", "RedCard", "Bid"}},
      {false, false, true, false, true, {"Transfer"}},
      {false, true, true, true, true, {"RedCard", "Bid"}},
      {true, false, false, false, true, {"Injury"}},
      // Another club's player: his list and bids are none of ours.
      {false, false, false, true, true, {}},
      {false, false, true, false, false, {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SquadRules::infoImages(c.injured, c.suspended, c.own, c.bid, c.listed), c.images);
}

TEST_F(SquadTextsTest, ManagerRecordLossIsWhatTheRoundedSharesLeave) {
  struct Case {
    int won, drawn, lost;
    std::array<int, 3> shares;
  };
  // Won and drawn are rounded and lost takes what remains, so the three add up to 100. For 3/2/2
  // that is 42.86 to 43, 28.57 to 29, and 100 - 43 - 29 = 28, although the lost share rounded by
  // itself would be 29. With no matches all three stay 0; the remainder rule alone would show 100%
  // lost.
  const Case cases[] = {
      {0, 0, 0, {0, 0, 0}},   {3, 2, 2, {43, 29, 28}}, {1, 1, 1, {33, 33, 34}},
      {2, 1, 0, {67, 33, 0}}, {1, 0, 1, {50, 0, 50}},  {0, 0, 4, {0, 0, 100}},
  };
  for (const Case& c : cases) {
    FootyManager manager;
    manager.setStatMatchWon(static_cast<std::int16_t>(c.won));
    manager.setStatMatchDrawn(static_cast<std::int16_t>(c.drawn));
    manager.setStatMatchLost(static_cast<std::int16_t>(c.lost));
    // The rules get the manager's own rounded percentages and the number of matches, and it is
    // this number that tells an empty record from a lost one.
    EXPECT_EQ(SquadRules::resultShares(manager.getWinPercent(), manager.getDrawPercent(), manager.getMatchesManaged()),
              c.shares)
        << c.won << "/" << c.drawn << "/" << c.lost;
  }
}

TEST_F(SquadTextsTest, SortCyclesThroughFiveOrdersAndStrayValuesListByRole) {
  std::vector<std::string> keys;
  // Starting from 0, the first press already moves on to the surname order, and the fifth arrives
  // at the order by role.
  int order = 0;
  for (int press = 0; press < 5; ++press) {
    order = SquadRules::nextOrder(order);
    keys.push_back(SquadRules::sortKey(order));
  }
  EXPECT_THAT(keys, ElementsAre("Team_SortName", "Team_SortRep", "Team_SortValue", "Team_MgrSelect", "Team_SortPos"));
  // Values just outside the range and far outside it. They are read as the order by role, so the
  // next press goes to the surname order, just as it does from a proper order by role.
  for (const int stray : {-1, 5, 7, 1000}) {
    EXPECT_EQ(SquadRules::readOrder(stray), SquadRules::kByRole);
    EXPECT_STREQ(SquadRules::sortKey(stray), "Team_SortPos");
    EXPECT_EQ(SquadRules::nextOrder(stray), SquadRules::kBySurname);
  }
}

TEST_F(SquadTextsTest, LeagueCaptionWithThePlaceOrTheWordAlone) {
  // The place counts from zero: 2 is shown as 3rd.
  const StyledText third = SquadRules::leagueCaption(2);
  EXPECT_EQ(third.text, "League (3rd)");
  ASSERT_FALSE(third.runs.empty());
  // The run is looked up by its colour, so the test does not depend on how many runs the caption
  // has or where the word stands among them.
  const auto word = std::find_if(third.runs.begin(), third.runs.end(), [](const StyledText::Run& run) {
    return run.colour == SquadRules::kLeagueWordColour;
  });
  ASSERT_NE(word, third.runs.end());
  EXPECT_EQ(third.slice(*word), "League");
  EXPECT_EQ(SquadRules::leagueCaption(std::nullopt).text, "League");
}

// ---- The manager's selection, on a squad made by hand ----

class ManagerSelectionTest : public testing::UiTest {
 protected:
  // The uuid is the number of players made before this one, so it equals the order of the add
  // calls, and the tests below use it as a position. The returned pointer stays valid when the
  // vector grows, because the player lives on the heap and only the unique_ptr moves.
  FootyPlayer* add(FootyRole role) {
    auto player = std::make_unique<FootyPlayer>();
    player->setUuid(static_cast<int>(players.size()));
    player->setFootyRole(role);
    players.push_back(std::move(player));
    return players.back().get();
  }
  // Plain pointers in order of creation; the fixture keeps ownership.
  std::vector<FootyPlayer*> squad() const {
    std::vector<FootyPlayer*> all;
    for (const auto& player : players) all.push_back(player.get());
    return all;
  }
  static std::vector<std::string> texts(const std::vector<SquadRules::Entry>& entries) {
    std::vector<std::string> shown;
    for (const auto& entry : entries) shown.push_back(entry.box.text);
    return shown;
  }
  static std::vector<std::uint32_t> colours(const std::vector<SquadRules::Entry>& entries) {
    std::vector<std::uint32_t> shown;
    for (const auto& entry : entries) shown.push_back(entry.box.colour);
    return shown;
  }

  // Owns the players for the whole test; lineups and squads made from them hold bare pointers.
  std::vector<std::unique_ptr<FootyPlayer>> players;
  FootyManager manager;
};

TEST_F(ManagerSelectionTest, FullLineupManagerStartersBenchThenTheRest) {
  // Outside the uuids 0 to 17 that the players get, so the manager's entry cannot be mistaken for
  // one of theirs.
  manager.setUuid(40);
  const FootyRole roles442[] = {kRoleGK, kRoleDL, kRoleDC, kRoleDC, kRoleDR, kRoleML,
                                kRoleMC, kRoleMC, kRoleMR, kRoleAT, kRoleAT};
  // Position in this vector carries the meaning: 0 to 10 are the starters in formation order, 11
  // to 15 the bench. The reserves are made afterwards and get the uuids 16 and 17.
  std::vector<FootyPlayer*> lineup;
  for (FootyRole role : roles442) lineup.push_back(add(role));
  for (FootyRole role : {kRoleGK, kRoleDC, kRoleMC, kRoleAT, kRoleMR}) lineup.push_back(add(role));
  FootyPlayer* reserve1 = add(kRoleDL);
  FootyPlayer* reserve2 = add(kRoleAT);
  // The squad order puts the reserves first: they still come last.
  std::vector<FootyPlayer*> inSquadOrder = {reserve2, reserve1};
  for (FootyPlayer* player : lineup) inSquadOrder.push_back(player);

  const auto entries = SquadRules::managerSelection(&manager, inSquadOrder, lineup);
  // One manager, sixteen from the lineup and two reserves.
  ASSERT_EQ(entries.size(), 19u);
  EXPECT_EQ(entries[0].person, (SquadPerson{true, 40}));
  EXPECT_EQ(entries[0].box.text, "MGR");
  // The manager takes entry 0, so lineup position i sits at entry i + 1, and its uuid is i because
  // the lineup was created first.
  for (int i = 0; i < 16; ++i) EXPECT_EQ(entries[static_cast<std::size_t>(i + 1)].person.uuid, i);
  // The rest keep the order of the squad passed in, where reserve2 stands before reserve1, and not
  // the order of their uuids.
  EXPECT_EQ(entries[17].person.uuid, reserve2->uuid());
  EXPECT_EQ(entries[18].person.uuid, reserve1->uuid());

  EXPECT_THAT(texts(entries), ElementsAre("MGR", "GK", "DL", "DC", "DC", "DR", "ML", "MC", "MC", "MR", "AT", "AT",
                                          // The bench and the rest show their own roles.
                                          "GK", "DC", "MC", "AT", "MR", "AT", "DL"));
  const std::uint32_t sub = SquadRules::kSubstituteColour, grey = SquadRules::kReserveColour;
  // Starters are coloured by the group of their position, while bench and reserves each have one
  // colour whatever the role: the keeper on the bench is not in kGK.
  EXPECT_THAT(colours(entries), ElementsAre(0xA446DBFF, kGK, kDef, kDef, kDef, kDef, kMid, kMid, kMid, kMid, kAtt, kAtt,
                                            sub, sub, sub, sub, sub, grey, grey));
}

// Without youth fill-ins an empty slot is dropped: each starter still
// carries the label of the slot he fills, and the bench stays orange.
TEST_F(ManagerSelectionTest, ShortLineupKeepsEachStarterOnHisOwnSlot) {
  // Sixteen slots, empty unless set. Slots 1, 2 and 9 are starting places, and slot 11 is the
  // first on the bench.
  std::vector<FootyPlayer*> lineup(16, nullptr);
  lineup[1] = add(kRoleDL);
  lineup[2] = add(kRoleDC);
  lineup[9] = add(kRoleAT);
  lineup[11] = add(kRoleDC);
  FootyPlayer* spare = add(kRoleMR);

  // A null manager adds no row, so the list opens with the first filled slot. Labels come from the
  // slot number before empty slots are dropped: counted afterwards, the man in slot 1 would be
  // first and be labelled GK. In the same way the fourth man is a substitute because he sits in
  // slot 11, although only three starters come before him.
  const auto entries = SquadRules::managerSelection(nullptr, squad(), lineup);
  EXPECT_THAT(texts(entries), ElementsAre("DL", "DC", "AT", "DC", "MR"));
  EXPECT_THAT(colours(entries),
              ElementsAre(kDef, kDef, kAtt, SquadRules::kSubstituteColour, SquadRules::kReserveColour));
  EXPECT_EQ(entries.back().person.uuid, spare->uuid());
}

// ---- On a career of the bundle's world ----

class SquadCareerTest : public testing::UiTest {
 protected:
  void SetUp() override {
    // Stops the set-up if the build fails; the helpers below all reach into the career it creates.
    ASSERT_NO_FATAL_FAILURE(hub.build(platform));
    TeamSelection::installAsLineupBuilder();
  }
  // The builder is set on the Team class, not on one club, so without this it would still be in
  // place for the tests that follow.
  void TearDown() override { Team::setLineupBuilder({}); }

  static GameFactory& career() { return HubCareer::career(); }
  static Team& club() { return HubCareer::club(); }
  // Another club of the user's league.
  static Team& rival() {
    // Takes the first club in the league's list that is not the user's, so repeated calls give the
    // same one while the league stays as it is. The league must hold at least two clubs.
    const std::vector<Team*> teams = career().gameData().getTeamsFromUUIDs(club().league()->teamUUIDs());
    return **std::find_if(teams.begin(), teams.end(), [](const Team* team) { return team != &club(); });
  }
  // Upgrade levels belong to the career, and prices and buy decisions read them when asked, so a
  // new level counts from the next call on.
  static void setTrack(UpgradeType type, int level) {
    career().userUpgrades().getUpgrade(type)->setCurrentLevel(level);
  }
  // A type without an entry counts as 0, so callers can compare amounts before and after a first
  // booking.
  static std::int64_t booked(FinanceType type) {
    const MoneyEntry* entry = career().userFinance().getEntry(type, false);
    return entry ? entry->amount() : 0;
  }
  // What a press on the person's row decides, as the buy flow reads it.
  static MarketRules::BuyDecision decide(const FootyPerson& person) {
    // The inputs are collected afresh on each call. A test can therefore change one thing in the
    // career and ask again about the same person.
    return MarketRules::decide(MarketRules::inputsFor(person, career()));
  }

  HubCareer hub;
};

TEST_F(SquadCareerTest, ListsInEachOrderWithTheManager) {
  // The manager is listed along with the players in every order, hence the one more.
  const std::size_t people = club().getPlayers().size() + 1;
  for (int order = 0; order < SquadRules::kOrderCount; ++order) {
    const auto entries = SquadRules::list(club(), order);
    EXPECT_EQ(entries.size(), people) << order;
  }
  // By role the manager leads; by reputation the best is first.
  EXPECT_TRUE(SquadRules::list(club(), SquadRules::kByRole).front().person.manager);
  // Making rows keeps the order of the list, so the rows can be compared neighbour by neighbour;
  // equal reputations may stand in either order.
  const auto byRep = SquadRules::rows(SquadRules::list(club(), SquadRules::kByReputation), career());
  for (std::size_t i = 1; i < byRep.size(); ++i)
    EXPECT_GE(byRep[i - 1].person.find(career())->getReputation(), byRep[i].person.find(career())->getReputation());

  // The new club's fourteen make a whole 4-4-2 and a bench of three.
  const auto picked = SquadRules::list(club(), SquadRules::kManagerSelection);
  EXPECT_TRUE(picked[0].person.manager);
  std::vector<std::string> labels;
  for (std::size_t i = 1; i <= 11; ++i) labels.push_back(picked[i].box.text);
  EXPECT_THAT(labels, ElementsAre("GK", "DL", "DC", "DC", "DR", "ML", "MC", "MC", "MR", "AT", "AT"));
  // Eleven starters and three substitutes use up the fourteen, so nobody is left over in the
  // reserve colour.
  for (std::size_t i = 12; i < picked.size(); ++i) EXPECT_EQ(picked[i].box.colour, SquadRules::kSubstituteColour);

  // Both keepers sold: the first starter is the left back, labelled so.
  for (FootyPlayer* keeper : club().getGoalKeepers()) keeper->transferPlayer(&rival());
  // The list is asked for again after the transfers. With no keeper left the first slot stays
  // empty and is dropped, which moves the left back up to entry 1, straight after the manager.
  const auto short11 = SquadRules::list(club(), SquadRules::kManagerSelection);
  EXPECT_EQ(short11[1].box.text, "DL");
  EXPECT_EQ(short11[1].person.find(career())->role(), kRoleDL);
}

TEST_F(SquadCareerTest, RowsShowBidsListingsAndShares) {
  // Each role has its own track, found by its offset: the block opens with the manager's, so a
  // role sits one further on. Level 10 gives the 5.0% expected below.
  setTrack(upgrade_type::kPlayerSell + 1 + kRoleDC, 10);
  FootyPlayer* listed = club().getDefenders().front();
  FootyPlayer* bidFor = club().getPlayersForRole(kRoleDC).back();
  // The first defender and the last centre back must be two different men, or the bid would land
  // on the player meant to show a plain listing.
  ASSERT_NE(listed, bidFor);
  career().userPlayer().addPlayerToXferList(*listed);
  career().userPlayer().addPlayerToXferList(*bidFor);
  // A bid is kept in the transfer entry, which exists because the player was listed just before.
  career().userPlayer().getTransferForPlayerUUID(bidFor->uuid())->teamBid(rival().uuid());
  bidFor->addInjuryWeeks(2);

  const auto rows = SquadRules::rows(SquadRules::list(club(), SquadRules::kByRole), career());
  // Matches by person, not by position, so the checks do not depend on where the order by role
  // puts each man. The person must be in the list.
  const auto rowOf = [&](const FootyPerson& person) {
    return *std::find_if(rows.begin(), rows.end(),
                         [&](const auto& row) { return row.person == SquadPerson::of(person); });
  };
  const SquadRules::Row bid = rowOf(*bidFor);
  EXPECT_EQ(bid.textColour, SquadRules::kBidText);
  EXPECT_EQ(bid.nameAlpha, 0.5f);
  EXPECT_THAT(bid.infoImages, ElementsAre("Injury", "Bid"));
  EXPECT_THAT(bid.value.text, ::testing::EndsWith(" (5.0%)"));
  EXPECT_EQ(rowOf(*listed).textColour, SquadRules::kText);
  EXPECT_THAT(rowOf(*listed).infoImages, ElementsAre("Transfer"));
  // Shades alternate by row number, counted from zero with the manager's row included.
  EXPECT_EQ(rows[0].shade, SquadRules::kRowEven);
  EXPECT_EQ(rows[1].shade, SquadRules::kRowOdd);
  // The order by role puts the manager first. He has no matches yet, so even the lost share reads
  // 0%.
  EXPECT_EQ(rows[0].results, (std::array<std::string, 3>{"0%", "0%", "0%"}));

  // Another club's player is priced with the purchase discount, in yellow.
  setTrack(upgrade_type::kPlayerBuy + 1 + kRoleGK, 20);
  const auto theirs = SquadRules::rows(SquadRules::list(rival(), SquadRules::kByRole), career());
  // The manager is ruled out before the role is looked at, so only players are compared.
  const auto keeper = std::find_if(theirs.begin(), theirs.end(), [&](const auto& row) {
    return !row.person.manager && row.person.find(career())->role() == kRoleGK;
  });
  ASSERT_NE(keeper, theirs.end());
  EXPECT_THAT(keeper->value.text, ::testing::EndsWith(" (10.0%)"));
  EXPECT_EQ(keeper->value.runs.back().colour, SquadRules::kOtherShare);
  EXPECT_TRUE(keeper->infoImages.empty());
}

TEST_F(SquadCareerTest, PersonWithoutAClubIsNobodysOwn) {
  FootyPlayer* player = club().getPlayers().front();
  EXPECT_TRUE(SquadRules::isOwnClubPerson(*player, club().uuid()));
  // Ownership is read from the person's own team, so clearing it is enough to make him a stranger
  // to the club.
  player->setTeam(nullptr);
  EXPECT_FALSE(SquadRules::isOwnClubPerson(*player, club().uuid()));
  SquadRules::Context context = SquadRules::Context::fromCareer(career());
  // The row is built directly from the player with a context of the career, so no club's list is
  // needed to reach him.
  const SquadRules::Row row = SquadRules::row(*player, SquadRules::ownRoleBox(*player), 0, context, career());
  EXPECT_TRUE(row.infoImages.empty());
  EXPECT_NE(decide(*player).verdict, MarketRules::Verdict::OwnClub);
}

// The sale books the price, moves the player and counts the sale; the
// button shows that same price first.
TEST_F(SquadCareerTest, SaleForTheBid) {
  setTrack(upgrade_type::kPlayerSell + 1 + kRoleAT, 10);
  // The expected price is worked out with a literal 0.05f, so the track has to give exactly that
  // value first.
  ASSERT_EQ(UserUpgrades::getSellUpgradeForRole(kRoleAT)->getCurrentValueAsFloat(), 0.05f);
  FootyPlayer* player = club().getAttackers().front();
  Team& buyer = rival();
  UserPlayer& user = career().userPlayer();
  user.addPlayerToXferList(*player);
  // Listed but without a bid: the button carries a text instead of a price and cannot be pressed.
  EXPECT_FALSE(SquadActions::sellButton(*player, user).enabled);
  EXPECT_EQ(SquadActions::sellButton(*player, user).text, "No Bids Yet");
  // Without a bid the sale is refused.
  EXPECT_FALSE(SquadActions::sell(career(), *player).sold);
  user.getTransferForPlayerUUID(player->uuid())->teamBid(buyer.uuid());

  // Both clubs' reputations are worked out afresh by the sale.
  buyer.setReputation(-5);
  club().setReputation(-5);
  // Read before the sale, so that button, booking and statistics are all held against one price. A
  // value of 1,000,000 would sell for 1,050,000.
  const auto value = static_cast<std::int32_t>(player->getValuation());
  const std::int32_t price = SquadActions::salePrice(value, 0.05f);
  EXPECT_EQ(SquadActions::sellButton(*player, user).text, Helper::commasToMoney(price));
  const std::int64_t balance = career().userFinance().getBalance();
  // The statistic counts players, while the finance entry of the same name, checked below, holds
  // money.
  const int sold = career().userStats().getStringCurrencyEntry(stat_type::kPlayersSold)->intValue();

  EXPECT_EQ(SquadActions::respond(career(), SquadActions::kSellForBid, *player), SquadActions::Next::Rebuild);
  EXPECT_EQ(career().userFinance().getBalance(), balance + price);
  // Nothing was booked under this type before, so the entry equals the price of this one sale.
  EXPECT_EQ(booked(finance_type::kPlayersSold), price);
  EXPECT_EQ(career().userStats().getStringCurrencyEntry(stat_type::kPlayersSold)->intValue(), sold + 1);
  EXPECT_EQ(career().userStats().getStringCurrencyEntry(stat_type::kPlayerSales)->longLongValue(), price);
  EXPECT_EQ(career().userStats().getStringCurrencyEntry(stat_type::kRecordSale)->str(), player->getName());
  EXPECT_EQ(career().userAchievements().get(achieve_type::kSellPlayers)->currentBest(), 1);
  // A move has to agree in three places: the player's own team, the list of the buyer and the list
  // of the seller. The transfer entry goes with it, so the old bid cannot be answered again.
  EXPECT_EQ(player->team(), &buyer);
  EXPECT_TRUE(buyer.containsPlayer(*player));
  EXPECT_FALSE(club().containsPlayer(*player));
  EXPECT_EQ(user.getTransferForPlayerUUID(player->uuid()), nullptr);
  EXPECT_GT(buyer.getReputation(), 0);
  EXPECT_GT(club().getReputation(), 0);
}

// A bid from a club the world no longer has is never accepted: the player
// would be left with no club at all.
TEST_F(SquadCareerTest, SaleToAMissingClubIsRefused) {
  FootyPlayer* player = club().getAttackers().front();
  UserPlayer& user = career().userPlayer();
  user.addPlayerToXferList(*player);
  // An id that belongs to no club in the career's world.
  user.getTransferForPlayerUUID(player->uuid())->teamBid(987654);
  const std::int64_t balance = career().userFinance().getBalance();
  EXPECT_EQ(SquadActions::respond(career(), SquadActions::kSellForBid, *player), SquadActions::Next::Nothing);
  EXPECT_EQ(player->team(), &club());
  // A refused sale changes nothing: the listing stays with its bid, and no money is booked.
  EXPECT_NE(user.getTransferForPlayerUUID(player->uuid()), nullptr);
  EXPECT_EQ(career().userFinance().getBalance(), balance);
}

TEST_F(SquadCareerTest, PopupAnswersListFindAndUpgrade) {
  UserPlayer& user = career().userPlayer();
  FootyPlayer* player = club().getMidfielders().front();
  // The same answer lists and unlists: it turns round whatever state the player is in. Reload asks
  // the caller to show the rows again.
  EXPECT_EQ(SquadActions::respond(career(), SquadActions::kTransferList, *player), SquadActions::Next::Reload);
  ASSERT_TRUE(user.isPlayerXferListed(*player));
  EXPECT_EQ(SquadActions::respond(career(), SquadActions::kTransferList, *player), SquadActions::Next::Reload);
  EXPECT_FALSE(user.isPlayerXferListed(*player));

  UserSettings& settings = career().userSettings();
  // Starts from false, so the true found below must come from the answer itself.
  settings.setPlayerSearchInterestedOnly(false);
  EXPECT_EQ(SquadActions::respond(career(), SquadActions::kFindReplacement, *club().getManager()),
            SquadActions::Next::ShowMarket);
  // For a manager the search position is 8; for a player it is the number of his role, as the next
  // search shows.
  EXPECT_EQ(settings.playerSearchPosition(), 8);
  EXPECT_TRUE(settings.playerSearchInterestedOnly());
  EXPECT_EQ(SquadActions::respond(career(), SquadActions::kFindReplacement, *player), SquadActions::Next::ShowMarket);
  EXPECT_EQ(settings.playerSearchPosition(), static_cast<int>(player->role()));

  EXPECT_EQ(SquadActions::respond(career(), SquadActions::kUpgrades, *player), SquadActions::Next::ShowUpgrades);
  // A number that is none of the popup's answers does nothing.
  EXPECT_EQ(SquadActions::respond(career(), 9, *player), SquadActions::Next::Nothing);
  // A manager is never listed.
  EXPECT_EQ(SquadActions::respond(career(), SquadActions::kTransferList, *club().getManager()),
            SquadActions::Next::Nothing);
}

// Buying from another club: own people, then interest, then the squad's
// capacity (players only), then money; the purchase books and moves.
TEST_F(SquadCareerTest, PurchaseRefusalsInOrderThenThePurchase) {
  using Verdict = MarketRules::Verdict;
  Team& seller = rival();
  FootyPlayer* player = seller.getPlayers().front();
  FootyManager* manager = seller.getManager();
  // The manager's track leads each block of four, then GK .. AT.
  const auto interest = [](FootyRole role) {
    return role == kRoleMG ? upgrade_type::kPlayerInterest : upgrade_type::kPlayerInterest + 1 + role;
  };

  EXPECT_EQ(decide(*club().getPlayers().front()).verdict, Verdict::OwnClub);
  setTrack(interest(player->role()), 0);
  setTrack(interest(kRoleMG), 0);
  EXPECT_EQ(decide(*player).verdict, Verdict::NotInterested);
  EXPECT_EQ(decide(*manager).verdict, Verdict::NotInterested);
  setTrack(interest(player->role()), 99);
  setTrack(interest(kRoleMG), 99);

  // A squad at its capacity (16 at the first level) takes no player, but a
  // manager still comes.
  setTrack(upgrade_type::kSquadCapacity, 0);
  // The loop below fills the club from the back of the seller's list, so the player under test,
  // who is at its front, stays where he is.
  ASSERT_EQ(career().userUpgrades().getUpgrade(upgrade_type::kSquadCapacity)->getCurrentValueAsInt(), 16);
  while (club().playerUUIDs().size() < 16) seller.getPlayers().back()->transferPlayer(&club());
  EXPECT_EQ(decide(*player).verdict, Verdict::SquadFull);
  // Only the capacity check is ruled out here; the money check still lies ahead of him.
  EXPECT_NE(decide(*manager).verdict, Verdict::SquadFull);
  // One level more makes room again, so that the next refusal can only come from the money.
  setTrack(upgrade_type::kSquadCapacity, 1);

  const std::int32_t price = MarketRules::buyPrice(player->getValuation(), MarketRules::buyShare(player->role()));
  const std::int64_t balance = career().userFinance().getBalance();
  // Brings the balance to exactly one below the price: with a balance of 1,000,000 and a price of
  // 900,000 the entry is -100,001 and 899,999 is left.
  career().userFinance().addEntry(finance_type::kPlayersBought, price - 1 - balance);
  EXPECT_EQ(decide(*player).verdict, Verdict::NoFunds);
  EXPECT_EQ(decide(*player).price, price);
  // The missing one makes the balance equal to the price, and that is enough to buy.
  career().userFinance().addEntry(finance_type::kPlayersBought, 1);
  const MarketRules::BuyDecision ask = decide(*player);
  EXPECT_EQ(ask.verdict, Verdict::Ok);
  EXPECT_EQ(ask.price, price);

  // Taken after the two adjusting entries, which were booked under this same type; otherwise the
  // difference would not be the price alone.
  const std::int64_t before = booked(finance_type::kPlayersBought);
  ASSERT_TRUE(MarketRules::completePurchase(career(), {player->uuid(), false}, ask.price));
  EXPECT_EQ(booked(finance_type::kPlayersBought), before - price);
  // The balance had been set to exactly the price, so the purchase leaves nothing.
  EXPECT_EQ(career().userFinance().getBalance(), 0);
  EXPECT_EQ(player->team(), &club());
  EXPECT_FALSE(seller.containsPlayer(*player));
  EXPECT_EQ(decide(*manager).descriptionKey, "Misc_Manager");
}

}  // namespace
}  // namespace kelvray::ui
