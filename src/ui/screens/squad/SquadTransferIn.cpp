/*
 * Judges whether the user can buy a person and carries the purchase out. decide returns at the
 * first check that fails and hands back the price once it gets that far; the caller then passes
 * that price to buy, which charges what it is given and does not run the checks again.
 */
#include "ui/screens/squad/SquadTransferIn.h"

#include "model/career/GameFactory.h"
#include "model/career/UpgradeType.h"
#include "model/career/UserUpgrades.h"
#include "model/world/FootyManager.h"
#include "model/world/FootyPlayer.h"
#include "model/world/Team.h"
#include "ui/screens/squad/SquadRules.h"

namespace kelvray::ui {

std::int32_t SquadTransferIn::buyPrice(std::int32_t value, float share) {
  const float discount = share * static_cast<float>(value);
  // The cut falls on the discount, so a fraction goes to the price: value 999 with share 0.25
  // gives 249.75, cut to 249, and a price of 750.
  return value - static_cast<std::int32_t>(discount);
}

std::int32_t SquadTransferIn::buyPrice(const FootyPerson& person) {
  const GameUpgrade* discount = UserUpgrades::getBuyUpgradeForRole(static_cast<int>(person.role()));
  return buyPrice(static_cast<std::int32_t>(person.getValuation()),
                  discount ? discount->getCurrentValueAsFloat() : 0.0f);
}

SquadTransferIn::Decision SquadTransferIn::decide(GameFactory& career, const FootyPerson& person) {
  const Team* club = career.userPlayer().getTeam();
  if (!club || SquadRules::isOwnClubPerson(person, club->uuid())) return {Verdict::OwnClub, 0};
  if (!person.isInterestInUserTeam()) return {Verdict::NotInterested, 0};
  if (person.role() != kRoleMG) {
    const GameUpgrade* capacity = career.userUpgrades().getUpgrade(upgrade_type::kSquadCapacity);
    const auto squad = static_cast<std::int64_t>(club->playerUUIDs().size());
    // The squad is full on reaching the capacity, not on passing it: 20 players at capacity 20 are
    // refused. Without a capacity upgrade there is no limit here.
    if (capacity && squad >= capacity->getCurrentValueAsInt()) return {Verdict::SquadFull, 0};
  }
  const std::int32_t price = buyPrice(person);
  // A balance equal to the price is enough.
  if (career.userFinance().getBalance() < price) return {Verdict::CannotAfford, price};
  return {Verdict::Ask, price};
}

const char* SquadTransferIn::descriptionKey(const FootyPerson& person) {
  return person.role() == kRoleMG ? "Misc_Manager" : "Misc_Player";
}

bool SquadTransferIn::buy(GameFactory& career, FootyPerson& person, std::int32_t price) {
  UserPlayer& user = career.userPlayer();
  Team* club = user.getTeam();
  if (!club) return false;
  if (auto* manager = dynamic_cast<FootyManager*>(&person)) {
    user.buyManager(*manager, price);
  } else if (auto* player = dynamic_cast<FootyPlayer*>(&person)) {
    user.buyPlayer(*player, price);
  } else {
    return false;
  }
  // Comes after the purchase, so the new person is part of the sum.
  club->recalcReputation();
  return true;
}

}  // namespace kelvray::ui
