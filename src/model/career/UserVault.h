#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "model/world/GameComponent.h"
#include "platform/Clock.h"

namespace kelvray {

// The cash vault: money that builds up while the player is away. It notes
// the trusted server time on leaving and, on the first look after coming
// back, turns the minutes away into money (at the vault's rate, up to its
// capacity), which it then holds until it is collected. The machine's own
// clock is never used: moving it would pay out at will.
class UserVault : public GameComponent {
 public:
  // The trusted time now, or nothing when none is known.
  using ServerClock = std::function<std::optional<platform::Date>()>;

  // Notes the moment of leaving and drops any money held but not
  // collected. Without a trusted time there is no moment to note.
  void goingOffline();
  // The money waiting now; once worked out it stays the same until it is
  // collected or the player leaves again. Nothing while no trusted time is
  // known: the moment of leaving is kept for a later look.
  std::int32_t getMoneyAvailable();
  // Empties the vault; the caller books the amount.
  void collectMoney() { reset(); }
  void reset();

  std::optional<platform::Date> offlineTime() const { return offlineTime_; }
  std::int32_t moneyInVault() const { return moneyInVault_; }

  // What `minutes` away earn at `perHour`, at most `capacity`. Worked out
  // in 64 bits and held to the capacity before it is narrowed, so however
  // long the absence, it never wraps.
  static std::int32_t calcEarnings(std::int64_t minutes, std::int32_t perHour, std::int32_t capacity);

  // Where the trusted time comes from; empty restores the server clock.
  static void setServerClock(ServerClock clock);

  void newGame() override { reset(); }
  void debug() const override;

  std::string archiveClassName() const override { return "UserVault"; }
  // Only the moment of leaving is saved; the money is worked out afresh.
  void encodeWithCoder(platform::KeyedArchiver& coder) const override;
  void initWithCoder(const platform::KeyedUnarchiver& coder) override;

 private:
  std::optional<platform::Date> offlineTime_;
  std::int32_t moneyInVault_ = 0;
};

}  // namespace kelvray
