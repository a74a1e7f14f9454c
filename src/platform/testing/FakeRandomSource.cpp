/*
 * Serves 32-bit draws from either a queue filled in advance or a four-word state expanded from a
 * 64-bit seed, counting each one handed out. The scripted source locks a mutex around its queue
 * and count; the seeded one takes no lock, so threads must not share it unguarded.
 */
#include "platform/testing/FakeRandomSource.h"

#include <cstdio>
#include <cstdlib>

namespace kelvray::platform::testing {

void ScriptedRandomSource::push(std::uint32_t draw) {
  std::lock_guard lock(mutex_);
  script_.push_back(draw);
}

std::uint32_t ScriptedRandomSource::next32() {
  std::lock_guard lock(mutex_);
  if (script_.empty()) {
    // count_ holds the draws already served, so after three of them the message names draw 4.
    std::fprintf(stderr, "ScriptedRandomSource: draw %llu asked for, but the script is used up\n",
                 static_cast<unsigned long long>(count_ + 1));
    std::abort();
  }
  const std::uint32_t draw = script_.front();
  script_.pop_front();
  ++count_;
  return draw;
}

std::uint64_t ScriptedRandomSource::drawCount() const {
  std::lock_guard lock(mutex_);
  return count_;
}

std::size_t ScriptedRandomSource::remaining() const {
  std::lock_guard lock(mutex_);
  return script_.size();
}

namespace {
std::uint64_t splitmix64(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
// k must be 1 to 31: at 0 the right shift would be by 32, which is undefined.
constexpr std::uint32_t rotl(std::uint32_t v, int k) { return (v << k) | (v >> (32 - k)); }
}  // namespace

SeededRandomSource::SeededRandomSource(std::uint64_t seed) {
  const std::uint64_t a = splitmix64(seed);
  const std::uint64_t b = splitmix64(seed);
  s_[0] = static_cast<std::uint32_t>(a);
  s_[1] = static_cast<std::uint32_t>(a >> 32);
  s_[2] = static_cast<std::uint32_t>(b);
  // The low bit is forced on because an all-zero state would yield zeros for ever.
  s_[3] = static_cast<std::uint32_t>(b >> 32) | 1u;
}

std::uint32_t SeededRandomSource::next32() {
  ++count_;
  const std::uint32_t result = rotl(s_[1] * 5, 7) * 9;
  const std::uint32_t t = s_[1] << 9;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = rotl(s_[3], 11);
  return result;
}

}  // namespace kelvray::platform::testing
