#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "model/career/UpgradeType.h"
#include "platform/KeyedArchive.h"

namespace kelvray {

// One rung of an upgrade ladder: a whole number or a float, as the ladder
// was built. Reading a float as a whole number cuts it toward zero.
class UpgradeValue {
 public:
  static UpgradeValue whole(std::int32_t value) { return UpgradeValue(false, value, static_cast<float>(value)); }
  static UpgradeValue fraction(float value) {
    return UpgradeValue(true, static_cast<std::int32_t>(value), value);
  }

  bool isFloat() const { return isFloat_; }
  std::int32_t asInt() const { return int_; }
  float asFloat() const { return float_; }
  bool asBool() const { return isFloat_ ? float_ != 0.0f : int_ != 0; }
  // "50000", "5.3": how the debug log prints a value.
  std::string description() const;

  bool operator==(const UpgradeValue&) const = default;

 private:
  UpgradeValue(bool isFloat, std::int32_t whole, float fraction) : isFloat_(isFloat), int_(whole), float_(fraction) {}

  bool isFloat_;
  std::int32_t int_;
  float float_;
};

// One upgrade track: a ladder of values, one per level, and the price of
// reaching each level (costs[L] buys level L, so costs[0] is never paid).
// Buying a level is the caller's business: levelUp only moves the level.
// Only the type and the level are saved; the ladder comes from the catalogue.
class GameUpgrade final : public platform::Archivable {
 public:
  using Values = std::vector<UpgradeValue>;
  using Costs = std::vector<std::int32_t>;

  // What a save holds: a type and a level, no ladder.
  GameUpgrade() = default;
  // Ends the process when the ladder is empty or the prices do not match it
  // level for level: the catalogue is code, so that is a broken build.
  GameUpgrade(UpgradeType type, Values values, Costs costs, int startLevel);
  // Prices from the two end prices along the upgrade cost curve.
  GameUpgrade(UpgradeType type, Values values, std::int32_t minCost, std::int32_t maxCost, int startLevel);
  // A preview copy, for pricing several levels without touching the real
  // track. It is never disabled. Explicit, so no track is copied by accident.
  explicit GameUpgrade(const GameUpgrade& other);
  GameUpgrade(GameUpgrade&&) = default;
  GameUpgrade& operator=(GameUpgrade&&) = default;
  GameUpgrade& operator=(const GameUpgrade&) = delete;

  // count prices from min (level 0) to max (the last level), the levels
  // between following the upgrade cost curve, each rounded as money.
  static Costs calcCostsWithMin(std::int32_t min, std::int32_t max, std::size_t count);

  // Clamped to 0 .. the highest level.
  void setCurrentLevel(int level);
  int getCurrentLevel() const { return currentLevel_; }
  int getMaxLevel() const { return static_cast<int>(values_.size()) - 1; }
  bool isMaxed() const { return currentLevel_ >= getMaxLevel(); }
  void levelUp();

  // The price of reaching the level; 0 for a level the track does not have.
  std::int32_t getCost(int level) const;
  // The price of the next `count` levels, stopping at the highest level.
  // Summed in 64 bits: several levels of the dearest tracks pass 2^31.
  std::int64_t getCostForCount(int count) const;

  // A level above the highest reads the highest (and below 0 reads level 0).
  std::int32_t getValueAsInt(int level) const { return valueAt(level).asInt(); }
  float getValueAsFloat(int level) const { return valueAt(level).asFloat(); }
  bool getValueAsBool(int level) const { return valueAt(level).asBool(); }
  std::int32_t getCurrentValueAsInt() const { return getValueAsInt(currentLevel_); }
  float getCurrentValueAsFloat() const { return getValueAsFloat(currentLevel_); }
  bool getCurrentValueAsBool() const { return getValueAsBool(currentLevel_); }
  // One level up; the highest level's value once maxed.
  std::int32_t getNextValueAsInt() const { return getValueAsInt(currentLevel_ + 1); }
  float getNextValueAsFloat() const { return getValueAsFloat(currentLevel_ + 1); }
  bool getNextValueAsBool() const { return getValueAsBool(currentLevel_ + 1); }

  const Values& getValues() const { return values_; }
  const Costs& getCosts() const { return costs_; }
  UpgradeType uType() const { return uType_; }
  bool isDisabled() const { return isDisabled_; }
  // Shown on the upgrade screens but never sold.
  void disable() { isDisabled_ = true; }

  void debug() const;

  std::string archiveClassName() const override { return "GameUpgrade"; }
  void encodeWithCoder(platform::KeyedArchiver& coder) const override;
  // The saved level is kept as it was written; the catalogue track it is
  // laid over clamps it.
  void initWithCoder(const platform::KeyedUnarchiver& coder) override;

 private:
  const UpgradeValue& valueAt(int level) const;

  std::int32_t currentLevel_ = 0;
  Values values_;
  Costs costs_;
  bool isDisabled_ = false;
  UpgradeType uType_ = 0;
};

}  // namespace kelvray
