// Filling a scenario's markers with names, and the developer checks of the
// commentary format.
#include <algorithm>
#include <utility>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/HelperMaths.h"
#include "match/RTMatchEvent.h"
#include "match/RTMatchScenarioFactory.h"
#include "model/world/FootyPlayer.h"
#include "model/world/Team.h"
#include "platform/Console.h"

namespace kelvray {
namespace {

using platform::Console;
using Players = std::vector<const FootyPlayer*>;

// getAssistPosition cuts exactly four characters from the last "<", so a team-mate marker of
// another length added here would not match.
constexpr std::array<std::string_view, 6> kTeamMateMarkers = {"<G1>", "<D1>", "<D2>", "<M1>", "<M2>", "<A1>"};
// getAssistPosition strips these first, so that the last "<" left belongs to a team-mate marker.
constexpr std::array<std::string_view, 5> kNamedMarkers = {"<PLAYER1>", "<PLAYER2>", "<TEAM1>", "<TEAM2>",
                                                           RTMatchScenarioFactory::kGoalMarker};

// The search resumes after the inserted text, so a replacement that holds the marker cannot make
// it loop. The marker must not be empty: an empty one is found at every position and the loop
// would not end.
void replaceAll(std::string& text, std::string_view marker, std::string_view with) {
  for (std::size_t at = text.find(marker); at != std::string::npos; at = text.find(marker, at + with.size()))
    text.replace(at, marker.size(), with);
}

// The men of one line on the pitch, in their given order, without the
// event's own player.
Players line(const std::vector<FootyPlayer*>& squad, const FootyPlayer* player, FootyRole from, FootyRole to) {
  Players men;
  for (const FootyPlayer* man : squad) {
    // The range test relies on the role numbers running from keeper through defenders and
    // midfielders to attackers, so kRoleDL to kRoleDR takes in kRoleDC too. Null entries are
    // dropped here, so the lists built from this hold none.
    if (man && man != player && man->role() >= from && man->role() <= to) men.push_back(man);
  }
  return men;
}

// The man at `index` when the line holds at least `needed`, else a random
// team-mate from anywhere on the pitch.
const FootyPlayer* positional(const Players& men, std::size_t index, std::size_t needed, const Players& everyone) {
  // Callers pass a `needed` greater than `index`, which keeps men[index] in range. With two
  // defenders, <D1> is the first of them, while <D2>, which asks for three, is drawn from
  // everyone.
  if (men.size() >= needed) return men[index];
  // A draw that yields nothing gives null, which nameOf turns into an empty optional, and the
  // marker then stays in the text.
  return HelperMaths::pickRandomFromArray(everyone).value_or(nullptr);
}

std::optional<std::string> nameOf(const FootyPlayer* player) {
  if (!player) return std::nullopt;
  return player->getName();
}

// The assister takes the marker; when he already held the marker's
// partner, the partner takes the one the marker held.
void giveTo(const FootyPlayer* assist, const FootyPlayer*& marker, const FootyPlayer*& partner) {
  // This must run before the marker is overwritten, because it hands on the man the marker held.
  // With <D1> = A, <D2> = B and B assisting at <D1>, <D2> becomes A and <D1> becomes B, so B does
  // not hold both.
  if (partner == assist) partner = marker;
  marker = assist;
}

// Does not return, so the first fault found ends the run and the lines after it go unchecked.
[[noreturn]] void endDeveloperCheck() {
  std::fflush(stdout);
  std::fflush(stderr);
  std::exit(EXIT_SUCCESS);
}

}  // namespace

std::vector<CommentaryChunk> RTMatchScenarioFactory::injectPlayers(const RTMatchEvent& event,
                                                                   const std::string& scenario,
                                                                   const FootyPlayer* player,
                                                                   const FootyPlayer* playerSub, const Team* team,
                                                                   const Team* opposition,
                                                                   const std::vector<FootyPlayer*>& playingSquad) {
  const Players keepers = line(playingSquad, player, kRoleGK, kRoleGK);
  const Players defenders = line(playingSquad, player, kRoleDL, kRoleDR);
  const Players midfielders = line(playingSquad, player, kRoleML, kRoleMR);
  const Players attackers = line(playingSquad, player, kRoleAT, kRoleAT);
  Players everyone = keepers;
  for (const Players* group : {&defenders, &midfielders, &attackers})
    everyone.insert(everyone.end(), group->begin(), group->end());

  // One draw each, in marker order, for every marker its line cannot fill.
  const FootyPlayer* g1 = positional(keepers, 0, 2, everyone);
  const FootyPlayer* d1 = positional(defenders, 0, 2, everyone);
  const FootyPlayer* d2 = positional(defenders, 1, 3, everyone);
  const FootyPlayer* m1 = positional(midfielders, 0, 2, everyone);
  const FootyPlayer* m2 = positional(midfielders, 1, 3, everyone);
  const FootyPlayer* a1 = positional(attackers, 0, 2, everyone);

  const FootyPlayer* assist = event.playerAssist();
  if (event.eventType() == RTMatchEvent::kChanceGoal && assist) {
    // A marker stands for one man throughout the scenario, so earlier uses of the same marker name
    // the assister as well.
    const std::string marker = getAssistPosition(scenario);
    if (marker == "<G1>") {
      g1 = assist;
    } else if (marker == "<D1>") {
      giveTo(assist, d1, d2);
    } else if (marker == "<D2>") {
      giveTo(assist, d2, d1);
    } else if (marker == "<M1>") {
      giveTo(assist, m1, m2);
    } else if (marker == "<M2>") {
      giveTo(assist, m2, m1);
    } else if (marker == "<A1>") {
      a1 = assist;
    } else if (!marker.empty()) {
      // Reached when the last "<" starts no known team-mate marker; the men picked above then
      // stand unchanged.
      Console::linef("ERROR: getAssistPosition = %s - %s", marker.c_str(), scenario.c_str());
    }
  }

  // Cut first, fill after: a name is only ever text inside its chunk, so a
  // club called "a|<GOAL>|b" can neither add a line nor score.
  const std::string player1 = player ? player->getName() : std::string();
  // A missing club gives an empty text, so its marker disappears from the line. A missing
  // substitute or team-mate gives an empty optional instead, and his marker stays visible.
  const std::string team1 = team ? team->name() : std::string();
  const std::string team2 = opposition ? opposition->name() : std::string();
  const auto player2 = nameOf(playerSub);
  const auto g1Name = nameOf(g1), d1Name = nameOf(d1), d2Name = nameOf(d2);
  const auto m1Name = nameOf(m1), m2Name = nameOf(m2), a1Name = nameOf(a1);
  std::vector<CommentaryChunk> chunks = CommentaryChunk::split(scenario);
  for (CommentaryChunk& chunk : chunks) {
    if (!chunk.goal)
      chunk.text = replaceMarkers(chunk.text, player1, player2, team1, team2, g1Name, d1Name, d2Name, m1Name,
                                  m2Name, a1Name);
  }
  return chunks;
}

std::string RTMatchScenarioFactory::replaceMarkers(
    std::string_view scenario, const std::string& player1, const std::optional<std::string>& player2,
    const std::string& team1, const std::string& team2, const std::optional<std::string>& g1,
    const std::optional<std::string>& d1, const std::optional<std::string>& d2, const std::optional<std::string>& m1,
    const std::optional<std::string>& m2, const std::optional<std::string>& a1) {
  // Wrapped as optionals so that the table can point at all ten names through one type. The table
  // holds addresses of these locals and of the parameters, so it must not outlive the call.
  const std::optional<std::string> p1 = player1, t1 = team1, t2 = team2;
  const std::array<std::pair<std::string_view, const std::optional<std::string>*>, 10> names = {{
      {"<PLAYER1>", &p1}, {"<PLAYER2>", &player2}, {"<TEAM1>", &t1}, {"<TEAM2>", &t2}, {"<G1>", &g1},
      {"<D1>", &d1}, {"<D2>", &d2}, {"<M1>", &m1}, {"<M2>", &m2}, {"<A1>", &a1}}};
  // One pass, left to right: what a name brings in is never read again, so
  // a name that looks like a marker stays a name.
  std::string filled;
  filled.reserve(scenario.size() + 64);
  for (std::size_t at = 0; at < scenario.size();) {
    // Only a "<" can start a marker; other bytes are copied one at a time, which leaves multi-byte
    // UTF-8 characters intact.
    const auto found = scenario[at] != '<' ? names.end()
                                           : std::find_if(names.begin(), names.end(), [&](const auto& entry) {
                                               // A marker without a name is passed over, so its "<"
                                               // is copied like any other character and the rest
                                               // follows. No marker is a prefix of another, so the
                                               // order of the table does not affect the match.
                                               return *entry.second && scenario.substr(at).starts_with(entry.first);
                                             });
    if (found == names.end()) {
      filled += scenario[at++];
      continue;
    }
    filled += **found->second;
    at += found->first.size();
  }
  return filled;
}

std::string RTMatchScenarioFactory::getAssistPosition(const std::string& scenario) {
  std::string teamMates = scenario;
  // In "<M2> crosses, <PLAYER1> shoots|<GOAL>|<TEAM1> lead" the last "<" belongs to <TEAM1>. With
  // the named markers removed from the copy, the last one left starts "<M2>", which is the answer.
  for (const std::string_view marker : kNamedMarkers) replaceAll(teamMates, marker, "");
  const std::size_t last = teamMates.rfind('<');
  if (last == std::string::npos) return {};
  const std::string marker = teamMates.substr(last, 4);
  if (std::find(kTeamMateMarkers.begin(), kTeamMateMarkers.end(), marker) == kTeamMateMarkers.end())
    Console::line("ERROR: getAssistPosition = " + scenario);
  return marker;
}

void RTMatchScenarioFactory::validate(const ScenarioPack& pack) {
  for (const auto& [kind, scenarios] : pack) {
    for (const std::string& scenario : scenarios) {
      // All ten markers are given a name without "<", and the goal marker, which replaceMarkers
      // does not know, is removed next. A "<" still left is therefore a misspelt or unknown
      // marker, such as "<D3>".
      std::string shown = replaceMarkers(scenario, "XX", "XX", "XX", "XX", "XX", "XX", "XX", "XX", "XX", "XX");
      replaceAll(shown, kGoalMarker, "");
      if (shown.find('<') == std::string::npos) continue;
      Console::line("Scenario contains < :" + scenario);
      endDeveloperCheck();
    }
  }
  Console::line("All Scenarios validated!");
}

void RTMatchScenarioFactory::validateMisses(const ScenarioPack& pack) {
  // Relies on the order of kKinds: entries 0 to 5 are the goal kinds and each miss kind stands six
  // places after its goal kind, so Goal_Pen at 4 pairs with Miss_Pen at 10. A kind inserted among
  // the first twelve breaks the pairs.
  for (std::size_t goal = 0; goal < 6; ++goal) {
    const std::string goalKind = kKinds[goal];
    validateMiss(pack, goalKind, kKinds[goal + 6]);
  }
}

void RTMatchScenarioFactory::validateMiss(const ScenarioPack& pack, const std::string& normKey,
                                          const std::string& missKey) {
  static const std::vector<std::string> kNone;
  const auto goals = pack.find(normKey);
  const auto misses = pack.find(missKey);
  // A kind the pack lacks counts as having no lines, so the count check passes only if the other
  // kind has none either.
  const auto& goalLines = goals == pack.end() ? kNone : goals->second;
  const auto& missLines = misses == pack.end() ? kNone : misses->second;
  // The counts must agree because a goal line and its miss line are joined by a shared index.
  if (goalLines.size() != missLines.size()) {
    Console::line("Rows count don't match " + normKey + " - " + missKey);
    endDeveloperCheck();
  }
  for (const std::string& line : goalLines) {
    if (line.find(kGoalMarker) != std::string::npos) continue;
    Console::line("Needs to include <GOAL> - " + line);
    endDeveloperCheck();
  }
  Console::line("Misses validated: " + normKey + " - " + missKey);
}

}  // namespace kelvray
