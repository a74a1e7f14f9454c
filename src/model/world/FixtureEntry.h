#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/KeyedArchive.h"

namespace kelvray {

class AbstractLeague;
class FixtureEntry;
class Team;

// Fixtures are shared: the league's list owns them, and a match report or a
// screen may keep one across the draw that replaces the list.
using FixturePtr = std::shared_ptr<FixtureEntry>;
using FixtureList = std::vector<FixturePtr>;

// One match of the season: who plays whom at home, in which week, and the
// score once it is played. Clubs are named by uuid.
//
// Saved as its class string "type|home|away|homeGoals|awayGoals|week". A
// goal count of 0 is an empty field and an unplayed side is -1, so a 0-0 of
// week 5 between clubs 3 and 17 reads "0|3|17|||5". Only integers appear in
// it, written and read the same whatever the user's locale.
class FixtureEntry : public platform::Archivable {
 public:
  // The only competition the game draws.
  static constexpr std::uint64_t kLeagueFixture = 0;

  FixtureEntry() = default;
  // Unplayed.
  FixtureEntry(std::uint64_t fixtureType, int weekNo, int homeTeamUUID, int awayTeamUUID);

  int getWeekNo() const { return weekNo_; }
  // Only for a fixture outside a league's list: a league indexes its
  // fixtures by week when it takes the list.
  void setWeekNo(int weekNo) { weekNo_ = weekNo; }
  int getHomeTeamUUID() const { return homeTeamUUID_; }
  int getAwayTeamUUID() const { return awayTeamUUID_; }
  void setHomeTeamUUID(int homeTeamUUID, int awayTeamUUID);
  // -1 while unplayed.
  int getHomeGoals() const { return homeTeamGoals_; }
  int getAwayGoals() const { return awayTeamGoals_; }
  std::uint64_t fixtureType() const { return fixtureType_; }

  // The clubs, from the career's world; nullptr when it has none of the uuid.
  Team* getHomeTeam() const;
  Team* getAwayTeam() const;

  // Back to unplayed.
  void reset();
  // The fixture becomes played.
  void setResult(int homeGoals, int awayGoals);
  // Adds to (or takes from) the goals of the club's side; nothing when the
  // club does not play in it. The live replay adds each goal as it is shown.
  void addGoals(const Team& club, int goals);
  void removeGoals(const Team& club, int goals);

  bool isPlayed() const { return homeTeamGoals_ >= 0; }
  bool isDraw() const { return isPlayed() && homeTeamGoals_ == awayTeamGoals_; }
  // -1 on equal goals, which an unplayed fixture also has.
  int getWinnerTeamUUID() const;
  int getLoserTeamUUID() const;
  // nullptr on equal goals.
  Team* getWinnerTeam() const;
  Team* getLoserTeam() const;
  // 0 and 0 on equal goals.
  int getWinnerScore() const;
  int getLoserScore() const;
  std::string getWinnerScoreStr() const;
  std::string getLoserScoreStr() const;
  // 0 won, 1 drawn, 2 lost, from that club's side; 1 also when it does not
  // play in the fixture.
  int getResultForTeamUUID(int uuid) const;

  bool involvesTeam(const Team& club) const;
  bool involvesTeamUUID(int uuid) const { return uuid == homeTeamUUID_ || uuid == awayTeamUUID_; }
  bool involvesUserTeam() const;
  // That side's goals (-1 while unplayed); 0 when the club does not play in it.
  int getGoalsForTeam(const Team& club) const;
  int getGoalsForTeamUUID(int uuid) const;

  // A league fixture is titled with the home club's current league; nothing
  // for other competitions or a club outside every league.
  std::optional<std::string> getFixtureTitle() const;
  // The user's club when it plays, and its opponent; nullptr otherwise.
  Team* getUserTeam() const;
  Team* getUserOpponent() const;

  std::string toClassString() const;
  // Missing goal or week fields read as 0; false when the text has fewer
  // than six fields (a corrupt save), and the fixture is then not fit to use.
  bool fromClassString(std::string_view text);
  void debug() const;

  // ---- Lists of fixtures ----

  // The fixtures of that week in the given order, the played ones left out
  // when asked. A scan of the whole list: a league answers the same from
  // its week index.
  static FixtureList getFixtures(const FixtureList& fixtures, int weekNo, bool ignorePlayed);
  // The club's fixtures, home or away, in order; none for no club.
  static FixtureList getFixtures(const FixtureList& fixtures, const Team* club);
  // The first of them, or nullptr.
  static FixturePtr getFixture(const FixtureList& fixtures, const Team* club);
  // The fixtures with a club currently in that league.
  static FixtureList getFixtures(const FixtureList& fixtures, const AbstractLeague* league);
  // Same week, same home club.
  static bool isSame(const FixtureEntry& a, const FixtureEntry& b);

  // Every fixture's class string followed by "<>"; an empty list is "".
  static std::string fixturesToSave(const FixtureList& fixtures);
  // New fixtures from that text, in order; nothing when a piece is not a
  // fixture.
  static std::optional<FixtureList> fixturesFromSave(std::string_view text);

  // Saved under one key, the class name, holding the class string.
  std::string archiveClassName() const override { return "FixtureEntry"; }
  void encodeWithCoder(platform::KeyedArchiver& coder) const override;
  void initWithCoder(const platform::KeyedUnarchiver& coder) override;

 private:
  int homeTeamUUID_ = -1;
  int awayTeamUUID_ = -1;
  int homeTeamGoals_ = -1;
  int awayTeamGoals_ = -1;
  int weekNo_ = 0;
  std::uint64_t fixtureType_ = kLeagueFixture;
};

}  // namespace kelvray
