/*
 * Spreads the lines of a money summary evenly over time by their index.
 */
#include "rules/summaries/RevealSchedule.h"

namespace kelvray {

float RevealSchedule::revealDelay(int index, int count) {
  if (count <= 0) return kFirstDelay;
  // Four lines give a step of 0.2, so the last one appears at 0.8, one step before the spread ends
  // at 1.0.
  const float step = kSpread / static_cast<float>(count);
  return kFirstDelay + static_cast<float>(index) * step;
}

std::vector<float> RevealSchedule::revealDelays(int count) {
  std::vector<float> delays;
  for (int i = 0; i < count; ++i) delays.push_back(revealDelay(i, count));
  return delays;
}

float RevealSchedule::matchSummaryEnableDelay(int count) { return revealDelay(count > 0 ? count - 1 : 0, count); }

}  // namespace kelvray
