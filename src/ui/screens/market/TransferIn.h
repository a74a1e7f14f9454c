#pragma once

#include <functional>

namespace kelvray {
class FootyPerson;
}

namespace kelvray::ui {

class TQViewController;

// The market's buy flow, run from any screen that shows people of other
// clubs (the market's rows, the squad screen of another club).
class TransferIn {
 public:
  // Refuses the user's own people with a sound, people who would not come
  // with a dialog, a player beyond the squad's capacity with the offer of
  // the stadium upgrades, and a price the club cannot pay with the no-funds
  // dialog; otherwise asks, and on Yes buys. `completeBlock` runs only
  // after a purchase. The balance is checked once, before the question.
  static void transferIn(TQViewController& screen, const FootyPerson& person, std::function<void()> completeBlock);

  // Where "squad full" sends the player: the stadium tab of the upgrades,
  // where the squad's capacity is bought.
  static void showStadiumUpgrades(TQViewController& screen);
};

}  // namespace kelvray::ui
