#pragma once

namespace kelvray {

class FootyPlayer;

// One player's mark out of ten for one match. The player is not owned: the
// match report that holds the rating keeps its line-ups alive.
class MatchRating {
 public:
  MatchRating(FootyPlayer* player, float rating) : player_(player), rating_(rating) {}

  FootyPlayer* player() const { return player_; }
  void setPlayer(FootyPlayer* player) { player_ = player; }
  // 1.0 to 10.0.
  float rating() const { return rating_; }
  void setRating(float rating) { rating_ = rating; }

 private:
  FootyPlayer* player_;
  float rating_;
};

}  // namespace kelvray
