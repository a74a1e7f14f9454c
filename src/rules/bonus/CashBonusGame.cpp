/*
 * Runs a timed game of money tiles from the briefing to the booked result. start draws the board
 * and sets off the frame clock and the automatic change; a tap or an automatic change takes a tile
 * down and books its return in timersInProgress_. refresh counts the time down, and when none is
 * left finished stops the play timers, books the total and waits out the ending. The dispatcher
 * callbacks hold a plain pointer to the game, so whatever is still booked has to be cancelled
 * before the game goes.
 */
#include "rules/bonus/CashBonusGame.h"

#include <algorithm>

#include "foundation/Helper.h"
#include "foundation/HelperMaths.h"
#include "model/career/FinanceType.h"
#include "model/career/GameUpgrade.h"
#include "model/career/StatType.h"
#include "model/career/UpgradeType.h"
#include "model/career/UserFinance.h"
#include "model/career/UserStats.h"
#include "model/career/UserUpgrades.h"
#include "platform/Console.h"
#include "platform/Platform.h"
#include "services/TQDisplayLink.h"

namespace kelvray {

using platform::Platform;

// The frame ticker holds its target strongly; the game owns the ticker and
// stops it before it goes, so the plain pointer never dangles.
class CashBonusGame::Clock final : public DisplayLinkTarget {
 public:
  explicit Clock(CashBonusGame& game) : game_(game) {}
  void refresh(double seconds) override { game_.refresh(seconds); }

