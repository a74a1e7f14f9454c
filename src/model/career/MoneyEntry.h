/*
 * Holds a signed 64-bit total that starts at zero, changes through add or decoding, and compares
 * by amount alone.
 */
#pragma once

#include <cstdint>
#include <string>

#include "platform/KeyedArchive.h"

namespace kelvray {

// The running total of one kind of money.
class MoneyEntry final : public platform::Archivable {
 public:
  MoneyEntry() = default;
  explicit MoneyEntry(std::int64_t amount) : amount_(amount) {}

  std::int64_t amount() const { return amount_; }
  // Has no floor: adding -150 to a total of 100 leaves -50.
  void add(std::int64_t value) { amount_ += value; }

  std::string archiveClassName() const override { return "MoneyEntry"; }
  void encodeWithCoder(platform::KeyedArchiver& coder) const override;
  void initWithCoder(const platform::KeyedUnarchiver& coder) override;

  bool operator==(const MoneyEntry& other) const { return amount_ == other.amount_; }

 private:
  std::int64_t amount_ = 0;
};

}  // namespace kelvray
