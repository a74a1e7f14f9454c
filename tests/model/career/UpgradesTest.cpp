/*
 * Checks the career's upgrade tracks from the single ladder up to the saved game. A track pairs a
 * list of values with an equally long list of prices and holds a current level, an index that is
 * clamped to the list. The catalogue tests build a UserUpgrades, whose constructor draws the
 * per-role start levels, and compare ladders, prices and levels with fixed numbers. The save tests
 * feed hand-made and real archives through the unarchiver, and the last ones go through the shared
 * GameFactory career and CareerLink. The random source, the console sink and the factory are
 * shared state, so the fixture sets or clears them around each test.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "model/career/GameFactory.h"
#include "model/career/GameUpgrade.h"
#include "model/career/UpgradeCatalogue.h"
#include "model/career/UserUpgrades.h"
#include "model/world/CareerLink.h"
#include "platform/Console.h"
#include "support/ScopedPlatform.h"
#include "support/ShippedTexts.h"

namespace kelvray {
namespace {

using ::testing::AllOf;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::StartsWith;
namespace t = upgrade_type;

// Builds a ladder of integer values in which level i reads the i-th number, so {1, 2, 3} gives
// levels 0 to 2.
GameUpgrade::Values wholes(std::initializer_list<std::int32_t> numbers) {
  GameUpgrade::Values values;
  for (const auto n : numbers) values.push_back(UpgradeValue::whole(n));
  return values;
}

class UpgradesTest : public ::testing::Test {
 protected:
  // The seed has to be set before a test builds a UserUpgrades, because construction draws start
  // levels. With a fixed seed those levels repeat from run to run.
  UpgradesTest() { platform.useSeededRandom(11); }
  void TearDown() override {
    // Drops the shared career, so that levels changed in one test are not seen by the next one
    // that asks for sharedInstance().
    GameFactory::closeFactory();
    // The sink belongs to the whole process, and the ones installed here hold a reference to a
    // test's local log. It must not outlast the test that set it.
    platform::Console::setSink(nullptr);
  }

  testing::ScopedPlatform platform;
};

// ---- One track ----

TEST_F(UpgradesTest, AMaxedTrackStaysAtItsTopAndCostsNothingMore) {
  // Level 2 is the last index of three values, so this track starts at its top.
  GameUpgrade track(t::kMatchSpeed, wholes({1, 2, 3}), GameUpgrade::Costs{0, 10, 20}, 2);
  EXPECT_TRUE(track.isMaxed());
  track.levelUp();
  EXPECT_EQ(track.getCurrentLevel(), 2);
  // At the top there is no next value, so the current one is read again instead of running past
  // the list.
  EXPECT_EQ(track.getNextValueAsInt(), 3);
  EXPECT_EQ(track.getCostForCount(5), 0);
  EXPECT_EQ(track.getValueAsInt(40), 3);  // above the top reads the top
  EXPECT_EQ(track.getCost(3), 0);         // a level the track does not have
  EXPECT_EQ(track.getCost(-1), 0);

  // setCurrentLevel clamps at both ends: -4 becomes 0 here, and 99 becomes 2 below. Callers may
  // pass a level from outside without checking it first.
  track.setCurrentLevel(-4);
  EXPECT_EQ(track.getCurrentLevel(), 0);
  EXPECT_EQ(track.getNextValueAsInt(), 2);
  track.levelUp();
  EXPECT_EQ(track.getCurrentLevel(), 1);
  track.setCurrentLevel(99);
  EXPECT_EQ(track.getCurrentLevel(), 2);
}

TEST_F(UpgradesTest, CostForCountSumsTheNextLevelsUpToTheTop) {
  GameUpgrade::Values values;
  GameUpgrade::Costs costs;
  for (int i = 0; i < 10; ++i) {
    values.push_back(UpgradeValue::whole(i));
    // Each price differs in its last digit, so the sum also shows which levels were counted.
    costs.push_back(1'000'000'000 + i);  // big enough that the sum needs 64 bits
  }
  GameUpgrade track(0, values, costs, 0);
  // From level 0 the next three levels cost 1,000,000,001 + 1,000,000,002 + 1,000,000,003. The
  // price of the current level is not part of the sum, and the total is above the 32-bit limit of
  // 2,147,483,647.
  EXPECT_EQ(track.getCostForCount(3), 3'000'000'006LL);
  // Only level 9 is left above level 8, so a count of three is cut to one and gives that level's
  // price alone.
  track.setCurrentLevel(8);
  EXPECT_EQ(track.getCostForCount(3), 1'000'000'009LL);
  EXPECT_EQ(track.getCostForCount(0), 0);
}

TEST_F(UpgradesTest, FloatValuesReadAsWholeNumbersAreCutTowardZero) {
  // 0.125 is a power of two and has an exact float form, so the equality check below needs no
  // tolerance.
  GameUpgrade track(t::kPlayerBuy, {UpgradeValue::fraction(0.0f), UpgradeValue::fraction(0.125f)},
                    GameUpgrade::Costs{0, 5}, 1);
  EXPECT_EQ(track.getCurrentValueAsInt(), 0);
  EXPECT_EQ(track.getCurrentValueAsFloat(), 0.125f);
  // The yes-or-no reading looks at the stored fraction, not at its whole-number form: 0.125 is
  // true although it reads as 0 when cut to an integer.
  EXPECT_TRUE(track.getCurrentValueAsBool());
  EXPECT_FALSE(track.getValueAsBool(0));
}

TEST_F(UpgradesTest, APreviewCopyIsNeverDisabledAndMovesOnItsOwn) {
  GameUpgrade track(t::kPlayerSell, wholes({0, 1, 2, 3}), GameUpgrade::Costs{0, 1, 2, 3}, 1);
  track.disable();
  // The copy takes over type, level and ladder but not the disabled flag. It shares no level with
  // the original, so two steps take it from 1 to 3 while the track stays at 1.
  GameUpgrade preview(track);
  EXPECT_FALSE(preview.isDisabled());
  EXPECT_EQ(preview.uType(), t::kPlayerSell);
  preview.levelUp();
  preview.levelUp();
  EXPECT_EQ(preview.getCurrentLevel(), 3);
  EXPECT_EQ(track.getCurrentLevel(), 1);
  EXPECT_TRUE(track.isDisabled());
}

// ---- The catalogue ----

struct LadderCase {
  const char* kind;
  UpgradeType type;
  // Number of entries in the ladder, level 0 included. The highest level is one less.
  int levels;
  bool isFloat;
  // Whole ladders are written as floats too and cast back before comparing. That loses nothing for
  // the numbers used here: 100,000,000 is 390,625 times 256, which a float holds exactly.
  float v0, v1, vMax;
  std::int32_t c0, c1, cMax;
};

// One track for every kind of ladder and price rule in the catalogue.
const LadderCase kLadders[] = {
    {"whole, end prices", t::kPlayerInterest, 100, false, 0, 1, 99, 15'000, 15'000, 30'000'000},
    {"fraction, 3 decimals", t::kPlayerBuy + 3, 26, true, 0, 0.005f, 0.125f, 5'000, 5'300, 10'000'000},
    {"fraction, 2 decimals", t::kPlayerXferList + 1, 101, true, 0, 0.02f, 2.0f, 10'000, 10'000, 20'000'000},
    {"fraction, 1 decimal", t::kCashBonusTime, 251, true, 5.0f, 5.1f, 30.0f, 1'000, 1'000, 10'000'000},
    {"whole, rising", t::kCashBonusMax, 60, false, 100, 200, 6'000, 100, 200, 10'000'000},
    {"whole, counting down", t::kCashBonusWeeks, 51, false, 100, 99, 50, 25'000, 25'000, 15'000'000},
    {"money speed 2, multipliers", t::kCashXferBudget, 147, false, 0, 50'000, 100'000'000, 0, 200'000, 80'000'000},
    {"money speed 3, multipliers", t::kPerformPromoteBonus, 146, false, 0, 10'000, 10'000'000, 0, 21'000,
     2'000'000},
    {"doubling by 1.12", t::kCashInterest, 51, true, 0, 0.001f, 0.05f, 50'000, 55'000, 15'000'000},
    {"doubling by 1.5", t::kSquadCapacity, 17, false, 16, 17, 32, 50'000, 75'000, 15'000'000},
    {"stadium", t::kStadiumCapacity, 140, false, 1'000, 1'100, 120'000, 90'000, 10'000, 55'000'000},
    {"listed values", t::kMatchSpeed, 3, false, 1, 2, 3, 1'000'000, 1'000'000, 1'000'000},
    {"yes or no", t::kMatchAutoEnd, 2, false, 0, 1, 1, 250'000, 250'000, 250'000},
};

TEST_F(UpgradesTest, LaddersAndPricesAtLevelsZeroOneAndTheTop) {
  const UserUpgrades upgrades;
  for (const LadderCase& c : kLadders) {
    SCOPED_TRACE(c.kind);
    const GameUpgrade* track = upgrades.getUpgrade(c.type);
    // Fatal checks guard what follows: a null track would be dereferenced, and a ladder of the
    // wrong length would make the top-level comparisons meaningless.
    ASSERT_NE(track, nullptr);
    EXPECT_EQ(track->uType(), c.type);
    ASSERT_EQ(track->getMaxLevel(), c.levels - 1);
    ASSERT_EQ(track->getCosts().size(), track->getValues().size());
    EXPECT_EQ(track->getValues()[0].isFloat(), c.isFloat);
    const int top = c.levels - 1;
    // The float comparisons are exact. A ladder value must be the same float as the literal, so a
    // value built by adding steps that drifts in its last bit fails here.
    if (c.isFloat) {
      EXPECT_EQ(track->getValueAsFloat(0), c.v0);
      EXPECT_EQ(track->getValueAsFloat(1), c.v1);
      EXPECT_EQ(track->getValueAsFloat(top), c.vMax);
    } else {
      EXPECT_EQ(track->getValueAsInt(0), static_cast<std::int32_t>(c.v0));
      EXPECT_EQ(track->getValueAsInt(1), static_cast<std::int32_t>(c.v1));
      EXPECT_EQ(track->getValueAsInt(top), static_cast<std::int32_t>(c.vMax));
    }
    // A price exists for level 0 as well, even though getCostForCount does not charge for the
    // level a track is already on.
    EXPECT_EQ(track->getCost(0), c.c0);
    EXPECT_EQ(track->getCost(1), c.c1);
    EXPECT_EQ(track->getCost(top), c.cMax);
  }
}

TEST_F(UpgradesTest, LadderShapesInsideTheCatalogue) {
  const UserUpgrades upgrades;
  const auto value = [&](UpgradeType type, int level) { return upgrades.getUpgrade(type)->getValueAsInt(level); };
  const auto cost = [&](UpgradeType type, int level) { return upgrades.getUpgrade(type)->getCost(level); };

  // A money step is chosen by the first limit the amount is below, so 1,000,000
  // already takes the 100,000 step.
  EXPECT_EQ(value(t::kCashXferBudget, 3), 150'000);
  // Twenty steps of 50,000 lead to 1,000,000 at level 20, and the step after it is already
  // 100,000.
  EXPECT_EQ(value(t::kCashXferBudget, 20), 1'000'000);
  EXPECT_EQ(value(t::kCashXferBudget, 21), 1'100'000);
  // Close to the top the step is 5,000,000: 90, 95 and then 100 million at level 146, the last of
  // the 147 levels.
  EXPECT_EQ(value(t::kCashXferBudget, 144), 90'000'000);
  EXPECT_EQ(value(t::kCashXferBudget, 145), 95'000'000);
  // Rounded the way its text reads, not the float sum.
  EXPECT_EQ(upgrades.getUpgrade(t::kCashBonusTime)->getValueAsFloat(3), 5.3f);
  // The cost curve is read at the level's place in the ladder, cut down to a whole point.
  EXPECT_EQ(cost(t::kCashBonusMax, 50), 2'100'000);
  // Doubling multiplies the rounded price before.
  EXPECT_THAT(std::vector<std::int32_t>(upgrades.getUpgrade(t::kCashInterest)->getCosts().begin(),
                                        upgrades.getUpgrade(t::kCashInterest)->getCosts().begin() + 5),
              ElementsAre(50'000, 55'000, 60'000, 65'000, 75'000));
  // Multiplying 50,000 by 1.5 four times without rounding would give 253,125. The expected price
  // is higher because the rounding at each level is carried into the next.
  EXPECT_EQ(cost(t::kSquadCapacity, 4), 275'000);

  // These are entry counts, as in the table above, so the loop compares getMaxLevel() with one
  // less.
  const std::pair<UpgradeType, int> levelCounts[] = {
      {t::kCashShirtSponsor, 132}, {t::kStadiumPitchSponsor, 102}, {t::kPerformRelegateBonus, 146},
      {t::kPerformTopHalfBonus, 146}, {t::kPerformBottomHalfBonus, 146}, {t::kPerformChampionsBonus, 146},
      {t::kCashVaultMax, 399}, {t::kStadiumAttMax, 596}};
  for (const auto& [type, levels] : levelCounts)
    EXPECT_EQ(upgrades.getUpgrade(type)->getMaxLevel(), levels - 1) << type;
}

TEST_F(UpgradesTest, CatalogueHoldsEveryTypeWithMatchingPricesAndTwoShutTracks) {
  const UserUpgrades upgrades;
  ASSERT_EQ(upgrades.gameUpgrades().size(), 73u);
  std::size_t prices = 0;
  std::vector<UpgradeType> disabled;
  // Going through the types in rising order, together with the size check, shows that the keys run
  // without gaps. It also fixes the order in which shut tracks are collected.
  for (UpgradeType type = 0; type < t::kCount; ++type) {
    const GameUpgrade* track = upgrades.getUpgrade(type);
    ASSERT_NE(track, nullptr) << type;
    EXPECT_EQ(track->uType(), type);
    EXPECT_EQ(track->getCosts().size(), track->getValues().size()) << type;
    prices += track->getCosts().size();
    if (track->isDisabled()) disabled.push_back(type);
  }
  EXPECT_EQ(prices, 8867u);
  EXPECT_THAT(disabled, ElementsAre(t::kPlayerXferList, t::kPlayerSell));
  // A type just outside the range, at either end, gives null instead of ending the process, so
  // callers with an unchecked type have to test the pointer.
  EXPECT_EQ(upgrades.getUpgrade(t::kCount), nullptr);
  EXPECT_EQ(upgrades.getUpgrade(static_cast<UpgradeType>(-1)), nullptr);

  std::vector<std::string> log;
  // The sink is given a view of the line, so the log makes its own string from it.
  platform::Console::setSink([&](std::string_view line) { log.emplace_back(line); });
  upgrades.debugCosts();
  // The sum passes 2^31 many times over.
  EXPECT_THAT(log, ElementsAre(std::string(35, '='),
                               AllOf(StartsWith("Total Upgrade Count: 8867  Total Cost: "), EndsWith("14.9bn")),
                               std::string(35, '=')));
}

TEST_F(UpgradesTest, StartLevelsAreDrawnPerRoleTrackAndFixedForTheClubTracks) {
  // Per-role interest: 4 + draw % 6; the other three blocks: draw % 2.
  const std::uint32_t interestDraws[] = {0, 5, 6, 11, 1, 2, 3, 4, 17};
  // One draw for each interest track, in type order. A draw of 11 leaves 5 after division by 6 and
  // starts at level 9, and 17 does the same, while 0 and 6 both start at 4.
  for (const auto draw : interestDraws) platform.random->push(draw);
  // The other 27 per-role tracks are each given their own type number as the draw, so type 9
  // starts at 1 and type 10 at 0. Drawing in another order would mix up odd and even types.
  for (std::uint32_t type = 9; type < 36; ++type) platform.random->push(type);
  // Puts the scripted source in place of the seeded one. This has to come before the constructor
  // below, which takes the draws.
  platform::Platform::setRandom(platform.random);

  const UserUpgrades upgrades;
  // Nine interest draws and 27 others make 36, so the club tracks take none. An extra draw would
  // shift the random sequence for whatever draws afterwards.
  EXPECT_EQ(platform.random->drawCount(), 36u);
  std::vector<int> interest;
  for (UpgradeType type : UserUpgrades::getPlayerInterestKeys())
    interest.push_back(upgrades.getUpgrade(type)->getCurrentLevel());
  EXPECT_THAT(interest, ElementsAre(4, 9, 4, 9, 5, 6, 7, 8, 9));
  for (UpgradeType type = 9; type < 36; ++type)
    EXPECT_EQ(upgrades.getUpgrade(type)->getCurrentLevel(), static_cast<int>(type % 2)) << type;

  const auto startsAtOne = {t::kCashXferBudget, t::kCashInterest, t::kCashShirtSponsor,
                            t::kMatchSpeed,     t::kStadiumPitchSponsor, t::kPerformDrawGame};
  for (UpgradeType type = t::kFirstClubTrack; type < t::kCount; ++type) {
    const bool one = std::find(startsAtOne.begin(), startsAtOne.end(), type) != startsAtOne.end();
    EXPECT_EQ(upgrades.getUpgrade(type)->getCurrentLevel(), one ? 1 : 0) << type;
  }
  EXPECT_EQ(upgrades.getUpgrade(t::kCashXferBudget)->getCurrentValueAsInt(), 50'000);
  EXPECT_EQ(upgrades.getUpgrade(t::kCashInterest)->getCurrentValueAsFloat(), 0.001f);
  EXPECT_EQ(upgrades.getUpgrade(t::kCashShirtSponsor)->getCurrentValueAsInt(), 10'000);
  // Level 1 is the second of the listed values 1, 2, 3.
  EXPECT_EQ(upgrades.getUpgrade(t::kMatchSpeed)->getCurrentValueAsInt(), 2);
  EXPECT_EQ(upgrades.getUpgrade(t::kStadiumPitchSponsor)->getCurrentValueAsInt(), 10'000);
  EXPECT_EQ(upgrades.getUpgrade(t::kPerformDrawGame)->getCurrentValueAsInt(), 250);
}

TEST_F(UpgradesTest, NewGameRebuildsTheCatalogueWithFreshLevels) {
  UserUpgrades upgrades;
  upgrades.getUpgrade(t::kStadiumCapacity)->setCurrentLevel(50);
  upgrades.getUpgrade(t::kPlayerBuy)->setCurrentLevel(20);
  upgrades.newGame();
  EXPECT_EQ(upgrades.getUpgrade(t::kStadiumCapacity)->getCurrentLevel(), 0);
  // The start level is drawn again as 0 or 1, so only the upper bound is certain. It is enough to
  // show that level 20 is gone.
  EXPECT_LE(upgrades.getUpgrade(t::kPlayerBuy)->getCurrentLevel(), 1);
}

TEST_F(UpgradesTest, PercentCompleteCountsEveryTrackTheShutOnesToo) {
  UserUpgrades upgrades;
  for (UpgradeType type = 0; type < t::kCount; ++type) upgrades.getUpgrade(type)->setCurrentLevel(0);
  EXPECT_EQ(upgrades.getAsPercentComplete(), 0.0f);
  // 10,000 lies above the top of these ladders, so the clamp puts each track at its own maximum.
  for (UpgradeType type = 0; type < t::kCount; ++type) upgrades.getUpgrade(type)->setCurrentLevel(10'000);
  EXPECT_EQ(upgrades.getAsPercentComplete(), 1.0f);
  upgrades.getUpgrade(t::kPlayerXferList)->setCurrentLevel(0);
  // The catalogue has 8,867 entries, and each of its 73 tracks has one level 0 that needs no step:
  // 8,867 - 73 = 8,794. The shut track has 101 entries, so setting it to 0 takes away 100 steps.
  EXPECT_EQ(upgrades.getAsPercentComplete(), static_cast<float>(8794 - 100) / 8794.0f);
}

TEST_F(UpgradesTest, RolesMapToTheirPerRoleTracks) {
  // Per-role tracks stand in blocks of nine whose first entry is role 8, followed by roles 0 to 7.
  // Type 14 is at place 5 of its block and so maps to role 4. Types from 36 on, even one past the
  // last, also give 8.
  const std::pair<UpgradeType, int> roles[] = {{0, 8},  {9, 8},  {18, 8}, {27, 8},  {36, 8}, {72, 8}, {73, 8},
                                               {1, 0},  {10, 0}, {19, 0}, {28, 0},  {8, 7},  {35, 7}, {14, 4}};
  for (const auto& [type, role] : roles) EXPECT_EQ(UserUpgrades::getFootyRole(type), role) << type;

  EXPECT_THAT(UserUpgrades::getPlayerSellKeys(), ElementsAre(27u, 28u, 29u, 30u, 31u, 32u, 33u, 34u, 35u));
  // The reverse mapping: role r is at place (r + 1) % 9 of its block. In the buy block, which
  // starts at 9, role 0 gives 10 and role 8 wraps round to 9.
  EXPECT_EQ(UserUpgrades::getBuyUpgradeForRole(0)->uType(), 10u);
  EXPECT_EQ(UserUpgrades::getBuyUpgradeForRole(7)->uType(), 17u);
  EXPECT_EQ(UserUpgrades::getBuyUpgradeForRole(8)->uType(), 9u);
  EXPECT_EQ(UserUpgrades::getXferListUpgradeForRole(3)->uType(), 22u);
  EXPECT_EQ(UserUpgrades::getXferListUpgradeForRole(8)->uType(), 18u);
  EXPECT_EQ(UserUpgrades::getSellUpgradeForRole(8)->uType(), 27u);
  // Roles outside 0 to 8 give null instead of a track from a neighbouring block.
  EXPECT_EQ(UserUpgrades::getSellUpgradeForRole(9), nullptr);
  EXPECT_EQ(UserUpgrades::getBuyUpgradeForRole(-1), nullptr);
  // The class lookups read the career's own tracks.
  EXPECT_EQ(UserUpgrades::getBuyUpgradeForRole(2), GameFactory::sharedInstance().userUpgrades().getUpgrade(12));
}

TEST_F(UpgradesTest, ClubTracksHaveAShippedEnglishName) {
  testing::useShippedEnglishTexts(platform);

  EXPECT_EQ(UserUpgrades::getDisplayName(t::kCashXferBudget), "Transfer Budget");
  for (UpgradeType type = t::kFirstClubTrack; type < t::kCount; ++type) {
    const std::string name = UserUpgrades::getDisplayName(type);
    // Not being empty is too weak a test alone, since a text key shown in place of a missing text
    // is not empty either. The name is therefore compared with its key as well.
    EXPECT_FALSE(name.empty()) << type;
    EXPECT_NE(name, UserUpgrades::getDisplayNameKey(type)) << "no English text for type " << type;
  }
  // Per-role tracks and types out of range have no display name, and the answer is an empty
  // string, not a key.
  EXPECT_EQ(UserUpgrades::getDisplayName(t::kPlayerInterest), "");
  EXPECT_EQ(UserUpgrades::getDisplayName(35), "");
  EXPECT_EQ(UserUpgrades::getDisplayName(t::kCount), "");
}

// ---- Saving and loading ----

// A saved upgrade component written by hand, to hold levels no play reaches.
class HandWrittenSave : public platform::Archivable {
 public:
  explicit HandWrittenSave(platform::Value levels) : levels_(std::move(levels)) {}
  // Archives under the real component's class name, so the unarchiver creates a UserUpgrades from
  // these bytes and runs its own loading code.
  std::string archiveClassName() const override { return "UserUpgrades"; }
  // The key must be the one UserUpgrades uses for its dictionary of tracks, which the round-trip
  // test below reads by the same name.
  void encodeWithCoder(platform::KeyedArchiver& coder) const override { coder.encodeValue("UserUpgrades.0", levels_); }
  // Does nothing because this class is only ever written; the bytes are read back as a
  // UserUpgrades.
  void initWithCoder(const platform::KeyedUnarchiver&) override {}

 private:
  platform::Value levels_;
};

// Builds the archived form of one track: field 0 is the type and field 1 the level. It supplies
// input for loading and also the expected value when a real save is inspected.
platform::Value savedTrack(std::int32_t type, std::int32_t level) {
  return platform::Value(platform::Object{
      "GameUpgrade", {{"GameUpgrade.0", platform::Value(type)}, {"GameUpgrade.1", platform::Value(level)}}});
}

// Takes a levels value of any shape through archiving and back. A refused save comes back as null
// with the reason in error.
std::unique_ptr<UserUpgrades> load(const platform::Value& levels, std::string* error) {
  const auto bytes = platform::KeyedArchiver::archivedData(HandWrittenSave(levels));
  return platform::unarchiveObject<UserUpgrades>(bytes, GameFactory::getSecureClasses(), error);
}

TEST_F(UpgradesTest, SavedLevelsAreLaidOverAFreshCatalogueClamped) {
  std::string error;
  const auto loaded = load(platform::Value(platform::NumberDictionary{
                               {t::kStadiumCapacity, savedTrack(t::kStadiumCapacity, 500)},
                               {t::kPerformWinGame, savedTrack(t::kPerformWinGame, 500)},
                               {t::kCashXferBudget, savedTrack(t::kCashXferBudget, 10)},
                               {t::kPlayerInterest, savedTrack(t::kPlayerInterest, -7)},
                               {99, savedTrack(99, 3)},  // a type this catalogue lacks
                           }),
                           &error);
  ASSERT_NE(loaded, nullptr) << error;
  // 500 is cut to the top of the 140-entry ladder.
  EXPECT_EQ(loaded->getUpgrade(t::kStadiumCapacity)->getCurrentLevel(), 139);
  EXPECT_EQ(loaded->getUpgrade(t::kPerformWinGame)->getCurrentLevel(), 100);
  // Level 10 is inside the ladder and is kept: ten steps of 50,000.
  EXPECT_EQ(loaded->getUpgrade(t::kCashXferBudget)->getCurrentValueAsInt(), 500'000);
  EXPECT_EQ(loaded->getUpgrade(t::kPlayerInterest)->getCurrentLevel(), 0);
  // The unknown type 99 is dropped without failing the load and adds no track.
  EXPECT_EQ(loaded->gameUpgrades().size(), 73u);
  // Types the save lacks keep the catalogue's start levels, ladders and prices.
  EXPECT_EQ(loaded->getUpgrade(t::kMatchSpeed)->getCurrentLevel(), 1);
  EXPECT_EQ(loaded->getUpgrade(t::kStadiumCapacity)->getCost(1), 10'000);
  // The save says nothing about shut tracks. The flag comes from the fresh catalogue under the
  // saved levels.
  EXPECT_TRUE(loaded->getUpgrade(t::kPlayerSell)->isDisabled());
}

TEST_F(UpgradesTest, ADamagedUpgradeSaveIsRefused) {
  // The damage sits one layer deeper in each case: the whole value, then the class of a track,
  // then the type of a field inside a track.
  struct Case {
    const char* name;
    platform::Value levels;
  } cases[] = {
      {"not a dictionary", platform::Value("levels")},
      {"a track of another class",
       platform::Value(platform::NumberDictionary{{3, platform::Value(platform::Object{"UserVault", {}})}})},
      {"a level that is not a number",
       platform::Value(platform::NumberDictionary{
           {3, platform::Value(platform::Object{"GameUpgrade", {{"GameUpgrade.1", platform::Value("x")}}})}})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    // One bad track refuses the whole component; there is no partly loaded result with the
    // remaining levels.
    EXPECT_EQ(load(c.levels, &error), nullptr);
    EXPECT_FALSE(error.empty());
  }
}

TEST_F(UpgradesTest, OnlyTypeAndLevelAreSavedAndTheyComeBack) {
  UserUpgrades upgrades;
  upgrades.getUpgrade(t::kStadiumAttMax)->setCurrentLevel(321);
  upgrades.getUpgrade(t::kPlayerBuy + 4)->setCurrentLevel(25);

  const platform::Value saved = platform::KeyedArchiver::valueOf(upgrades);
  const auto* levels = saved.object()->fields.at("UserUpgrades.0").numberDictionary();
  ASSERT_NE(levels, nullptr);
  EXPECT_EQ(levels->size(), 73u);
  // The comparison covers the whole object, so an extra field such as a value, a price or the
  // disabled flag would fail it.
  EXPECT_EQ(levels->at(t::kStadiumAttMax),
            savedTrack(static_cast<std::int32_t>(t::kStadiumAttMax), 321));

  std::string error;
  const auto loaded = platform::unarchiveObject<UserUpgrades>(platform::KeyedArchiver::archivedData(upgrades),
                                                              GameFactory::getSecureClasses(), &error);
  ASSERT_NE(loaded, nullptr) << error;
  for (UpgradeType type = 0; type < t::kCount; ++type)
    EXPECT_EQ(loaded->getUpgrade(type)->getCurrentLevel(), upgrades.getUpgrade(type)->getCurrentLevel()) << type;
}

TEST_F(UpgradesTest, ACareerKeepsItsLevelsThroughSaveAndLoad) {
  std::vector<std::string> log;
  platform::Console::setSink([&](std::string_view line) { log.emplace_back(line); });
  GameFactory& hub = GameFactory::sharedInstance();
  hub.newGame();
  // Starting a new game prints the catalogue's totals, which is why the sink is installed before
  // newGame().
  EXPECT_THAT(log, Contains(HasSubstr("Total Upgrade Count: 8867  Total Cost: ")));

  GameUpgrade* budget = hub.userUpgrades().getUpgrade(t::kCashXferBudget);
  // The budget starts at level 1, so four steps lead to level 5, which is 250,000.
  for (int i = 0; i < 4; ++i) budget->levelUp();
  hub.userUpgrades().getUpgrade(t::kCashInterest)->setCurrentLevel(7);
  std::vector<int> before;
  for (const auto& [type, track] : hub.userUpgrades().gameUpgrades()) before.push_back(track.getCurrentLevel());
  EXPECT_EQ(CareerLink::current().upgradeValueAsInt(t::kCashXferBudget), 250'000);
  hub.saveAll();

  // Drops the career in memory, so the levels read below can come only from what saveAll() stored.
  // The hub and budget names must not be used after this.
  GameFactory::closeFactory();
  GameFactory& loaded = GameFactory::sharedInstance();
  loaded.loadAll();
  loaded.continueGame();
  std::vector<int> after;
  for (const auto& [type, track] : loaded.userUpgrades().gameUpgrades()) after.push_back(track.getCurrentLevel());
  // The lists are compared place by place, so both careers must walk their tracks in the same
  // order.
  EXPECT_EQ(after, before);
  // The world reads the loaded career's tracks.
  EXPECT_EQ(CareerLink::current().upgradeValueAsInt(t::kCashXferBudget), 250'000);
  // Level 7 was set before saving, and this part of the ladder rises by 0.001 a level.
  EXPECT_EQ(CareerLink::current().upgradeValueAsFloat(t::kCashInterest), 0.007f);
  // For a type without a track the link answers zero, where getUpgrade() gives null, so its
  // callers need no check.
  EXPECT_EQ(CareerLink::current().upgradeValueAsInt(-1), 0);
  EXPECT_EQ(CareerLink::current().upgradeValueAsFloat(t::kCount), 0.0f);
}

// ---- A broken catalogue ----

TEST_F(UpgradesTest, ABrokenCatalogueEndsTheProcess) {
  // EXPECT_EXIT runs the statement in a child process, so the exit does not stop the test run. It
  // checks both the exit code and the text written to standard error.
  EXPECT_EXIT(GameUpgrade(t::kMatchSpeed, wholes({1, 2, 3}), GameUpgrade::Costs{0, 1}, 0),
              ::testing::ExitedWithCode(1), "ERROR: GameUpgrade: Costs must match value size!");
  // Two empty lists have the same length and pass the size comparison, so an empty track needs a
  // check of its own.
  EXPECT_EXIT(GameUpgrade(t::kMatchSpeed, GameUpgrade::Values{}, GameUpgrade::Costs{}, 0),
              ::testing::ExitedWithCode(1), "ERROR: GameUpgrade: A track needs at least one value!");
  // Speed 4 has no steps, so the build already fails at its first amount, 0.
  EXPECT_EXIT(UpgradeCatalogue::buildCashValues(10'000, 1'000'000, 4), ::testing::ExitedWithCode(1),
              "ERROR: UserUpgrades: No cash step for 0 at speed 4!");
  // Speed 3's table ends at 14,000,000.
  EXPECT_EXIT(UpgradeCatalogue::buildCashValues(10'000, 20'000'000, 3), ::testing::ExitedWithCode(1),
              "ERROR: UserUpgrades: No cash step for 14000000 at speed 3!");
}

}  // namespace
}  // namespace kelvray
