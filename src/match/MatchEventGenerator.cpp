/*
 * Builds one side's events around a fixed number of goals and misses by weighted random draws. The
 * builder first picks who is sent off and who is replaced, then places goals, misses and bookings,
 * and last gives the departures a minute no earlier than the player's latest action. Scorers and
 * assisters come from a two-stage draw, first a line of the team and then a man in it weighted by
 * reputation. No state is kept between calls; the growing event list is what later steps read to
 * learn when a player was last active.
 */
#include "match/MatchEventGenerator.h"

#include <algorithm>
#include <cstddef>
#include <map>

#include "foundation/HelperMaths.h"
#include "foundation/SortHelper.h"
#include "model/world/FootyPlayer.h"
#include "platform/Console.h"

namespace kelvray {
namespace {

using Players = MatchEventGenerator::Players;
using Events = MatchEventGenerator::Events;

constexpr float kBookedChance = 0.12f;
// Goal and miss shares are running limits for a single draw, not separate chances. For goals,
// below 0.12 is a penalty, from 0.12 to 0.24 a free kick, and the remaining 76% open play. For
// misses the split is 3%, 6% and 91%.
constexpr float kPenaltyGoalShare = 0.12f;
constexpr float kFreeKickGoalShare = 0.24f;
constexpr float kAssistedChance = 0.94f;
constexpr float kPenaltyMissShare = 0.03f;
constexpr float kFreeKickMissShare = 0.09f;
constexpr float kInjuryChance = 0.18f;
// Tactical changes wait for the second half.
constexpr int kEarliestTacticalSub = 50;
constexpr int kMaxSubstitutions = 3;

bool contains(const Players& players, const FootyPlayer* player) {
  return std::find(players.begin(), players.end(), player) != players.end();
}

void removeFirst(Players& players, const FootyPlayer* player) {
  const auto at = std::find(players.begin(), players.end(), player);
  if (at != players.end()) players.erase(at);
}

FootyPlayer* firstWhere(const Players& players, bool (*keep)(const FootyPlayer&)) {
  for (FootyPlayer* player : players)
    if (keep(*player)) return player;
  return nullptr;
}

bool leavesThePitch(std::uint32_t type) {
  return type == MatchEvent::kRedCard || type == MatchEvent::kInjury || type == MatchEvent::kSubbieOff;
}

}  // namespace

Events MatchEventGenerator::buildMatchEventsForPlayers(const Players& players, int formation, FootyPlayer* penTaker,
                                                       FootyPlayer* freeKickTaker, int goals, int missedChances,
                                                       int normalMatchDuration, const Players& avSubs,
                                                       int redCardCount) {
  const int duration = normalMatchDuration;
  // Who leaves the pitch is settled first, but their minutes only once every
  // goal, miss and booking is placed, so nobody acts after going off.
  const Players sentOff = HelperMaths::pickRandomFromArray(players, redCardCount);
  // Drawn without regard to the sendings-off, so one man can be both booked and sent off; his red
  // card then comes no earlier than his yellow.
  const Players booked = getSubsetOfPlayers(players, kBookedChance);
  const Players goingOff = getPlayersSubbedOff(players, sentOff);
  // comingOn[i] replaces goingOff[i]. It may be the shorter list, so the loop over substitutions
  // runs on its size.
  const Players comingOn = getPlayersSubbedOn(goingOff, avSubs);

  Events events;
  // A substitution makes up to three events: the injury, the man coming on and the man going off.
  events.reserve(static_cast<std::size_t>(goals + missedChances) + booked.size() + 3 * comingOn.size() +
                 sentOff.size());
  for (int i = 0; i < goals; ++i) {
    const float u = HelperMaths::randomFloat0to1();
    if (u < kPenaltyGoalShare) {
      events.emplace_back(MatchEvent::kGoalPen, penTaker, getRandomTime(1, duration));
    } else if (u < kFreeKickGoalShare) {
      events.emplace_back(MatchEvent::kGoalFreeKick, freeKickTaker, getRandomTime(1, duration));
    } else {
      FootyPlayer* scorer = getRandomGoalScorer(players, formation);
      FootyPlayer* assist =
          HelperMaths::percentChance(kAssistedChance) ? getRandomGoalAssist(players, formation, scorer) : nullptr;
      events.emplace_back(MatchEvent::kGoal, scorer, getRandomTime(1, duration), assist);
    }
  }
  for (int i = 0; i < missedChances; ++i) {
    const float u = HelperMaths::randomFloat0to1();
    if (u < kPenaltyMissShare) {
      events.emplace_back(MatchEvent::kChanceMissPen, penTaker, getRandomTime(1, duration));
    } else if (u < kFreeKickMissShare) {
      events.emplace_back(MatchEvent::kChanceMissFreeKick, freeKickTaker, getRandomTime(1, duration));
    } else {
      FootyPlayer* player = getRandomGoalScorer(players, formation);
      events.emplace_back(MatchEvent::kChanceMiss, player, getRandomTime(1, duration));
    }
  }
  for (FootyPlayer* player : booked) events.emplace_back(MatchEvent::kYellowCard, player, getRandomTime(1, duration));

  for (std::size_t i = 0; i < comingOn.size(); ++i) {
    FootyPlayer* off = goingOff[i];
    const bool chance = HelperMaths::percentChance(kInjuryChance);
    // A keeper who is replaced is always shown as injured, which also frees him from the earliest
    // minute for tactical changes.
    const bool injured = chance || off->isGoalKeeper();
    int from = getPlayerLastActivityTime(off, events);
    if (!injured) from = std::max(from, kEarliestTacticalSub);
    // No minute is left after his last action, so the change is dropped. A tactical change is also
    // dropped when the duration is 50 or less.
    if (from >= duration) continue;
    // All events of one change share this minute. If he scored at 62 and the draw gives 62 again,
    // the sort keeps the goal first because it was added first.
    const int minute = getRandomTime(from, duration);
    if (injured) events.emplace_back(MatchEvent::kInjury, off, minute);
    events.emplace_back(MatchEvent::kSubbieOn, comingOn[i], minute);
    events.emplace_back(MatchEvent::kSubbieOff, off, minute);
  }

  for (FootyPlayer* player : sentOff) {
    // Substitutions never involve these men, since getPlayersSubbedOff left them out, so goals,
    // misses, assists and bookings are all that can hold the red card back.
    const int from = std::max(getPlayerLastActivityTime(player, events), 1);
    if (from >= duration) continue;
    events.emplace_back(MatchEvent::kRedCard, player, getRandomTime(from, duration));
  }
  return SortHelper::sortMatchEventsByTime(std::move(events));
}

int MatchEventGenerator::getRandomTime(int minimum, int duration) {
  // The smaller value keeps the range from turning round: a minimum of 95 with a duration of 90
  // draws from 90 to 90.
  return HelperMaths::randomInt(std::min(minimum, duration), duration);
}

FootyPlayer* MatchEventGenerator::getRandomGoalScorer(const Players& players, int formation) {
  const int line = getRandomScorerGeneralPosition();
  // A line-up too short to reach the drawn line gives an empty list and so a null scorer.
  return getPlayerFromPositionUsingStats(getAvailablePlayersInGeneralPosition(players, line, formation));
}

FootyPlayer* MatchEventGenerator::getRandomGoalAssist(const Players& players, int formation,
                                                      const FootyPlayer* scorer) {
  const int line = getRandomAssistGeneralPosition();
  Players candidates = getAvailablePlayersInGeneralPosition(players, line, formation);
  // Taken out before the draw so that nobody assists his own goal.
  removeFirst(candidates, scorer);
  if (candidates.empty()) return nullptr;
  if (line == kLineDefence) {
    // Full backs get forward far more often than centre backs.
    Players attacking;
    for (FootyPlayer* player : candidates) {
      const bool fullBack = player->role() == kRoleDL || player->role() == kRoleDR;
      // A centre back stays in with an even chance. A man of any other role standing in a defence
      // slot is passed over here.
      if (fullBack || (player->role() == kRoleDC && HelperMaths::percentChance(0.5f))) attacking.push_back(player);
    }
    // If nobody was kept, the whole line stays in the draw, so the goal does not lose its assist.
    if (!attacking.empty()) candidates = std::move(attacking);
  }
  return getPlayerFromPositionUsingStats(candidates);
}

int MatchEventGenerator::getRandomScorerGeneralPosition() {
  const float u = HelperMaths::randomFloat0to1();
  // The limits add up: 60% attack, 30% midfield, one in ten thousand the keeper, and the remaining
  // 9.99% defence.
  if (u < 0.6f) return kLineAttack;
  if (u < 0.9f) return kLineMidfield;
  if (u < 0.9001f) return kLineKeeper;
  return kLineDefence;
}

int MatchEventGenerator::getRandomAssistGeneralPosition() {
  const float u = HelperMaths::randomFloat0to1();
  // Running limits again: 48% midfield, 37% attack, 14.95% defence and 0.05% the keeper.
  if (u < 0.48f) return kLineMidfield;
  if (u < 0.85f) return kLineAttack;
  if (u < 0.9995f) return kLineDefence;
  return kLineKeeper;
}

Players MatchEventGenerator::getAvailablePlayersInGeneralPosition(const Players& players, int pos, int formation) {
  // These sizes repeat the ones in Formation and must change together with its slot tables.
  const std::size_t defenders = formation == 2 ? 5 : 4;
  const std::size_t midfielders = formation == 0 ? 4 : 3;
  const std::size_t attackers = formation == 1 ? 3 : 2;
  std::size_t first = 0;
  std::size_t count = 0;
  switch (pos) {
    case kLineKeeper:
      count = 1;
      break;
    case kLineDefence:
      first = 1;
      count = defenders;
      break;
    case kLineMidfield:
      first = 1 + defenders;
      count = midfielders;
      break;
    case kLineAttack:
      // For formation 1 this is 1 + 4 + 3 = 8, so the attack is slots 8 to 10.
      first = 1 + defenders + midfielders;
      count = attackers;
      break;
    default:
      return {};
  }
  Players line;
  line.reserve(count);
  // The check against the list's size lets a short line-up give a shorter line instead of reading
  // past its end.
  for (std::size_t slot = first; slot < first + count && slot < players.size(); ++slot) line.push_back(players[slot]);
  return line;
}

FootyPlayer* MatchEventGenerator::getPlayerFromPositionUsingStats(const Players& players) {
  if (players.empty()) return nullptr;
  const Players ordered = SortHelper::sortFootyPersonByReputation(players);
  // The best known gets three shares of his reputation, the next two, the
  // rest one; the running total is kept in whole numbers. It is walked twice,
  // for the sum and then for the pick, rather than stored.
  const auto addShare = [&ordered](int total, std::size_t i) {
    const float weight = i == 0 ? 3.0f : (i == 1 ? 2.0f : 1.0f);
    // The fraction is cut off at each step. Both walks must go through this same function, or the
    // total of the second could end below the sum the draw was made from.
    return static_cast<int>(static_cast<float>(total) + ordered[i]->getReputation() * weight);
  };
  int sum = 0;
  for (std::size_t i = 0; i < ordered.size(); ++i) sum = addShare(sum, i);
  // With reputations 80, 60 and 40 the running totals are 240, 360 and 400. A draw of 0 to 240
  // takes the first man, 241 to 360 the second and 361 to 399 the third.
  const int r = HelperMaths::randomInt(0, sum);
  int total = 0;
  for (std::size_t i = 0; i < ordered.size(); ++i) {
    total = addShare(total, i);
    if (total >= r) return ordered[i];
  }
  return ordered.back();
}

Players MatchEventGenerator::getSubsetOfPlayers(const Players& players, float percentageOfSelection) {
  // The list's own size as the limit means no limit.
  return getSubsetOfPlayers(players, percentageOfSelection, static_cast<int>(players.size()));
}

Players MatchEventGenerator::getSubsetOfPlayers(const Players& players, float percentageOfSelection, int max) {
  Players chosen;
  for (FootyPlayer* player : players) {
    // Players are tried in list order, so once the limit is reached those further back get no
    // chance at all.
    if (static_cast<int>(chosen.size()) >= max) break;
    if (HelperMaths::percentChance(percentageOfSelection)) chosen.push_back(player);
  }
  return chosen;
}

Players MatchEventGenerator::getPlayersSubbedOff(const Players& players, const Players& redCards) {
  Players candidates;
  candidates.reserve(players.size());
  for (FootyPlayer* player : players)
    if (!contains(redCards, player)) candidates.push_back(player);

  // Keepers are seldom changed.
  if (FootyPlayer* keeper = firstWhere(candidates, [](const FootyPlayer& p) { return p.isGoalKeeper(); })) {
    // Seven times in ten the keeper is ruled out; otherwise he is a candidate like the rest.
    if (HelperMaths::percentChance(0.7f)) removeFirst(candidates, keeper);
  }

  // The best players are the least likely to come off.
  candidates = SortHelper::sortFootyPersonByReputation(std::move(candidates));
  struct Protection {
    std::size_t position;
    float chance;
  };
  // Positions run from the back to the front because erasing one moves up those behind it. Taking
  // out position 4 leaves 0 to 3 where they were, so each chance still meets the man it was meant
  // for.
  constexpr Protection kProtections[] = {{4, 0.05f}, {3, 0.10f}, {2, 0.15f}, {1, 0.20f}, {0, 0.25f}};
  for (const Protection& protection : kProtections) {
    if (protection.position >= candidates.size()) continue;
    if (HelperMaths::percentChance(protection.chance))
      candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(protection.position));
  }

