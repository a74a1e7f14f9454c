/*
 * Keeps an upgrade's level on its ladder and looks up prices and values in two parallel vectors
 * indexed by level. A constructor given two end prices derives the full list, then delegates to
 * the one that checks the ladder and clamps the starting level. Decoding restores a type and a
 * level only, so on a fresh object the ladder is empty, getMaxLevel is -1 and the lookups fall
 * back to zero.
 */
#include "model/career/GameUpgrade.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <utility>

#include "foundation/Helper.h"
#include "model/world/GridLookup.h"
#include "platform/Console.h"

namespace kelvray {

using platform::Console;

std::string UpgradeValue::description() const {
  if (!isFloat_) return std::to_string(int_);
  char text[32];
  // Seven significant digits print 5.3f as "5.3". to_chars writes no terminator, so the returned
  // end bounds the string.
  const auto end = std::to_chars(text, text + sizeof text, float_, std::chars_format::general, 7).ptr;
  return std::string(text, end);
}

namespace {

void checkLadder(const GameUpgrade::Values& values, const GameUpgrade::Costs& costs) {
  if (!values.empty() && values.size() == costs.size()) return;
  const std::string line(48, '=');
  Console::line(line);
  Console::line(values.empty() ? "ERROR: GameUpgrade: A track needs at least one value!"
                               : "ERROR: GameUpgrade: Costs must match value size!");
  platform::fatal(line);
}

}  // namespace

GameUpgrade::GameUpgrade(UpgradeType type, Values values, Costs costs, int startLevel)
    : values_(std::move(values)), costs_(std::move(costs)), isDisabled_(false), uType_(type) {
  // Checks the members, as the parameters have been moved from, and runs before the level is
  // clamped against the ladder's size.
  checkLadder(values_, costs_);
  setCurrentLevel(startLevel);
}

// The values are copied, not moved, because the same call reads their size and argument order is
// unspecified.
GameUpgrade::GameUpgrade(UpgradeType type, Values values, std::int32_t minCost, std::int32_t maxCost, int startLevel)
    : GameUpgrade(type, values, calcCostsWithMin(minCost, maxCost, values.size()), startLevel) {}

GameUpgrade::GameUpgrade(const GameUpgrade& other)
    : currentLevel_(other.currentLevel_),
      values_(other.values_),
      costs_(other.costs_),
      isDisabled_(false),
      uType_(other.uType_) {}

GameUpgrade::Costs GameUpgrade::calcCostsWithMin(std::int32_t min, std::int32_t max, std::size_t count) {
  Costs costs(count, 0);
  if (count == 0) return costs;
  const auto& curves = GridLookupManager::sharedInstance();
  costs.front() = min;
  // With a count of 1 this overwrites min, so the single price is max.
  costs.back() = max;
  for (std::size_t i = 1; i + 1 < count; ++i) {
    // The divisor is count: with 5 levels, levels 1, 2 and 3 read columns 19, 39 and 59 of the
    // curve.
    float x = static_cast<float>(i) * 99.0f / static_cast<float>(count);
    x = std::clamp(x, 0.0f, 99.0f);
    const double f = curves.lookupGrid(kGridUpgradeCostAdjuster, static_cast<int>(x));
    // Interpolates between the ends: min 1000, max 5000 and f 0.25 give 2000 before rounding.
    costs[i] = static_cast<std::int32_t>(min + static_cast<double>(max - min) * f);
  }
  for (auto& cost : costs) cost = Helper::roundMoney(cost);
  return costs;
}

// The outer max makes an empty ladder, whose highest level is -1, give level 0.
void GameUpgrade::setCurrentLevel(int level) { currentLevel_ = std::max(0, std::min(level, getMaxLevel())); }

void GameUpgrade::levelUp() {
  if (!isMaxed()) ++currentLevel_;
}

std::int32_t GameUpgrade::getCost(int level) const {
  if (level < 0 || level > getMaxLevel()) return 0;
  return costs_[static_cast<std::size_t>(level)];
}

std::int64_t GameUpgrade::getCostForCount(int count) const {
  std::int64_t total = 0;
  // At level 2 of a ladder ending at 4, a count of 3 stops at 4 and sums the prices of levels 3
  // and 4. A negative count costs 0.
  const int last = std::min(getMaxLevel(), currentLevel_ + std::max(count, 0));
  for (int level = currentLevel_ + 1; level <= last; ++level) total += getCost(level);
  return total;
}

const UpgradeValue& GameUpgrade::valueAt(int level) const {
  static const UpgradeValue kNone = UpgradeValue::whole(0);
  // Must come before the clamp, whose upper bound would be -1 here, below its lower bound.
  if (values_.empty()) return kNone;
  return values_[static_cast<std::size_t>(std::clamp(level, 0, getMaxLevel()))];
}

void GameUpgrade::debug() const {
  const std::string line(34, '-');
  Console::line(line);
  Console::linef("GameUpgrade uType:%u currentLevel:%d isDisabled:%s", uType_, currentLevel_,
                 isDisabled_ ? "Y" : "N");
  Console::line(line);
  for (std::size_t level = 0; level < values_.size(); ++level)
    Console::linef("%3d: Cost:%s  Value:%s ", static_cast<int>(level), Helper::moneyToShorthand(costs_[level]).c_str(),
                   values_[level].description().c_str());
}

void GameUpgrade::encodeWithCoder(platform::KeyedArchiver& coder) const {
  coder.encodeInt32(Helper::toPersistKey(*this, 0), static_cast<std::int32_t>(uType_));
  coder.encodeInt32(Helper::toPersistKey(*this, 1), currentLevel_);
}

void GameUpgrade::initWithCoder(const platform::KeyedUnarchiver& coder) {
  // Indexes 0 and 1 must match encodeWithCoder, or saved levels are not found.
  uType_ = static_cast<UpgradeType>(coder.decodeInt32(Helper::toPersistKey(*this, 0)));
  currentLevel_ = coder.decodeInt32(Helper::toPersistKey(*this, 1));
}

}  // namespace kelvray
