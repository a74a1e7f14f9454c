#pragma once

#include <cstdint>
#include <string>

namespace kelvray {

class FootyPlayer;
class Team;

// One happening of the live replay: a match event of either side, turned
// into the live screen's own numbering, with both clubs attached, the man
// coming on attached to a substitution, and a closing event for each half.
// Players and clubs are not owned: the week's match reports keep them alive
// for as long as the replay runs.
class RTMatchEvent {
 public:
  // Goals are the even numbers 0, 2, 4 and each one's miss the next odd one.
  enum Type : std::uint32_t {
    kChanceGoal = 0,
    kChanceMiss = 1,
    kPenGoal = 2,
    kPenMiss = 3,
    kFreeKickGoal = 4,
    kFreeKickMiss = 5,
    kYellowCard = 6,
    kRedCard = 7,
    kInjury = 8,
    kSub = 9,
    kHalfEnd = 10,
  };

  RTMatchEvent(FootyPlayer* player, std::uint32_t eventType, std::int32_t eventTime, Team* team, Team* opposition,
               FootyPlayer* assist);

  std::int32_t eventTime() const { return eventTime_; }
  std::uint32_t eventType() const { return eventType_; }
  // Scorer, shooter, booked, sent off, injured or going off; null for the
  // end of a half.
  FootyPlayer* player() const { return player_; }
  // The man coming on; only a substitution has one.
  FootyPlayer* playerSub() const { return playerSub_; }
  void setPlayerSub(FootyPlayer* player) { playerSub_ = player; }
  // Who set up an open-play goal.
  FootyPlayer* playerAssist() const { return playerAssist_; }
  Team* team() const { return team_; }
  Team* opposition() const { return opposition_; }

  bool isGoal() const { return eventType_ <= kFreeKickMiss && eventType_ % 2 == 0; }
  bool isMiss() const { return eventType_ <= kFreeKickMiss && eventType_ % 2 == 1; }

  // One console line: type, minute, player, man coming on, assister.
  std::string toString() const;
  // "RT_EVENT_CHANCE_GOAL    " and so on, each 24 characters; any number
  // outside 1-10 reads as the open-play goal.
  static std::string typeToString(std::uint32_t type);

 private:
  std::int32_t eventTime_;
  std::uint32_t eventType_;
  FootyPlayer* player_;
  FootyPlayer* playerSub_ = nullptr;
  FootyPlayer* playerAssist_;
  Team* team_;
  Team* opposition_;
};

}  // namespace kelvray
