#pragma once

#include <vector>

namespace kelvray {

// When the lines of a money summary appear: the first 0.2 seconds after the
// reveal starts and the rest spread over the next 0.8 seconds, in single
// precision. The match summary takes presses from its last line on; the
// season summary only from 2.0 seconds, a second after the slot that would
// follow its last line.
class RevealSchedule {
 public:
  static constexpr float kFirstDelay = 0.2f;
  static constexpr float kSpread = 0.8f;
  static constexpr float kSeasonSummaryEnableDelay = 2.0f;

  // Line i of n: 0.2 + i * (0.8 / n).
  static float revealDelay(int index, int count);
  static std::vector<float> revealDelays(int count);
  // The time of the last line (the first slot when there is no line).
  static float matchSummaryEnableDelay(int count);
};

}  // namespace kelvray
