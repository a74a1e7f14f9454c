#pragma once

#include <string>
#include <vector>

#include "model/career/GameUpgrade.h"
#include "model/career/UpgradeCatalogue.h"
#include "model/career/UpgradeType.h"
#include "model/world/GameComponent.h"

namespace kelvray {

// The club's 73 upgrade tracks, one per UpgradeType. Every rule that reads an
// upgrade asks for the track each time, so a level bought takes effect at
// once everywhere. Only the levels are saved: values and prices always come
// from the catalogue, so a saved career picks up any change to them.
class UserUpgrades : public GameComponent {
 public:
  using Tracks = UpgradeCatalogue::Tracks;

  // Holds a freshly drawn catalogue from the start.
  UserUpgrades() { buildUpgrades(); }

  // The track of that type; nullptr outside 0-72.
  GameUpgrade* getUpgrade(UpgradeType type);
  const GameUpgrade* getUpgrade(UpgradeType type) const;
  // The same for the career being played, through the hub.
  static GameUpgrade* getCareerUpgrade(UpgradeType type);

  // Levels reached over levels there are, all tracks counted (the two shut
  // ones too, so a career never quite reaches 1).
  float getAsPercentComplete() const;

  // The club tracks' names in the game's language; empty for the per-role
  // tracks and for anything outside 0-72.
  static std::string getDisplayName(UpgradeType type);
  static const char* getDisplayNameKey(UpgradeType type);
  // The football role a per-role track is for (0 GK ... 7 AT, 8 manager);
  // 8 for every other type.
  static int getFootyRole(UpgradeType type);

  static std::vector<UpgradeType> getPlayerInterestKeys();
  static std::vector<UpgradeType> getPlayerBuyKeys();
  static std::vector<UpgradeType> getPlayerXferListKeys();
  static std::vector<UpgradeType> getPlayerSellKeys();
  // The career's track for a role code (0 GK ... 7 AT, 8 manager); nullptr
  // for any other role.
  static GameUpgrade* getBuyUpgradeForRole(int role);
  static GameUpgrade* getXferListUpgradeForRole(int role);
  static GameUpgrade* getSellUpgradeForRole(int role);

  const Tracks& gameUpgrades() const { return gameUpgrades_; }

  void buildUpgrades() { gameUpgrades_ = UpgradeCatalogue::buildUpgrades(); }
  // Logs how many prices the catalogue has and their sum.
  void debugCosts() const { UpgradeCatalogue::debugCosts(gameUpgrades_); }

  void newGame() override { buildUpgrades(); }
  void debug() const override;

  std::string archiveClassName() const override { return "UserUpgrades"; }
  void encodeWithCoder(platform::KeyedArchiver& coder) const override;
  // Lays the saved levels over the catalogue this object was made with,
  // each clamped to its track; saved types the catalogue lacks are dropped.
  void initWithCoder(const platform::KeyedUnarchiver& coder) override;

 private:
  Tracks gameUpgrades_;
};

}  // namespace kelvray
