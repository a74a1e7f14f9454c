#pragma once

namespace kelvray {

class Team;

// One row of a league table, worked out from the fixtures; never saved.
class LeagueEntry {
 public:
  explicit LeagueEntry(int leagueTeamUUID) : leagueTeamUUID_(leagueTeamUUID) {}

  // All counters back to 0.
  void reset();
  // Books one played match from this club's side: a win is worth 3 points,
  // a draw 1.
  void addResult(int goalsScored, int goalsConceded);

  int leagueTeamUUID() const { return leagueTeamUUID_; }
  // The club, from the career's world; nullptr when it has none of the uuid.
  Team* getTeam() const;

  int played() const { return played_; }
  int won() const { return won_; }
  int drawn() const { return drawn_; }
  int lost() const { return lost_; }
  int goalsFor() const { return goalsFor_; }
  int goalsAgainst() const { return goalsAgainst_; }
  int goalDifference() const { return goalsFor_ - goalsAgainst_; }
  int points() const { return points_; }

 private:
  int leagueTeamUUID_;
  int played_ = 0;
  int won_ = 0;
  int drawn_ = 0;
  int lost_ = 0;
  int goalsFor_ = 0;
  int goalsAgainst_ = 0;
  int points_ = 0;
};

}  // namespace kelvray
