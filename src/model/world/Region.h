#pragma once

#include <memory>
#include <string>
#include <vector>

#include "model/world/SuperLeague.h"
#include "platform/KeyedArchive.h"

namespace kelvray {

class AbstractLeague;
class Team;

// One league's end of season, taken before anybody moves: the champion and
// the clubs in the promotion and relegation rows of its final table.
struct LeagueSummaryContainer {
  SuperLeague* league = nullptr;
  Team* champion = nullptr;
  std::vector<Team*> promotions;
  std::vector<Team*> relegations;
};

// A stack of leagues, top tier first, and the season turn between them. The
// region owns its leagues; each league knows its region, so it can find the
// leagues above and below it.
class Region : public platform::Archivable {
 public:
  // The one region of the world once the leagues are built.
  static constexpr const char* kSuperLeagueRegion = "SUPER_LEAGUE";

  Region() = default;
  Region(std::string name, std::vector<std::unique_ptr<SuperLeague>> leagues);
  // Leagues point back at their region, so it stays where it was made.
  Region(const Region&) = delete;
  Region& operator=(const Region&) = delete;

  // Promotion and relegation (not before the first season is over), then
  // every league draws its new fixtures.
  void newSeason();
  void generateLeagueFixtures();
  // Every league's final table is read before the first club moves, so a
  // club promoted into a league is not relegated from it in the same turn.
  void doLeaguePromotionAndRelegations();
  void weeklyProcessing();

  SuperLeague* getTopTierLeague() const;
  bool isTopTierLeague(const AbstractLeague& league) const;
  bool isBottomTierLeague(const AbstractLeague& league) const;
  // The 0-based tier of that very league object; -1 when it is not here.
  int indexOfLeague(const AbstractLeague& league) const;
  // The league one tier above (below) that one; nullptr at the end of the
  // stack or when the league is not here.
  SuperLeague* getLeagueAbove(const AbstractLeague& league) const;
  SuperLeague* getLeagueBelow(const AbstractLeague& league) const;

  // The clubs of all leagues, league by league in list order; sorted by
  // name when asked.
  std::vector<Team*> getAllTeams(bool sortByName) const;
  // The path of the region's logo image (it may not exist).
  std::string getIcon() const;

  const std::string& name() const { return name_; }
  // Top tier first.
  std::vector<SuperLeague*> leagues() const;
  std::size_t leagueCount() const { return leagues_.size(); }

  std::string archiveClassName() const override { return "Region"; }
  void encodeWithCoder(platform::KeyedArchiver& coder) const override;
  void initWithCoder(const platform::KeyedUnarchiver& coder) override;

 private:
  std::string name_;
  std::vector<std::unique_ptr<SuperLeague>> leagues_;
};

}  // namespace kelvray
