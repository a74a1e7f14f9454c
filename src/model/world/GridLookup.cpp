/*
 * Turns a reputation-like number into money or a factor by way of piecewise-linear tables. Each
 * curve sorts its rows once at construction, and a lookup walks them from the top down to the
 * first row that starts at or below the input. The manager holds the named curves behind one
 * shared instance; callers ask it by curve name, and it passes the input on to the matching curve.
 */
#include "model/world/GridLookup.h"

#include <algorithm>

#include "foundation/HelperMaths.h"
#include "platform/Console.h"

namespace kelvray {

namespace {

// Numbers as the curve tables print them: whole numbers without a fraction.
std::string number(double v) {
  // Six fixed decimals guarantee a dot, so stripping zeros can't eat into the whole part: 300 goes
  // "300.000000", "300.", "300", and 0.0001 keeps its four decimals.
  std::string text = platform::format("%.6f", v);
  text.erase(text.find_last_not_of('0') + 1);
  if (text.back() == '.') text.pop_back();
  return text;
}

}  // namespace

GridLookup::GridLookup(std::vector<Row> rows) : gridLines_(sortByMinValue(std::move(rows))) {}

// getValue depends on this descending order, since it stops at the first row whose start is not
// above x. Rows with equal starts keep their given order, so the first of them wins.
std::vector<GridLookup::Row> GridLookup::sortByMinValue(std::vector<Row> rows) {
  std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a[0] > b[0]; });
  return rows;
}

double GridLookup::getValue(double x) const {
  for (const Row& row : gridLines_) {
    // Only the row's start is tested. On the wage curve 65 skips the rows from 95 down to 70,
    // stops at 60 to 70 and gives 7500 + 0.5 * 7500 = 11250; 120 stops at the 95 row and is held
    // at 410000.
    if (row[0] <= x)
      return HelperMaths::map(static_cast<float>(x), static_cast<float>(row[0]), static_cast<float>(row[1]),
                              static_cast<float>(row[2]), static_cast<float>(row[3]));
  }
  return gridLines_.empty() ? 0.0 : gridLines_.back()[2];
}

std::string GridLookup::toString() const {
  std::string text;
  for (const Row& row : gridLines_)
    text += "\n" + number(row[0]) + "   " + number(row[1]) + "   " + number(row[2]) + "   " + number(row[3]);
  return text;
}

namespace {
// The pointer is static but its object is not, so the manager can be destroyed and rebuilt while
// the program runs.
std::unique_ptr<GridLookupManager>& instance() {
  static std::unique_ptr<GridLookupManager> manager;
  return manager;
}
}  // namespace

GridLookupManager& GridLookupManager::sharedInstance() {
  auto& manager = instance();
  if (!manager) manager = std::make_unique<GridLookupManager>();
  return *manager;
}

// References from an earlier sharedInstance call dangle after this, so fetch the manager again for
// each use.
void GridLookupManager::closeFactory() { instance().reset(); }

void GridLookupManager::initGameGrids() {
  gridDict_.clear();
  gridDict_.emplace_back(kGridPlayerWage, buildPlayerWage());
  gridDict_.emplace_back(kGridGKValuation, buildGKValuation());
  gridDict_.emplace_back(kGridOutfieldValuation, buildOutfiledValuation());
  gridDict_.emplace_back(kGridUpgradeCostAdjuster, buildUpgradeCostAdjuster());
}

// An unknown name gives the same 0 as a curve that is really 0 there, so callers can't tell the
// two apart.
double GridLookupManager::lookupGrid(const std::string& name, double x) const {
  for (const auto& [curveName, curve] : gridDict_)
    if (curveName == name) return curve.getValue(x);
  return 0;
}

std::string GridLookupManager::toString() const {
  const std::string dashes(16, '-');
  std::string text;
  for (const auto& [name, curve] : gridDict_) text += "\n" + dashes + "\n" + name + "\n" + dashes + curve.toString();
  return text;
}

// In this table and the three below, each row starts where the previous one ends, in input and
// output alike. Keep it so when editing, or the curve jumps at the seam.
GridLookup GridLookupManager::buildPlayerWage() {
  return GridLookup({{0, 10, 300, 600},
                     {10, 20, 600, 1000},
                     {20, 30, 1000, 1500},
                     {30, 40, 1500, 2000},
                     {40, 50, 2000, 3500},
                     {50, 60, 3500, 7500},
                     {60, 70, 7500, 15000},
                     {70, 80, 15000, 30000},
                     {80, 85, 30000, 60000},
                     {85, 90, 60000, 120000},
                     {90, 95, 120000, 250000},
                     {95, 99, 250000, 410000}});
}

GridLookup GridLookupManager::buildGKValuation() {
  return GridLookup({{0, 30, 500, 50000},
                     {30, 60, 50000, 800000},
                     {60, 80, 800000, 6000000},
                     {80, 90, 6000000, 30000000},
                     {90, 95, 30000000, 100000000},
                     {95, 99, 100000000, 150000000}});
}

GridLookup GridLookupManager::buildOutfiledValuation() {
  return GridLookup({{0, 30, 1000, 60000},
                     {30, 60, 60000, 1000000},
                     {60, 80, 1000000, 8000000},
                     {80, 90, 8000000, 40000000},
                     {90, 95, 40000000, 100000000},
                     {95, 99, 100000000, 300000000}});
}

GridLookup GridLookupManager::buildUpgradeCostAdjuster() {
  return GridLookup({{0, 10, 0.0, 0.0001},
                     {10, 20, 0.0001, 0.0004},
                     {20, 30, 0.0004, 0.003},
                     {30, 40, 0.003, 0.008},
                     {40, 50, 0.008, 0.018},
                     {50, 60, 0.018, 0.034},
                     {60, 70, 0.034, 0.07},
                     {70, 80, 0.07, 0.145},
                     {80, 85, 0.145, 0.31},
                     {85, 90, 0.31, 0.6},
                     {90, 95, 0.6, 0.85},
                     {95, 99, 0.85, 1.0}});
}

}  // namespace kelvray
