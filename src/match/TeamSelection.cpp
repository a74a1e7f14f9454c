#include "match/TeamSelection.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

#include "foundation/HelperMaths.h"
#include "foundation/SortHelper.h"
#include "match/Formation.h"
#include "model/world/FootyManager.h"
#include "model/world/FootyPlayer.h"
#include "model/world/Team.h"

namespace kelvray {
namespace {

// The squad split into lists a slot can draw from: one per exact role, and
// for the open centre of a 4-3-3 or a 5-3-2 one of every midfielder.
enum ListId : std::size_t { kGK, kDL, kDC, kDR, kML, kMC, kMR, kAT, kMid, kListCount };

struct Step {
  std::size_t slot;
  ListId list;
};

struct FormationSteps {
  std::vector<Step> primary;
  // Tried in order, each only when its slot is still empty.
  std::vector<Step> fillIns;
  // Each call fills at most the first empty bench slot.
  std::vector<ListId> bench;
};

const FormationSteps& stepsFor(unsigned formation) {
  // clang-format off
  static const std::array<FormationSteps, 3> steps = {{
      // 4-4-2
      {{{0, kGK}, {1, kDL}, {2, kDC}, {3, kDC}, {4, kDR}, {5, kML}, {6, kMC}, {7, kMC}, {8, kMR}, {9, kAT}, {10, kAT}},
       {{1, kDC}, {4, kDC}, {5, kMC}, {8, kMC}, {5, kDL}, {8, kDR}, {6, kDC}, {7, kDC}, {9, kML}, {10, kML},
        {9, kMR}, {10, kMR}, {9, kMC}, {10, kMC}},
       {kGK, kDC, kMC, kAT, kMR, kML, kDR, kDL, kAT, kDC, kMC}},
      // 4-3-3
      {{{0, kGK}, {1, kDL}, {2, kDC}, {3, kDC}, {4, kDR}, {5, kMid}, {6, kMid}, {7, kMid}, {8, kAT}, {9, kAT},
        {10, kAT}},
       {{1, kDC}, {4, kDC}, {8, kMid}, {9, kMid}, {10, kMid}},
       {kGK, kDC, kMid, kAT, kDL, kDR, kAT, kDC, kMid}},
      // 5-3-2
      {{{0, kGK}, {1, kDL}, {2, kDC}, {3, kDC}, {4, kDC}, {5, kDR}, {6, kMid}, {7, kMid}, {8, kMid}, {9, kAT},
        {10, kAT}},
       {{1, kDC}, {5, kDC}, {9, kMid}, {10, kMid}},
       {kGK, kDC, kMid, kAT, kDR, kDL, kAT, kDC, kMid}},
  }};
  // clang-format on
  return steps[formation];
}

// A youth fill-in's role goes by the slot number alone, whatever the
// formation: a 5-3-2 short of a right back gets a youth midfielder there.
constexpr std::array<FootyRole, Formation::kSlotCount> kYouthRoles = {
    kRoleGK, kRoleDC, kRoleDC, kRoleDC, kRoleDC, kRoleMC, kRoleMC, kRoleMC,
    kRoleAT, kRoleAT, kRoleAT, kRoleGK, kRoleDC, kRoleMC, kRoleAT, kRoleMC};

// Each step adds a whole number: the share of the score cut toward zero.
float addShare(float score, double share) { return score + static_cast<float>(static_cast<int>(score * share)); }

float captaincyScore(const FootyPlayer& player) {
  float score = player.getReputation();
  const int age = player.age();
  if (age >= 30) {
    score = addShare(score, 0.05);
  } else if (age >= 25) {
    score = addShare(score, 0.03);
  } else if (age <= 21) {
    score = addShare(score, -0.1);
  }
  if (player.isMidfielder()) {
    score = addShare(score, 0.05);
  } else if (player.isDefender()) {
    score = addShare(score, 0.1);
  }
  return score;
}

}  // namespace

TeamSelection::TeamSelection(Team& club, unsigned formation, bool availableOnly, bool useYouthPlayer)
    : formation_(formation), manager_(club.getManager()) {
  const Slots selection = pickSelectionWithFormation(club, formation, availableOnly);
  startingPlayers_ = getPlayingSquad(club, selection, useYouthPlayer);
  subPlayers_ = getSubsSquad(club, selection, useYouthPlayer);
  captain_ = pickCaptain(startingPlayers_);
  penaltyTaker_ = pickPenaltyTaker(startingPlayers_);
  freeKickTaker_ = pickFreeKickTaker(startingPlayers_);
}

TeamSelection::TeamSelection(Team& club, const Team& opponent, bool availableOnly, bool useYouthPlayer)
    : TeamSelection(club, pickFormation(club.getReputation(), opponent.getReputation()), availableOnly,
                    useYouthPlayer) {}

void TeamSelection::installAsLineupBuilder() {
  Team::setLineupBuilder([](Team& club) {
    const TeamSelection selection(club, Formation::k442, false, true);
    Team::SquadLineup lineup;
    // Fill-ins are nobody of the squad.
    for (const FootyPlayer* player : selection.startingPlayers())
      if (club.containsPlayer(*player)) lineup.starterUUIDs.push_back(player->uuid());
    for (const FootyPlayer* player : selection.subPlayers())
      if (club.containsPlayer(*player)) lineup.substituteUUIDs.push_back(player->uuid());
    return lineup;
  });
}

float TeamSelection::getSquadReputation() const {
  float total = 0;
  for (const FootyPlayer* player : startingPlayers_) total += player->getReputation();
  for (const FootyPlayer* player : subPlayers_) total += player->getReputation();
  // A club without a manager still counts his place, at nothing.
  if (manager_) total += manager_->getReputation();
  const auto people = static_cast<float>(startingPlayers_.size() + subPlayers_.size() + 1);
  return std::min(total / people, 99.0f);
}

unsigned TeamSelection::pickFormation(float ownRep, float opponentRep) {
  const float threshold = HelperMaths::randomFloat(4, 8);
  const float difference = ownRep - opponentRep;
  if (difference >= threshold) return Formation::k433;
  if (difference < -threshold) return Formation::k532;
  return Formation::k442;
}

FootyPlayer* TeamSelection::pickCaptain(const std::vector<FootyPlayer*>& starters) {
  FootyPlayer* captain = nullptr;
  float best = 0;
  for (FootyPlayer* player : starters) {
    const float score = captaincyScore(*player);
    if (score > best) {
      best = score;
      captain = player;
    }
  }
  return captain;
}

FootyPlayer* TeamSelection::pickPenaltyTaker(const std::vector<FootyPlayer*>& starters) {
  return pickSetPieceTaker(starters);
}

FootyPlayer* TeamSelection::pickFreeKickTaker(const std::vector<FootyPlayer*>& starters) {
  return pickSetPieceTaker(starters);
}

FootyPlayer* TeamSelection::pickSetPieceTaker(const std::vector<FootyPlayer*>& starters) {
  // The two best outfield starters as a stable sort by reputation would
  // rank them (the earlier of equals first), found in one pass: this runs
  // four times a fixture.
  FootyPlayer* best = nullptr;
  FootyPlayer* second = nullptr;
  for (FootyPlayer* player : starters) {
    if (player->isGoalKeeper()) continue;
    if (!best || player->getReputation() > best->getReputation()) {
      second = best;
      best = player;
    } else if (!second || player->getReputation() > second->getReputation()) {
      second = player;
    }
  }
  if (!best) return nullptr;
  if (HelperMaths::percentChance(0.7f) || !second) return best;
  return second;
}

TeamSelection::Slots TeamSelection::pickSelectionWithFormation(const Team& club, unsigned formation,
                                                               bool availableOnly) {
  Slots slots = buildNSNullArray(Formation::kSlotCount);
  if (!Formation::isValid(formation)) return slots;

  const std::vector<FootyPlayer*> players =
      SortHelper::sortFootyPersonByReputation(availableOnly ? club.getAvailableAndFitPlayersOnly() : club.getPlayers());
  // Every list is a run of one pooled buffer, best first: the runs are
  // counted, then filled in one pass. A player sits in one role list and in
  // the midfield list at most, and no formation draws on both kinds, so
  // nobody is placed twice.
  const auto listOf = [](const FootyPlayer& player) -> std::optional<ListId> {
    const FootyRole role = player.role();
    if (role > kRoleAT) return std::nullopt;
    return static_cast<ListId>(role);
  };
  std::array<std::size_t, kListCount + 1> starts{};
  for (const FootyPlayer* player : players) {
    if (const auto list = listOf(*player)) ++starts[*list + 1];
    if (player->isMidfielder()) ++starts[kMid + 1];
  }
  for (std::size_t list = 0; list < kListCount; ++list) starts[list + 1] += starts[list];
  std::vector<FootyPlayer*> pool(starts[kListCount]);
  std::array<std::size_t, kListCount> filled{};
  std::copy_n(starts.begin(), kListCount, filled.begin());
  for (FootyPlayer* player : players) {
    if (const auto list = listOf(*player)) pool[filled[*list]++] = player;
    if (player->isMidfielder()) pool[filled[kMid]++] = player;
  }
  std::array<List, kListCount> lists;
  for (std::size_t list = 0; list < kListCount; ++list)
    lists[list] = List(pool).subspan(starts[list], starts[list + 1] - starts[list]);
  std::array<std::size_t, kListCount> cursors{};

  const FormationSteps& steps = stepsFor(formation);
  for (const Step& step : steps.primary)
    cursors[step.list] = selectPlayerAtPos(lists[step.list], cursors[step.list], slots, step.slot);
  for (const Step& step : steps.fillIns)
    cursors[step.list] = selectReplacementIfNeeded(lists[step.list], cursors[step.list], slots, step.slot);
  for (const ListId list : steps.bench) cursors[list] = selectSubPlayer(lists[list], cursors[list], slots);
  return slots;
}

std::vector<FootyPlayer*> TeamSelection::getPlayingSquad(const Team& club, const Slots& selection,
                                                         bool useYouthPlayer) {
  return takeSlots(club, selection, 0, Formation::kStarterSlots, useYouthPlayer);
}

std::vector<FootyPlayer*> TeamSelection::getSubsSquad(const Team& club, const Slots& selection, bool useYouthPlayer) {
  return takeSlots(club, selection, Formation::kStarterSlots, Formation::kSlotCount, useYouthPlayer);
}

std::vector<FootyPlayer*> TeamSelection::takeSlots(const Team& club, const Slots& selection, std::size_t from,
                                                   std::size_t to, bool useYouthPlayer) {
  std::vector<FootyPlayer*> players;
  players.reserve(to - from);
  for (std::size_t slot = from; slot < to; ++slot) {
    if (selection[slot]) {
      players.push_back(selection[slot]);
    } else if (useYouthPlayer) {
      youthPlayers_.push_back(club.generateReplacementPlayerForRole(kYouthRoles[slot], true));
      players.push_back(youthPlayers_.back().get());
    }
  }
  return players;
}

std::size_t TeamSelection::selectPlayerAtPos(List list, std::size_t cursor, Slots& slots, std::size_t slot) {
  if (cursor >= list.size()) return cursor;
  slots[slot] = list[cursor];
  return cursor + 1;
}

std::size_t TeamSelection::selectReplacementIfNeeded(List list, std::size_t cursor, Slots& slots, std::size_t slot) {
  if (slots[slot]) return cursor;
  return selectPlayerAtPos(list, cursor, slots, slot);
}

std::size_t TeamSelection::selectSubPlayer(List list, std::size_t cursor, Slots& slots) {
  for (std::size_t slot = Formation::kStarterSlots; slot < Formation::kSlotCount; ++slot) {
    // Only the first empty bench slot is tried: an exhausted list leaves it
    // for the next call.
    if (!slots[slot]) return selectPlayerAtPos(list, cursor, slots, slot);
  }
  return cursor;
}

}  // namespace kelvray
