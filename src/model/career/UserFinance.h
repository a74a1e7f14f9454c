#pragma once

#include "model/world/GameComponent.h"

namespace kelvray {

// The club's money: the all-time and season ledgers.
class UserFinance : public GameComponent {
 public:
  std::string archiveClassName() const override { return "UserFinance"; }
};

}  // namespace kelvray
