#pragma once

#include <cstdint>

namespace kelvray {
class FootyPerson;
class GameFactory;
}  // namespace kelvray

namespace kelvray::ui {

// Buying a person of another club, as a row of another club's squad offers
// it, without a window: the checks in the order the player meets them, the
// price, and the purchase itself.
class SquadTransferIn {
 public:
  enum class Verdict {
    // One of the user's own people (or the career has no club): nothing to buy.
    OwnClub,
    // He would not join: "Misc_NotInterested" with his name, "Cross".
    NotInterested,
    // A player, and the squad is at its capacity: "Misc_SquadCapacity",
    // "Squad", Yes opening the stadium upgrades. Managers skip this.
    SquadFull,
    // The balance is below the price.
    CannotAfford,
    // All clear: the question "PlayerSearch_Buy", "Transfer".
    Ask,
  };
  struct Decision {
    Verdict verdict = Verdict::OwnClub;
    // Set from the price check on.
    std::int32_t price = 0;
  };

  // His value less the purchase discount: f * V in single precision, cut
  // toward zero, on the value taken as a 32-bit amount.
  static std::int32_t buyPrice(std::int32_t value, float share);
  static std::int32_t buyPrice(const FootyPerson& person);

  static Decision decide(GameFactory& career, const FootyPerson& person);
  // "Misc_Manager" or "Misc_Player": what the no-funds message calls him.
  static const char* descriptionKey(const FootyPerson& person);

  // He joins the user's club for the price (a manager swaps places with the
  // user's), which is booked with its statistics and achievements; the
  // club's reputation is worked out afresh. False, and nothing changes,
  // without a club to join.
  static bool buy(GameFactory& career, FootyPerson& person, std::int32_t price);
};

}  // namespace kelvray::ui
