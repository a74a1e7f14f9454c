#pragma once

namespace kelvray {

class FootyManager;
class FootyPlayer;
class Team;

// What the football world needs to know of the career played in it. The
// world sits below the career in our layers, so it asks through this link,
// which the career hub installs while it exists. With no career installed
// (world tools, tests of the world alone) the defaults answer: no user club,
// no upgrades, the first season, no people or clubs to look up.
class CareerLink {
 public:
  virtual ~CareerLink() = default;

  virtual int userTeamUuid() const { return -1; }
  // The current value of an upgrade track, as the career's catalogue reads it.
  virtual int upgradeValueAsInt(int /*upgradeType*/) const { return 0; }
  virtual float upgradeValueAsFloat(int /*upgradeType*/) const { return 0.0f; }
  virtual bool isInitialSeason() const { return true; }
  // A manager of the career's world by uuid; nullptr when there is none of
  // that uuid (or no career). The world owns him.
  virtual FootyManager* getFootyManagerWithUUID(int /*uuid*/) const { return nullptr; }
  // A player of the career's world by uuid, likewise.
  virtual FootyPlayer* getFootyPlayerWithUUID(int /*uuid*/) const { return nullptr; }
  // A club of the career's world by uuid, likewise.
  virtual Team* getTeamWithUUID(int /*uuid*/) const { return nullptr; }

  // The user's club won its league, went up or went down at the season
  // turn: the career counts it in its statistics.
  virtual void recordUserLeagueTitle() const {}
  virtual void recordUserPromotion() const {}
  virtual void recordUserRelegation() const {}

  // The installed link, or the defaults.
  static const CareerLink& current();
  // nullptr removes it. The installer keeps it alive while installed.
  static void install(const CareerLink* link);
};

}  // namespace kelvray
