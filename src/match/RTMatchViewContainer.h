#pragma once

#include <cstdint>
#include <string>

#include "model/world/FootyRole.h"

namespace kelvray {

class FootyManager;
class FootyPerson;
class FootyPlayer;

// One row of a side on the live pitch: the manager, a starter or a man on
// the bench, and what has happened to him so far in the replay (on or off,
// cards, injury, goals, assists, rating, captain, man of the match). The
// replay changes the rows as events come in; the live screen draws them.
// The person is not owned: the match report keeps the line-ups alive.
class RTMatchViewContainer {
 public:
  static constexpr std::uint32_t kBenchColour = 0xFF5500FF;

  // The manager's row.
  static RTMatchViewContainer initManager(FootyManager* manager);
  // A starter in the slot wearing that label; he plays the label's role.
  static RTMatchViewContainer initStartPlayer(FootyPlayer* player, const std::string& label, bool youth);
  // A man on the bench, numbered 1 to 5; he has no position until he comes on.
  static RTMatchViewContainer initSubPlayer(FootyPlayer* player, std::int32_t subIndx, bool youth);

  bool isPlayer() const;
  bool isManager() const;
  // The person as a player or a manager; null when he is the other kind.
  FootyPlayer* asPlayer() const;
  FootyManager* asManager() const;

  // Sent off: never; the manager: never; a starter until he goes off; a
  // substitute from when he comes on.
  bool isPlayerOnPitch() const;
  // A starter's or an on-pitch player's short position, else the
  // substitute label and his bench number.
  std::string getCurrentPositionDesc() const;
  // 0xRRGGBBAA: the colour of his position, or the bench colour.
  std::uint32_t getCurrentPositionColour() const;

  FootyPerson* person() const { return person_; }
  void setPerson(FootyPerson* person) { person_ = person; }
  FootyRole playingPos() const { return playingPos_; }
  void setPlayingPos(FootyRole role) { playingPos_ = role; }
  std::int32_t subIndx() const { return subIndx_; }
  void setSubIndx(std::int32_t indx) { subIndx_ = indx; }
  bool startedMatch() const { return startedMatch_; }
  void setStartedMatch(bool value) { startedMatch_ = value; }
  // Not on the club's books: a youth filling a gap for this match.
  bool youth() const { return youth_; }
  void setYouth(bool value) { youth_ = value; }
  bool yellowCard() const { return yellowCard_; }
  void setYellowCard(bool value) { yellowCard_ = value; }
  bool redCard() const { return redCard_; }
  void setRedCard(bool value) { redCard_ = value; }
  bool injured() const { return injured_; }
  void setInjured(bool value) { injured_ = value; }
  bool subOn() const { return subOn_; }
  void setSubOn(bool value) { subOn_ = value; }
  bool subOff() const { return subOff_; }
  void setSubOff(bool value) { subOff_ = value; }
  bool captain() const { return captain_; }
  void setCaptain(bool value) { captain_ = value; }
  bool motm() const { return motm_; }
  void setMotm(bool value) { motm_ = value; }
  std::int32_t goals() const { return goals_; }
  void setGoals(std::int32_t value) { goals_ = value; }
  std::int32_t assists() const { return assists_; }
  void setAssists(std::int32_t value) { assists_ = value; }
  float rating() const { return rating_; }
  void setRating(float value) { rating_ = value; }

 private:
  explicit RTMatchViewContainer(FootyPerson* person) : person_(person) {}

  FootyPerson* person_;
  FootyRole playingPos_ = kRoleMG;
  std::int32_t subIndx_ = 0;
  bool startedMatch_ = false;
  bool youth_ = false;
  bool yellowCard_ = false;
  bool redCard_ = false;
  bool injured_ = false;
  bool subOn_ = false;
  bool subOff_ = false;
  bool captain_ = false;
  bool motm_ = false;
  std::int32_t goals_ = 0;
  std::int32_t assists_ = 0;
  float rating_ = 0;
};

}  // namespace kelvray
