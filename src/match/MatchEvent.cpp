/*
 * Turns a match event into text: its minute with stoppage time and a penalty mark, and a console
 * line that adds the type and the two names. The console line builds on the minute text, so it
 * makes its own random stoppage draw and can differ from an earlier call for the same event.
 */
#include "match/MatchEvent.h"

#include <array>
#include <string_view>

#include "foundation/HelperMaths.h"
#include "model/world/FootyPlayer.h"
#include "platform/Console.h"

namespace kelvray {
namespace {

// Indexed by MatchEvent::Type, so the order here must follow the enum.
constexpr std::array<std::string_view, 11> kTypeNames = {
    "EVENT_GOAL",        "EVENT_GOAL_PEN",        "EVENT_GOAL_FREE_KICK",
    "EVENT_CHANCE_MISS", "EVENT_CHANCE_MISS_PEN", "EVENT_CHANCE_MISS_FREE_KICK",
    "EVENT_YELLOW_CARD", "EVENT_RED_CARD",        "EVENT_INJURY",
    "EVENT_SUBBIE_ON",   "EVENT_SUBBIE_OFF"};

std::string nameOrNil(const FootyPlayer* player) { return player ? player->getName() : "nil"; }

}  // namespace

std::string MatchEvent::getTimeString() const {
  return platform::format("'%d%s%s", time_, adjustForExtraTime(time_).c_str(), type_ == kGoalPen ? "(p)" : "");
}

std::string MatchEvent::adjustForExtraTime(int minute) {
  int extra = 0;
  if (minute == 45 || minute == 105 || minute == 120) {
    // The upper bound is left out of the draw, so this gives 0 or 1, and the one for minute 90
    // gives 0 to 2.
    extra = HelperMaths::randomInt(0, 2);
  } else if (minute == 90) {
    extra = HelperMaths::randomInt(0, 3);
  }
  return extra > 0 ? platform::format("+%d", extra) : std::string();
}

std::string MatchEvent::toString() const {
  return platform::format("%20s (%s) - %s - %s", typeToString(type_).c_str(), getTimeString().c_str(),
                          nameOrNil(player_).c_str(), nameOrNil(assist_).c_str());
}

std::string MatchEvent::typeToString(std::uint32_t type) {
  return std::string(type < kTypeNames.size() ? kTypeNames[type] : kTypeNames[kGoal]);
}

}  // namespace kelvray
