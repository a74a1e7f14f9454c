/*
 * Owns a career's clubs, managers, players and regions, and answers lookups, fixture queries and
 * saves over them. A club or person is found by uuid, which is its index in the owning list, so
 * the lists must not be reordered. newGame loads and balances the world, while buildSuperLeagues
 * groups the clubs into leagues by reputation. refreshCachedData then points people at their clubs
 * and clubs at their leagues, and is needed again whenever those links change wholesale. A loaded
 * world passes through findDamage, which checks that the uuids lead somewhere.
 */
#include "model/world/GameData.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "foundation/HelperMaths.h"
#include "foundation/RemoteSwitches.h"
#include "foundation/SortHelper.h"
#include "model/world/CareerLink.h"
#include "model/world/GameDataLoader.h"
#include "model/world/PeopleBuilder.h"
#include "platform/Console.h"

namespace kelvray {

using platform::Console;

namespace {

// Must stay even, since FixtureGenerator refuses an odd number of clubs. Twenty clubs meeting
// twice make 38 weeks of 10 matches, 380 fixtures a league.
constexpr std::size_t kClubsPerLeague = 20;
// Equal to the relegation count, so that as many clubs can go up across a league boundary as come
// down.
constexpr int kPromotionRows = 3;
constexpr int kRelegationRows = 3;
constexpr int kTimesClubsMeet = 2;

// A player this far from his club's reputation, either way, is pulled in.
constexpr float kBalanceGap = 20;

// The suitable-club window: 6 either side of the player, moved up 2 a step.
constexpr float kWindowReach = 6;
// Smaller than the window's full width of 12, so neighbouring windows overlap (-6 to 6, then -4 to
// 8) and no club falls between two of them.
constexpr float kWindowStep = 2;

// The youth a club takes on.
constexpr int kYouthAge = 18;
// The same ceiling at which FootyPerson::setReputation holds a reputation.
constexpr int kYouthTopReputation = 99;
constexpr float kYouthHomeNationality = 0.6f;

// The uuid is used directly as an index. A negative or too large one gives nullptr, so callers
// must test the result.
template <class T>
T* at(const std::vector<std::unique_ptr<T>>& items, int uuid) {
  if (uuid < 0 || static_cast<std::size_t>(uuid) >= items.size()) return nullptr;
  return items[static_cast<std::size_t>(uuid)].get();
}

template <class T>
std::vector<T*> all(const std::vector<std::unique_ptr<T>>& items) {
  std::vector<T*> out;
  out.reserve(items.size());
  for (const auto& item : items) out.push_back(item.get());
  return out;
}

// Keeps the order and any repeats of the uuids but skips those that lead nowhere, so the result
// can be shorter than the input and its positions need not match.
template <class T>
std::vector<T*> withUUIDs(const std::vector<std::unique_ptr<T>>& items, const std::vector<int>& uuids) {
  std::vector<T*> out;
  out.reserve(uuids.size());
  for (const int uuid : uuids)
    if (T* item = at(items, uuid)) out.push_back(item);
  return out;
}

float meanReputation(const std::vector<Team*>& clubs) {
  // Avoids dividing by zero, which would give a non-number.
  if (clubs.empty()) return 0;
  float total = 0;
  for (const Team* club : clubs) total += club->getReputation();
  return total / static_cast<float>(clubs.size());
}

// Uses the same format as the balanceTeams log line, so comparing two of these texts tells whether
// the printed figures would differ.
std::string oneDecimal(float value) { return platform::format("%.1f", static_cast<double>(value)); }

template <class People>
platform::Array classStrings(const People& people) {
  platform::Array texts;
  texts.reserve(people.size());
  for (const auto& person : people) texts.emplace_back(person->toClassString());
  return texts;
}

// People rebuilt from their saved texts, in order; nothing when one of them
// cannot be read.
template <class Person>
std::optional<std::vector<std::unique_ptr<Person>>> peopleFromSave(const platform::KeyedUnarchiver& coder,
                                                                   const std::string& key) {
  std::vector<std::unique_ptr<Person>> people;
  const platform::Value* saved = coder.decodeValue(key);
  // A missing or nil field counts as no people and is not a failure.
  if (!saved || saved->isNil()) return people;
  if (!saved->array()) {
    coder.fail("field " + key + " is not an array");
    return std::nullopt;
  }
  people.reserve(saved->array()->size());
  for (const platform::Value& item : *saved->array()) {
    auto person = std::make_unique<Person>();
    if (!item.string() || !person->fromClassString(*item.string())) {
      // Only readable people have been added so far, so the list's size is the index of the entry
      // that failed.
      coder.fail("field " + key + " entry " + std::to_string(people.size()) + " is not a readable person");
      return std::nullopt;
    }
    people.push_back(std::move(person));
  }
  return people;
}

}  // namespace

GameData::GameData() = default;
GameData::~GameData() = default;

// ---- Phases ----

void GameData::newGame() {
  // The order of the next steps matters: balanceTeams measures players against their club's
  // reputation, so the clubs' figures must be worked out first. No leagues are built here; that is
  // left to buildSuperLeagues.
  LoadedGameData loaded = GameDataLoader::loadFromFileSystem(RemoteSwitches::sharedInstance().realNames());
  setWorld(std::move(loaded.allTeams()), std::move(loaded.allManagers()), std::move(loaded.allPlayers()));
  setTeamReputations();
  balanceTeams();
  Console::linef("_allTeams:      %d", static_cast<int>(allTeams_.size()));
  Console::linef("_allManagers:   %d", static_cast<int>(allManagers_.size()));
  Console::linef("_allPlayers:    %d", static_cast<int>(allPlayers_.size()));
}

// Unlike in a new game, the players are not balanced again, so their reputations stay as they were
// saved.
void GameData::continueGame() { setTeamReputations(); }

void GameData::weeklyProcessing() {
  if (allRegions_)
    for (const auto& [name, region] : *allRegions_) region->weeklyProcessing();
  // A person's own step takes one week off an injury. Going through the owning lists reaches each
  // person once, including those without a club.
  for (const auto& manager : allManagers_) manager->weeklyProcessing();
  for (const auto& player : allPlayers_) player->weeklyProcessing();
}

void GameData::newSeason() {
  if (allRegions_)
    for (const auto& [name, region] : *allRegions_) region->newSeason();
  // Clears cards and the season's counters, while injuries and suspensions carry over.
  for (const auto& manager : allManagers_) manager->newSeason();
  for (const auto& player : allPlayers_) player->newSeason();
}

void GameData::debug() const {
  const std::string dashes(19, '-');
  Console::line(dashes);
  Console::line("Game Data");
  Console::line(dashes);
  Console::line(dashes);
}

// Replaces the three lists only. Pointers from people to clubs are set by refreshCachedData, and
// the regions stay as they are. Each item must sit at the index equal to its uuid.
void GameData::setWorld(TeamList teams, ManagerList managers, PlayerList players) {
  allTeams_ = std::move(teams);
  allManagers_ = std::move(managers);
  allPlayers_ = std::move(players);
}

// ---- World building ----

void GameData::buildSuperLeagues() { buildSuperLeagues(CareerLink::current().userTeamUuid()); }

void GameData::buildSuperLeagues(int keepTeamUuid) {
  // The clubs' league pointers lead into the leagues about to be replaced.
  for (const auto& club : allTeams_) club->setLeague(nullptr);
  // The new leagues hold only uuids, so every club's league pointer stays null until
  // refreshCachedData runs. A club left out of the leagues keeps a null pointer after that too.
  allRegions_ = buildSuperLeagues(getAllTeams(), keepTeamUuid);
}

// Cuts the clubs, strongest first, into leagues of twenty. With 45 clubs there are two leagues and
// 40 places, so five clubs are left out. With fewer than twenty the region is still made, but
// holds no league.
GameData::RegionMap GameData::buildSuperLeagues(const std::vector<Team*>& clubs, int keepTeamUuid) {
  std::vector<Team*> sorted = SortHelper::sortTeamsByReputation(clubs);
  const std::size_t leagueCount = sorted.size() / kClubsPerLeague;
  const std::size_t placed = leagueCount * kClubsPerLeague;

  // The weakest clubs are left out when the count is not a multiple of
  // twenty; the kept club (the user's) takes the last place instead of the
  // weakest of the others, so it never ends a season without a league.
  const auto kept = std::find_if(sorted.begin() + static_cast<std::ptrdiff_t>(placed), sorted.end(),
                                 [keepTeamUuid](const Team* club) { return club->uuid() == keepTeamUuid; });
  // A negative uuid means there is no club to keep. The search starts behind the placed clubs, so
  // a club that has earned a place is not moved.
  if (placed > 0 && keepTeamUuid >= 0 && kept != sorted.end()) {
    // The pointer is copied out first because erase invalidates the iterator. With 45 clubs, a
    // kept club at index 42 goes in at index 39, and the one that stood there slides to 40, just
    // outside the last league.
    Team* club = *kept;
    sorted.erase(kept);
    sorted.insert(sorted.begin() + static_cast<std::ptrdiff_t>(placed - 1), club);
  }

  std::vector<std::unique_ptr<SuperLeague>> leagues;
  leagues.reserve(leagueCount);
  for (std::size_t i = 0; i < leagueCount; ++i) {
    const auto first = sorted.begin() + static_cast<std::ptrdiff_t>(i * kClubsPerLeague);
    const std::vector<Team*> members(first, first + static_cast<std::ptrdiff_t>(kClubsPerLeague));
    // The top league has nowhere to promote to and the bottom one nowhere to relegate to; a single
    // league is both and gets 0 for each.
    const int promotionRows = i == 0 ? 0 : kPromotionRows;
    const int relegationRows = i + 1 == leagueCount ? 0 : kRelegationRows;
    auto league = std::make_unique<SuperLeague>(platform::format("%s %d", "Super League", static_cast<int>(i + 1)),
                                                getUUIDsFromTeams(members), promotionRows, relegationRows,
                                                kTimesClubsMeet, FixtureEntry::kLeagueFixture, platform::Array{});
    // The money is fixed now, from the clubs as they stand, for good.
    league->setFinances(SuperLeague::financesForReputation(meanReputation(members)));
    leagues.push_back(std::move(league));
  }

  RegionMap regions;
  regions.emplace(Region::kSuperLeagueRegion, std::make_unique<Region>(Region::kSuperLeagueRegion, std::move(leagues)));
  return regions;
}

// Rebuilds the back-pointers from the uuid lists held by clubs and leagues, which are the source
// of truth. It only sets pointers and clears none, which is why buildSuperLeagues nulls the old
// league pointers itself.
void GameData::refreshCachedData() {
  for (const auto& club : allTeams_) {
    for (FootyPlayer* player : getFootyPlayersWithUUIDs(club->playerUUIDs())) player->setTeam(club.get());
    if (FootyManager* manager = getFootyManagerWithUUID(club->managerUUID())) manager->setTeam(club.get());
  }
  for (SuperLeague* league : getAllLeagues())
    for (Team* club : getTeamsFromUUIDs(league->teamUUIDs())) club->setLeague(league);
}

void GameData::setTeamReputations() {
  for (const auto& club : allTeams_) club->recalcReputation();
}

// Pulls outlying players halfway towards their club and then works the club's reputation out
// again. It is a single pass: a gap of 50 shrinks to 25 against the old figure and is not halved a
// second time.
void GameData::balanceTeams() {
  const std::string dashes(17, '-');
  Console::line(dashes);
  Console::line("balanceTeams");
  Console::line(dashes);
  for (const auto& club : allTeams_) {
    // Taken once per club, so every player is measured against the same figure and the order of
    // the squad makes no difference.
    const float before = club->getReputation();
    bool changed = false;
    for (FootyPlayer* player : getFootyPlayersWithUUIDs(club->playerUUIDs())) {
      const float reputation = player->getReputation();
      const float gap = reputation - before;
      // A gap of exactly 20 counts. At a club of 50, a player of 80 becomes 65 and one of 30
      // becomes 40, while one of 69 is left alone.
      if (gap >= kBalanceGap || gap <= -kBalanceGap) {
        player->setReputation((before + reputation) * 0.5f);
        changed = true;
      }
    }
    if (!changed) continue;
    club->recalcReputation();
    const float after = club->getReputation();
    if (oneDecimal(before) != oneDecimal(after))
      Console::linef("%-30s - %.1f -> %.1f", club->name().c_str(), static_cast<double>(before),
                     static_cast<double>(after));
  }
  Console::line(dashes);
}

// ---- Leagues ----

std::vector<SuperLeague*> GameData::getAllLeagues() const {
  std::vector<SuperLeague*> leagues;
  // Before any leagues are built there are no regions, and the callers simply loop over nothing.
  if (!allRegions_) return leagues;
  for (const auto& [name, region] : *allRegions_) {
    std::vector<SuperLeague*> own = region->leagues();
    leagues.insert(leagues.end(), own.begin(), own.end());
  }
  return leagues;
}

// Finds the region by asking each for the league's position. It gives nullptr when no region holds
// the league, which the promotion and relegation lookups below pass on.
Region* GameData::getRegionForLeague(const AbstractLeague& league) const {
  if (!allRegions_) return nullptr;
  for (const auto& [name, region] : *allRegions_)
    if (region->indexOfLeague(league) >= 0) return region.get();
  return nullptr;
}

SuperLeague* GameData::getPromoteLeagueForLeague(const AbstractLeague& league) const {
  const Region* region = getRegionForLeague(league);
  return region ? region->getLeagueAbove(league) : nullptr;
}

SuperLeague* GameData::getRelegateLeagueForLeague(const AbstractLeague& league) const {
  const Region* region = getRegionForLeague(league);
  return region ? region->getLeagueBelow(league) : nullptr;
}

// ---- People and clubs by uuid ----

FootyPlayer* GameData::getFootyPlayerWithUUID(int uuid) const { return at(allPlayers_, uuid); }

FootyManager* GameData::getFootyManagerWithUUID(int uuid) const { return at(allManagers_, uuid); }

Team* GameData::getTeamWithUUID(int uuid) const { return at(allTeams_, uuid); }

std::vector<FootyPlayer*> GameData::getFootyPlayersWithUUIDs(const std::vector<int>& uuids) const {
  return withUUIDs(allPlayers_, uuids);
}

std::vector<FootyManager*> GameData::getFootyManagersWithUUIDs(const std::vector<int>& uuids) const {
  return withUUIDs(allManagers_, uuids);
}

std::vector<Team*> GameData::getTeamsFromUUIDs(const std::vector<int>& uuids) const {
  return withUUIDs(allTeams_, uuids);
}

std::vector<int> GameData::getUUIDsFromTeams(const std::vector<Team*>& clubs) {
  std::vector<int> uuids;
  uuids.reserve(clubs.size());
  for (const Team* club : clubs) uuids.push_back(club->uuid());
  return uuids;
}

// ---- Clubs ----

std::vector<Team*> GameData::getAllTeams() const { return all(allTeams_); }

// Clubs come league by league in the region's order unless sorting by name is asked for. Clubs
// without a league are not among them.
std::vector<Team*> GameData::getTeamsInRegion(const Region& region, bool sortByName) const {
  std::vector<Team*> clubs;
  for (const SuperLeague* league : region.leagues()) {
    std::vector<Team*> own = getTeamsFromUUIDs(league->teamUUIDs());
    clubs.insert(clubs.end(), own.begin(), own.end());
  }
  return sortByName ? SortHelper::sortTeamsByName(std::move(clubs)) : clubs;
}

Team* GameData::findTeamInRegion(const std::string& regionName, const std::string& clubName) const {
  if (!allRegions_) return nullptr;
  const auto region = allRegions_->find(regionName);
  if (region == allRegions_->end()) return nullptr;
  // The match is exact and case-sensitive, and the first hit wins. Sorting is switched off because
  // only one club is sought.
  for (Team* club : getTeamsInRegion(*region->second, false))
    if (club->name() == clubName) return club;
  return nullptr;
}

// Picks a random club whose reputation is near the player's, moving the search upwards until
// enough clubs are in reach. It gives nullptr only when no candidate is left.
Team* GameData::getSuitableTeamForPlayer(const FootyPlayer& player, bool excludeCurrentTeam,
                                         int minTeamsNeeded) const {
  const float reputation = player.getReputation();
  // A player without a club gets -1, which no club's uuid equals in a sound world, so nobody is
  // excluded for him.
  const int current = player.team() ? player.team()->uuid() : -1;
  std::vector<Team*> candidates;
  candidates.reserve(allTeams_.size());
  for (const auto& club : allTeams_)
    if (!excludeCurrentTeam || club->uuid() != current) candidates.push_back(club.get());
  if (candidates.empty()) return nullptr;

  // At least one club is required, so the window is not empty when a random pick is taken from it.
  const std::size_t needed = static_cast<std::size_t>(std::max(1, minTeamsNeeded));
  // Window k runs from 2k - 6 to 2k + 6 above him. A club joins at the k
  // where the upper end reaches it, and a window between two such k holds
  // no club the one before it lacked; so looking only at those k, in order,
  // picks as moving up 2 at a time does, and ends after one look per club.
  // Stepping a float by 2 stands still past 2^25, and a damaged save can
  // put reputations that far apart.
  std::vector<Team*> window;
  // For a player of 70 and clubs of 60, 78 and 90 with one club needed, window 0 holds none of
  // them. The clubs join at k -8, 1 and 7, so the search jumps to k 1, where -4 to 8 takes in the
  // club of 78. The club of 60 is already below and is not picked this way.
  for (double k = 0;;) {
    const double lower = kWindowStep * k - kWindowReach;
    const double upper = kWindowStep * k + kWindowReach;
    double nextK = std::numeric_limits<double>::infinity();
    window.clear();
    for (Team* club : candidates) {
      const float gap = club->getReputation() - reputation;
      if (gap >= lower && gap <= upper) window.push_back(club);
      // Neither a non-number nor an infinity ever lies in a window.
      const double joinsAt = std::ceil((static_cast<double>(gap) - kWindowReach) / kWindowStep);
      if (joinsAt > k && joinsAt < nextK) nextK = joinsAt;
    }
    if (window.size() >= needed) return *HelperMaths::pickRandomFromArray(window);
    // No candidate joins at a later k, so further windows could only lose clubs.
    if (std::isinf(nextK)) break;
    k = nextK;
  }

  // The window has moved past every candidate: a player far above the rest
  // (or with too few clubs around) goes to one of the strongest instead.
  std::vector<Team*> strongest = SortHelper::sortTeamsByReputation(std::move(candidates));
  // Asking for more clubs than there are leaves the whole list to pick from. It cannot be empty,
  // since an empty candidate list returned earlier.
  strongest.resize(std::min(strongest.size(), needed));
  return *HelperMaths::pickRandomFromArray(strongest);
}

// ---- Fixtures ----

FixtureList GameData::getAllFixtures() const {
  // Copies the lists but not the fixtures: the entries are shared with the leagues, so a change to
  // one shows in both.
  FixtureList fixtures;
  for (const SuperLeague* league : getAllLeagues())
    fixtures.insert(fixtures.end(), league->getAllFixtures().begin(), league->getAllFixtures().end());
  return fixtures;
}

FixtureList GameData::getFixturesForSuperLeague(const AbstractLeague& league) const {
  return league.getAllFixtures();
}

FixtureList GameData::getFixturesForWeekNo(int weekNo, bool ignorePlayed) const {
  FixtureList fixtures;
  for (const SuperLeague* league : getAllLeagues()) {
    FixtureList own = league->getFixturesForWeekNo(weekNo, ignorePlayed);
    fixtures.insert(fixtures.end(), own.begin(), own.end());
  }
  return fixtures;
}

FixtureList GameData::getFixturesForTeam(const Team& club) const {
  // Relies on the club's cached league pointer, so refreshCachedData must have run since the
  // leagues were built. A club without a league has no fixtures.
  const AbstractLeague* league = club.league();
  return league ? FixtureEntry::getFixtures(league->getAllFixtures(), &club) : FixtureList{};
}

// Gives -1 when no league has fixtures. Otherwise the answer comes from the last league that has
// some, with no maximum taken; leagues built here are alike in size and number of meetings.
int GameData::getLastWeekNo() const {
  int last = -1;
  for (const SuperLeague* league : getAllLeagues())
    if (!league->getAllFixtures().empty()) last = league->getLastWeekNo();
  return last;
}

// ---- People ----

std::vector<FootyPlayer*> GameData::getAllPlayers() const { return all(allPlayers_); }

std::vector<FootyManager*> GameData::getAllManagers() const { return all(allManagers_); }

std::vector<FootyPlayer*> GameData::getAllPlayersInLeague(const AbstractLeague& league) const {
  std::vector<FootyPlayer*> players;
  // Goes through the clubs' own uuid lists and not the players' team pointers, so it works before
  // refreshCachedData too.
  for (const Team* club : getTeamsFromUUIDs(league.teamUUIDs())) {
    std::vector<FootyPlayer*> squad = getFootyPlayersWithUUIDs(club->playerUUIDs());
    players.insert(players.end(), squad.begin(), squad.end());
  }
  return players;
}

std::vector<FootyManager*> GameData::getAllManagersInLeague(const AbstractLeague& league) const {
  std::vector<FootyManager*> managers;
  for (const Team* club : getTeamsFromUUIDs(league.teamUUIDs()))
    if (FootyManager* manager = getFootyManagerWithUUID(club->managerUUID())) managers.push_back(manager);
  return managers;
}

// Gives the user's club a youth by taking over an existing player's record. Nobody is added to the
// player list, so its length and the rule that uuid equals index both hold.
void GameData::addYouthPlayer(FootyRole role, float minRep) {
  Team* userClub = getTeamWithUUID(CareerLink::current().userTeamUuid());
  if (!userClub) return;
  const std::vector<FootyPlayer*> byReputation = SortHelper::sortFootyPersonByReputation(getAllPlayers());
  // Walks the reputation order from its end and takes the first player of this position outside
  // the user's club; one with no club also qualifies. If there is none, nothing has been changed.
  const auto found = std::find_if(byReputation.rbegin(), byReputation.rend(), [&](const FootyPlayer* player) {
    return player->team() != userClub && player->role() == role;
  });
  if (found == byReputation.rend()) return;
  FootyPlayer& youth = **found;
  // The move updates both clubs while the record still describes the old player. His former club
  // gets nobody in return.
  youth.transferPlayer(userClub);

  // Nothing is left to draw from at the top of the scale.
  const int lowest = static_cast<int>(minRep);
  const int reputation = lowest < kYouthTopReputation ? HelperMaths::randomInt(lowest, kYouthTopReputation) : lowest;
  const std::string country = PeopleBuilder::getWeightedNationality(userClub->countryCode(), kYouthHomeNationality);
  // A temporary person who only supplies values. His details are copied across one by one and his
  // uuid is not, because the record must keep its own.
  const auto generated = PeopleBuilder::generatePlayer(country, kYouthAge, static_cast<float>(reputation), role);
  youth.setName(generated->firstName(), generated->surname());
  youth.setAge(generated->age());
  youth.setCountryCode(generated->countryCode());
  youth.setReputation(generated->getReputation());
  // Without these resets the youth would inherit the old player's cards, injury, ban and season
  // counters.
  youth.clearYellows();
  youth.clearInjury();
  youth.clearSuspension();
  youth.clearStats();
}

// ---- Saving ----

void GameData::encodeWithCoder(platform::KeyedArchiver& coder) const {
  if (allRegions_) {
    platform::Dictionary regions;
    for (const auto& [name, region] : *allRegions_) regions.emplace(name, platform::KeyedArchiver::valueOf(*region));
    coder.encodeValue("GameData.0", platform::Value(std::move(regions)));
  } else {
    // Nil marks leagues not built yet, as distinct from a dictionary with no regions;
    // initWithCoder restores that difference.
    coder.encodeValue("GameData.0", platform::Value());
  }
  // Clubs are saved as objects but people as compact texts, and initWithCoder reads each back the
  // same way. The lists must be written in index order, since findDamage compares positions with
  // uuids.
  coder.encodeObjects("GameData.1", allTeams_);
  coder.encodeValue("GameData.2", platform::Value(classStrings(allManagers_)));
  coder.encodeValue("GameData.3", platform::Value(classStrings(allPlayers_)));
}

// Regions and clubs are replaced before the people have been read, so after a failure this object
// can hold a mixture; the caller must check the coder and not play on with it. Cached pointers are
// not restored here, so refreshCachedData has to follow.
void GameData::initWithCoder(const platform::KeyedUnarchiver& coder) {
  allRegions_.reset();
  if (const platform::Value* saved = coder.decodeValue("GameData.0"); saved && !saved->isNil()) {
    if (!saved->dictionary()) return coder.fail("field GameData.0 is not a dictionary");
    // Filled apart and moved in only when every region has been read, so a failure midway leaves
    // no partial map.
    RegionMap regions;
    for (const auto& [name, item] : *saved->dictionary()) {
      auto region = coder.objectFrom<Region>(item);
      if (!region) return coder.fail("field GameData.0 holds an empty region");
      regions.emplace(name, std::move(region));
    }
    allRegions_ = std::move(regions);
  }

  allTeams_ = coder.decodeObjects<Team>("GameData.1");
  auto managers = peopleFromSave<FootyManager>(coder, "GameData.2");
  auto players = peopleFromSave<FootyPlayer>(coder, "GameData.3");
  if (coder.failed() || !managers || !players) return;
  allManagers_ = std::move(*managers);
  allPlayers_ = std::move(*players);

  // Comes last because the check follows uuids across all the lists.
  if (const auto damage = findDamage()) coder.fail("the saved world is damaged: " + *damage);
}

// Returns a description of the first fault found, or nothing. Once it passes, the uuids it checked
// can be looked up without meeting nullptr.
std::optional<std::string> GameData::findDamage() const {
  const auto outOfPlace = [](const char* what, std::size_t index, int uuid) {
    return platform::format("%s %zu carries uuid %d", what, index, uuid);
  };
  for (std::size_t i = 0; i < allManagers_.size(); ++i)
    if (allManagers_[i]->uuid() != static_cast<int>(i)) return outOfPlace("manager", i, allManagers_[i]->uuid());
  for (std::size_t i = 0; i < allPlayers_.size(); ++i)
    if (allPlayers_[i]->uuid() != static_cast<int>(i)) return outOfPlace("player", i, allPlayers_[i]->uuid());

  for (std::size_t i = 0; i < allTeams_.size(); ++i) {
    const Team& club = *allTeams_[i];
    if (club.uuid() != static_cast<int>(i)) return outOfPlace("club", i, club.uuid());
    // A manager is required for every club, so -1 is reported as damage. The message gives the
    // list's size: manager 40 of 40 is one past the last valid uuid, 39.
    if (!getFootyManagerWithUUID(club.managerUUID()))
      return platform::format("club %zu names manager %d of %zu", i, club.managerUUID(), allManagers_.size());
    for (const int uuid : club.playerUUIDs())
      if (!getFootyPlayerWithUUID(uuid))
        return platform::format("club %zu names player %d of %zu", i, uuid, allPlayers_.size());
  }

  for (const SuperLeague* league : getAllLeagues()) {
    for (const int uuid : league->teamUUIDs())
      if (!getTeamWithUUID(uuid))
        return platform::format("league %s names club %d of %zu", league->name().c_str(), uuid, allTeams_.size());
    // Fixtures carry their own club uuids apart from the league's list, so both sides of each
    // match are checked as well.
    for (const FixturePtr& fixture : league->getAllFixtures())
      for (const int uuid : {fixture->getHomeTeamUUID(), fixture->getAwayTeamUUID()})
        if (!getTeamWithUUID(uuid))
          return platform::format("a fixture of %s names club %d of %zu", league->name().c_str(), uuid,
                                  allTeams_.size());
  }
  return std::nullopt;
}

}  // namespace kelvray
