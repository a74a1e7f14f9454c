#include "foundation/HelperMaths.h"

#include <cmath>

#include "foundation/Utf8.h"
#include "platform/Platform.h"

namespace kelvray {
namespace {

std::uint32_t draw() { return platform::Platform::random().next32(); }

// The extent cut to a whole bound; one that is not positive, or not a
// number, leaves no room to move.
std::uint32_t extentBound(double extent) {
  if (!(extent >= 1)) return 0;
  if (extent >= 4294967295.0) return 0xFFFFFFFFu;
  return static_cast<std::uint32_t>(extent);
}

}  // namespace

int HelperMaths::randomInt(int lo, int hi) {
  // Unsigned throughout: with hi below lo the span simply wraps, and no
  // signed overflow or signed modulo can occur.
  const std::uint32_t span = static_cast<std::uint32_t>(hi) - static_cast<std::uint32_t>(lo);
  if (span == 0) return lo;
  return static_cast<int>(static_cast<std::uint32_t>(lo) + draw() % span);
}

float HelperMaths::randomFloat(float a, float b) {
  const double u = static_cast<double>(draw()) * 0x1p-32;
  const double from = a;
  return static_cast<float>(std::fma(static_cast<double>(b) - from, u, from));
}

float HelperMaths::randomFloat0to1() { return randomFloat(0, 1); }

bool HelperMaths::randomBoolean() { return randomFloat0to1() < 0.5f; }

bool HelperMaths::percentChance(float p) { return randomFloat0to1() <= p; }

HelperMaths::Point HelperMaths::randomPointInSize(Size size) {
  const int x = randomInt(0, static_cast<int>(size.width));
  const int y = randomInt(0, static_cast<int>(size.height));
  return Point{static_cast<double>(x), static_cast<double>(y)};
}

float HelperMaths::map(float v, float inMin, float inMax, float outMin, float outMax) {
  if (v < inMin) return outMin;
  if (v > inMax) return outMax;
  if (outMin == outMax) return outMin;
  float r = std::fmaf((v - inMin) / (inMax - inMin), outMax - outMin, outMin);
  const float low = outMin < outMax ? outMin : outMax;
  const float high = outMin < outMax ? outMax : outMin;
  // Written so that a non-number (from an empty input range) lands on the low end.
  if (!(r >= low)) r = low;
  if (r > high) r = high;
  return r;
}

std::uint32_t HelperMaths::hash(std::string_view utf8) {
  std::uint32_t h = 0;
  const auto add = [&h](std::uint32_t unit) { h = h * 31u + unit; };
  for (std::size_t at = 0; at < utf8.size();) {
    // A malformed byte counts as one replacement character.
    const char32_t code = decodeUtf8OrReplacement(utf8, at);
    if (code >= 0x10000) {
      const char32_t offset = code - 0x10000;
      add(0xD800u + (offset >> 10));
      add(0xDC00u + (offset & 0x3FFu));
    } else {
      add(code);
    }
  }
  return h;
}

float HelperMaths::oneToMinusOne() { return randomFloat(0, 2) - 1; }

bool HelperMaths::oneInXChance(int x) {
  if (x < 2) return true;
  return randomInt(0, x) == x / 2;
}

std::optional<std::string> HelperMaths::pickRandomFromStrings(const std::vector<std::string>& strings) {
  if (strings.size() == 1) return strings.front();
  return pickRandomFromArray(strings);
}

HelperMaths::Point HelperMaths::randomPointInRect(Rect rect) {
  auto& random = platform::Platform::random();
  const std::uint32_t dx = random.uniform(extentBound(rect.width));
  const std::uint32_t dy = random.uniform(extentBound(rect.height));
  return Point{rect.x + dx, rect.y + dy};
}

}  // namespace kelvray
