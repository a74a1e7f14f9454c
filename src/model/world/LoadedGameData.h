#pragma once

#include <memory>
#include <vector>

#include "model/world/FootyManager.h"
#include "model/world/FootyPlayer.h"
#include "model/world/FootyRole.h"
#include "model/world/Team.h"

namespace kelvray {

// A new world read from the extracted region folders: every club, manager
// and player, numbered as read (uuid == index; a club and its manager share
// a uuid). The world root takes the three vectors over and drops the rest.
class LoadedGameData {
 public:
  using Teams = std::vector<std::unique_ptr<Team>>;
  using Managers = std::vector<std::unique_ptr<FootyManager>>;
  using Players = std::vector<std::unique_ptr<FootyPlayer>>;

  LoadedGameData() = default;
  LoadedGameData(LoadedGameData&&) noexcept = default;
  LoadedGameData& operator=(LoadedGameData&&) noexcept = default;

  // Reads every region folder under the root, in listing order. With
  // `realNames` off, every club, stadium and person name is disguised.
  // Corrupt data (a region folder named after no country, a short line, a
  // team file without a manager) ends the process.
  void load(bool realNames);

  // The players a squad of more than twenty sheds: everyone outside the
  // best few of each position who is rated at most three quarters of the
  // kept players' mean (cut to a whole number) and below 85. In squad order.
  static std::vector<const FootyPlayer*> getPoorPlayersForTeam(const Players& players);
  // The players of one role: in squad order, or best first when `sort` is set
  // (equal reputations keep squad order).
  static std::vector<const FootyPlayer*> getPlayers(const Players& players, FootyRole role, bool sort);

  // Take these over with std::move; uuid == index in each.
  Teams& allTeams() { return allTeams_; }
  Managers& allManagers() { return allManagers_; }
  Players& allPlayers() { return allPlayers_; }
  const Teams& allTeams() const { return allTeams_; }
  const Managers& allManagers() const { return allManagers_; }
  const Players& allPlayers() const { return allPlayers_; }

 private:
  Teams allTeams_;
  Managers allManagers_;
  Players allPlayers_;
};

}  // namespace kelvray
