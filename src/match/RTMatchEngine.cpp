/*
 * Drives the live match one tick at a time. A tick either advances the minute or hands out the
 * next piece of commentary, asks its callback whether to go on, and then arms a single timer that
 * leads back to scheduleMain. Commentary loaded with setCurrentChunk therefore holds the minutes
 * back until the queue has run dry.
 */
#include "match/RTMatchEngine.h"

#include <array>
#include <utility>

#include "model/career/GameFactory.h"

namespace kelvray {
namespace {

// Seconds. The minute wait scales with the speed (0.6 / 25 = 0.024), but the chunk wait does not:
// 1.2 / 25 would be 0.048, and the table has 0.03.
struct SpeedDurations {
  double minute;
  double chunk;
  double flash;
};

// 1x, 2x, 3x, 10x and 25x.
constexpr std::array<SpeedDurations, 5> kSpeeds = {{
    {0.6, 1.2, 0.2},
    {0.3, 0.6, 0.12},
    {0.2, 0.4, 0.08},
    {0.06, 0.08, 0.05},
    {0.024, 0.03, 0.02},
}};

const SpeedDurations& durationsFor(std::uint32_t matchSpeed) {
  return kSpeeds[matchSpeed < kSpeeds.size() ? matchSpeed : 0];
}

}  // namespace

RTMatchEngine::RTMatchEngine(MinTick onMinTick, ChunkTick onChunkTick)
    : onMinTick_(std::move(onMinTick)), onChunkTick_(std::move(onChunkTick)) {}

void RTMatchEngine::start() {
  if (!isRunning()) scheduleMain();
}

// Dropping the waiting tick first keeps a direct call from leaving two chains running.
void RTMatchEngine::scheduleMain() {
  clearTimer();
  if (isCurrentChunkEmpty())
    scheduleMinTick();
  else
    scheduleChunkTick();
}

bool RTMatchEngine::scheduleMinTick() {
  if (!onMinTick_()) return false;
  // The speed is read after the callback, so a change made inside it already sets this wait.
  scheduleNext(getDurationForMinsSpeed());
  return true;
}

bool RTMatchEngine::scheduleChunkTick() {
  const std::optional<CommentaryChunk> chunk = popEventChunk();
  if (!chunk) return scheduleMinTick();
  // The chunk has left the queue by now, so an empty queue marks it as the last: three chunks pass
  // false, false, true.
  if (!onChunkTick_(*chunk, isCurrentChunkEmpty())) return false;
  scheduleNext(getDurationForChunkSpeed());
  return true;
}

void RTMatchEngine::scheduleNext(double seconds) {
  // A callback may have restarted the clock itself (the second half kicking
  // off by itself at half-time); that tick is already waiting, and a second
  // chain would run the clock at twice the speed.
  if (isRunning()) return;
  // Capturing this is sound because the timer is a member and cancels its task when the engine is
  // destroyed.
  gameTimer_.start(seconds, [this] { scheduleMain(); });
}

std::optional<CommentaryChunk> RTMatchEngine::popEventChunk() {
  if (currentChunk_.empty()) return std::nullopt;
  CommentaryChunk chunk = std::move(currentChunk_.front());
  currentChunk_.pop_front();
  return chunk;
}

void RTMatchEngine::setCurrentChunk(const std::vector<CommentaryChunk>& chunks) {
  currentChunk_.assign(chunks.begin(), chunks.end());
}

std::uint32_t RTMatchEngine::currentSpeed() { return GameFactory::sharedInstance().userSettings().matchSpeed(); }

double RTMatchEngine::getDurationForMinsSpeed() { return getDurationForMinsSpeed(currentSpeed()); }
double RTMatchEngine::getDurationForChunkSpeed() { return getDurationForChunkSpeed(currentSpeed()); }
double RTMatchEngine::getGoalFlashSpeed() { return getGoalFlashSpeed(currentSpeed()); }
double RTMatchEngine::getDurationForMinsSpeed(std::uint32_t matchSpeed) { return durationsFor(matchSpeed).minute; }
double RTMatchEngine::getDurationForChunkSpeed(std::uint32_t matchSpeed) { return durationsFor(matchSpeed).chunk; }
double RTMatchEngine::getGoalFlashSpeed(std::uint32_t matchSpeed) { return durationsFor(matchSpeed).flash; }

}  // namespace kelvray
