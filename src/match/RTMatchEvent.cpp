/*
 * Holds one entry of the live stream and renders it for the console. The constructor fills in
 * everything except the man coming on, who is attached later through setPlayerSub once a
 * substitution has been paired.
 */
#include "match/RTMatchEvent.h"

#include <array>
#include <string_view>

#include "model/world/FootyPlayer.h"
#include "platform/Console.h"

namespace kelvray {
namespace {

// Indexed by the Type value, so the names must stay in enum order; the padding keeps the console
// columns aligned.
constexpr std::array<std::string_view, 11> kTypeNames = {
    "RT_EVENT_CHANCE_GOAL    ", "RT_EVENT_CHANCE_MISS    ", "RT_EVENT_PEN_GOAL       ", "RT_EVENT_PEN_MISS       ",
    "RT_EVENT_FREE_KICK_GOAL ", "RT_EVENT_FREE_KICK_MISS ", "RT_EVENT_YELLOW_CARD    ", "RT_EVENT_RED_CARD       ",
    "RT_EVENT_INJURY         ", "RT_EVENT_SUB            ", "RT_EVENT_HALF_END       "};

std::string nameOr(const FootyPlayer* player, const char* missing) { return player ? player->getName() : missing; }

}  // namespace

RTMatchEvent::RTMatchEvent(FootyPlayer* player, std::uint32_t eventType, std::int32_t eventTime, Team* team,
                           Team* opposition, FootyPlayer* assist)
    : eventTime_(eventTime),
      eventType_(eventType),
      player_(player),
      playerAssist_(assist),
      team_(team),
      opposition_(opposition) {}

// The name strings are temporaries that live until the whole return expression ends, so their
// c_str pointers last through the format call.
std::string RTMatchEvent::toString() const {
  // The half end has no player at all; it reads as the console always showed it.
  return platform::format("Type[%s] Time[%3d] Player[%s] Sub[%s] Ass[%s]", typeToString(eventType_).c_str(), eventTime_,
                          nameOr(player_, "(null)").c_str(), nameOr(playerSub_, "nil").c_str(),
                          nameOr(playerAssist_, "nil").c_str());
}

std::string RTMatchEvent::typeToString(std::uint32_t type) {
  // The bound check keeps an unknown number, such as 11, from reading past the table.
  return std::string(type < kTypeNames.size() ? kTypeNames[type] : kTypeNames[kChanceGoal]);
}

}  // namespace kelvray
