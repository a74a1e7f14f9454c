#pragma once

#include <array>
#include <vector>

#include "model/career/FinanceType.h"
#include "model/career/StatType.h"
#include "model/career/UpgradeType.h"

namespace kelvray {

// The six upgrade screens, one per family of upgrades, as tabs of one area.
// The tab number is what the career remembers as the tab last shown.
enum class UpgradeTab : int {
  TransferIn = 0,
  TransferOut = 1,
  Stadium = 2,
  Finance = 3,
  Football = 4,
  Performance = 5,
};
inline constexpr int kUpgradeTabCount = 6;

struct UpgradeTabLayout {
  UpgradeTab tab;
  const char* titleKey;
  const char* helpKey;
  // The tab button's picture and object name.
  const char* tabImage;
  const char* tabButton;
  // Rows in order. The transfer screens have a right column too: row r of
  // both columns is for the same football role.
  std::vector<UpgradeType> left;
  std::vector<UpgradeType> right;
  // Where a purchase on this screen is booked.
  FinanceType financeType;
  StatType statType;

  bool twoColumns() const { return !right.empty(); }

  static const UpgradeTabLayout& of(UpgradeTab tab);
  static const std::array<UpgradeTab, kUpgradeTabCount>& all();
};

}  // namespace kelvray
