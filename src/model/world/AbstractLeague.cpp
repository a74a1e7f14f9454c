/*
 * Keeps a league's clubs as ids and its season as a fixture list, and works out everything about
 * the table from the played fixtures each time it is asked. No standings are stored, so a result
 * shows up in the next call. The list has to be in week order, because the standings walk and the
 * first and last week depend on it. A separate index by week serves the weekly lookup and is
 * rebuilt whenever the list is replaced. Clubs are found through the current career only when a
 * caller needs them.
 */
#include "model/world/AbstractLeague.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <numeric>
#include <unordered_map>

#include "foundation/SortHelper.h"
#include "model/world/CareerLink.h"
#include "model/world/FixtureGenerator.h"
#include "model/world/Team.h"
#include "platform/Console.h"

namespace kelvray {
namespace {

// Two decimals with "." whatever the process locale.
std::string twoDecimals(float value) {
  // Room enough for any finite float: the largest has 39 digits before the point, so the
  // conversion's error code is not looked at.
  char buffer[64];
  const auto end =
      std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(value), std::chars_format::fixed, 2).ptr;
  return std::string(buffer, end);
}

std::vector<Team*> teamsOf(const std::vector<LeagueEntry>& rows, std::size_t from, std::size_t to) {
  std::vector<Team*> clubs;
  clubs.reserve(to - from);
  for (std::size_t i = from; i < to; ++i) clubs.push_back(rows[i].getTeam());
  return clubs;
}

constexpr std::size_t kFormLength = 5;

}  // namespace

// No fixtures are drawn here. The list stays empty until newSeason, setLeagueFixtures or a load
// fills it.
AbstractLeague::AbstractLeague(std::string name, std::vector<int> teamUUIDs, int highlightTopRows,
                               int highlightBottomRows, int numTimesPlay, std::uint64_t fixtureType,
                               platform::Array separators)
    : highlightTopRows_(highlightTopRows),
      highlightBottomRows_(highlightBottomRows),
      numTimesPlay_(numTimesPlay),
      name_(std::move(name)),
      teamUUIDs_(std::move(teamUUIDs)),
      fixtureType_(fixtureType),
      separators_(std::move(separators)) {}

// Ids the career has no club for are left out, so the result can be shorter than the id list and
// its positions need not match.
std::vector<Team*> AbstractLeague::getTeams() const {
  const CareerLink& career = CareerLink::current();
  std::vector<Team*> clubs;
  clubs.reserve(teamUUIDs_.size());
  for (const int uuid : teamUUIDs_)
    if (Team* club = career.getTeamWithUUID(uuid)) clubs.push_back(club);
  return clubs;
}

bool AbstractLeague::containsTeam(const Team& club) const {
  return std::find(teamUUIDs_.begin(), teamUUIDs_.end(), club.uuid()) != teamUUIDs_.end();
}

// Fixtures already drawn are left alone. In the standings, the removed club's matches then count
// only for its opponents.
void AbstractLeague::removeTeamUUID(int uuid) { std::erase(teamUUIDs_, uuid); }

void AbstractLeague::newSeason() {
  // An odd number of clubs draws nothing (the generator says so): the league
  // then sits the season out.
  FixtureList drawn =
      FixtureGenerator::generateSeasonFixtures(fixtureType_, teamUUIDs_, numTimesPlay_).value_or(FixtureList{});
  setLeagueFixtures(SortHelper::sortFixtureEntryByWeekNo(std::move(drawn)));
}

// ---- Fixtures ----

void AbstractLeague::setLeagueFixtures(FixtureList fixtures) {
  // Does not sort: callers pass the list in week order. The index holds positions in the old list,
  // so it has to be rebuilt with every change.
  leagueFixtures_ = std::move(fixtures);
  indexByWeek();
}

void AbstractLeague::indexByWeek() {
  byWeek_.resize(leagueFixtures_.size());
  std::iota(byWeek_.begin(), byWeek_.end(), std::size_t{0});
  // Sorts positions, not fixtures: weeks 3, 1, 3 give 1, 0, 2. The stable sort keeps fixtures of
  // one week in list order. A fixture whose week number changes later needs a new index, or the
  // binary search in getFixturesForWeekNo may miss it.
  std::stable_sort(byWeek_.begin(), byWeek_.end(), [this](std::size_t a, std::size_t b) {
    return leagueFixtures_[a]->getWeekNo() < leagueFixtures_[b]->getWeekNo();
  });
}

