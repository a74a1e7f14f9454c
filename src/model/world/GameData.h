#pragma once

#include "model/world/GameComponent.h"

namespace kelvray {

// The football world: clubs, managers, players and, once a club is set up,
// the leagues they play in.
class GameData : public GameComponent {
 public:
  std::string archiveClassName() const override { return "GameData"; }
  void encodeWithCoder(platform::KeyedArchiver& coder) const override;
  void initWithCoder(const platform::KeyedUnarchiver& coder) override;

  // Re-points the world's cached back-references after a load or a rebuild.
  void refreshCachedData();
  void debug() const override;
};

}  // namespace kelvray