  // The upper bound is not drawn: the first range gives 2 or 3 changes, the second 1 to 3.
  const int count = HelperMaths::percentChance(0.8f) ? HelperMaths::randomInt(2, 4) : HelperMaths::randomInt(1, 4);
  return HelperMaths::pickRandomFromArray(candidates, count);
}

Players MatchEventGenerator::getPlayersSubbedOn(const Players& playersOff, const Players& subs) {
  // A copy, so that a substitute who is used can be taken out and nobody comes on twice.
  Players bench = subs;
  Players on;
  for (const FootyPlayer* off : playersOff) {
    if (static_cast<int>(on.size()) >= kMaxSubstitutions) break;
    // Null comes back only once the bench is empty, and then for all who follow. No gap can arise
    // in the middle, which is what lets the builder pair the two lists by index.
    if (FootyPlayer* sub = pickBestSubstitute(*off, bench)) {
      removeFirst(bench, sub);
      on.push_back(sub);
    }
  }
  return on;
}

// Falls through from the closest match to the loosest: same role, same line, any outfield player,
// then whoever is first. Within a step the earlier man on the bench wins.
FootyPlayer* MatchEventGenerator::pickBestSubstitute(const FootyPlayer& playerOff, const Players& subs) {
  for (FootyPlayer* sub : subs)
    if (sub->role() == playerOff.role()) return sub;
  for (FootyPlayer* sub : subs) {
    // The rule is one-sided: a midfielder may come on for an attacker here, but an attacker
    // replaces a midfielder only through the outfield step below.
    const bool sameLine = (playerOff.isDefender() && sub->isDefender()) ||
                          (playerOff.isMidfielder() && sub->isMidfielder()) ||
                          (playerOff.isAttacker() && (sub->isAttacker() || sub->isMidfielder()));
    if (sameLine) return sub;
  }
  // Another keeper comes on for an outfield player only when the bench holds nothing but keepers.
  if (!playerOff.isGoalKeeper()) {
    if (FootyPlayer* outfield = firstWhere(subs, [](const FootyPlayer& p) { return !p.isGoalKeeper(); }))
      return outfield;
  }
  return subs.empty() ? nullptr : subs.front();
}

