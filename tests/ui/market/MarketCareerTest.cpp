#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <vector>

#include "foundation/Helper.h"
#include "foundation/LanguageHelper.h"
#include "market/MarketCareer.h"
#include "model/career/AchieveType.h"
#include "model/career/FinanceType.h"
#include "model/career/StatType.h"
#include "support/UiTest.h"
#include "rules/market/MarketRow.h"
#include "rules/market/MarketRules.h"

namespace kelvray::ui {
namespace {

using testing::MarketCareer;

// The market's rules on a new career built from the bundle's whole world.
class MarketCareerTest : public testing::UiTest {
 protected:
  void SetUp() override { ASSERT_NO_FATAL_FAILURE(market.build(platform)); }

  static GameFactory& career() { return MarketCareer::career(); }
  static std::vector<PersonRef> list(bool interestedOnly, std::int32_t role) {
    return MarketRules::buildList(career().gameData(), career().userTeamUuid(), interestedOnly, role);
  }
  static std::vector<const FootyPerson*> people(const std::vector<PersonRef>& refs) {
    std::vector<const FootyPerson*> resolved;
    for (const PersonRef& ref : refs) resolved.push_back(ref.resolve(career().gameData()));
    return resolved;
  }

  MarketCareer market;
};

// Unfiltered, the list is the whole world (own people and every league
// included), players before managers among equals, highest reputation
// first; a role filter keeps that role alone, and 8 keeps the managers.
TEST_F(MarketCareerTest, ListsTheWholeWorldByReputation) {
  const GameData& world = career().gameData();
  const std::vector<PersonRef> all = list(false, MarketRules::kAllRoles);
  ASSERT_EQ(all.size(), world.allPlayers().size() + world.allManagers().size());
  ASSERT_GT(all.size(), 20'000u);
  const std::vector<const FootyPerson*> shown = people(all);
  EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end(), [](const FootyPerson* a, const FootyPerson* b) {
    return a->getReputation() > b->getReputation();
  }));
  EXPECT_EQ(std::set<const FootyPerson*>(shown.begin(), shown.end()).size(), shown.size());
  EXPECT_TRUE(std::any_of(shown.begin(), shown.end(), [](const FootyPerson* p) { return MarketCareer::isOwn(*p); }));
  // Equal reputations keep the world's order: players (all of them) first.
  for (std::size_t i = 1; i < all.size(); ++i) {
    if (shown[i]->getReputation() != shown[i - 1]->getReputation()) continue;
    if (all[i - 1].manager == all[i].manager)
      EXPECT_LT(all[i - 1].uuid, all[i].uuid) << i;
    else
      EXPECT_TRUE(all[i].manager) << "a manager before a player of equal reputation at " << i;
  }

