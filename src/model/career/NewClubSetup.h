#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "foundation/TQPair.h"
#include "model/world/FootyRole.h"

namespace kelvray {

class FootyPlayer;
class Team;

// Turns a freshly loaded world (clubs and people, no leagues) into a career:
// the user's club loses its squad to other clubs, signs fourteen low-rated
// players, gets a new manager of the chosen nationality, and the leagues,
// the user's club and the first season are set up. A new club is founded on
// top of the weakest club of the world and takes the typed name, stadium,
// badge and colour; a taken-over club keeps its own.
//
// The club-creation screen fills in the inputs, runs startGame once when
// Next passes, and then opens the weekly hub. The career is saved once the
// first season has started.
class NewClubSetup {
 public:
  struct Inputs {
    // The club taken over; -1 founds a new club.
    int existingTeamUUID = -1;
    // Three-letter country code.
    std::string selectedNat;
    // left: the club colour as six hexadecimal digits RRGGBB; right: the
    // badge image name.
    TQPair<std::string, std::string> selectedLogo;
    std::string clubName;
    std::string stadiumName;
  };

  // How many of each role the new squad signs, in signing order.
  static constexpr std::array<std::pair<FootyRole, int>, 8> kSquadRoles = {
      {{kRoleGK, 2}, {kRoleDL, 1}, {kRoleDC, 3}, {kRoleDR, 1}, {kRoleML, 1}, {kRoleMC, 2}, {kRoleMR, 1}, {kRoleAT, 3}}};
  // The new squad is signed from this many of the world's lowest-rated players.
  static constexpr int kSigningPoolSize = 1100;
  // The share of the new squad that takes the club's nationality.
  static constexpr float kNationalShare = 0.85f;

  explicit NewClubSetup(Inputs inputs) : inputs_(std::move(inputs)) {}

  // The whole setup, up to the first season's start, then saveAll; returns
  // the user's club, or nullptr (nothing changed or saved) when the club to
  // take over is not in the world or the world holds no club.
  Team* startGame();
  // Picks the club, disperses and rebuilds its squad, appoints the manager
  // and, for a new club, renames it. Returns the user's club, or nullptr as
  // startGame does.
  Team* buildUserTeam(bool newClub);
  // Each of the club's players moves to a club of about his reputation; the
  // manager stays.
  void transferTeamPlayers(Team& club);
  // Signs the role mix from a shuffled pool of the world's lowest-rated
  // players.
  void buildUserSquad(Team& club);
  // Up to count people of the role, in pool order.
  static std::vector<FootyPlayer*> getUserPeople(const std::vector<FootyPlayer*>& pool, FootyRole role, int count);

  const Inputs& inputs() const { return inputs_; }

 private:
  Team* chooseClub(bool newClub) const;
  void appointManager(Team& club) const;
  void naturaliseSquad(Team& club) const;
  // 0xRRGGBB from the badge's six hexadecimal digits; 0 when they are not.
  std::uint32_t badgeColour() const;

  Inputs inputs_;
};

}  // namespace kelvray
