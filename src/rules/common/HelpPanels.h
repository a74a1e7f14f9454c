#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kelvray {

// One-time help panels: which text a help key shows, and whether this
// device has seen it. A key is recorded as shown before its panel is up, so
// a panel that is lost or closed by a crash is never shown twice.
class HelpPanels {
 public:
  // Help key and text key, in the order they are searched.
  static std::vector<std::pair<std::string, std::string>> helpTable();

  struct Decision {
    bool show = false;
    // The panel's text in the selected language; empty for a key outside
    // the table, whose panel still shows (without text).
    std::string text;
  };
  // Records the key as shown (when it was not) and says what to display.
  static Decision request(const std::string& helpKey);
};

}  // namespace kelvray
