/*
 * Turns a finished scenario into chunks by taking the text before the first bar and repeating on
 * what follows it, until nothing is left.
 */
#include "match/CommentaryChunk.h"

namespace kelvray {

std::vector<CommentaryChunk> CommentaryChunk::split(std::string_view scenario) {
  static constexpr std::string_view kGoal = "<GOAL>";
  std::vector<CommentaryChunk> chunks;
  while (!scenario.empty()) {
    const std::size_t bar = scenario.find('|');
    const std::string_view piece = scenario.substr(0, bar);
    chunks.push_back({std::string(piece), piece == kGoal});
    scenario = bar == std::string_view::npos ? std::string_view() : scenario.substr(bar + 1);
  }
  return chunks;
}

}  // namespace kelvray
