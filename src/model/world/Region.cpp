/*
 * Turns a stack of leagues from one season to the next, finds neighbours within it and saves it.
 * The place in leagues_ is the tier, with index 0 at the top, so the league above is at index
 * minus one and the league below at index plus one. The turn has a fixed order: clubs move on the
 * old season's tables first, and only then does each league start its new season with its new
 * clubs.
 */
#include "model/world/Region.h"

#include "foundation/SortHelper.h"
#include "model/world/CareerLink.h"
#include "model/world/GameDataLoader.h"
#include "model/world/Team.h"

namespace kelvray {

Region::Region(std::string name, std::vector<std::unique_ptr<SuperLeague>> leagues)
    : name_(std::move(name)), leagues_(std::move(leagues)) {
  // A league finds its neighbours through this pointer; without it, it would count as both top and
  // bottom league.
  for (const auto& league : leagues_) league->setRegion(this);
}

// ---- The season turn ----

void Region::newSeason() {
  // The season the career starts with has no final tables to move by.
  if (!CareerLink::current().isInitialSeason()) doLeaguePromotionAndRelegations();
  generateLeagueFixtures();
}

void Region::generateLeagueFixtures() {
  for (const auto& league : leagues_) league->newSeason();
}

void Region::doLeaguePromotionAndRelegations() {
  std::vector<LeagueSummaryContainer> summaries;
  summaries.reserve(leagues_.size());
  for (const auto& league : leagues_)
    summaries.push_back({league.get(), league->getChampionTeam(), league->getPromotionTeams(),
                         league->getRelegationTeams()});
  // The snapshot holds its own lists of clubs, so the loops inside are not disturbed while the
  // leagues' lists change under them.
  for (const LeagueSummaryContainer& summary : summaries)
    summary.league->performPromotionsAndRelegations(summary.champion, summary.promotions, summary.relegations);
}

void Region::weeklyProcessing() {
  for (const auto& league : leagues_) league->weeklyProcessing();
}

// ---- The stack ----

SuperLeague* Region::getTopTierLeague() const { return leagues_.empty() ? nullptr : leagues_.front().get(); }

bool Region::isTopTierLeague(const AbstractLeague& league) const {
  return !leagues_.empty() && leagues_.front().get() == &league;
}

// A region with one league has it as top and bottom tier at once.
bool Region::isBottomTierLeague(const AbstractLeague& league) const {
  return !leagues_.empty() && leagues_.back().get() == &league;
}

int Region::indexOfLeague(const AbstractLeague& league) const {
  for (std::size_t i = 0; i < leagues_.size(); ++i)
    if (leagues_[i].get() == &league) return static_cast<int>(i);
  return -1;
}

SuperLeague* Region::getLeagueAbove(const AbstractLeague& league) const {
  const int index = indexOfLeague(league);
  // Both 0 (the top tier) and -1 (not here) fail this test.
  return index > 0 ? leagues_[static_cast<std::size_t>(index - 1)].get() : nullptr;
}

SuperLeague* Region::getLeagueBelow(const AbstractLeague& league) const {
  const int index = indexOfLeague(league);
  // The -1 is ruled out before the cast to an unsigned type. With three leagues, index 2 gives 2 +
  // 1 >= 3 and so nullptr.
  if (index < 0 || static_cast<std::size_t>(index) + 1 >= leagues_.size()) return nullptr;
  return leagues_[static_cast<std::size_t>(index + 1)].get();
}

std::vector<Team*> Region::getAllTeams(bool sortByName) const {
  std::vector<Team*> clubs;
  for (const auto& league : leagues_) {
    std::vector<Team*> own = league->getTeams();
    clubs.insert(clubs.end(), own.begin(), own.end());
  }
  return sortByName ? SortHelper::sortTeamsByName(std::move(clubs)) : clubs;
}

std::string Region::getIcon() const {
  return GameDataLoader::getRegionLogo(name_).string();
}

std::vector<SuperLeague*> Region::leagues() const {
  std::vector<SuperLeague*> leagues;
  leagues.reserve(leagues_.size());
  for (const auto& league : leagues_) leagues.push_back(league.get());
  return leagues;
}

// ---- Saving ----

void Region::encodeWithCoder(platform::KeyedArchiver& coder) const {
  coder.encodeString("Region.name", name_);
  coder.encodeObjects("Region.leagues", leagues_);
}

void Region::initWithCoder(const platform::KeyedUnarchiver& coder) {
  name_ = coder.decodeString("Region.name").value_or("");
  leagues_ = coder.decodeObjects<SuperLeague>("Region.leagues");
  // A league does not restore its region when it is read, so the link is made again here, as in
  // the constructor.
  for (const auto& league : leagues_) league->setRegion(this);
}

}  // namespace kelvray
