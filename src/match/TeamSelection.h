#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <vector>

#include "model/world/FootyRole.h"

namespace kelvray {

class FootyManager;
class FootyPlayer;
class Team;

// One club's automatic line-up for one match: formation, manager, the
// eleven in slot order (see Formation), up to five on the bench, captain and
// set-piece takers. Nobody picks a team by hand; every side of every match,
// the squad status and the squad screen build one of these.
//
// A snapshot: it points at the world's players and owns the youth fill-ins
// it generated (they belong to no club), so a copy stays valid on its own.
// It is never saved. Every draw goes through HelperMaths, in this order:
// the formation (when picked against an opponent), the youth fill-ins
// (starters by slot, then the bench), the penalty taker, the free-kick taker.
class TeamSelection {
 public:
  // Sixteen slots by number; nullptr is an empty slot.
  using Slots = std::vector<FootyPlayer*>;

  // With availableOnly the injured and suspended stay out; with
  // useYouthPlayer every gap is filled by a generated youth, so the result
  // is always eleven and five. A formation other than 0-2 places nobody.
  TeamSelection(Team& club, unsigned formation, bool availableOnly, bool useYouthPlayer);
  // The formation is picked against the opponent's club reputation.
  TeamSelection(Team& club, const Team& opponent, bool availableOnly, bool useYouthPlayer);

  // Hands the club's squad status (formation 0, whole squad, youth on) its
  // line-up. The world sits below the match engine and cannot build one
  // itself; the app calls this once at start-up, before any career is
  // played, and tests of the squad status call it themselves. Until then
  // nobody counts as picked.
  static void installAsLineupBuilder();

  unsigned formation() const { return formation_; }
  FootyManager* manager() const { return manager_; }
  // Slot order, the keeper first; fewer than eleven only without youth
  // fill-ins, and then they no longer line up with the slots.
  const std::vector<FootyPlayer*>& startingPlayers() const { return startingPlayers_; }
  // Bench order, at most five.
  const std::vector<FootyPlayer*>& subPlayers() const { return subPlayers_; }
  FootyPlayer* captain() const { return captain_; }
  FootyPlayer* penaltyTaker() const { return penaltyTaker_; }
  FootyPlayer* freeKickTaker() const { return freeKickTaker_; }

  // The starters, the bench and the manager once, averaged; at most 99.
  float getSquadReputation() const;

  // 4-3-3 when at least t better than the opponent, 5-3-2 when more than t
  // worse, else 4-4-2; t is drawn once from 4 to 8.
  static unsigned pickFormation(float ownRep, float opponentRep);
  // The first starter with the highest captaincy score above 0, or nullptr.
  static FootyPlayer* pickCaptain(const std::vector<FootyPlayer*>& starters);
  // The best outfield starter seven times in ten, else the second best;
  // nullptr without an outfield starter. One draw each, independent, so the
  // two takers may be the same man.
  static FootyPlayer* pickPenaltyTaker(const std::vector<FootyPlayer*>& starters);
  static FootyPlayer* pickFreeKickTaker(const std::vector<FootyPlayer*>& starters);

  // The sixteen slots filled from the club's squad as far as it allows.
  static Slots pickSelectionWithFormation(const Team& club, unsigned formation, bool availableOnly);

 private:
  std::vector<FootyPlayer*> getPlayingSquad(const Team& club, const Slots& selection, bool useYouthPlayer);
  std::vector<FootyPlayer*> getSubsSquad(const Team& club, const Slots& selection, bool useYouthPlayer);
  std::vector<FootyPlayer*> takeSlots(const Team& club, const Slots& selection, std::size_t from, std::size_t to,
                                      bool useYouthPlayer);

  static FootyPlayer* pickSetPieceTaker(const std::vector<FootyPlayer*>& starters);
  // A slot draws from one list: a run of the squad, best first.
  using List = std::span<FootyPlayer* const>;
  static std::size_t selectPlayerAtPos(List list, std::size_t cursor, Slots& slots, std::size_t slot);
  static std::size_t selectReplacementIfNeeded(List list, std::size_t cursor, Slots& slots, std::size_t slot);
  static std::size_t selectSubPlayer(List list, std::size_t cursor, Slots& slots);
  static Slots buildNSNullArray(std::size_t n) { return Slots(n, nullptr); }

  unsigned formation_ = 0;
  FootyManager* manager_ = nullptr;
  std::vector<FootyPlayer*> startingPlayers_;
  std::vector<FootyPlayer*> subPlayers_;
  FootyPlayer* captain_ = nullptr;
  FootyPlayer* penaltyTaker_ = nullptr;
  FootyPlayer* freeKickTaker_ = nullptr;
  std::vector<std::shared_ptr<FootyPlayer>> youthPlayers_;
};

}  // namespace kelvray
