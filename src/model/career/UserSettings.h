#pragma once

#include "model/world/GameComponent.h"

namespace kelvray {

// The screens' preferences for this career.
class UserSettings : public GameComponent {
 public:
  std::string archiveClassName() const override { return "UserSettings"; }
};

}  // namespace kelvray
