#pragma once

#include "model/world/GameComponent.h"

namespace kelvray {

// The user's club and its transfer list.
class UserPlayer : public GameComponent {
 public:
  std::string archiveClassName() const override { return "UserPlayer"; }
};

}  // namespace kelvray