int MatchEventGenerator::getPlayerLastActivityTime(const FootyPlayer* player, const Events& events) {
  int last = 0;
  for (const MatchEvent& event : events) {
    // Relies on the enum's order: goals, misses and bookings are numbered up to kYellowCard, and
    // everything about leaving or entering the pitch comes after it.
    if (event.type() > MatchEvent::kYellowCard) continue;
    // An assist counts too: a player who set up a goal must still be on the
    // pitch at that minute, or he would be credited after leaving it.
    if (event.player() == player || (event.assist() != nullptr && event.assist() == player))
      last = std::max(last, static_cast<int>(event.time()));
  }
  return last;
}

bool MatchEventGenerator::validate(const Events& events) {
  constexpr int kNeverLeft = 999;
  std::map<const FootyPlayer*, int> leftAt;
  for (const MatchEvent& event : events) {
    // Every player of the list gets an entry here, so the lookup in the second loop never creates
    // one with minute 0. An existing entry is left as it is.
    auto [at, added] = leftAt.try_emplace(event.player(), kNeverLeft);
    if (leavesThePitch(event.type())) at->second = event.time();
  }
  bool clean = true;
  for (const MatchEvent& event : events) {
    // An action in the very minute he left is allowed, as the builder can produce one.
    if (event.time() <= leftAt[event.player()]) continue;
    clean = false;
    const FootyPlayer* player = event.player();
    platform::Console::line("------------------------------------------------");
    platform::Console::linef("Error:%s", player ? player->getName().c_str() : "nil");
    platform::Console::line("------------------------------------------------");
  }
  if (!clean)
    for (const MatchEvent& each : events) platform::Console::line(each.toString());
  return clean;
}

}  // namespace kelvray
