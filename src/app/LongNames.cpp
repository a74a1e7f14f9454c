#include "app/LongNames.h"

#include <algorithm>
#include <map>
#include <set>

#include "match/TeamSelection.h"
#include "model/career/GameFactory.h"
#include "model/career/UserSettings.h"
#include "model/world/AbstractLeague.h"
#include "model/world/FootyManager.h"
#include "model/world/FootyPlayer.h"
#include "model/world/GameData.h"
#include "model/world/NameBuilder.h"
#include "model/world/Team.h"
#include "rules/market/MarketRules.h"
#include "ui/framework/TQAppearance.h"

namespace kelvray {
namespace {

// Enough different people that a squad, a line-up or a screenful of the
// market never shows one name twice.
constexpr std::size_t kPeople = 40;
// The market's rows looked at from its top and from its end.
constexpr std::size_t kMarketEnds = 30;
// Of each country's lists, the widest few first names and surnames make
// its widest pairs.
constexpr std::size_t kPerList = 6;

int widthOf(const QFontMetrics& metrics, const std::string& text) {
  return metrics.horizontalAdvance(QString::fromStdString(text));
}

void rename(FootyPerson* person, const LongNames::FullName& name) {
  if (person) person->setName(name.first, name.second);
}

}  // namespace

std::vector<std::string> LongNames::widest(std::vector<std::string> names, const QFontMetrics& metrics,
                                           std::size_t count) {
  std::map<std::string, int> widths;
  for (const std::string& name : names) widths.emplace(name, widthOf(metrics, name));
  std::sort(names.begin(), names.end(), [&](const std::string& a, const std::string& b) {
    return widths[a] != widths[b] ? widths[a] > widths[b] : a < b;
  });
  names.erase(std::unique(names.begin(), names.end()), names.end());
  if (names.size() > count) names.resize(count);
  return names;
}

std::vector<LongNames::FullName> LongNames::widestPeople(const QFontMetrics& metrics, std::size_t count) {
  NameBuilder& lists = NameBuilder::sharedInstance();
  std::vector<std::string> people;
  std::map<std::string, FullName> split;
  for (const std::string& code : NameBuilder::getSupportedCountries()) {
    const auto* firsts = lists.readFirstMaleFromFile(code);
    const auto* surnames = lists.readSurnamesForCountry(code);
    if (!firsts || !surnames) continue;
    for (const std::string& first : widest(*firsts, metrics, kPerList))
      for (const std::string& surname : widest(*surnames, metrics, kPerList)) {
        const std::string whole = first + " " + surname;
        if (split.emplace(whole, FullName{first, surname}).second) people.push_back(whole);
      }
  }
  std::vector<FullName> chosen;
  for (const std::string& whole : widest(std::move(people), metrics, count)) chosen.push_back(split[whole]);
  return chosen;
}

void LongNames::placeInCareer(GameFactory& career) {
  GameData& world = career.gameData();
  Team* user = world.getTeamWithUUID(career.userTeamUuid());
  if (!user || !user->league()) return;
  const QFontMetrics metrics(ui::TQAppearance::getFontAvenirMedium(13, 12));

  std::vector<std::string> clubNames;
  for (const Team* club : world.getAllTeams())
    if (club != user) clubNames.push_back(club->name());
  const std::vector<Team*> league = user->league()->getTeams();
  const std::vector<std::string> longClubs = widest(std::move(clubNames), metrics, league.size());
  std::size_t nextClub = 0;
  for (Team* club : league)
    if (club != user && nextClub < longClubs.size()) club->setName(longClubs[nextClub++]);

  const std::vector<FullName> people = widestPeople(metrics, kPeople);
  if (people.empty()) return;
  std::size_t nextPerson = 0;
  const auto renameNext = [&](FootyPerson* person) { rename(person, people[nextPerson++ % people.size()]); };
  // Every squad of the league from the widest name on, so both sides of
  // the live match show the widest, and the widest of all goes to the man
  // the line-up makes captain wherever he plays: the name that carries the
  // captain's mark is the hardest a sheet shows.
  for (Team* club : league) {
    nextPerson = 0;
    std::vector<FootyPlayer*> squad = club->getPlayers();
    if (FootyPlayer* captain = TeamSelection::pickCaptain(squad)) {
      std::erase(squad, captain);
      squad.insert(squad.begin(), captain);
    }
    for (FootyPlayer* player : squad) renameNext(player);
    renameNext(club->getManager());
  }
  const std::vector<PersonRef> market =
      MarketRules::buildList(world, user->uuid(), career.userSettings().playerSearchInterestedOnly(),
                             career.userSettings().playerSearchPosition());
  // From each end inwards: the list opens at its top and the check looks
  // at its end too.
  nextPerson = 0;
  for (std::size_t row = 0; row < market.size() && row < kMarketEnds; ++row) renameNext(market[row].resolve(world));
  nextPerson = 0;
  for (std::size_t row = market.size(); row > kMarketEnds && row + kMarketEnds > market.size(); --row)
    renameNext(market[row - 1].resolve(world));
}

}  // namespace kelvray
