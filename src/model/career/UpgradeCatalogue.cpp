/*
 * Builds the full set of upgrade tracks, each a ladder of values with a matching list of prices
 * and a start level. The ladder builders make the values, the cost builders turn them into prices,
 * and the add helpers join both into a GameUpgrade keyed by its type. buildUpgrades runs these for
 * each track, then checks that the set is complete before it shuts two of them. A wrong catalogue
 * is a programming error, so a fault stops the program instead of being returned. Some start
 * levels are random, so two builds can differ.
 */
#include "model/career/UpgradeCatalogue.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <utility>

#include "foundation/Helper.h"
#include "foundation/HelperMaths.h"
#include "model/career/UserUpgrades.h"
#include "platform/Console.h"

namespace kelvray {

using platform::Console;
using Values = GameUpgrade::Values;
using Costs = GameUpgrade::Costs;

namespace {

// Does not return, which is why callers carry on without a fallback value after calling it. The
// reason is printed first because fatal is given only the closing rule.
[[noreturn]] void catalogueFault(const std::string& why) {
  const std::string line(48, '=');
  Console::line(line);
  Console::line("ERROR: UserUpgrades: " + why);
  platform::fatal(line);
}

// Rounds the way the number's text with that many decimals reads back, so a
// ladder shows 5.3 where the sum gave 5.2999997.
float roundToDecimals(float value, int decimals) {
  // Zero decimals means no rounding at all, not rounding to a whole number.
  if (decimals <= 0) return value;
  char text[64];
  const auto printed = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
  // Starts as the input, so a text that could not be read back would leave the value unrounded.
  float read = value;
  std::from_chars(text, printed.ptr, read);
  return read;
}

// A row applies to amounts strictly under below. Rows must stand in rising order, because stepFrom
// takes the first that fits.
struct CashRow {
  std::int64_t below;
  std::int32_t step;
};

// Steps widen with the amount, so long ladders stay a sensible length; speed
// 3 climbs more slowly through the middle amounts.
constexpr CashRow kCashSpeed2[] = {
    {10'000, 1'000},          {20'000, 2'000},          {50'000, 5'000},          {100'000, 10'000},
    {250'000, 25'000},        {500'000, 50'000},        {1'000'000, 50'000},      {2'000'000, 100'000},
    {5'000'000, 100'000},     {10'000'000, 250'000},    {14'000'000, 500'000},    {20'000'000, 500'000},
    {50'000'000, 1'000'000},  {70'000'000, 2'000'000},  {100'000'000, 5'000'000}, {200'000'000, 10'000'000},
};
// From 100,000 this table steps by 10,000 where speed 2 steps by 25,000. It ends at 14,000,000, so
// a ladder at this speed must stop short of that.
constexpr CashRow kCashSpeed3[] = {
    {10'000, 1'000},       {20'000, 2'000},       {50'000, 5'000},         {100'000, 10'000},
    {250'000, 10'000},     {500'000, 10'000},     {1'000'000, 25'000},     {2'000'000, 50'000},
    {5'000'000, 100'000},  {10'000'000, 200'000}, {14'000'000, 500'000},
};

template <std::size_t N>
std::int32_t stepFrom(const CashRow (&rows)[N], std::int64_t previous) {
  // The limit is exclusive: an amount of 10,000 skips the first row and gets 2,000 from the
  // second.
  for (const CashRow& row : rows)
    if (previous < row.below) return row.step;
  // Past the last row; buildCashValues treats 0 as a fault.
  return 0;
}

// Price of level i = (value[i] - value[i-1]) * m, m rising from low to high.
struct Multipliers {
  float low;
  float high;
};

void add(UpgradeCatalogue::Tracks& tracks, GameUpgrade upgrade) {
  // Read before the upgrade is moved into the map, since the fault message still needs it.
  const UpgradeType type = upgrade.uType();
  // emplace keeps an existing entry, so without this test a second track of the same type would be
  // dropped silently.
  if (!tracks.emplace(type, std::move(upgrade)).second)
    catalogueFault("Upgrade type " + std::to_string(type) + " is built twice!");
}

// A block shares one ladder and one price list; each track draws its own
// start level.
template <class StartLevel>
void addBlock(UpgradeCatalogue::Tracks& tracks, const std::vector<UpgradeType>& keys, const Values& values,
              const Costs& costs, StartLevel startLevel) {
  // startLevel is called once per type, in the order of keys, while the values and prices are the
  // same for the whole block.
  for (const UpgradeType type : keys) add(tracks, GameUpgrade(type, values, costs, startLevel()));
}

void addWithEnds(UpgradeCatalogue::Tracks& tracks, UpgradeType type, const Values& values, std::int32_t minCost,
                 std::int32_t maxCost, int startLevel) {
  add(tracks, GameUpgrade(type, values, minCost, maxCost, startLevel));
}

void addWithMultipliers(UpgradeCatalogue::Tracks& tracks, UpgradeType type, const Values& values, Multipliers m,
                        int startLevel) {
  // Prices follow the size of each step in the ladder, so this suits ladders that hold amounts of
  // money.
  add(tracks, GameUpgrade(type, values, UpgradeCatalogue::buildMultiplierCosts(values, m.low, m.high), startLevel));
}

}  // namespace

// count is the number of steps, so the ladder has count + 1 values: (16, 16, 1) gives 17 values,
// 16 to 32. A negative inc counts down.
Values UpgradeCatalogue::intsFrom(std::int32_t start, int count, std::int32_t inc) {
  Values values;
  // A negative count gives an empty ladder; without the max, the cast would turn it into a huge
  // size to reserve.
  values.reserve(static_cast<std::size_t>(std::max(count + 1, 0)));
  for (int i = 0; i <= count; ++i) values.push_back(UpgradeValue::whole(start + i * inc));
  return values;
}

Values UpgradeCatalogue::floatsFrom(float start, int count, float inc, int decimals) {
  Values values;
  values.reserve(static_cast<std::size_t>(std::max(count + 1, 0)));
  // Each value is worked out from start instead of from the one before, so float errors do not
  // build up along the ladder.
  for (int i = 0; i <= count; ++i)
    values.push_back(UpgradeValue::fraction(roundToDecimals(start + static_cast<float>(i) * inc, decimals)));
  return values;
}

std::int32_t UpgradeCatalogue::cashStep(std::int64_t previous, int speed) {
  if (speed == 2) return stepFrom(kCashSpeed2, previous);
  if (speed == 3) return stepFrom(kCashSpeed3, previous);
  return 0;
}

// The ladder starts at 0 and ends at the last amount not above endAmt. The step is looked up for
// that last amount too, so the speed table must reach beyond endAmt itself.
Values UpgradeCatalogue::buildCashValues(std::int32_t minInc, std::int32_t endAmt, int speed) {
  Values values;
  // Counted in 64 bits so that the final step beyond endAmt cannot overflow; what is stored never
  // exceeds endAmt and so fits 32 bits.
  for (std::int64_t amount = 0; amount <= endAmt;) {
    values.push_back(UpgradeValue::whole(static_cast<std::int32_t>(amount)));
    // The speed tables cover every amount the catalogue reaches; a ladder
    // that runs past them has been mistyped.
    const std::int32_t tableStep = cashStep(amount, speed);
    if (tableStep <= 0)
      catalogueFault("No cash step for " + std::to_string(amount) + " at speed " + std::to_string(speed) + "!");
    // minInc is a floor under the table. With 50,000 at speed 2 the ladder runs 0, 50,000, 100,000
    // and so on, and first widens to steps of 100,000 at 1,000,000.
    amount += std::max(minInc, tableStep);
  }
  return values;
}

Values UpgradeCatalogue::buildStadiumCapacityValues() {
  Values values;
  // Each part starts one of its own steps after the end of the part before: 3,000 is followed by
  // 3,200, 10,000 by 10,500, 25,000 by 26,000. The whole gives 140 capacities from 1,000 to
  // 120,000, and they must keep rising because the prices are taken from the differences.
  for (const Values& part : {intsFrom(1'000, 20, 100), intsFrom(3'200, 34, 200), intsFrom(10'500, 29, 500),
                             intsFrom(26'000, 24, 1'000), intsFrom(52'000, 24, 2'000), intsFrom(105'000, 3, 5'000)})
    values.insert(values.end(), part.begin(), part.end());
  return values;
}

Costs UpgradeCatalogue::buildMultiplierCosts(const Values& values, float costMinMulti, float costMaxMulti) {
  Costs costs;
  costs.reserve(values.size());
  const auto n = static_cast<float>(values.size());
  // Starting from 0 makes the first price cover the whole first value; a ladder that opens with 0
  // has a first price of 0 before rounding.
  std::int32_t previous = 0;
  for (std::size_t i = 0; i < values.size(); ++i) {
    const std::int32_t value = values[i].asInt();
    // Divides by the number of values, not by the last index, so the upper multiplier is
    // approached but not reached: four values with 4 and 16 give 4, 7, 10 and 13.
    const float m = costMinMulti + (costMaxMulti - costMinMulti) * static_cast<float>(i) / n;
    costs.push_back(Helper::roundMoney(static_cast<std::int32_t>(static_cast<float>(value - previous) * m)));
    previous = value;
  }
  return costs;
}

Costs UpgradeCatalogue::buildMultiplyCosts(std::int32_t start, double multiplier, std::int32_t maxAmt,
                                           std::size_t count) {
  Costs costs;
  costs.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    // Each price grows from the previous rounded one, so rounding carries forward: 50,000 at 1.5
    // gives 75,000 before rounding. The cap comes before the cast, which keeps long lists within
    // 32 bits; start itself is not capped.
    const double price = i == 0 ? start : std::min<double>(maxAmt, costs.back() * multiplier);
    costs.push_back(Helper::roundMoney(static_cast<std::int32_t>(price)));
  }
  return costs;
}

Costs UpgradeCatalogue::buildStadiumCapacityCosts(const Values& values, float minPricePerSeat,
                                                  float maxPricePerSeat) {
  Costs costs;
  // back() below needs at least one entry.
  if (values.empty()) return costs;
  costs.reserve(values.size());
  const float largest = values.back().asFloat();
  std::int32_t previous = 0;
  for (const UpgradeValue& entry : values) {
    const std::int32_t seats = entry.asInt();
    // The seat price follows the capacity, not the level number. With 0 to 11,000 and a largest
    // capacity of 120,000, the level of 60,000 seats pays 5,500 for each of the 2,000 seats it
    // adds, 11,000,000 before rounding.
    const float pricePerSeat = minPricePerSeat + (maxPricePerSeat - minPricePerSeat) * (entry.asFloat() / largest);
    costs.push_back(Helper::roundMoney(static_cast<std::int32_t>(pricePerSeat * static_cast<float>(seats - previous))));
    previous = seats;
  }
  return costs;
}

UpgradeCatalogue::Tracks UpgradeCatalogue::buildUpgrades() {
  namespace t = upgrade_type;
  Tracks tracks;

  // Per-role blocks, each type drawing its start level in turn.
  const auto fromFourToNine = [] { return HelperMaths::randomInt(4, 10); };
  const auto zeroOrOne = [] { return HelperMaths::randomInt(0, 2); };
  const Values interest = intsFrom(0, 99, 1);
  // The price list is sized from the ladder itself, so changing the ladder's length keeps one
  // price per value.
  addBlock(tracks, UserUpgrades::getPlayerInterestKeys(), interest,
           GameUpgrade::calcCostsWithMin(15'000, 30'000'000, interest.size()), fromFourToNine);
  const Values discount = floatsFrom(0, 25, 0.005f, 3);
  addBlock(tracks, UserUpgrades::getPlayerBuyKeys(), discount,
           GameUpgrade::calcCostsWithMin(5'000, 10'000'000, discount.size()), zeroOrOne);
  const Values bidSpeed = floatsFrom(0, 100, 0.02f, 2);
  addBlock(tracks, UserUpgrades::getPlayerXferListKeys(), bidSpeed,
           GameUpgrade::calcCostsWithMin(10'000, 20'000'000, bidSpeed.size()), zeroOrOne);
  const Values premium = floatsFrom(0, 25, 0.005f, 3);
  addBlock(tracks, UserUpgrades::getPlayerSellKeys(), premium,
           GameUpgrade::calcCostsWithMin(5'000, 10'000'000, premium.size()), zeroOrOne);

  // Finance.
  addWithMultipliers(tracks, t::kCashXferBudget, buildCashValues(50'000, 100'000'000, 2), {4, 16}, 1);
  addWithMultipliers(tracks, t::kCashShirtSponsor, buildCashValues(10'000, 40'000'000, 2), {3, 12}, 1);
  addWithEnds(tracks, t::kCashBonusMax, intsFrom(100, 59, 100), 100, 10'000'000, 0);
  addWithEnds(tracks, t::kCashBonusMin, intsFrom(50, 79, 50), 100, 8'000'000, 0);
  addWithEnds(tracks, t::kCashBonusTime, floatsFrom(5, 250, 0.1f, 1), 1'000, 10'000'000, 0);
  // This ladder counts down from 100 to 50 while its prices still rise.
  addWithEnds(tracks, t::kCashBonusWeeks, intsFrom(100, 50, -1), 25'000, 15'000'000, 0);
  addWithEnds(tracks, t::kCashVaultMax, intsFrom(5'000, 398, 2'500), 5'000, 10'000'000, 0);
  addWithEnds(tracks, t::kCashVaultSpeed, intsFrom(1'000, 198, 500), 2'500, 5'000'000, 0);
  const Values interestRate = floatsFrom(0, 50, 0.001f, 3);
  add(tracks, GameUpgrade(t::kCashInterest, interestRate,
                          buildMultiplyCosts(50'000, 1.12, 15'000'000, interestRate.size()), 1));

  // Match day.
  addWithEnds(tracks, t::kMatchSpeed, {UpgradeValue::whole(1), UpgradeValue::whole(2), UpgradeValue::whole(3)},
              1'000'000, 1'000'000, 1);
  // A switch rather than a ladder: the values are just 0 and 1, with one price for both ends.
  for (const UpgradeType type : {t::kMatchAutoStart, t::kMatchAutoStartHalf, t::kMatchAutoEnd})
    addWithEnds(tracks, type, intsFrom(0, 1, 1), 250'000, 250'000, 0);
  addWithEnds(tracks, t::kMatchTicketAway, floatsFrom(0, 200, 0.001f, 3), 2'000, 8'000'000, 0);
  const Values squad = intsFrom(16, 16, 1);
  add(tracks, GameUpgrade(t::kSquadCapacity, squad, buildMultiplyCosts(50'000, 1.5, 15'000'000, squad.size()), 0));

  // Stadium.
  const Values seats = buildStadiumCapacityValues();
  add(tracks, GameUpgrade(t::kStadiumCapacity, seats, buildStadiumCapacityCosts(seats, 0, 11'000), 0));
  addWithEnds(tracks, t::kStadiumAttMin, intsFrom(400, 498, 200), 4'000, 7'000'000, 0);
  // Tops out at 120,000, the largest stadium capacity, while the minimum track above ends at
  // 100,000.
  addWithEnds(tracks, t::kStadiumAttMax, intsFrom(1'000, 595, 200), 5'000, 8'000'000, 0);
  addWithEnds(tracks, t::kStadiumTicketPrice, floatsFrom(5, 90, 0.5f, 1), 500, 10'000'000, 0);
  addWithEnds(tracks, t::kStadiumExecBoxAv, intsFrom(0, 100, 1), 250'000, 30'000'000, 0);
  addWithEnds(tracks, t::kStadiumExecBoxCost, intsFrom(40, 373, 20), 1'500, 15'000'000, 0);
  addWithEnds(tracks, t::kStadiumClubShop, intsFrom(0, 200, 100), 500, 8'000'000, 0);
  addWithEnds(tracks, t::kStadiumBar, intsFrom(0, 200, 100), 500, 8'000'000, 0);
  addWithMultipliers(tracks, t::kStadiumPitchSponsor, buildCashValues(10'000, 15'000'000, 2), {3, 12}, 1);

  // Performance.
  addWithEnds(tracks, t::kPerformWinGame, intsFrom(0, 100, 250), 1'000, 10'000'000, 0);
  addWithEnds(tracks, t::kPerformDrawGame, intsFrom(0, 100, 250), 500, 5'000'000, 1);
  addWithEnds(tracks, t::kPerformLoseGame, intsFrom(0, 100, 250), 1'000, 10'000'000, 0);
  addWithEnds(tracks, t::kPerformGoalBonus, intsFrom(0, 50, 100), 1'000, 10'000'000, 0);
  addWithEnds(tracks, t::kPerformCleanSheetBonus, intsFrom(0, 300, 200), 500, 8'000'000, 0);
  addWithEnds(tracks, t::kPerformMOTM, intsFrom(0, 300, 200), 500, 8'000'000, 0);
  addWithEnds(tracks, t::kPerformTVRightsBonus, floatsFrom(0, 500, 0.001f, 3), 100, 5'000'000, 0);
  addWithEnds(tracks, t::kPerformMeritLeagueBonus, floatsFrom(0, 500, 0.001f, 3), 100, 5'000'000, 0);
  // The five season bonuses share this ladder and differ only in their multipliers, so a change
  // here moves all of them.
  const Values seasonBonus = buildCashValues(10'000, 10'000'000, 3);
  addWithMultipliers(tracks, t::kPerformPromoteBonus, seasonBonus, {2, 10}, 0);
  addWithMultipliers(tracks, t::kPerformRelegateBonus, seasonBonus, {2, 6}, 0);
  addWithMultipliers(tracks, t::kPerformTopHalfBonus, seasonBonus, {4, 12}, 0);
  addWithMultipliers(tracks, t::kPerformBottomHalfBonus, seasonBonus, {4, 12}, 0);
  addWithMultipliers(tracks, t::kPerformChampionsBonus, seasonBonus, {3, 10}, 0);

  // Keys in the map are distinct and sorted, so the right count together with the right highest
  // key means no type from 0 up is missing, as long as none is negative. The size is tested first,
  // so an empty map is never asked for its last entry.
  if (tracks.size() != t::kCount || tracks.rbegin()->first != t::kCount - 1)
    catalogueFault("The catalogue must hold the types 0-" + std::to_string(t::kCount - 1) + "!");

  // The manager is never listed or sold, so his two tracks stay shut.
  tracks.find(t::kPlayerXferList)->second.disable();
  // The result of find is used without a test, which relies on the completeness check having run
  // before it.
  tracks.find(t::kPlayerSell)->second.disable();
  return tracks;
}

void UpgradeCatalogue::debugCosts(const Tracks& tracks) {
  std::int64_t count = 0;
  std::int64_t total = 0;
  for (const auto& [type, upgrade] : tracks) {
    count += static_cast<std::int64_t>(upgrade.getCosts().size());
    // Added up in 64 bits: single prices go up to 30,000,000, and 72 of those would already
    // overflow 32 bits.
    for (const std::int32_t cost : upgrade.getCosts()) total += cost;
  }
  const std::string line(35, '=');
  Console::line(line);
  Console::linef("Total Upgrade Count: %d  Total Cost: %s", static_cast<int>(count),
                 Helper::moneyToShorthand(total).c_str());
  Console::line(line);
}

}  // namespace kelvray
