#include <gtest/gtest.h>

#include <QFontMetrics>
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "app/FilledLists.h"
#include "app/LongNames.h"
#include "match/TeamSelection.h"
#include "model/career/UserSettings.h"
#include "model/career/UserStats.h"
#include "model/world/FootyPlayer.h"
#include "model/world/GameData.h"
#include "rules/common/SummaryCareer.h"
#include "rules/hub/WeekRunner.h"
#include "rules/leagues/ScorerRules.h"
#include "rules/market/MarketRules.h"
#include "summaries/SummaryCareerTest.h"
#include "ui/framework/TQAppearance.h"

namespace kelvray {
namespace {

// The view check's career as the check makes it: a new career, the widest
// names placed, the week played and the lists a new career shows empty
// filled. The check itself only sees that whatever names it shows fit;
// these say that it shows the widest where it says it does.
class CheckWorldTest : public testing::SummaryCareerTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(startCareer());
    // The names the world drew, before any is placed.
    for (const FootyPlayer* player : hub().gameData().getAllPlayers())
      widestDrawn = std::max(widestDrawn, width(player->getName()));
    LongNames::placeInCareer(hub());
    WeekRunner::startWeek(WeekRunner::getWeeklyFixtures());
    FilledLists::placeInCareer(hub());
    league = summary_career::userLeague(hub());
    ASSERT_NE(league, nullptr);
  }

  static int width(const std::string& text) {
    return QFontMetrics(ui::TQAppearance::getFontAvenirMedium(13, 12)).horizontalAdvance(QString::fromStdString(text));
  }
  std::vector<Team*> otherClubs() const {
    std::vector<Team*> clubs = league->getTeams();
    std::erase(clubs, &userClub());
    return clubs;
  }

  int widestDrawn = 0;
  SuperLeague* league = nullptr;
};

// No club outside the user's league has a name wider than the narrowest of
// the league's other clubs that the league does not show too; the user's
// club keeps the name it was given.
TEST_F(CheckWorldTest, TheUserLeagueShowsTheWorldsWidestClubNames) {
  std::set<std::string> shown;
  int narrowest = 1 << 20;
  for (const Team* club : otherClubs()) {
    shown.insert(club->name());
    narrowest = std::min(narrowest, width(club->name()));
  }
  EXPECT_EQ(shown.size(), otherClubs().size()) << "a name shown twice";
  for (const Team* club : hub().gameData().getAllTeams())
    if (club->league() != league && width(club->name()) > narrowest) EXPECT_TRUE(shown.contains(club->name())) << club->name();
  EXPECT_EQ(userClub().name(), "Harbour Town");
}

// Each side of every match of the league is captained by a man named at
// least as wide as anyone the world drew, and that is the widest name of
// his squad: the captain's mark goes on the longest name a sheet shows.
TEST_F(CheckWorldTest, EveryCaptainOfTheLeagueWearsTheWidestName) {
  const std::vector<Team*> clubs = league->getTeams();
  for (std::size_t i = 0; i < clubs.size(); ++i) {
    Team& club = *clubs[i];
    SCOPED_TRACE(club.name());
    const TeamSelection lineup(club, *clubs[(i + 1) % clubs.size()], true, true);
    ASSERT_NE(lineup.captain(), nullptr);
    const int captain = width(lineup.captain()->getName());
    EXPECT_GE(captain, widestDrawn);
    for (const FootyPlayer* player : club.getPlayers()) EXPECT_LE(width(player->getName()), captain);
  }
}

// The transfer market's first row and its last both name a man as wide as
// the widest the market lists, and at least as wide as anyone the world
// drew.
TEST_F(CheckWorldTest, TheMarketShowsTheWidestNamesAtBothEnds) {
  const std::vector<PersonRef> market =
      MarketRules::buildList(hub().gameData(), hub().userTeamUuid(), hub().userSettings().playerSearchInterestedOnly(),
                             hub().userSettings().playerSearchPosition());
  ASSERT_GE(market.size(), 2u);
  int widestListed = 0;
  for (const PersonRef& row : market) widestListed = std::max(widestListed, width(row.resolve(hub().gameData())->getName()));
  EXPECT_GE(widestListed, widestDrawn);
  for (const PersonRef& end : {market.front(), market.back()}) {
    const FootyPerson* person = end.resolve(hub().gameData());
    ASSERT_NE(person, nullptr);
    EXPECT_EQ(width(person->getName()), widestListed) << person->getName();
  }
}

// The league's scorers and assisters name every club of the league once,
// widest first, whatever the week gave; the club's history holds a season
// naming its widest player as top scorer, assister and most capped.
TEST_F(CheckWorldTest, TheFilledListsNameEveryClubWidestFirst) {
  for (const int mode : {ScorerRules::kGoals, ScorerRules::kAssists}) {
    SCOPED_TRACE(mode);
    const std::vector<ScorerRules::Row> rows =
        ScorerRules::rows(ScorerRules::getSuitablePlayers(mode, league->getTeams()), mode, hub().userTeamUuid());
    ASSERT_EQ(rows.size(), league->getTeams().size());
    std::set<std::string> clubs;
    for (std::size_t r = 0; r < rows.size(); ++r) {
      clubs.insert(rows[r].clubName);
      if (r > 0) EXPECT_LE(width(rows[r].clubName), width(rows[r - 1].clubName)) << rows[r].clubName;
    }
    EXPECT_EQ(clubs.size(), rows.size());
  }
  int widestOwn = 0;
  std::string widestName;
  for (const FootyPlayer* player : userClub().getPlayers())
    if (width(player->getName()) > widestOwn) widestOwn = width(player->getName()), widestName = player->getName();
  const auto& history = hub().userStats().seasonHistory();
  ASSERT_EQ(history.size(), 1u);
  for (const std::string& named : {history.front()->goals(), history.front()->assists(), history.front()->apps()})
    EXPECT_EQ(named.substr(0, named.rfind(" (")), widestName);
}

}  // namespace
}  // namespace kelvray
