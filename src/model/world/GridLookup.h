#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace kelvray {

// One piecewise-linear curve of a value from 0 to 99 (almost always a
// reputation), as rows [from, to, outFrom, outTo].
class GridLookup {
 public:
  using Row = std::array<double, 4>;

  explicit GridLookup(std::vector<Row> rows);

  // The clamped linear map of the row x falls in; below every row, the
  // lowest row's start value.
  double getValue(double x) const;
  std::string toString() const;

  // Highest `from` first.
  static std::vector<Row> sortByMinValue(std::vector<Row> rows);

 private:
  std::vector<Row> gridLines_;
};

// The four money curves of the game, built on first use.
class GridLookupManager {
 public:
  static GridLookupManager& sharedInstance();
  // Dropped at every new or continued career; the next use builds anew.
  static void closeFactory();

  // 0 when no curve has that name.
  double lookupGrid(const std::string& name, double x) const;
  std::string toString() const;

  static GridLookup buildPlayerWage();
  static GridLookup buildGKValuation();
  static GridLookup buildOutfiledValuation();
  static GridLookup buildUpgradeCostAdjuster();

  GridLookupManager() { initGameGrids(); }

 private:
  void initGameGrids();

  // Insertion order is kept for toString.
  std::vector<std::pair<std::string, GridLookup>> gridDict_;
};

inline constexpr const char* kGridPlayerWage = "GRID_LOOKUP_PLAYER_WAGE";
inline constexpr const char* kGridGKValuation = "GRID_LOOKUP_GK_VALUATION";
inline constexpr const char* kGridOutfieldValuation = "GRID_LOOKUP_OUTFIELD_VALUATION";
inline constexpr const char* kGridUpgradeCostAdjuster = "GRID_LOOKUP_UPGRADE_COST_ADJUSTER";

}  // namespace kelvray
