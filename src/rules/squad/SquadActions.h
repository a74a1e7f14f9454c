#pragma once

#include <cstdint>
#include <string>

namespace kelvray {
class FootyPerson;
class FootyPlayer;
class GameFactory;
class UserPlayer;

// What the user can do with his own people from their popups, without a
// window: look for a replacement, list or unlist a player, sell him for the
// bid he has received, or go to the upgrades. The sale is priced here.
class SquadActions {
 public:
  // The popups' answers.
  enum Result : int { kFindReplacement = 0, kTransferList = 1, kSellForBid = 2, kUpgrades = 3 };
  // What the screen does next.
  enum class Next {
    Nothing,
    // The rows show again as they stand (a listing changed).
    Reload,
    // The list is built again without animation or scrolling (a sale).
    Rebuild,
    ShowMarket,
    ShowUpgrades,
  };

  // His value plus the sale premium: the share f * V in single precision,
  // cut toward zero, on the value taken as a 32-bit amount.
  static std::int32_t salePrice(std::int32_t value, float share);
  // What his bid fetches now: his value as the club's own player (already
  // below what other clubs' players are worth) and the premium for his role.
  static std::int32_t salePrice(const FootyPlayer& player);

  // The popup's sell button: live with the price while a bid waits, else
  // shown disabled with the text of "PlrPop_SellFor".
  struct SellButton {
    bool enabled = false;
    std::string text;
  };
  static SellButton sellButton(const FootyPlayer& player, const UserPlayer& user);

  struct Sale {
    bool sold = false;
    std::int32_t price = 0;
    int bidderUuid = -1;
  };
  // Accepts his bid: he joins the bidding club for the sale price, which is
  // booked with the sale's statistics and achievements, and both clubs'
  // reputations are worked out afresh. Nothing happens without a bid or
  // when the bidding club cannot be found: a sale must never leave a player
  // with no club.
  static Sale sell(GameFactory& career, FootyPlayer& player);

  // Carries out a popup's answer for the person.
  static Next respond(GameFactory& career, int result, FootyPerson& person);
};

}  // namespace kelvray