 private:
  CashBonusGame& game_;
};

CashBonusGame::Settings CashBonusGame::Settings::fromUpgrades(const UserUpgrades& upgrades) {
  // An upgrade that is not found leaves its setting at 0. With a time of 0 the game ends on its
  // first frame.
  Settings settings;
  if (const GameUpgrade* max = upgrades.getUpgrade(upgrade_type::kCashBonusMax))
    settings.maxMoney = max->getCurrentValueAsInt();
  if (const GameUpgrade* min = upgrades.getUpgrade(upgrade_type::kCashBonusMin))
    settings.minMoney = min->getCurrentValueAsInt();
  if (const GameUpgrade* time = upgrades.getUpgrade(upgrade_type::kCashBonusTime))
    settings.time = time->getCurrentValueAsFloat();
  return settings;
}

CashBonusGame::CashBonusGame(Settings settings, UserFinance& finance, UserStats& stats)
    : settings_(settings), finance_(finance), stats_(stats), time_(settings.time) {}

CashBonusGame::~CashBonusGame() {
  // Every callback that may still be waiting captures this, so each kind of timer is cancelled
  // while the members exist.
  stopDisplayLink();
  stopAutoRespawn();
  stopAllButtonRespawns();
  cancel(endPeak_);
  cancel(endDone_);
}

void CashBonusGame::cancel(platform::Dispatcher::TimerId& timer) {
  // An id of 0 means nothing is booked. Resetting it makes a repeated cancel harmless, and
  // callbacks that have fired clear their id for the same reason.
  if (timer != 0) Platform::dispatcher().cancel(timer);
  timer = 0;
}

// ---- Sums ----

std::int32_t CashBonusGame::buildMoneyReward(bool negative, std::int32_t min, std::int32_t max) {
  const std::int32_t sum = HelperMaths::randomInt(min, max);
  return negative ? -sum : sum;
}

std::vector<std::int32_t> CashBonusGame::buildMoneyRewards(std::int32_t min, std::int32_t max) {
  std::vector<std::int32_t> sums;
  sums.reserve(kTiles);
  for (int i = 0; i < kOpeningPositive; ++i) sums.push_back(buildMoneyReward(false, min, max));
  for (int i = 0; i < kOpeningNegative; ++i) sums.push_back(buildMoneyReward(true, min, max));
  // Without the shuffle the minus sums would fill places 17 to 23: the last tile of the third row
  // and the whole fourth row.
  Helper::shuffle(sums);
  return sums;
}

void CashBonusGame::countOpening(UserStats& stats) { stats.incInt(stat_type::kCashBonusGames, 1); }

// ---- Play ----

void CashBonusGame::buildBoard() {
  // The screen may draw the board early to show it during the briefing; the call from start then
  // keeps those sums instead of drawing new ones.
  if (state_ != State::Briefing || !tiles_.empty()) return;
  for (const std::int32_t sum : buildMoneyRewards(settings_.minMoney, settings_.maxMoney))
    tiles_.push_back(Tile{sum, true});
}

void CashBonusGame::start() {
  if (state_ != State::Briefing) return;
  buildBoard();
  // Set before the clock starts, because refresh ignores frames in any other state.
  state_ = State::Playing;
  startDisplayLink();
  if (listener_) listener_->gameStarted();
  startAutoRespawn();
}

bool CashBonusGame::isTappable(int tile) const {
  // The range is checked before the tile is read, so -1, or any index before the board is drawn,
  // is simply not tappable.
  return state_ == State::Playing && tile >= 0 && tile < static_cast<int>(tiles_.size()) &&
         tiles_[static_cast<std::size_t>(tile)].up;
}

CashBonusGame::Tap CashBonusGame::rewardClaimed(int tile) {
  if (!isTappable(tile)) return {};
  Tile& claimed = tiles_[static_cast<std::size_t>(tile)];
  // Minus tiles lower the total, which may fall below zero: 150 and then -200 leaves -50.
  moneyClaimed_ += claimed.sum;
  // Down at once, so a second tap before the return fails isTappable and the sum cannot count
  // twice.
  claimed.up = false;
  scheduleButtonRespawn(tile, HelperMaths::randomFloat(kTapRespawnMin, kTapRespawnMax));
  return Tap{true, claimed.sum};
}

void CashBonusGame::refresh(double seconds) {
  if (state_ != State::Playing) return;
  // A frame of 2 seconds takes off only 0.25, and a negative one takes off nothing, so the clock
  // never runs backwards.
  const double step = std::clamp(seconds, 0.0, kMaxFrameStep);
  time_ = static_cast<float>(time_ - step);
  // The listener hears the last value before the end, and it can be below zero: 0.1 left and a
  // step of 0.25 gives -0.15.
  if (listener_) listener_->clockChanged();
  if (time_ <= 0) finished();
}

// ---- Respawns ----

void CashBonusGame::scheduleButtonRespawn(int tile, double seconds) {
  if (tile < 0 || tile >= static_cast<int>(tiles_.size())) return;
  if (const auto held = timersInProgress_.find(tile); held != timersInProgress_.end()) {
    Platform::dispatcher().cancel(held->second);
    timersInProgress_.erase(held);
  }
  timersInProgress_[tile] = Platform::dispatcher().postMainAfter(seconds, [this, tile] {
    // The entry goes first, so the tile no longer counts as pending when the listener hears that
    // it is back.
    timersInProgress_.erase(tile);
    respawnButton(tile);
    platform::Console::linef("Size:%d", static_cast<int>(timersInProgress_.size()));
  });
}

void CashBonusGame::stopAllButtonRespawns() {
  for (const auto& [tile, timer] : timersInProgress_) Platform::dispatcher().cancel(timer);
  timersInProgress_.clear();
}

void CashBonusGame::respawnButton(int tile) {
  // The sign is drawn anew for each return, so the opening mix of 17 plus and 7 minus tiles does
  // not last through play.
  const bool negative = HelperMaths::percentChance(kRespawnNegativeChance);
  Tile& back = tiles_[static_cast<std::size_t>(tile)];
  back.sum = buildMoneyReward(negative, settings_.minMoney, settings_.maxMoney);
  back.up = true;
  if (listener_) listener_->tileIn(tile, kPopInSeconds);
}

// ---- The automatic change ----

void CashBonusGame::startAutoRespawn() {
  stopAutoRespawn();
  // Has to be drawn before the first booking, which reads it without a check; later ticks reuse
  // the same value.
  autoPeriod_ = HelperMaths::randomFloat(kAutoPeriodMin, kAutoPeriodMax);
  scheduleAutoRespawn();
}

void CashBonusGame::stopAutoRespawn() { cancel(autoRespawn_); }

void CashBonusGame::scheduleAutoRespawn() {
  autoRespawn_ = Platform::dispatcher().postMainAfter(*autoPeriod_, [this] {
    // The next tick is booked first, so the change keeps its period and a
    // stop from inside the tick cancels it.
    scheduleAutoRespawn();
    autoRespawnTick();
  });
}

void CashBonusGame::autoRespawnTick() {
  // Only the board's own tiles, and none already waiting to come back.
  std::vector<int> candidates;
  for (int tile = 0; tile < static_cast<int>(tiles_.size()); ++tile)
    if (!isRespawnPending(tile)) candidates.push_back(tile);
  const std::optional<int> picked = HelperMaths::pickRandomFromArray(candidates);
  // When no tile is free to take, this tick changes nothing; the next one is already booked.
  if (!picked) return;
  // Taps stop counting as the pop-out begins. That takes 0.5 of the 1 second until the return, so
  // the place stands empty for the other half.
  tiles_[static_cast<std::size_t>(*picked)].up = false;
  if (listener_) listener_->tileOut(*picked, kPopOutSeconds);
  scheduleButtonRespawn(*picked, kAutoRespawnSeconds);
}

// ---- Clock ----

void CashBonusGame::startDisplayLink() {
  // Created on the first start and kept afterwards, so stopping and asking whether it runs must
  // allow for a null link.
  if (!displayLink_) displayLink_ = std::make_unique<TQDisplayLink>(std::make_shared<Clock>(*this));
  displayLink_->startDisplayLink();
}

void CashBonusGame::stopDisplayLink() {
  if (displayLink_) displayLink_->stopDisplayLink();
}

bool CashBonusGame::isClockRunning() const { return displayLink_ && displayLink_->isRunning(); }

// ---- The end ----

void CashBonusGame::finished() {
  // The play timers stop before the tiles go down; a return still waiting would otherwise put a
  // tile up again after the end.
  stopDisplayLink();
  stopAutoRespawn();
  stopAllButtonRespawns();
  state_ = State::Ended;
  for (Tile& tile : tiles_) tile.up = false;
  bookWinnings();
  if (listener_) listener_->gameEnded();
  // The way back hangs on these waits, never on an animation finishing: an
  // animation cut short must not leave the player on a finished game.
  endPeak_ = Platform::dispatcher().postMainAfter(kEndSeconds / 2, [this] {
    endPeak_ = 0;
    if (listener_) listener_->endPeak();
  });
  endDone_ = Platform::dispatcher().postMainAfter(kEndSeconds, [this] {
    // Cleared before the call, since the listener may destroy the game in endDone; nothing after
    // that call may touch a member.
    endDone_ = 0;
    if (listener_) listener_->endDone();
  });
}

void CashBonusGame::bookWinnings() {
  // A loss pays nothing and takes nothing from the club, but the
  // statistic keeps the true result.
  if (moneyClaimed_ > 0) finance_.addEntry(finance_type::kCashBonusGame, moneyClaimed_);
  // A total of -300 makes no finance entry but lowers the statistic by 300.
  stats_.incCurrency(stat_type::kCashBonusWinnings, moneyClaimed_);
}

}  // namespace kelvray
