#pragma once

#include "model/world/GameComponent.h"

namespace kelvray {

// The cash vault that fills while the game is away.
class UserVault : public GameComponent {
 public:
  std::string archiveClassName() const override { return "UserVault"; }
};

}  // namespace kelvray
