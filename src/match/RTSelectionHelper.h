#pragma once

#include <optional>
#include <string>
#include <vector>

#include "model/world/FootyRole.h"

namespace kelvray {

// The short position labels the live pitch shows for each formation's
// sixteen slots, in the game's language, and the way back from a label to
// a role.
class RTSelectionHelper {
 public:
  // Slots 0-10 by the formation's shape (every midfield slot of 4-3-3 and
  // 5-3-2 reads as a centre midfielder), then the bench labelled with the
  // substitute text and 1 to 5. Nothing for a formation other than 0-2.
  static std::optional<std::vector<std::string>> getFormationPositons(unsigned formation);
  // The role whose short label, in the game's language, equals the text;
  // the manager's role for any other text.
  static FootyRole toFootyRole(const std::string& label);
};

}  // namespace kelvray
