#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kelvray {

// A text in up to three looks, as the screens draw reputations, percentages
// and highlighted words. The screen supplies the fonts; a run says which of
// them it takes and how many points smaller.
struct StyledText {
  enum class Style {
    Main,       // the text's own look
    Fraction,   // the digits after a decimal point
    Highlight,  // a highlighted word
  };

  struct Run {
    std::size_t start = 0;   // byte offset into text
    std::size_t length = 0;  // bytes
    Style style = Style::Main;
    std::uint32_t colour = 0;  // 0xRRGGBBAA
    // Points added to the style's font size; nullopt when the run sets no
    // font at all and the label's own font shows.
    std::optional<int> fontSizeDelta;
    bool operator==(const Run&) const = default;
  };

  std::string text;
  // In text order, never overlapping. Characters no run covers take the
  // label's own colour and font.
  std::vector<Run> runs;

  std::string slice(const Run& run) const { return text.substr(run.start, run.length); }
};

}  // namespace kelvray
