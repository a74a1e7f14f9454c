#pragma once

#include <string>
#include <vector>

namespace kelvray {
class GameFactory;
}

namespace kelvray::killtest {

// The cheap signs that a loaded career is whole: every league holds its
// clubs and every club sits in exactly one league, the user's club is in
// the world and in a league, the calendar is in range and the money reads
// as its ledger adds up. Each fault found is one line; none means whole.
std::vector<std::string> findCareerFaults(GameFactory& hub);

}  // namespace kelvray::killtest
