#pragma once

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "match/CommentaryChunk.h"

namespace kelvray {

class FootyPlayer;
class RTMatchEvent;
class Team;

// The live commentary: a short scenario for each live event, a few chunks
// separated by "|" shown one after another, with the names of the players
// and clubs filled in. Scenarios come from the bundle's commentary files,
// sixteen kinds in each of five language packs, read once.
//
// File format: UTF-8, one scenario per line; lines are trimmed, and blank
// lines and lines starting with "#" are skipped. A goal scenario holds the
// chunk "<GOAL>" where the ball goes in; line i of a miss file carries line
// i of its goal file on from that chunk. Markers (<PLAYER1>, <PLAYER2>,
// <TEAM1>, <TEAM2>, <G1>, <D1>, <D2>, <M1>, <M2>, <A1>) become names.
class RTMatchScenarioFactory {
 public:
  // Kind name to its scenario lines, in file order.
  using ScenarioPack = std::map<std::string, std::vector<std::string>>;

  static constexpr std::array<const char*, 5> kPacks = {"ENG", "ESP", "FRA", "POR", "GER"};
  // In loading order.
  static constexpr std::array<const char*, 16> kKinds = {
      "Goal_G", "Goal_D", "Goal_M",   "Goal_A",        "Goal_Pen",   "Goal_FreeKick", "Miss_G", "Miss_D",
      "Miss_M", "Miss_A", "Miss_Pen", "Miss_FreeKick", "YellowCard", "RedCard",       "Sub",    "Injury"};
  static constexpr const char* kGoalMarker = "<GOAL>";

  // Made, and every file read, on first use; kept for the life of the game.
  static RTMatchScenarioFactory& sharedInstance();
  static void closeFactory();

  // Reads all eighty files, kinds in the order above and for each kind the
  // packs. A file that is missing, empty or holds no scenario, or a miss
  // file that does not match its goal file, ends the game before any match
  // is played.
  RTMatchScenarioFactory();

  // The finished lines for a live event: the scenario picked for it in the
  // game language's pack, cut into chunks, with every marker filled.
  // playingSquad is the event's side on the pitch, keeper included.
  std::vector<CommentaryChunk> getScenarioForEvent(const RTMatchEvent& event, const std::vector<FootyPlayer*>& playingSquad,
                                  bool firstHalf) const;

  // French, Spanish, Portuguese and German have packs of their own; every
  // other language reads the English one.
  const ScenarioPack& pickLanguagePack() const;
  // "ENG_Goal_A" from "ENG" and "Goal_A".
  static std::string toRegionFilename(const std::string& pack, const std::string& kind);
  // The scenario lines of a bundle file of that name and type "txt".
  static std::vector<std::string> readFileEntries(const std::string& fileName);
  // The raw scenario for the event: a goal kind by the scorer's line, a miss
  // made from one, a card, injury or substitution; the end of a half is the
  // language's half-time or full-time text.
  static std::string pickScenario(const ScenarioPack& pack, const RTMatchEvent& event, bool firstHalf);
  // A random line of the kind; empty for a kind with none.
  static std::string pickEntry(const ScenarioPack& pack, const std::string& normKey);
  // One random index into the goal kind; that goal line turned into a miss
  // with the miss kind's line of the same index.
  static std::string pickEntry(const ScenarioPack& pack, const std::string& normKey, const std::string& missKey);
  // The goal line up to its first "<GOAL>", then the miss line.
  static std::string convertToMiss(const std::string& goal, const std::string& miss);

  // The scenario cut into chunks, then every marker filled: the event's
  // player, the man coming on, both clubs, and team-mates of the player by
  // line; for an open-play goal the scenario's last team-mate marker names
  // the assister.
  static std::vector<CommentaryChunk> injectPlayers(const RTMatchEvent& event, const std::string& scenario, const FootyPlayer* player,
                                   const FootyPlayer* playerSub, const Team* team, const Team* opposition,
                                   const std::vector<FootyPlayer*>& playingSquad);
  // Each marker replaced wherever it occurs, in one pass that never reads
  // a filled-in name again; a marker with no name stays as it is.
  static std::string replaceMarkers(std::string_view scenario, const std::string& player1,
                                    const std::optional<std::string>& player2, const std::string& team1,
                                    const std::string& team2, const std::optional<std::string>& g1,
                                    const std::optional<std::string>& d1, const std::optional<std::string>& d2,
                                    const std::optional<std::string>& m1, const std::optional<std::string>& m2,
                                    const std::optional<std::string>& a1);
  // The last team-mate marker of the scenario ("<D2>"), the man who set the
  // goal up; empty when it has none.
  static std::string getAssistPosition(const std::string& scenario);

  // Developer checks of a pack against the format; a failure logs the line
  // at fault and ends the program. Nothing in the game calls them: the
  // loader makes its own checks.
  static void validate(const ScenarioPack& pack);
  static void validateMisses(const ScenarioPack& pack);
  static void validateMiss(const ScenarioPack& pack, const std::string& normKey, const std::string& missKey);

  const ScenarioPack& scenariosENG() const { return scenariosENG_; }
  const ScenarioPack& scenariosESP() const { return scenariosESP_; }
  const ScenarioPack& scenariosFRA() const { return scenariosFRA_; }
  const ScenarioPack& scenariosPOR() const { return scenariosPOR_; }
  const ScenarioPack& scenariosGER() const { return scenariosGER_; }

 private:
  ScenarioPack& packNamed(const std::string& pack);
  void checkLoaded();

  static std::unique_ptr<RTMatchScenarioFactory>& instance();

  ScenarioPack scenariosENG_;
  ScenarioPack scenariosESP_;
  ScenarioPack scenariosFRA_;
  ScenarioPack scenariosPOR_;
  ScenarioPack scenariosGER_;
};

}  // namespace kelvray
