#include "platform/RandomSource.h"

#include <sys/random.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <random>

namespace kelvray::platform {

std::uint32_t RandomSource::uniform(std::uint32_t bound) {
  if (bound == 0) return 0;
  // Lemire's multiply-and-reject: exact uniformity with rarely a second draw.
  std::uint64_t product = std::uint64_t{next32()} * bound;
  auto low = static_cast<std::uint32_t>(product);
  if (low < bound) {
    const std::uint32_t threshold = (0u - bound) % bound;
    while (low < threshold) {
      product = std::uint64_t{next32()} * bound;
      low = static_cast<std::uint32_t>(product);
    }
  }
  return static_cast<std::uint32_t>(product >> 32);
}

namespace {

// Four consecutive blocks are computed side by side, one per vector lane:
// the same stream as one block at a time, at a quarter of the cost, which
// matters because the match engine draws hundreds of thousands of values a
// week.
using Lanes = std::uint32_t __attribute__((vector_size(16)));
constexpr int kLanes = 4;

[[gnu::always_inline]] inline Lanes rotl(Lanes v, int n) { return (v << n) | (v >> (32 - n)); }

[[gnu::always_inline]] inline void quarterRound(std::array<Lanes, 16>& x, int a, int b, int c, int d) {
  x[a] += x[b]; x[d] = rotl(x[d] ^ x[a], 16);
  x[c] += x[d]; x[b] = rotl(x[b] ^ x[c], 12);
  x[a] += x[b]; x[d] = rotl(x[d] ^ x[a], 8);
  x[c] += x[d]; x[b] = rotl(x[b] ^ x[c], 7);
}

// Keyed on its first draw, so a thread's stream needs no constructor and is
// reached without a first-use check on every draw.
class ChaChaStream {
 public:
  std::uint32_t next() {
    if (used_ == block_.size()) refill();
    return block_[used_++];
  }

 private:
  void rekey() {
    std::array<std::uint32_t, 10> seed{};  // 8 key words and 2 nonce words
    if (!fillFromKernel(seed.data(), sizeof seed)) {
      std::random_device device;
      for (auto& word : seed) word = device();
    }
    state_ = {0x61707865u, 0x3320646eu, 0x79622d32u, 0x6b206574u};
    for (int i = 0; i < 8; ++i) state_[4 + i] = seed[i];
    state_[12] = 0;
    state_[13] = 0;
    state_[14] = seed[8];
    state_[15] = seed[9];
    keyed_ = true;
    used_ = block_.size();
  }

  static bool fillFromKernel(void* buffer, size_t size) {
    auto* bytes = static_cast<unsigned char*>(buffer);
    size_t filled = 0;
    while (filled < size) {
      const ssize_t got = getrandom(bytes + filled, size - filled, 0);
      if (got < 0) {
        if (errno == EINTR) continue;
        return false;
      }
      filled += static_cast<size_t>(got);
    }
    return true;
  }

  void refill() {
    if (!keyed_) rekey();
    std::array<Lanes, 16> input;
    for (std::size_t i = 0; i < 16; ++i) input[i] = Lanes{} + state_[i];
    // Lane k is block counter + k; a counter that wraps carries into the
    // next word as the one-block-at-a-time stream would.
    input[12] += Lanes{0, 1, 2, 3};
    input[13] -= (input[12] < Lanes{} + state_[12]);
    std::array<Lanes, 16> x = input;
    // Eight rounds (four double rounds): ChaCha8 is still far beyond what a
    // game's dice need.
    for (int round = 0; round < 4; ++round) {
      quarterRound(x, 0, 4, 8, 12);
      quarterRound(x, 1, 5, 9, 13);
      quarterRound(x, 2, 6, 10, 14);
      quarterRound(x, 3, 7, 11, 15);
      quarterRound(x, 0, 5, 10, 15);
      quarterRound(x, 1, 6, 11, 12);
      quarterRound(x, 2, 7, 8, 13);
      quarterRound(x, 3, 4, 9, 14);
    }
    for (std::size_t i = 0; i < 16; ++i) {
      const Lanes word = x[i] + input[i];
      for (int lane = 0; lane < kLanes; ++lane) block_[static_cast<std::size_t>(lane) * 16 + i] = word[lane];
    }
    used_ = 0;
    const std::uint32_t before = state_[12];
    state_[12] += kLanes;
    if (state_[12] < before && ++state_[13] == 0) rekey();
  }

  std::array<std::uint32_t, 16> state_{};
  std::array<std::uint32_t, 16 * kLanes> block_{};
  size_t used_ = 16 * kLanes;
  bool keyed_ = false;
};

}  // namespace

std::uint32_t SystemRandomSource::next32() {
  thread_local ChaChaStream stream;
  return stream.next();
}

}  // namespace kelvray::platform
