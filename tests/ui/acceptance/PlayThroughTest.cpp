#include <gtest/gtest.h>

#include "acceptance/PlayThrough.h"

namespace kelvray::testing {
namespace {

// Three seasons of a club founded through club creation, every screen seen
// in every language on the way.
TEST_F(PlayThrough, ANewClubPlaysThreeSeasonsThroughEveryScreen) {
  playCareer(Founding::NewClub, 2024);
}

// The same with a club of the world taken over.
TEST_F(PlayThrough, ATakenOverClubPlaysThreeSeasonsThroughEveryScreen) {
  playCareer(Founding::TakeOver, 4711);
}

}  // namespace
}  // namespace kelvray::testing