FixtureList AbstractLeague::getFixturesForWeekNo(int weekNo, bool ignorePlayed) const {
  const auto weekOf = [this](std::size_t position) { return leagueFixtures_[position]->getWeekNo(); };
  // Finds the first position whose week is not earlier than the one asked for. The loop below then
  // reads the run of equal weeks, which is empty when the week has no fixtures.
  const auto first = std::partition_point(byWeek_.begin(), byWeek_.end(),
                                          [&](std::size_t position) { return weekOf(position) < weekNo; });
  FixtureList found;
  for (auto it = first; it != byWeek_.end() && weekOf(*it) == weekNo; ++it) {
    const FixturePtr& fixture = leagueFixtures_[*it];
    if (ignorePlayed && fixture->isPlayed()) continue;
    found.push_back(fixture);
  }
  return found;
}

int AbstractLeague::getLeagueStartWeeklNo() const {
  return leagueFixtures_.empty() ? 0 : leagueFixtures_.front()->getWeekNo();
}

// With no fixtures the last week is -1 and the start week 0, so a loop from start to last runs
// zero times.
int AbstractLeague::getLastWeekNo() const { return leagueFixtures_.empty() ? -1 : leagueFixtures_.back()->getWeekNo(); }

// ---- Table ----

std::vector<LeagueEntry> AbstractLeague::getLeagueStandingsForWeekNo(int weekNo) const {
  std::vector<LeagueEntry> rows;
  rows.reserve(teamUUIDs_.size());
  std::unordered_map<int, std::size_t> rowOf;
  for (const int uuid : teamUUIDs_) {
    // Maps an id to its row number, which holds good only until the rows are sorted at the end.
    rowOf.emplace(uuid, rows.size());
    rows.emplace_back(uuid);
  }
  const auto book = [&](int uuid, int scored, int conceded) {
    const auto found = rowOf.find(uuid);
    // A side that is not in this league is passed over, while its opponent still gets the result.
    if (found != rowOf.end()) rows[found->second].addResult(scored, conceded);
  };

  // The list is in week order, so the first later week ends the walk.
  for (const FixturePtr& fixture : leagueFixtures_) {
    if (fixture->getWeekNo() > weekNo) break;
    if (!fixture->isPlayed()) continue;
    const int home = fixture->getHomeGoals();
    const int away = fixture->getAwayGoals();
    // Each match is booked twice, seen from either side: a 2-1 home win adds (2, 1) to the home
    // row and (1, 2) to the away row.
    book(fixture->getHomeTeamUUID(), home, away);
    book(fixture->getAwayTeamUUID(), away, home);
  }
  return SortHelper::sortLeagueEntries(std::move(rows));
}

// The pointer leads into the caller's rows and lasts only as long as they do.
const LeagueEntry* AbstractLeague::getLeagueEntryForUUID(const std::vector<LeagueEntry>& rows, int uuid) {
  const auto found =
      std::find_if(rows.begin(), rows.end(), [uuid](const LeagueEntry& row) { return row.leagueTeamUUID() == uuid; });
  return found == rows.end() ? nullptr : &*found;
}

int AbstractLeague::getLeaguePositionForTeam(const Team& club) const {
  return getLeaguePositionForTeam(club, kWholeSeason);
}

int AbstractLeague::getLeaguePositionForTeam(const Team& club, int weekNo) const {
  const std::vector<LeagueEntry> rows = getLeagueStandingsForWeekNo(weekNo);
  const LeagueEntry* row = getLeagueEntryForUUID(rows, club.uuid());
  // Positions count from 0, so the leader is 0 and a club outside the table gets -1.
  return row ? static_cast<int>(row - rows.data()) : -1;
}

std::optional<LeagueEntry> AbstractLeague::getLeagueEntryForTeam(const Team& club) const {
  const std::vector<LeagueEntry> rows = getLeagueStandings();
  const LeagueEntry* row = getLeagueEntryForUUID(rows, club.uuid());
  // Copied out because the rows are local and end with this call.
  return row ? std::optional<LeagueEntry>(*row) : std::nullopt;
}

float AbstractLeague::getReputation() const {
  if (teamUUIDs_.empty()) return 0;
  float total = 0;
  for (const Team* club : getTeams()) total += club->getReputation();
  // Divided by the number of ids, so an id without a club counts as zero reputation.
  return total / static_cast<float>(teamUUIDs_.size());
}

// The leader of the table as it stands; nothing here checks that the season is over.
Team* AbstractLeague::getChampionTeam() const {
  const std::vector<LeagueEntry> rows = getLeagueStandings();
  return rows.empty() ? nullptr : rows.front().getTeam();
}

std::vector<Team*> AbstractLeague::getTopXTeams(int n) const {
  // Needed before the cast, where a negative number would become a huge one and return the whole
  // table.
  if (n <= 0) return {};
  const std::vector<LeagueEntry> rows = getLeagueStandings();
  return teamsOf(rows, 0, std::min(rows.size(), static_cast<std::size_t>(n)));
}

