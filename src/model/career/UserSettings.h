#pragma once

#include <cstdint>

#include "model/world/GameComponent.h"

namespace kelvray {

// The screens' preferences for this career: they start at their defaults
// with each new career and are saved with it.
class UserSettings : public GameComponent {
 public:
  UserSettings() { newGame(); }

  // Set once a logo package was installed.
  bool customFileLoaded() const { return customFileLoaded_; }
  void setCustomFileLoaded(bool on) { customFileLoaded_ = on; }
  // Transfer search lists only people interested in the club.
  bool playerSearchInterestedOnly() const { return playerSearchInterestedOnly_; }
  void setPlayerSearchInterestedOnly(bool on) { playerSearchInterestedOnly_ = on; }
  // The finance screen shows the season rather than all time.
  bool financeSeasonOnly() const { return financeSeasonOnly_; }
  void setFinanceSeasonOnly(bool on) { financeSeasonOnly_ = on; }
  // The match summary lists goals and cards under each result.
  bool matchSummaryShowEvents() const { return matchSummaryShowEvents_; }
  void setMatchSummaryShowEvents(bool on) { matchSummaryShowEvents_ = on; }
  // Transfer search role filter; -1 for every role.
  std::int32_t playerSearchPosition() const { return playerSearchPosition_; }
  void setPlayerSearchPosition(std::int32_t role) { playerSearchPosition_ = role; }
  // 0 transfer in, 1 transfer out, 2 stadium, 3 finance, 4 football,
  // 5 performance.
  std::int32_t upgradeTabSelected() const { return upgradeTabSelected_; }
  void setUpgradeTabSelected(std::int32_t tab) { upgradeTabSelected_ = tab; }
  // Squad list order 0-4.
  std::int32_t teamSquadSort() const { return teamSquadSort_; }
  void setTeamSquadSort(std::int32_t sort) { teamSquadSort_ = sort; }
  // Levels bought per upgrade press: 1, 5 or 10.
  std::int32_t upgradeCount() const { return upgradeCount_; }
  void setUpgradeCount(std::int32_t count) { upgradeCount_ = count; }
  // Live-match speed index 0-4 (x1, x2, x3, x10, x25).
  std::uint32_t matchSpeed() const { return matchSpeed_; }
  void setMatchSpeed(std::uint32_t speed) { matchSpeed_ = speed; }

  // Back to the defaults.
  void newGame() override;
  void debug() const override;

  std::string archiveClassName() const override { return "UserSettings"; }
  void encodeWithCoder(platform::KeyedArchiver& coder) const override;
  void initWithCoder(const platform::KeyedUnarchiver& coder) override;

  bool operator==(const UserSettings& other) const;

 private:
  bool customFileLoaded_ = false;
  bool playerSearchInterestedOnly_ = false;
  bool financeSeasonOnly_ = true;
  bool matchSummaryShowEvents_ = false;
  std::int32_t playerSearchPosition_ = -1;
  std::int32_t upgradeTabSelected_ = 0;
  std::int32_t teamSquadSort_ = 0;
  std::int32_t upgradeCount_ = 1;
  std::uint32_t matchSpeed_ = 0;
};

}  // namespace kelvray
