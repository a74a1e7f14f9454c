#pragma once

#include "model/world/GameComponent.h"

namespace kelvray {

// The eleven achievement tracks and their rewards.
class UserAchievements : public GameComponent {
 public:
  std::string archiveClassName() const override { return "UserAchievements"; }
};

}  // namespace kelvray
