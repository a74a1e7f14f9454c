#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/world/FixtureEntry.h"
#include "model/world/LeagueEntry.h"
#include "platform/KeyedArchive.h"

namespace kelvray {

class Team;

// A league: its clubs (by uuid), this season's fixtures, and how many rows
// at the top and bottom of its table go up and down. The table, positions
// and form are worked out from the fixtures at every call; nothing of them
// is kept.
//
// The fixtures are also indexed by week when the list is taken, so the
// weekly questions of the hub and the match engine do not scan the whole
// season. Fixtures keep their week while in the list.
class AbstractLeague : public platform::Archivable {
 public:
  // Weeks up to this cover any season: the table of everything played.
  static constexpr int kWholeSeason = 5000;

  AbstractLeague() = default;
  AbstractLeague(std::string name, std::vector<int> teamUUIDs, int highlightTopRows, int highlightBottomRows,
                 int numTimesPlay, std::uint64_t fixtureType, platform::Array separators);

  // The clubs in list order; uuids the career cannot find are left out.
  std::vector<Team*> getTeams() const;
  bool containsTeam(const Team& club) const;

  virtual void weeklyProcessing() {}
  // Draws this season's fixtures over the clubs, replacing last season's.
  virtual void newSeason();

  // ---- Fixtures ----

  // The stored list, in week order.
  const FixtureList& getAllFixtures() const { return leagueFixtures_; }
  // Takes a new list as it is and indexes it by week.
  void setLeagueFixtures(FixtureList fixtures);
  // The fixtures of that week, in stored order, the played ones left out
  // when asked: the same as FixtureEntry::getFixtures over the whole list.
  FixtureList getFixturesForWeekNo(int weekNo, bool ignorePlayed) const;
  // The week of the first fixture (0 without fixtures).
  int getLeagueStartWeeklNo() const;
  // The week of the last fixture, which ends the season; -1 without fixtures.
  int getLastWeekNo() const;

  // ---- Table ----

  std::vector<LeagueEntry> getLeagueStandings() const { return getLeagueStandingsForWeekNo(kWholeSeason); }
  // One row per club, from the results up to and including that week: by
  // points, goal difference, goals scored, goals conceded (fewer first),
  // wins, then club name.
  std::vector<LeagueEntry> getLeagueStandingsForWeekNo(int weekNo) const;
  // The club's 0-based row; -1 when it has none.
  int getLeaguePositionForTeam(const Team& club) const;
  int getLeaguePositionForTeam(const Team& club, int weekNo) const;
  std::optional<LeagueEntry> getLeagueEntryForTeam(const Team& club) const;
  static const LeagueEntry* getLeagueEntryForUUID(const std::vector<LeagueEntry>& rows, int uuid);

  // The clubs' mean reputation.
  float getReputation() const;
  // nullptr for a league without clubs.
  Team* getChampionTeam() const;
  // The clubs of the first or last n rows, in table order; none for n <= 0.
  std::vector<Team*> getTopXTeams(int n) const;
  std::vector<Team*> getBottomXTeams(int n) const;

  // The club's last five results, oldest first, as W, D or L, padded with
  // "-" to five letters.
  std::string getFormForTeam(const Team& club) const;

  virtual void debug() const;

  // ---- Fields ----

  const std::string& name() const { return name_; }
  const std::vector<int>& teamUUIDs() const { return teamUUIDs_; }
  // Promotion and relegation move clubs: out of one list, onto the end of
  // another.
  void addTeamUUID(int uuid) { teamUUIDs_.push_back(uuid); }
  void removeTeamUUID(int uuid);
  int highlightTopRows() const { return highlightTopRows_; }
  int highlightBottomRows() const { return highlightBottomRows_; }
  int numTimesPlay() const { return numTimesPlay_; }
  std::uint64_t fixtureType() const { return fixtureType_; }
  const platform::Array& separators() const { return separators_; }

  std::string archiveClassName() const override { return "AbstractLeague"; }
  // A subclass writes these keys first, then its own.
  void encodeWithCoder(platform::KeyedArchiver& coder) const override;
  void initWithCoder(const platform::KeyedUnarchiver& coder) override;

 private:
  void indexByWeek();

  FixtureList leagueFixtures_;
  int highlightTopRows_ = 0;
  int highlightBottomRows_ = 0;
  int numTimesPlay_ = 0;
  std::string name_;
  std::vector<int> teamUUIDs_;
  std::uint64_t fixtureType_ = FixtureEntry::kLeagueFixture;
  platform::Array separators_;
  // Positions in leagueFixtures_ ordered by week, stored order within a week.
  std::vector<std::size_t> byWeek_;
};

}  // namespace kelvray
