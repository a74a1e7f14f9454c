#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "platform/Dispatcher.h"

namespace kelvray {
class TQDisplayLink;
class UserFinance;
class UserStats;
class UserUpgrades;

// The cash bonus as a game, without a window: 24 money tiles, the clock, the
// running total, each tile's respawn and the automatic change, and what the
// end books. The clock runs on the frame ticker, every other wait on the
// dispatcher, so the whole game plays on a virtual clock in tests.
//
// The screen draws what the game tells it through a Listener and hands it
// the player's taps; the game never plays a sound or touches a widget.
class CashBonusGame {
 public:
  static constexpr int kColumns = 6;
  static constexpr int kRows = 4;
  static constexpr int kTiles = kColumns * kRows;
  static constexpr int kOpeningPositive = 17;
  static constexpr int kOpeningNegative = 7;
  // A tile that comes back is a minus tile this often.
  static constexpr float kRespawnNegativeChance = 0.3f;
  // A tapped tile comes back after a random wait in this range.
  static constexpr float kTapRespawnMin = 2.0f;
  static constexpr float kTapRespawnMax = 6.0f;
  // The automatic change: its period is drawn once per game; the tile it
  // takes comes back a second later.
  static constexpr float kAutoPeriodMin = 2.0f;
  static constexpr float kAutoPeriodMax = 4.0f;
  static constexpr double kAutoRespawnSeconds = 1.0;
  static constexpr double kPopOutSeconds = 0.5;
  static constexpr double kPopInSeconds = 0.5;
  // The most one frame takes off the clock. A frame that comes after the
  // machine slept, or after the game sat in the background, would otherwise
  // end the game at once; a frame that slow showed the player nothing to
  // tap anyway.
  static constexpr double kMaxFrameStep = 0.25;
  // From the end of the clock to the way back to the hub: the total grows
  // for half of it, bursts, and settles for the other half.
  static constexpr double kEndSeconds = 3.0;

  enum class State { Briefing, Playing, Ended };

  // What the club's upgrades make of the game.
  struct Settings {
    std::int32_t maxMoney = 0;
    std::int32_t minMoney = 0;
    float time = 0;
    static Settings fromUpgrades(const UserUpgrades& upgrades);
  };

  struct Tile {
    std::int32_t sum = 0;
    // Shown and taking taps: from the start of its pop-in until the start
    // of its pop-out.
    bool up = true;
  };

  struct Tap {
    bool taken = false;
    std::int32_t sum = 0;
  };

  // What the screen hears of the game. Each call comes after the game's own
  // state has changed.
  class Listener {
   public:
    virtual ~Listener() = default;
    // The briefing is over and the clock runs: the tiles pop in.
    virtual void gameStarted() {}
    virtual void clockChanged() {}
    // The automatic change takes the tile away over `seconds`.
    virtual void tileOut(int /*tile*/, double /*seconds*/) {}
    // The tile comes back with its new sum, popping in over `seconds`.
    virtual void tileIn(int /*tile*/, double /*seconds*/) {}
    // The clock ran out and the winnings are booked.
    virtual void gameEnded() {}
    // Half way through the end: the total has grown and bursts.
    virtual void endPeak() {}
    // The end is over: back to the hub. The game may be destroyed here.
    virtual void endDone() {}
  };

  // The winnings go into `finance` and `stats` at the end; both must outlive
  // the game.
  CashBonusGame(Settings settings, UserFinance& finance, UserStats& stats);
  ~CashBonusGame();
  CashBonusGame(const CashBonusGame&) = delete;
  CashBonusGame& operator=(const CashBonusGame&) = delete;

  void setListener(Listener* listener) { listener_ = listener; }

  // ---- Sums ----
  // A uniform sum from `min` up to but not including `max` (`min` itself
  // when they are equal, without a draw), negated for a minus tile.
  static std::int32_t buildMoneyReward(bool negative, std::int32_t min, std::int32_t max);
  // The opening board: 17 plus and 7 minus sums, shuffled; sum r * 6 + c
  // goes to column c of row r.
  static std::vector<std::int32_t> buildMoneyRewards(std::int32_t min, std::int32_t max);

  // Every opening of the screen counts as a game, played out or not.
  static void countOpening(UserStats& stats);

  // ---- Play ----
  // Draws the opening board; once, during the briefing.
  void buildBoard();
  // The briefing is closed: the clock starts from now (the briefing's time
  // never counts), the tiles come up and the automatic change starts.
  void start();
  // A tap on a tile: counted only while playing and while the tile is up.
  // The tile goes down at once and comes back after a random wait.
  Tap rewardClaimed(int tile);
  // One frame of the clock; called by the frame ticker while the game is
  // in the foreground.
  void refresh(double seconds);

  // Brings the tile back after `seconds`. A wait already running for the
  // tile is dropped first: a tile has at most one, so none can outlive
  // stopAllButtonRespawns.
  void scheduleButtonRespawn(int tile, double seconds);
  void stopAllButtonRespawns();

  // ---- What the screen shows ----
  State state() const { return state_; }
  const Settings& settings() const { return settings_; }
  float time() const { return time_; }
  std::int32_t moneyClaimed() const { return moneyClaimed_; }
  const std::vector<Tile>& tiles() const { return tiles_; }
  bool isTappable(int tile) const;
  bool isRespawnPending(int tile) const { return timersInProgress_.contains(tile); }
  std::size_t pendingRespawns() const { return timersInProgress_.size(); }
  bool isClockRunning() const;
  // The automatic change's period once it has been drawn.
  std::optional<double> autoRespawnPeriod() const { return autoPeriod_; }

 private:
  class Clock;

  void respawnButton(int tile);
  void startDisplayLink();
  void stopDisplayLink();
  void startAutoRespawn();
  void stopAutoRespawn();
  void scheduleAutoRespawn();
  void autoRespawnTick();
  void finished();
  void bookWinnings();
  void cancel(platform::Dispatcher::TimerId& timer);

  Settings settings_;
  UserFinance& finance_;
  UserStats& stats_;
  Listener* listener_ = nullptr;

  State state_ = State::Briefing;
  float time_ = 0;
  std::int32_t moneyClaimed_ = 0;
  std::vector<Tile> tiles_;
  std::map<int, platform::Dispatcher::TimerId> timersInProgress_;
  std::optional<double> autoPeriod_;
  platform::Dispatcher::TimerId autoRespawn_ = 0;
  platform::Dispatcher::TimerId endPeak_ = 0;
  platform::Dispatcher::TimerId endDone_ = 0;
  std::unique_ptr<TQDisplayLink> displayLink_;
};

}  // namespace kelvray
