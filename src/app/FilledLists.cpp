#include "app/FilledLists.h"

#include <QFontMetrics>
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "app/LongNames.h"
#include "model/career/GameFactory.h"
#include "model/career/UserStats.h"
#include "model/world/AbstractLeague.h"
#include "model/world/FootyPlayer.h"
#include "model/world/GameData.h"
#include "model/world/Team.h"
#include "rules/summaries/SeasonEndPayout.h"
#include "rules/summaries/SeasonEndService.h"
#include "ui/framework/TQAppearance.h"

namespace kelvray {
namespace {

// Two digits on every count, as a long season gives, so the counts are as
// wide as a list ever shows them.
constexpr int kLeastCount = 10;
// A full season's league matches and more: the most capped player's count.
constexpr std::int16_t kMostApps = 46;

// `items` ordered by the width of their names at `metrics`, widest first.
template <class Item, class Name>
std::vector<Item*> widestFirst(const std::vector<Item*>& items, const QFontMetrics& metrics, Name nameOf) {
  std::vector<std::string> names;
  std::map<std::string, std::vector<Item*>> named;
  for (Item* item : items) {
    names.push_back(nameOf(*item));
    named[names.back()].push_back(item);
  }
  std::vector<Item*> ordered;
  for (const std::string& name : LongNames::widest(names, metrics, names.size()))
    for (Item* item : named[name]) ordered.push_back(item);
  return ordered;
}

}  // namespace

void FilledLists::placeInCareer(GameFactory& career) {
  Team* user = career.gameData().getTeamWithUUID(career.userTeamUuid());
  if (!user || !user->league()) return;
  const QFontMetrics metrics(ui::TQAppearance::getFontAvenirMedium(13, 12));
  const std::vector<Team*> clubs =
      widestFirst(user->league()->getTeams(), metrics, [](const Team& club) { return club.name(); });
  const int count = static_cast<int>(clubs.size());
  for (int place = 0; place < count; ++place) {
    const Team& club = *clubs[static_cast<std::size_t>(place)];
    for (FootyPlayer* player : club.getPlayers()) {
      player->setStatGoalsSuperLeague(0);
      player->setStatAssistsSuperLeague(0);
    }
    // The widest club's man heads both lists, and so on down.
    const std::vector<FootyPlayer*> players =
        widestFirst(club.getPlayers(), metrics, [](const FootyPlayer& player) { return player.getName(); });
    if (FootyPlayer* star = players.empty() ? nullptr : players.front()) {
      const auto tally = static_cast<std::int16_t>(kLeastCount + count - place);
      star->setStatGoalsSuperLeague(tally);
      star->setStatAssistsSuperLeague(tally);
      if (&club == user) star->setStatAppsClub(kMostApps);
    }
  }
  if (const std::optional<SeasonEndFacts> facts = SeasonEndFacts::fromCareer(career))
    career.userStats().addSeasonHistory(SeasonEndService::makeSeasonHistory(career, *facts));
}

}  // namespace kelvray
