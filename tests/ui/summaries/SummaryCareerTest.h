#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "match/MatchReport.h"
#include "match/MatchSimulator.h"
#include "match/TeamSelection.h"
#include "model/career/GameFactory.h"
#include "model/career/NewClubSetup.h"
#include "model/world/SuperLeague.h"
#include "model/world/Team.h"
#include "support/BundledWorld.h"
#include "support/UiTest.h"
#include "rules/common/MoneyLine.h"

namespace kelvray::testing {

// A career founded on the bundle's world as a new career does it, with the
// tools the summary tests share: playing a week, finishing a league in a
// chosen order, and watching the bookings and the save.
class SummaryCareerTest : public UiTest {
 public:
  using Booking = std::pair<FinanceType, std::int64_t>;

 protected:
  SummaryCareerTest() {
    platform.useSeededRandom(4021);
    TeamSelection::installAsLineupBuilder();
  }
  ~SummaryCareerTest() override { GameFactory::closeFactory(); }

  void startCareer() {
    ASSERT_NO_FATAL_FAILURE(extractBundledWorld(platform));
    GameFactory::closeFactory();
    GameFactory::sharedInstance().newGame();
    NewClubSetup::Inputs inputs;
    inputs.selectedNat = "ENG";
    inputs.selectedLogo = TQPair<std::string, std::string>("151515", "BadgeBlack");
    inputs.clubName = "Harbour Town";
    inputs.stadiumName = "Quay Road";
    ASSERT_NE(NewClubSetup(inputs).startGame(), nullptr);
  }

  static GameFactory& hub() { return GameFactory::sharedInstance(); }
  static Team& userClub() { return *hub().getTeamWithUUID(hub().userTeamUuid()); }

  // Decides every fixture of the week, as the hub does before the live
  // match, and rates the user's match as the live match does at full time.
  static MatchReportList playWeek() {
    GameFactory& career = hub();
    const FixtureList fixtures = career.gameData().getFixturesForWeekNo(career.userSeason().weekOfYearNo(), true);
    MatchReportList reports = MatchSimulator::playFixtures(fixtures, true);
    if (const MatchReportPtr user = MatchReport::findReport(reports, userClub())) user->generatePlayerRatings();
    return reports;
  }

  // Every fixture of the league decided so that the clubs finish in `order`
  // (first place first): the better placed club wins each match 1-0.
  static void finishLeague(const SuperLeague& league, const std::vector<int>& order) {
    const auto rank = [&order](int uuid) { return std::find(order.begin(), order.end(), uuid) - order.begin(); };
    for (const FixturePtr& fixture : league.getAllFixtures()) {
      const bool homeAhead = rank(fixture->getHomeTeamUUID()) < rank(fixture->getAwayTeamUUID());
      fixture->setResult(homeAhead ? 1 : 0, homeAhead ? 0 : 1);
    }
  }

  // Makes the league's first club the user's and finishes the league with it
  // at the 0-based position.
  static void finishAsUser(const SuperLeague& league, int position) {
    std::vector<int> order = league.teamUUIDs();
    const int user = order.front();
    hub().userPlayer().setTeamUUID(user);
    order.erase(order.begin());
    order.insert(order.begin() + position, user);
    finishLeague(league, order);
  }

  // The leagues of the world that have a league above them, and below.
  static SuperLeague* middleLeague() {
    for (SuperLeague* league : hub().gameData().getAllLeagues())
      if (league->getPromoteLeague() && league->getReleagteLeague()) return league;
    return nullptr;
  }

  BookingObserver spy() {
    return [this](FinanceType type, std::int64_t amount) { bookings.emplace_back(type, amount); };
  }

  // Saved since the last call.
  bool takeSaved() {
    const std::string key = "PERSIST_USER_SEASON_SAVE";
    const bool saved = platform.defaults->contains(key);
    platform.defaults->remove(key);
    return saved;
  }

  std::vector<Booking> bookings;
};

}  // namespace kelvray::testing
