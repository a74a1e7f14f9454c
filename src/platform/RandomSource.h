#pragma once

#include <cstdint>

namespace kelvray::platform {

// The platform's uniform 32-bit generator. Every random rule of the game is
// built on draws from one of these, one draw per 32-bit value.
class RandomSource {
 public:
  virtual ~RandomSource() = default;

  // One uniform unsigned 32-bit value.
  virtual std::uint32_t next32() = 0;

  // Uniform value below `bound` without modulo bias (0 when bound is 0).
  std::uint32_t uniform(std::uint32_t bound);
};

// Production source: a ChaCha8 stream per thread, keyed from the kernel's
// entropy pool. Never seeded from a fixed value; safe from any thread.
class SystemRandomSource final : public RandomSource {
 public:
  std::uint32_t next32() override;
};

}  // namespace kelvray::platform
