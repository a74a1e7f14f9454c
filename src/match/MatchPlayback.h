#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "match/CommentaryChunk.h"
#include "match/MatchReport.h"
#include "match/OneShotTimer.h"
#include "match/RTMatchEngine.h"
#include "match/RTMatchEvent.h"
#include "match/RTMatchViewContainer.h"

namespace kelvray {

class FootyPlayer;
class Team;

// What the live replay asks of the screen that shows it. Colours are
// 0xRRGGBBAA numbers.
class MatchPlaybackListener {
 public:
  virtual ~MatchPlaybackListener() = default;
  // The one-line event area: the clock, a line of commentary or a step of
  // the goal flash, on its background.
  virtual void showEventText(const std::string& text, std::uint32_t background, std::uint32_t textColour) = 0;
  // The live score, after every event.
  virtual void refreshScore() = 0;
  // Both team sheets, after every event and at full time.
  virtual void reloadRows() = 0;
  // Kick-off before each half, the next button at full time.
  virtual void showStartPanel() = 0;
  virtual void showGameSpeedPanel() = 0;
  // Opens the ratings column, ignoring the player meanwhile, then `done`.
  virtual void revealRatings(std::function<void()> done) = 0;
  // The start button pressed by an automation upgrade, as the player would.
  virtual void pressStart() = 0;
  // On to the match summary.
  virtual void toNextScreen() = 0;
};

// The live match: the user's decided report replayed minute by minute on
// the match clock. It splits the report into two halves of live events,
// answers each minute tick, shows each chunk of commentary, counts goals as
// the commentary reaches them, keeps the pitch rows up to date, switches
// halves, rates the players at full time and applies the three automation
// upgrades. The screen draws what it holds and forwards its presses.
//
// The score shown is the replay's own, counted up goal by goal; the
// fixture keeps its decided score throughout, so a save made mid-match
// never stores a half-shown one. At full time the two are equal.
class MatchPlayback {
 public:
  enum MatchState : std::uint32_t { kFirstHalf = 0, kSecondHalf = 1, kFinished = 2 };

  // Event-area colours that do not come from a club.
  static constexpr std::uint32_t kClockBackground = 0x555555FF;
  static constexpr std::uint32_t kClockText = 0xFFFFFFFF;
  static constexpr std::uint32_t kYellowCardBackground = 0xFFFF00FF;
  static constexpr std::uint32_t kYellowCardText = 0x000000FF;
  static constexpr std::uint32_t kRedCardBackground = 0xFF0000FF;
  static constexpr std::uint32_t kRedCardText = 0xFFFFFFFF;
  static constexpr int kGoalFlashSteps = 10;

  MatchPlayback(MatchReportPtr report, MatchReportList weeklyReports, MatchPlaybackListener& listener);
  MatchPlayback(const MatchPlayback&) = delete;
  MatchPlayback& operator=(const MatchPlayback&) = delete;

  // Before the screen appears: commentary loaded, rows and halves built, the
  // clock made and waiting at minute 0, the referee ready, no goals yet.
  void prepare();
  // The start button: on to the summary once the match is over; otherwise
  // the speed panel, and the clock started unless it runs already.
  void btnStartEndPressed();
  // The screen has appeared: kicks off by itself with the upgrade.
  void didAppear();

  // ---- Building ----
  void buildMatchEvents();
  void buildViewContainers();

  // ---- Clock callbacks ----
  // The minute tick; always goes on.
  bool processMin();
  // The chunk tick; stops the clock at a goal (the flash restarts it) and at
  // the end of a half.
  bool processChunk(const CommentaryChunk& chunk, bool lastChunk);