  const std::vector<PersonRef> managers = list(false, kRoleMG);
  EXPECT_EQ(managers.size(), world.allManagers().size());
  EXPECT_TRUE(std::all_of(managers.begin(), managers.end(), [](const PersonRef& ref) { return ref.manager; }));
  const std::vector<const FootyPerson*> centres = people(list(false, kRoleMC));
  ASSERT_FALSE(centres.empty());
  EXPECT_TRUE(std::all_of(centres.begin(), centres.end(), [](const FootyPerson* p) { return p->role() == kRoleMC; }));
}

// Interested only: people of other clubs within the interest tracks, never
// the user's own, even when their reputations are within reach too.
TEST_F(MarketCareerTest, InterestedOnlyLeavesOutTheUsersOwnPeople) {
  MarketCareer::setInterest(99);
  const std::vector<const FootyPerson*> shown = people(list(true, MarketRules::kAllRoles));
  const GameData& world = career().gameData();
  std::size_t expected = 0;
  bool ownWithinReach = false;
  const auto count = [&](const FootyPerson& person) {
    if (!person.isInterestInUserTeam()) return;
    if (MarketCareer::isOwn(person))
      ownWithinReach = true;
    else
      ++expected;
  };
  for (const auto& player : world.allPlayers()) count(*player);
  for (const auto& manager : world.allManagers()) count(*manager);
  ASSERT_TRUE(ownWithinReach);
  EXPECT_EQ(shown.size(), expected);
  EXPECT_GT(shown.size(), 20'000u);
  EXPECT_TRUE(std::none_of(shown.begin(), shown.end(), [](const FootyPerson* p) { return MarketCareer::isOwn(*p); }));

  MarketCareer::setInterest(40);
  const std::vector<const FootyPerson*> keepers = people(list(true, kRoleGK));
  ASSERT_FALSE(keepers.empty());
  for (const FootyPerson* keeper : keepers) {
    EXPECT_LE(keeper->getReputation(), 40.0f);
    EXPECT_EQ(keeper->role(), kRoleGK);
    EXPECT_FALSE(MarketCareer::isOwn(*keeper));
  }
}

// A person whose club went missing (a sale whose buyer was never found) is
// nobody's: listed, drawn as without a club, and bought like anyone else.
TEST_F(MarketCareerTest, APersonWithoutAClubIsShownAsNotInAClub) {
  MarketCareer::setInterest(99);
  FootyPlayer* stranded = MarketCareer::otherPlayer([](const FootyPlayer&) { return true; });
  ASSERT_NE(stranded, nullptr);
  stranded->team()->removePlayer(*stranded);
  ASSERT_EQ(stranded->team(), nullptr);

  const std::vector<PersonRef> all = list(false, MarketRules::kAllRoles);
  EXPECT_NE(std::find(all.begin(), all.end(), MarketCareer::refOf(*stranded)), all.end());
  const std::vector<PersonRef> interested = list(true, MarketRules::kAllRoles);
  EXPECT_NE(std::find(interested.begin(), interested.end(), MarketCareer::refOf(*stranded)), interested.end());

  const MarketRow row = MarketRow::forPerson(*stranded, 3, career().userTeamUuid());
  EXPECT_FALSE(row.hasClub);
  EXPECT_FALSE(row.ownClub);
  EXPECT_EQ(row.club, LanguageHelper::get("Misc_None"));
  EXPECT_TRUE(row.logo.empty());
  EXPECT_EQ(row.textColour, MarketRow::kText);
  EXPECT_EQ(row.shade, MarketRow::kShadeOdd);

  MarketCareer::setBalance(1'000'000'000);
  const MarketRules::BuyDecision decision = MarketRules::decide(MarketRules::inputsFor(*stranded, career()));
  ASSERT_EQ(decision.verdict, MarketRules::Verdict::Ok);
  ASSERT_TRUE(MarketRules::completePurchase(career(), MarketCareer::refOf(*stranded), decision.price));
  EXPECT_EQ(stranded->team(), &MarketCareer::club());
  EXPECT_TRUE(MarketCareer::club().containsPlayer(*stranded));
}

// A row of the user's own people: yellow, the sell share beside the value,
// the reputation in the own club's two yellows; others white with the buy
// share.
TEST_F(MarketCareerTest, OwnRowsAreYellowWithTheSellShare) {
  MarketCareer::track(upgrade_type::kPlayerSell + 1 + kRoleDC).setCurrentLevel(13);
  MarketCareer::track(upgrade_type::kPlayerBuy + 1 + kRoleDC).setCurrentLevel(2);
  FootyPlayer* mine = nullptr;
  for (FootyPlayer* player : MarketCareer::club().getPlayers())
    if (player->role() == kRoleDC) mine = player;
  ASSERT_NE(mine, nullptr);
  const MarketRow own = MarketRow::forPerson(*mine, 0, career().userTeamUuid());
  EXPECT_TRUE(own.ownClub);
  EXPECT_EQ(own.textColour, MarketRow::kOwnText);
  EXPECT_EQ(own.shade, MarketRow::kShadeEven);
  EXPECT_EQ(own.role, "DC");
  EXPECT_EQ(own.value.text, Helper::moneyToShorthand(mine->getValuation()) + " (6.5%)");
  EXPECT_EQ(own.reputation.runs.front().colour, MarketRow::kOwnText);
  EXPECT_EQ(own.reputation.runs.back().colour, MarketRow::kOwnFraction);
  EXPECT_EQ(own.stars, Helper::getStarImage(static_cast<int>(mine->getReputation())));

  FootyPlayer* theirs = MarketCareer::otherPlayer([](const FootyPlayer& p) { return p.role() == kRoleDC; });
  ASSERT_NE(theirs, nullptr);
  const MarketRow other = MarketRow::forPerson(*theirs, 1, career().userTeamUuid());
  EXPECT_EQ(other.textColour, MarketRow::kText);
  EXPECT_EQ(other.club, theirs->team()->name());
  EXPECT_EQ(other.value.text, Helper::moneyToShorthand(theirs->getValuation()) + " (1.0%)");
}

// Buying a player books the price once (money, counts, record, both
// achievements), moves him and weighs the club's reputation afresh.
TEST_F(MarketCareerTest, BuyingAPlayerBooksAndMovesHim) {
  MarketCareer::setInterest(99);
  MarketCareer::setBuyLevel(13);
  FootyPlayer* star = MarketCareer::otherPlayer([](const FootyPlayer& p) { return p.getReputation() > 80; });
  ASSERT_NE(star, nullptr);
  Team* seller = star->team();
  Team& club = MarketCareer::club();
  const auto valuation = static_cast<std::int32_t>(star->getValuation());
  MarketCareer::setBalance(static_cast<std::int64_t>(valuation) * 2);
  const std::int64_t balance = career().userFinance().getBalance();
  const std::int64_t spent = MarketCareer::stat(stat_type::kSpentOnPlayers);
  const std::int64_t bought = MarketCareer::stat(stat_type::kPlayersBought);
  const std::int64_t deals = MarketCareer::achievement(achieve_type::kBuyPlayers);
  const float reputationBefore = club.getReputation();

  const MarketRules::BuyDecision decision = MarketRules::decide(MarketRules::inputsFor(*star, career()));
  ASSERT_EQ(decision.verdict, MarketRules::Verdict::Ok);
  EXPECT_EQ(decision.price, MarketRules::buyPrice(valuation, 0.065f));
  ASSERT_TRUE(MarketRules::completePurchase(career(), MarketCareer::refOf(*star), decision.price));

  EXPECT_EQ(career().userFinance().getBalance(), balance - decision.price);
  EXPECT_EQ(MarketCareer::booked(finance_type::kPlayersBought), -decision.price);
  EXPECT_EQ(MarketCareer::stat(stat_type::kPlayersBought), bought + 1);
  EXPECT_EQ(MarketCareer::stat(stat_type::kSpentOnPlayers), spent + decision.price);
  const StatEntry* record = career().userStats().getStringCurrencyEntry(stat_type::kRecordPurchase);
  EXPECT_EQ(record->longLongValue(), decision.price);
  EXPECT_EQ(MarketCareer::achievement(achieve_type::kBuyPlayers), deals + 1);
  EXPECT_GE(MarketCareer::achievement(achieve_type::kBuyFee), decision.price);
  EXPECT_EQ(star->team(), &club);
  EXPECT_TRUE(club.containsPlayer(*star));
  EXPECT_FALSE(seller->containsPlayer(*star));
  EXPECT_EQ(club.getReputation(), club.calcTeamReputation());
  EXPECT_GT(club.getReputation(), reputationBefore);
}

// Hiring a manager swaps the two clubs' managers and books the hire.
TEST_F(MarketCareerTest, HiringAManagerSwapsTheManagers) {
  Team& club = MarketCareer::club();
  FootyManager* old = club.getManager();
  ASSERT_NE(old, nullptr);
  FootyManager* hired = MarketCareer::otherManager([](const FootyManager&) { return true; });
  ASSERT_NE(hired, nullptr);
  Team* seller = hired->team();
  const std::int64_t spent = MarketCareer::stat(stat_type::kSpentOnManagers);
  const std::int64_t hires = MarketCareer::achievement(achieve_type::kHireManagers);

  ASSERT_TRUE(MarketRules::completePurchase(career(), MarketCareer::refOf(*hired), 123'456));
  EXPECT_EQ(club.managerUUID(), hired->uuid());
  EXPECT_EQ(hired->team(), &club);
  EXPECT_EQ(seller->managerUUID(), old->uuid());
  EXPECT_EQ(old->team(), seller);
  EXPECT_EQ(MarketCareer::booked(finance_type::kManagersHired), -123'456);
  EXPECT_EQ(MarketCareer::stat(stat_type::kManagersHired), 1);
  EXPECT_EQ(MarketCareer::stat(stat_type::kSpentOnManagers), spent + 123'456);
  EXPECT_EQ(MarketCareer::achievement(achieve_type::kHireManagers), hires + 1);
}

// A manager hired from no club leaves the old manager with nowhere to go:
// he is let go, not left claiming the club as his (he would show as the
// user's own man in the market and refuse to be hired back).
TEST_F(MarketCareerTest, HiringAManagerWithoutAClubLetsTheOldOneGo) {
  Team& club = MarketCareer::club();
  FootyManager* old = club.getManager();
  FootyManager* free = MarketCareer::otherManager([](const FootyManager&) { return true; });
  ASSERT_NE(free, nullptr);
  free->setTeam(nullptr);
  ASSERT_EQ(club.getManager(), old);

  ASSERT_TRUE(MarketRules::completePurchase(career(), MarketCareer::refOf(*free), 1'000));
  EXPECT_EQ(club.getManager(), free);
  EXPECT_EQ(free->team(), &club);
  EXPECT_EQ(old->team(), nullptr);
  EXPECT_FALSE(MarketCareer::isOwn(*old));
}

// A reference to a person the world does not hold buys nothing.
TEST_F(MarketCareerTest, APurchaseOfNobodyChangesNothing) {
  const std::int64_t balance = career().userFinance().getBalance();
  EXPECT_FALSE(MarketRules::completePurchase(career(), {-1, false}, 1'000));
  EXPECT_FALSE(MarketRules::completePurchase(career(), {1'000'000, true}, 1'000));
  EXPECT_EQ(career().userFinance().getBalance(), balance);
}

}  // namespace
}  // namespace kelvray::ui
