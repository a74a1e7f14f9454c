#pragma once

#include "model/world/GameComponent.h"

namespace kelvray {

// The club's all-time statistics and its record of past seasons.
class UserStats : public GameComponent {
 public:
  std::string archiveClassName() const override { return "UserStats"; }
};

}  // namespace kelvray