  // ---- Look-ups ----
  // The current half's events still to show; none once finished.
  std::vector<RTMatchEvent>* getEventsForHalf();
  // The next event of the current half when it falls in that minute.
  const RTMatchEvent* getEventForMin(int minute);
  // The event's commentary, never empty: a missing text still shows an
  // empty line so the event ends and the match goes on.
  std::vector<CommentaryChunk> getEventChunks(const RTMatchEvent& event);
  std::vector<FootyPlayer*> getPlayersOnFieldForTeam(const Team* club, bool includeGK) const;
  std::vector<RTMatchViewContainer>& getTeamContainers(const Team* club);
  RTMatchViewContainer* getContinerForPlayer(const FootyPlayer* player);
  // The home rows for the left sheet, the away rows for the right one.
  const std::vector<RTMatchViewContainer>& getSquadForTable(bool left) const { return left ? homeSquad_ : awaySquad_; }
  std::vector<RTMatchViewContainer>* getUserSquad();
  std::vector<RTMatchViewContainer>* getOpponentSquad();

  // ---- Changes ----
  void updatePlayerWithEvent(const RTMatchEvent& event);
  void setMatchState(std::uint32_t state);
  void halfFinished();
  void matchFinished();
  void updateEventDescTime(const std::string& text);
  void updateEventDescTime(std::uint32_t state, int minute);
  // "37 mins", "45+2 mins", "90+3 mins": fixed texts of the game.
  static std::string clockText(std::uint32_t state, int minute);
  // The event area's background and text colours for a line of an event.
  static std::pair<std::uint32_t, std::uint32_t> eventColours(const RTMatchEvent& event);

  // ---- State ----
  const MatchReportPtr& report() const { return report_; }
  const MatchReportList& weeklyReports() const { return weeklyReports_; }
  Team* homeTeam() const;
  Team* awayTeam() const;
  std::uint32_t matchState() const { return matchState_; }
  int currentMin() const { return currentMin_; }
  int mins1stHalfEnd() const { return mins1stHalfEnd_; }
  int mins2ndHalfEnd() const { return mins2ndHalfEnd_; }
  const std::vector<RTMatchEvent>& events1stHalf() const { return events1stHalf_; }
  const std::vector<RTMatchEvent>& events2ndHalf() const { return events2ndHalf_; }
  const std::vector<RTMatchViewContainer>& homeSquad() const { return homeSquad_; }
  const std::vector<RTMatchViewContainer>& awaySquad() const { return awaySquad_; }
  // Goals shown so far.
  int homeGoals() const { return homeGoals_; }
  int awayGoals() const { return awayGoals_; }
  RTMatchEngine* matchEngine() const { return matchEngine_.get(); }
  bool isGoalFlashing() const { return goalFlash_.isPending(); }

 private:
  // Shows a chunk of the event; true when the clock pauses for the goal.
  bool updateEventDescText(const CommentaryChunk& chunk, const RTMatchEvent& event);
  void countGoal(const RTMatchEvent& event);
  void animGoal(std::uint32_t foreColour, std::uint32_t backColour, int step);
  void onRatingsShown();
  bool isHomeClub(const Team* club) const;
  static bool upgradeIsOn(std::uint32_t type);

  MatchReportPtr report_;
  MatchReportList weeklyReports_;
  MatchPlaybackListener& listener_;
  std::uint32_t matchState_ = kFirstHalf;
  int currentMin_ = 0;
  int mins1stHalfEnd_ = 45;
  int mins2ndHalfEnd_ = 90;
  std::vector<RTMatchEvent> events1stHalf_;
  std::vector<RTMatchEvent> events2ndHalf_;
  std::vector<RTMatchViewContainer> homeSquad_;
  std::vector<RTMatchViewContainer> awaySquad_;
  std::unique_ptr<RTMatchEngine> matchEngine_;
  OneShotTimer goalFlash_;
  int homeGoals_ = 0;
  int awayGoals_ = 0;
  // The event on show has had its goal counted.
  bool goalCounted_ = false;
  // Left for the summary: the clock is dropped and the button does nothing.
  bool leaving_ = false;
};

}  // namespace kelvray
