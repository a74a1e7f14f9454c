#pragma once

#include <cstdint>
#include <string>

namespace kelvray {

class FootyPlayer;

// One happening of a decided match at a minute: a goal, a miss, a card, an
// injury or one half of a substitution. Made once for one match day and
// never saved. Players are not owned: the report that holds the event keeps
// the line-ups (and so any generated fill-ins) alive.
class MatchEvent {
 public:
  enum Type : std::uint32_t {
    kGoal = 0,
    kGoalPen = 1,
    kGoalFreeKick = 2,
    kChanceMiss = 3,
    kChanceMissPen = 4,
    kChanceMissFreeKick = 5,
    kYellowCard = 6,
    kRedCard = 7,
    kInjury = 8,
    kSubbieOn = 9,
    kSubbieOff = 10,
  };

  MatchEvent(std::uint32_t type, FootyPlayer* player, std::int32_t time, FootyPlayer* assist = nullptr)
      : type_(type), time_(time), player_(player), assist_(assist) {}

  std::uint32_t type() const { return type_; }
  void setType(std::uint32_t type) { type_ = type; }
  std::int32_t time() const { return time_; }
  // Who scored, missed, was booked, sent off, injured, came on or went off;
  // null only for a set piece of a side without an outfield starter.
  FootyPlayer* player() const { return player_; }
  // The assister of an open-play goal, else null.
  FootyPlayer* assist() const { return assist_; }
  void setAssist(FootyPlayer* assist) { assist_ = assist; }

  // "'23", "'67(p)", "'45+1". The stoppage time is drawn afresh each call.
  std::string getTimeString() const;
  // "+n" of stoppage time for the minutes that end a period, else empty.
  static std::string adjustForExtraTime(int minute);
  // One console line: type, minute, player and assister.
  std::string toString() const;
  // Any number outside 1-10 reads as "EVENT_GOAL".
  static std::string typeToString(std::uint32_t type);

 private:
  std::uint32_t type_;
  std::int32_t time_;
  FootyPlayer* player_;
  FootyPlayer* assist_;
};

}  // namespace kelvray
