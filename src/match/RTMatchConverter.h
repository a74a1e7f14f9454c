#pragma once

#include <cstdint>
#include <vector>

#include "match/MatchEvent.h"
#include "match/RTMatchEvent.h"
#include "match/RTMatchViewContainer.h"

namespace kelvray {

class FootyPlayer;
class Team;

// Turns a decided match into what the live replay plays: each half's events
// of both sides as one ordered stream of live events, and each side's
// match-day squad as rows on the pitch.
class RTMatchConverter {
 public:
  using Events = std::vector<MatchEvent>;
  using LiveEvents = std::vector<RTMatchEvent>;
  using Rows = std::vector<RTMatchViewContainer>;

  // Both sides' events from startMin to endMin (both included), goals and
  // misses, injuries, cards and substitutions, closed by the end of the half
  // at endMin; ordered by minute, then by live type. Within one minute each
  // side's k-th player going off is paired with its k-th player coming on,
  // as the match events make them in pairs.
  static LiveEvents toRealTimeEventsStartMin(int startMin, int endMin, Team* hTeam, const Events& hEvents, Team* aTeam,
                                             const Events& aEvents);
  // A live event of type toType for each event of type fromType inside the
  // window, with its player, minute and assister.
  static LiveEvents convertEvents(const Events& events, std::uint32_t fromType, std::uint32_t toType, int startMin,
                                  int endMin, Team* team, Team* opposition);
  // The first of the players coming on at that minute; none (and a console
  // line) when nobody comes on then.
  static const RTMatchEvent* getSubOnForTime(const LiveEvents& subOns, int time);
  // By minute, then by type; equal events keep their order.
  static LiveEvents sortRTMatchEventsByTime(LiveEvents events);

  // The manager's row, a row per starter wearing his slot's label, then a
  // row per substitute numbered 1, 2, ... in bench order. A man who is not
  // on the club's books is marked as a youth.
  static Rows toMatchViewContainer(const Team& club, const std::vector<FootyPlayer*>& playing,
                                   const std::vector<FootyPlayer*>& subs, unsigned formation);

  // True when no event falls in that minute.
  static bool isMinFree(const Events& events, int min);

 private:
  static void addSubstitutions(LiveEvents& out, const Events& events, int startMin, int endMin, Team* team,
                               Team* opposition);
};

}  // namespace kelvray
