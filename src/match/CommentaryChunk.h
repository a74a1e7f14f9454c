#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kelvray {

// One line of live commentary, shown for one tick of the match clock. The
// moment the ball goes in is a chunk of its own, flagged and never shown as
// text; playback pauses there for the goal flash.
struct CommentaryChunk {
  std::string text;
  bool goal = false;

  bool operator==(const CommentaryChunk&) const = default;

  // A finished scenario cut at its "|" separators: "a||b" is "a", an empty
  // line and "b"; a separator at the very end adds nothing, and an empty
  // text gives no chunk at all. A chunk that is exactly "<GOAL>" is the goal.
  static std::vector<CommentaryChunk> split(std::string_view scenario);
};

}  // namespace kelvray
