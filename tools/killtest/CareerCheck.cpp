#include "CareerCheck.h"

#include <algorithm>
#include <map>

#include "model/career/GameFactory.h"
#include "model/world/SuperLeague.h"
#include "model/world/Team.h"

namespace kelvray::killtest {
namespace {

// Every league of the bundled world plays twenty clubs; a league that lost
// or gained one came from a save that mixed two careers.
constexpr std::size_t kClubsPerLeague = 20;
// A season is 38 match weeks and the week after the last; anything far past
// that is a calendar that was never saved by the game.
constexpr int kLastPlausibleWeek = 60;

void checkLeagues(GameFactory& hub, std::vector<std::string>& faults) {
  const GameData& world = hub.gameData();
  const auto leagues = world.getAllLeagues();
  if (leagues.empty()) faults.push_back("the world has no league");
  std::map<int, int> leaguesOfClub;
  for (const SuperLeague* league : leagues) {
    if (league->teamUUIDs().size() != kClubsPerLeague)
      faults.push_back("league " + league->name() + " holds " + std::to_string(league->teamUUIDs().size()) +
                       " clubs");
    for (int uuid : league->teamUUIDs()) ++leaguesOfClub[uuid];
  }
  for (const auto& club : world.allTeams()) {
    const int count = leaguesOfClub.count(club->uuid()) ? leaguesOfClub[club->uuid()] : 0;
    if (count != 1) faults.push_back("club " + club->name() + " is in " + std::to_string(count) + " leagues");
  }
  const Team* user = hub.userPlayer().getTeam();
  if (!user)
    faults.push_back("the user's club is not in the world");
  else if (!user->league())
    faults.push_back("the user's club " + user->name() + " plays in no league");
}

void checkCalendar(GameFactory& hub, std::vector<std::string>& faults) {
  const int week = hub.userSeason().weekOfYearNo();
  const int season = hub.userSeason().seasonsPlayed();
  if (week < 0 || week > kLastPlausibleWeek) faults.push_back("week " + std::to_string(week) + " is out of range");
  if (season < 0) faults.push_back("season " + std::to_string(season) + " is out of range");
}

// The balance is derived from the all-time ledger, and each season total is
// a part of an all-time total of the same kind: a kind booked this season
// but never in all time means the two ledgers came from different saves.
void checkMoney(GameFactory& hub, std::vector<std::string>& faults) {
  const UserFinance& finance = hub.userFinance();
  std::int64_t sum = 0;
  for (const auto& [type, entry] : finance.moneyAllTime()) sum += entry.amount();
  if (finance.getBalance() != std::min(sum, UserFinance::kBalanceCap))
    faults.push_back("the balance " + std::to_string(finance.getBalance()) + " is not the ledger's sum " +
                     std::to_string(sum));
  if (finance.getIncome() + finance.getOutgoing() != sum)
    faults.push_back("income and outgoings do not add up to the ledger's sum");
  for (const auto& [type, entry] : finance.moneySeason())
    if (!finance.moneyAllTime().count(type))
      faults.push_back("money of kind " + std::to_string(static_cast<int>(type)) +
                       " booked this season but never in all time");
}

}  // namespace

std::vector<std::string> findCareerFaults(GameFactory& hub) {
  std::vector<std::string> faults;
  checkLeagues(hub, faults);
  checkCalendar(hub, faults);
  checkMoney(hub, faults);
  return faults;
}

}  // namespace kelvray::killtest
