#pragma once

#include "model/world/GameComponent.h"

namespace kelvray {

// The club's upgrade tracks.
class UserUpgrades : public GameComponent {
 public:
  std::string archiveClassName() const override { return "UserUpgrades"; }
};

}  // namespace kelvray
