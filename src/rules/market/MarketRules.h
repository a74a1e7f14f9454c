#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelvray {
class FootyPerson;
class GameData;
class GameFactory;

// One person of the market by his place in the world's player or manager
// array. The screen keeps these, never the people themselves, so a list
// outliving a loaded career shows nothing rather than a freed person.
struct PersonRef {
  std::int32_t uuid = -1;
  bool manager = false;

  FootyPerson* resolve(const GameData& world) const;
  bool operator==(const PersonRef&) const = default;
};

// The transfer market's rules: who is listed and in what order, what a
// person costs, whether the club may buy him and what buying him books.
// Plain rules: nothing here opens a popup or plays a sound.
class MarketRules {
 public:
  // The role filter's value for every role.
  static constexpr std::int32_t kAllRoles = -1;

  // ---- The list ----
  // Every player of the world, then every manager; with `interestedOnly`
  // only people of other clubs who would join the user's; with a role of 0
  // or more only that role; highest reputation first, equal reputations in
  // the world's order.
  static std::vector<PersonRef> buildList(const GameData& world, int userTeamUuid, bool interestedOnly,
                                          std::int32_t role);

  // ---- Money ----
  // The value less the buy share: the share is worked out in single
  // precision on the value as a float and cut toward zero, as the club's
  // accountants always have (a 0.065 share of 1,000,000 is 64,999).
  static std::int32_t buyPrice(std::int32_t valuation, float share);
  // " (6.5%)" for a share of 0.065; empty for no share.
  static std::string shareSuffix(float share);
  // The career's buy (or, for the user's own people, sell) share for a
  // role; 0 for a role no track covers.
  static float buyShare(int role);
  static float sellShare(int role);

  // A person with no club (a player left stranded by a sale that found no
  // buyer) is nobody's own.
  static bool isOwnClub(const FootyPerson& person, int userTeamUuid);

  // ---- Buying ----
  enum class Verdict {
    OwnClub,        // already the user's: a refusal sound, nothing more
    NotInterested,  // "Misc_NotInterested" with his name, image "Cross"
    SquadFull,      // "Misc_SquadCapacity" question, image "Squad"
    NoFunds,        // the no-funds dialog, then the refusal sound again
    Ok,             // the "PlayerSearch_Buy" question, image "Transfer"
  };

  // Everything a decision reads, taken from the career at the press.
  struct BuyInputs {
    bool ownClub = false;
    bool interested = false;
    bool manager = false;
    std::int64_t squadSize = 0;
    std::int64_t squadCapacity = 0;
    std::int32_t valuation = 0;
    float buyShare = 0;
    std::int64_t balance = 0;
  };
  static BuyInputs inputsFor(const FootyPerson& person, GameFactory& career);

  struct BuyDecision {
    Verdict verdict = Verdict::OwnClub;
    // Worked out from the price check on; 0 before it.
    std::int32_t price = 0;
    // "Misc_Manager" or "Misc_Player": what the no-funds dialog names.
    std::string descriptionKey;
  };
  // Checked in a fixed order: own club, interest, squad room (players
  // only; a squad at its capacity is full), then the money.
  static BuyDecision decide(const BuyInputs& inputs);

  // Buys the person for the price decided: the money, the move, the
  // statistics and achievements, then the user's club's reputation afresh.
  // The balance is not checked again. False, and nothing changes, when the
  // person is gone from the world or the career has no club.
  static bool completePurchase(GameFactory& career, const PersonRef& person, std::int32_t price);

  // "Sign <name> for <price>?"
  static std::string buyQuestion(const FootyPerson& person, std::int32_t price);

  // ---- The role picker ----
  struct RoleButton {
    const char* name;
    int role;
  };
  // The picker's nine role buttons by name, in the order they are laid out
  // from the manager down to the goalkeeper.
  static const std::vector<RoleButton>& roleButtons();
  // The role of the picker's button of that name; 0 for any other control.
  static int roleForButton(std::string_view name);
};

}  // namespace kelvray
