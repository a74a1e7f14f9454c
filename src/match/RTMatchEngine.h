#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include "match/CommentaryChunk.h"
#include "match/OneShotTimer.h"

namespace kelvray {

// The clock of the live match: a chain of one-shot timers on the game's
// dispatcher that ticks minutes while there is no commentary to show and
// chunks of commentary while there is. Each tick asks its callback whether
// to go on; a false answer stops the clock until `start` is called again.
// The waits follow the career's match speed, read afresh at every tick, so
// a new speed applies from the next tick. At most one timer is ever
// pending, and it goes with the engine.
class RTMatchEngine {
 public:
  using MinTick = std::function<bool()>;
  using ChunkTick = std::function<bool(const CommentaryChunk& chunk, bool lastChunk)>;

  RTMatchEngine(MinTick onMinTick, ChunkTick onChunkTick);
  RTMatchEngine(const RTMatchEngine&) = delete;
  RTMatchEngine& operator=(const RTMatchEngine&) = delete;

  // A tick is waiting.
  bool isRunning() const { return gameTimer_.isPending(); }
  // Ticks at once unless a tick is already waiting.
  void start();
  // The next tick, now: a minute when no commentary is left, else a chunk.
  void scheduleMain();
  void clearTimer() { gameTimer_.cancel(); }

  // The next chunk, taken from the commentary; none when it is empty.
  std::optional<CommentaryChunk> popEventChunk();
  bool isCurrentChunkEmpty() const { return currentChunk_.empty(); }
  const std::deque<CommentaryChunk>& currentChunk() const { return currentChunk_; }
  void setCurrentChunk(const std::vector<CommentaryChunk>& chunks);
  void clearCurrentChunk() { currentChunk_.clear(); }

  // Seconds per minute tick, per chunk tick and per goal-flash step at the
  // career's match speed (0 or anything outside 1-4 is 1x).
  static double getDurationForMinsSpeed();
  static double getDurationForChunkSpeed();
  static double getGoalFlashSpeed();
  // The same for a given speed: 0 1x, 1 2x, 2 3x, 3 10x, 4 25x.
  static double getDurationForMinsSpeed(std::uint32_t matchSpeed);
  static double getDurationForChunkSpeed(std::uint32_t matchSpeed);
  static double getGoalFlashSpeed(std::uint32_t matchSpeed);

 private:
  // Each runs its callback; when it answers true, the timer for the tick
  // after is started. False when the clock stops here.
  bool scheduleMinTick();
  bool scheduleChunkTick();
  void scheduleNext(double seconds);
  static std::uint32_t currentSpeed();

  MinTick onMinTick_;
  ChunkTick onChunkTick_;
  OneShotTimer gameTimer_;
  std::deque<CommentaryChunk> currentChunk_;
};

}  // namespace kelvray
