#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <numeric>
#include <optional>
#include <ranges>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace kelvray {

// Every random decision of the game goes through here, so the exact shape of
// each draw (one 32-bit value per call, modulo reduction, 2^-32 scaling) is
// part of the game's balance. Nothing is seeded or stored.
class HelperMaths {
 public:
  struct Point {
    double x = 0;
    double y = 0;
    bool operator==(const Point&) const = default;
  };
  struct Size {
    double width = 0;
    double height = 0;
  };
  struct Rect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
  };

  // lo .. hi - 1; lo without a draw when hi equals lo.
  static int randomInt(int lo, int hi);
  // a + (b - a) * u with u in [0, 1); the rounding to float can give b itself.
  static float randomFloat(float a, float b);
  static float randomFloat0to1();
  static bool randomBoolean();
  // p is a fraction: 0.7 for seventy per cent.
  static bool percentChance(float p);

  template <std::ranges::sized_range List>
  static int randomIndxFromList(const List& list) {
    const auto count = std::ranges::size(list);
    if (count == 0) return -1;
    return randomInt(0, static_cast<int>(count));
  }

  template <class T>
  static std::optional<T> pickRandomFromArray(const std::vector<T>& array) {
    if (array.empty()) return std::nullopt;
    return array[static_cast<std::size_t>(randomInt(0, static_cast<int>(array.size())))];
  }

  // Up to n distinct elements, without replacement, in the order drawn.
  template <class T>
  static std::vector<T> pickRandomFromArray(const std::vector<T>& array, int n) {
    std::vector<T> picked;
    if (array.empty() || n <= 0) return picked;
    picked.reserve(std::min(array.size(), static_cast<std::size_t>(n)));
    // The indices still in the draw; a squad's worth fits on the stack.
    std::array<std::size_t, 64> onStack;
    std::vector<std::size_t> onHeap;
    std::span<std::size_t> left;
    if (array.size() <= onStack.size()) {
      left = std::span<std::size_t>(onStack).first(array.size());
    } else {
      onHeap.resize(array.size());
      left = onHeap;
    }
    std::iota(left.begin(), left.end(), std::size_t{0});
    for (int round = 0; round < n && !left.empty(); ++round) {
      const auto at = left.begin() + randomInt(0, static_cast<int>(left.size()));
      picked.push_back(array[*at]);
      std::copy(at + 1, left.end(), at);
      left = left.first(left.size() - 1);
    }
    return picked;
  }

  // Index chosen in proportion to the weights (each read as a float); -1 for
  // an empty list. A zero weight is never chosen while any weight is positive.
  template <class W>
    requires std::is_arithmetic_v<W>
  static int pickWeightedRandomIndx(const std::vector<W>& weights) {
    if (weights.empty()) return -1;
    float total = 0;
    for (const W weight : weights) total += static_cast<float>(weight);
    const float r = randomFloat(0, total);
    float running = 0;
    int lastPositive = -1;
    for (std::size_t i = 0; i < weights.size(); ++i) {
      const auto weight = static_cast<float>(weights[i]);
      running += weight;
      if (running > r) return static_cast<int>(i);
      if (weight > 0) lastPositive = static_cast<int>(i);
    }
    // Float rounding can let r reach the total; that must not hand the pick
    // to a trailing zero weight.
    return lastPositive >= 0 ? lastPositive : static_cast<int>(weights.size()) - 1;
  }

  template <class T, class W>
    requires std::is_arithmetic_v<W>
  static std::optional<T> pickWeightedRandom(const std::vector<T>& items, const std::vector<W>& weights) {
    const int index = pickWeightedRandomIndx(weights);
    if (index < 0 || static_cast<std::size_t>(index) >= items.size()) return std::nullopt;
    return items[static_cast<std::size_t>(index)];
  }

  // x from randomInt(0, width), then y from randomInt(0, height).
  static Point randomPointInSize(Size size);

  // v mapped from [inMin, inMax] onto [outMin, outMax] (which may run
  // downwards), clamped to the output range.
  static float map(float v, float inMin, float inMax, float outMin, float outMax);

  // h * 31 + c over the UTF-16 units of the text, wrapping.
  static std::uint32_t hash(std::string_view utf8);
  static float oneToMinusOne();
  static bool oneInXChance(int x);
  // A single string comes back without a draw.
  static std::optional<std::string> pickRandomFromStrings(const std::vector<std::string>& strings);
  static Point randomPointInRect(Rect rect);
};

}  // namespace kelvray