std::vector<Team*> AbstractLeague::getBottomXTeams(int n) const {
  if (n <= 0) return {};
  const std::vector<LeagueEntry> rows = getLeagueStandings();
  // Stays in table order, so the lowest club comes last: with 20 rows and n = 3 this takes rows 17
  // to 19. When n is more than the rows, the start is 0.
  return teamsOf(rows, rows.size() - std::min(rows.size(), static_cast<std::size_t>(n)), rows.size());
}

std::string AbstractLeague::getFormForTeam(const Team& club) const {
  std::vector<const FixtureEntry*> played;
  for (const FixturePtr& fixture : leagueFixtures_)
    if (fixture->isPlayed() && fixture->involvesTeam(club)) played.push_back(fixture.get());

  std::string form;
  // Keeps the latest five, oldest first: with 7 played the loop starts at index 2.
  const std::size_t from = played.size() > kFormLength ? played.size() - kFormLength : 0;
  for (std::size_t i = from; i < played.size(); ++i) {
    const int winner = played[i]->getWinnerTeamUUID();
    // A winner id of -1 marks a draw, so it is tested before the club's own id.
    form += winner == -1 ? 'D' : winner == club.uuid() ? 'W' : 'L';
  }
  // Pads a short run on the right, so three results such as W, D, L read "WDL--" and the length is
  // the same for every club.
  form.resize(kFormLength, '-');
  return form;
}

void AbstractLeague::debug() const {
  const std::string dashes(34, '-');
  platform::Console::line(dashes);
  char name[64];
  std::snprintf(name, sizeof name, "%20s", name_.c_str());
  platform::Console::line(std::string(name) + " - " + twoDecimals(getReputation()));
  platform::Console::line(dashes);
  for (int i = 0; i < 25; ++i) platform::Console::linef("%d", i);
}

// ---- Saving ----

void AbstractLeague::encodeWithCoder(platform::KeyedArchiver& coder) const {
  platform::Array uuids;
  uuids.reserve(teamUUIDs_.size());
  for (const int uuid : teamUUIDs_) uuids.emplace_back(static_cast<std::int32_t>(uuid));

  coder.encodeString("AbstractLeague.name", name_);
  coder.encodeValue("AbstractLeague.teamUUIDs", platform::Value(std::move(uuids)));
  // The key spellings are the saved game's and stay as they are.
  coder.encodeInt32("AbstractLeague.highglightTopRows", highlightTopRows_);
  coder.encodeInt32("AbstractLeague.highglightBottomRows", highlightBottomRows_);
  coder.encodeInt32("AbstractLeague.numTimesPlay", numTimesPlay_);
  coder.encodeString("AbstractLeague.leagueFixtures", FixtureEntry::fixturesToSave(leagueFixtures_));
  coder.encodeInt32("AbstractLeague.fixtureType", static_cast<std::int32_t>(fixtureType_));
  coder.encodeValue("AbstractLeague.separators", platform::Value(separators_));
}

void AbstractLeague::initWithCoder(const platform::KeyedUnarchiver& coder) {
  name_ = coder.decodeString("AbstractLeague.name").value_or("");

  // Cleared first, so loading into a league already in use does not add to its old clubs. A
  // missing or nil value leaves the list empty without failing.
  teamUUIDs_.clear();
  if (const platform::Value* uuids = coder.decodeValue("AbstractLeague.teamUUIDs"); uuids && !uuids->isNil()) {
    if (!uuids->array()) return coder.fail("AbstractLeague.teamUUIDs is not an array");
    for (const platform::Value& uuid : *uuids->array()) {
      if (!uuid.isNumber()) return coder.fail("AbstractLeague.teamUUIDs holds something other than a number");
      teamUUIDs_.push_back(uuid.asInt32());
    }
  }

  highlightTopRows_ = coder.decodeInt32("AbstractLeague.highglightTopRows");
  highlightBottomRows_ = coder.decodeInt32("AbstractLeague.highglightBottomRows");
  numTimesPlay_ = coder.decodeInt32("AbstractLeague.numTimesPlay");

  auto fixtures = FixtureEntry::fixturesFromSave(coder.decodeString("AbstractLeague.leagueFixtures").value_or(""));
  if (!fixtures) return coder.fail("AbstractLeague.leagueFixtures holds a piece that is not a fixture");
  // The week index is not saved; going through the setter builds it again from the loaded list.
  setLeagueFixtures(std::move(*fixtures));

  // Passes through 32 unsigned bits so that a saved value with its top bit set is not
  // sign-extended: a stored -1 comes back as 0xFFFFFFFF, not as 64 set bits.
  fixtureType_ =
      static_cast<std::uint64_t>(static_cast<std::uint32_t>(coder.decodeInt32("AbstractLeague.fixtureType")));

  separators_.clear();
  if (const platform::Value* separators = coder.decodeValue("AbstractLeague.separators");
      separators && !separators->isNil()) {
    if (!separators->array()) return coder.fail("AbstractLeague.separators is not an array");
    separators_ = *separators->array();
  }
}

}  // namespace kelvray
