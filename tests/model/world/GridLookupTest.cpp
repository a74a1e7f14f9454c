/*
 * Checks the lookup curves exactly: at knots, between them, past both ends and for an unknown
 * name. The named curves come through the shared holder, while single curves are built directly to
 * test row edges and order. The last test closes the holder and asks for it again.
 */
#include "model/world/GridLookup.h"

#include <gtest/gtest.h>

namespace kelvray {
namespace {

TEST(GridLookupTest, CurvesAtTheirKnotsBetweenAndBeyond) {
  // Between knots the value is linear: wage 84.5 lies 4.5/5 of the way from 30,000 to 60,000, so
  // 57,000. Outside the curve the nearest end holds.
  struct Case {
    const char* curve;
    double x;
    double expected;
  } cases[] = {
      {kGridPlayerWage, 0, 300},          {kGridPlayerWage, 5, 450},
      {kGridPlayerWage, 85, 60000},       {kGridPlayerWage, 99, 410000},
      {kGridPlayerWage, 120, 410000},     {kGridPlayerWage, -3, 300},
      {kGridPlayerWage, 84.5, 57000},     {kGridOutfieldValuation, 75, 6250000},
      {kGridGKValuation, 75, 4700000},    {kGridOutfieldValuation, 30, 60000},
      {kGridUpgradeCostAdjuster, 80, 0.145f}, {kGridUpgradeCostAdjuster, 99, 1.0},
      {kGridUpgradeCostAdjuster, 0, 0.0}, {"GRID_LOOKUP_NOTHING", 50, 0},
  };
  const GridLookupManager& curves = GridLookupManager::sharedInstance();
  for (const auto& c : cases)
    EXPECT_EQ(curves.lookupGrid(c.curve, c.x), c.expected) << c.curve << " at " << c.x;
}

TEST(GridLookupTest, ABoundaryBelongsToTheRowStartingThere) {
  // 80 to 85 rises faster than 70 to 80: the value at 80 must be the later
  // row's start, and just below it the earlier row's end.
  const GridLookup wage = GridLookupManager::buildPlayerWage();
  EXPECT_EQ(wage.getValue(80), 30000);
  EXPECT_LT(wage.getValue(79.99), 30000);
  const std::string firstRow = "\n95   99   100000000   150000000";
  EXPECT_EQ(GridLookupManager::buildGKValuation().toString().substr(0, firstRow.size()), firstRow);
}

TEST(GridLookupTest, CloseFactoryBuildsAFreshHolder) {
  // This call makes sure a holder exists to close.
  GridLookupManager::sharedInstance();
  GridLookupManager::closeFactory();
  EXPECT_EQ(GridLookupManager::sharedInstance().lookupGrid(kGridPlayerWage, 99), 410000);
}

}  // namespace
}  // namespace kelvray
