#pragma once

#include <cstdint>
#include <deque>
#include <initializer_list>
#include <mutex>

#include "platform/RandomSource.h"

namespace kelvray::platform::testing {

// Replays a scripted list of 32-bit draws and counts them, so a test can state
// exactly which draw decides what. Running out of script is a test error and
// aborts loudly.
class ScriptedRandomSource final : public RandomSource {
 public:
  ScriptedRandomSource() = default;
  ScriptedRandomSource(std::initializer_list<std::uint32_t> draws) : script_(draws) {}

  void push(std::uint32_t draw);
  std::uint32_t next32() override;

  std::uint64_t drawCount() const;
  std::size_t remaining() const;

 private:
  mutable std::mutex mutex_;
  std::deque<std::uint32_t> script_;
  std::uint64_t count_ = 0;
};

// A repeatable generator (xoshiro128**) for tests that need many draws, such
// as whole seasons, with the same outcome on every run. Also counts draws.
class SeededRandomSource final : public RandomSource {
 public:
  explicit SeededRandomSource(std::uint64_t seed);
  std::uint32_t next32() override;
  std::uint64_t drawCount() const { return count_; }

 private:
  std::uint32_t s_[4];
  std::uint64_t count_ = 0;
};

}  // namespace kelvray::platform::testing
