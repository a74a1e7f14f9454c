/*
 * Filters the two clubs' match events down to a window of minutes, renumbers them as live events
 * and merges them into one stream that ends with a half-end marker. Substitutions take a longer
 * path, because two match events, one man off and one man on, become a single live event. A
 * separate entry point lays out a club's squad as rows for the pitch. Nothing is kept between
 * calls: the lists are built locally and handed back, while the players and clubs in them stay
 * plain pointers to objects owned elsewhere.
 */
#include "match/RTMatchConverter.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <utility>

#include "match/RTSelectionHelper.h"
#include "model/world/FootyPlayer.h"
#include "model/world/Team.h"
#include "platform/Console.h"

namespace kelvray {
namespace {

// Match event type to live type, in the order each side's events are gathered.
constexpr std::array<std::pair<std::uint32_t, std::uint32_t>, 9> kGathered = {{
    {MatchEvent::kGoal, RTMatchEvent::kChanceGoal},
    {MatchEvent::kGoalPen, RTMatchEvent::kPenGoal},
    {MatchEvent::kGoalFreeKick, RTMatchEvent::kFreeKickGoal},
    {MatchEvent::kChanceMissPen, RTMatchEvent::kPenMiss},
    {MatchEvent::kChanceMiss, RTMatchEvent::kChanceMiss},
    {MatchEvent::kChanceMissFreeKick, RTMatchEvent::kFreeKickMiss},
    {MatchEvent::kInjury, RTMatchEvent::kInjury},
    {MatchEvent::kYellowCard, RTMatchEvent::kYellowCard},
    {MatchEvent::kRedCard, RTMatchEvent::kRedCard},
}};

// Takes the second list by value so that a freshly converted list is moved in, and its events are
// moved on rather than copied.
void append(RTMatchConverter::LiveEvents& out, RTMatchConverter::LiveEvents more) {
  out.insert(out.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
}

}  // namespace

// Home events are gathered before away events for each type, and the stable sort keeps that order,
// so two goals in minute 30 show the home one first. Both ends of the window count: windows of
// 1-45 and 45-90 would play an event of minute 45 twice, so the second has to start at 46.
RTMatchConverter::LiveEvents RTMatchConverter::toRealTimeEventsStartMin(int startMin, int endMin, Team* hTeam,
                                                                        const Events& hEvents, Team* aTeam,
                                                                        const Events& aEvents) {
  LiveEvents live;
  for (const auto& [from, to] : kGathered) {
    append(live, convertEvents(hEvents, from, to, startMin, endMin, hTeam, aTeam));
    append(live, convertEvents(aEvents, from, to, startMin, endMin, aTeam, hTeam));
  }
  addSubstitutions(live, hEvents, startMin, endMin, hTeam, aTeam);
  addSubstitutions(live, aEvents, startMin, endMin, aTeam, hTeam);
  // The marker carries no player and no clubs, so readers of the stream must check for null. Its
  // type, 10, is the highest and no gathered event is later than endMin, so the sort leaves it
  // last, even behind a red card in that same minute.
  live.emplace_back(nullptr, RTMatchEvent::kHalfEnd, endMin, nullptr, nullptr, nullptr);
  return sortRTMatchEventsByTime(std::move(live));
}

// Only the men going off reach the stream; those coming on are looked up and attached to them.
// With A and B off and C and D on, all in minute 60, A takes C, C is erased, and B then finds D.
void RTMatchConverter::addSubstitutions(LiveEvents& out, const Events& events, int startMin, int endMin, Team* team,
                                        Team* opposition) {
  LiveEvents offs =
      convertEvents(events, MatchEvent::kSubbieOff, RTMatchEvent::kSub, startMin, endMin, team, opposition);
  LiveEvents ons = convertEvents(events, MatchEvent::kSubbieOn, RTMatchEvent::kSub, startMin, endMin, team, opposition);
  // Each man coming on replaces one man only: once paired he leaves the
  // list, so a second change in the same minute takes the next man.
  for (RTMatchEvent& off : offs) {
    const RTMatchEvent* on = getSubOnForTime(ons, off.eventTime());
    // A man off with no partner stays in the stream with a null playerSub.
    if (!on) continue;
    off.setPlayerSub(on->player());
    // The pointer leads into this very vector, so the player is read before the erase, which
    // invalidates it. Subtracting data() turns the pointer into the index that erase needs.
    ons.erase(ons.begin() + (on - ons.data()));
  }
  append(out, std::move(offs));
}

RTMatchConverter::LiveEvents RTMatchConverter::convertEvents(const Events& events, std::uint32_t fromType,
                                                             std::uint32_t toType, int startMin, int endMin, Team* team,
                                                             Team* opposition) {
  LiveEvents live;
  for (const MatchEvent& event : events) {
    if (event.type() != fromType || event.time() < startMin || event.time() > endMin) continue;
    live.emplace_back(event.player(), toType, event.time(), team, opposition, event.assist());
  }
  return live;
}

const RTMatchEvent* RTMatchConverter::getSubOnForTime(const LiveEvents& subOns, int time) {
  // The list comes by reference because the result points into it; the pointer holds only until
  // the caller changes that list.
  const auto found = std::find_if(subOns.begin(), subOns.end(),
                                  [time](const RTMatchEvent& event) { return event.eventTime() == time; });
  if (found != subOns.end()) return &*found;
  platform::Console::line("ERROR: RTMatchConverter - getSubOnForTime - cant get sub on event for sub off!");
  return nullptr;
}

RTMatchConverter::LiveEvents RTMatchConverter::sortRTMatchEventsByTime(LiveEvents events) {
  // The numeric order of the live types decides ties: in one minute an injury (8) comes before a
  // substitution (9), so a man is seen hurt before he is replaced.
  std::stable_sort(events.begin(), events.end(), [](const RTMatchEvent& a, const RTMatchEvent& b) {
    if (a.eventTime() != b.eventTime()) return a.eventTime() < b.eventTime();
    return a.eventType() < b.eventType();
  });
  return events;
}

RTMatchConverter::Rows RTMatchConverter::toMatchViewContainer(const Team& club,
                                                              const std::vector<FootyPlayer*>& playing,
                                                              const std::vector<FootyPlayer*>& subs,
                                                              unsigned formation) {
  // One copy of the roster serves every youth check below, which compares pointers.
  const std::vector<FootyPlayer*> roster = club.getPlayers();
  // Youth fill-ins carry no uuid of the club's, so they are told apart by
  // who they are, not by number.
  const auto youth = [&roster](const FootyPlayer* player) {
    return std::find(roster.begin(), roster.end(), player) == roster.end();
  };
  // A formation without labels gives an empty list, and a slot past its end gets an empty label
  // instead of an out-of-range read.
  const std::vector<std::string> labels =
      RTSelectionHelper::getFormationPositons(formation).value_or(std::vector<std::string>{});

  Rows rows;
  rows.reserve(1 + playing.size() + subs.size());
  // The manager always takes row 0, so starter slot s sits at row 1 + s; with 11 starters the
  // first substitute is row 12.
  rows.push_back(RTMatchViewContainer::initManager(club.getManager()));
  for (std::size_t slot = 0; slot < playing.size(); ++slot) {
    const std::string label = slot < labels.size() ? labels[slot] : std::string();
    rows.push_back(RTMatchViewContainer::initStartPlayer(playing[slot], label, youth(playing[slot])));
  }
  for (std::size_t bench = 0; bench < subs.size(); ++bench) {
    rows.push_back(
        RTMatchViewContainer::initSubPlayer(subs[bench], static_cast<std::int32_t>(bench + 1), youth(subs[bench])));
  }
  return rows;
}

bool RTMatchConverter::isMinFree(const Events& events, int min) {
  return std::none_of(events.begin(), events.end(), [min](const MatchEvent& event) { return event.time() == min; });
}

}  // namespace kelvray
