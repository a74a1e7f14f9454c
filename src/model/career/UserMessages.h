#pragma once

#include "model/world/GameComponent.h"

namespace kelvray {

// The inbox.
class UserMessages : public GameComponent {
 public:
  std::string archiveClassName() const override { return "UserMessages"; }
};

}  // namespace kelvray
