/*
 * Lists the people of the market, prices them and carries a purchase from question to booking.
 * buildList hands out PersonRefs, which are resolved against the world again when needed. For a
 * purchase, inputsFor takes a snapshot of the career, decide judges it without touching the
 * career, and completePurchase books the price it is given. Shares come from the user's upgrades
 * at the time of the call, so a price can differ once an upgrade changes.
 */
#include "rules/market/MarketRules.h"

#include <charconv>

#include "foundation/Helper.h"
#include "foundation/LanguageHelper.h"
#include "foundation/SortHelper.h"
#include "model/career/GameFactory.h"
#include "model/career/UserUpgrades.h"
#include "model/world/FootyManager.h"
#include "model/world/FootyPlayer.h"
#include "model/world/GameData.h"
#include "model/world/Team.h"
#include "platform/Console.h"

namespace kelvray {
namespace {

// A person on his way into the list, with what the ordering reads.
struct Candidate {
  // Borrowed from the world and used only while buildList runs; the list it returns carries just
  // the ref.
  const FootyPerson* person;
  PersonRef ref;
  float getReputation() const { return person->getReputation(); }
};

// A role without a track gets a share of 0, which means full price and no suffix.
float currentShare(const GameUpgrade* track) { return track ? track->getCurrentValueAsFloat() : 0.0f; }

// A manager hired from no club leaves the user's old manager with nowhere
// to go: he is let go rather than left claiming a club that no longer has
// him (he would otherwise show as the user's own man).
void releaseReplacedManager(FootyManager* previous, const Team& club) {
  // He is released only if he still points at this club while the club names someone else. One who
  // has already been given another club is left alone, and so is one who is still this club's
  // manager.
  if (previous && previous->team() == &club && club.managerUUID() != previous->uuid()) previous->setTeam(nullptr);
}

}  // namespace

// The flag chooses which lookup the number goes to, so a uuid means nothing without it. The result
// belongs to the world.
FootyPerson* PersonRef::resolve(const GameData& world) const {
  if (manager) return world.getFootyManagerWithUUID(uuid);
  return world.getFootyPlayerWithUUID(uuid);
}

// ---- The list ----

std::vector<PersonRef> MarketRules::buildList(const GameData& world, int userTeamUuid, bool interestedOnly,
                                              std::int32_t role) {
  std::vector<Candidate> kept;
  kept.reserve(world.allPlayers().size() + world.allManagers().size());
  const auto consider = [&](const FootyPerson& person, bool manager) {
    if (interestedOnly && (isOwnClub(person, userTeamUuid) || !person.isInterestInUserTeam())) return;
    // A negative role switches this filter off.
    if (role >= 0 && static_cast<std::int64_t>(person.role()) != role) return;
    kept.push_back({&person, {person.uuid(), manager}});
  };
  for (const auto& player : world.allPlayers()) consider(*player, false);
  for (const auto& manager : world.allManagers()) consider(*manager, true);
  const std::vector<Candidate> sorted = SortHelper::sortFootyPersonByReputation(std::move(kept));
  std::vector<PersonRef> list;
  list.reserve(sorted.size());
  for (const Candidate& candidate : sorted) list.push_back(candidate.ref);
  return list;
}

// ---- Money ----

std::int32_t MarketRules::buyPrice(std::int32_t valuation, float share) {
  // The cut favours the seller: a 0.065 share of 1,000,000 comes to just under 65,000 in single
  // precision, so 64,999 is taken off and the price is 935,001.
  const auto discount = static_cast<std::int32_t>(share * static_cast<float>(valuation));
  return valuation - discount;
}

std::string MarketRules::shareSuffix(float share) {
  // Only an exact zero is hidden; a share of 0.0004 still shows, as " (0.0%)".
  if (share == 0) return {};
  char digits[64];
  const float percent = share * 100.0f;
  // to_chars ignores the locale, so the decimal mark is a point everywhere. It writes no
  // terminating zero, which is why the string is built up to written.ptr.
  const auto written = std::to_chars(digits, digits + sizeof digits, static_cast<double>(percent),
                                     std::chars_format::fixed, 1);
  return " (" + std::string(digits, written.ptr) + "%)";
}

float MarketRules::buyShare(int role) { return currentShare(UserUpgrades::getBuyUpgradeForRole(role)); }

float MarketRules::sellShare(int role) { return currentShare(UserUpgrades::getSellUpgradeForRole(role)); }

bool MarketRules::isOwnClub(const FootyPerson& person, int userTeamUuid) {
  return person.team() != nullptr && person.team()->uuid() == userTeamUuid;
}

// ---- Buying ----

MarketRules::BuyInputs MarketRules::inputsFor(const FootyPerson& person, GameFactory& career) {
  BuyInputs inputs;
  inputs.ownClub = isOwnClub(person, career.userTeamUuid());
  inputs.interested = person.isInterestInUserTeam();
  inputs.manager = person.role() == kRoleMG;
  // Without a club the squad size stays 0.
  if (const Team* club = career.userPlayer().getTeam())
    inputs.squadSize = static_cast<std::int64_t>(club->playerUUIDs().size());
  inputs.squadCapacity = career.upgradeValueAsInt(static_cast<int>(upgrade_type::kSquadCapacity));
  inputs.valuation = static_cast<std::int32_t>(person.getValuation());
  inputs.buyShare = buyShare(static_cast<int>(person.role()));
  inputs.balance = career.userFinance().getBalance();
  return inputs;
}

MarketRules::BuyDecision MarketRules::decide(const BuyInputs& inputs) {
  BuyDecision decision;
  // The default decision already says OwnClub with a price of 0.
  if (inputs.ownClub) return decision;
  if (!inputs.interested) {
    decision.verdict = Verdict::NotInterested;
    return decision;
  }
  // A squad of 25 with a capacity of 25 is refused. A manager takes no squad place and skips the
  // check.
  if (!inputs.manager && inputs.squadSize >= inputs.squadCapacity) {
    decision.verdict = Verdict::SquadFull;
    return decision;
  }
  decision.price = buyPrice(inputs.valuation, inputs.buyShare);
  decision.descriptionKey = inputs.manager ? "Misc_Manager" : "Misc_Player";
  // A balance equal to the price is enough: at a price of 935,001, exactly that passes and 935,000
  // gives NoFunds. The price and the key are filled in either way.
  decision.verdict = inputs.balance >= decision.price ? Verdict::Ok : Verdict::NoFunds;
  return decision;
}

bool MarketRules::completePurchase(GameFactory& career, const PersonRef& ref, std::int32_t price) {
  Team* club = career.userPlayer().getTeam();
  // Looked up afresh, since the world may have changed since the list was built. Both checks come
  // before anything is booked, so a refusal leaves the career untouched.
  FootyPerson* person = ref.resolve(career.gameData());
  if (!club || !person) {
    platform::Console::linef("Purchase dropped: no %s %d or no club to join", ref.manager ? "manager" : "player",
                             ref.uuid);
    return false;
  }
  if (ref.manager) {
    // Must be read before buyManager, because afterwards the club can name the new man and the old
    // one could no longer be found through it.
    FootyManager* previous = career.gameData().getFootyManagerWithUUID(club->managerUUID());
    // The cast holds because resolve took this person from the managers when the flag is set; the
    // player branch relies on the same rule.
    career.userPlayer().buyManager(static_cast<FootyManager&>(*person), price);
    releaseReplacedManager(previous, *club);
  } else {
    career.userPlayer().buyPlayer(static_cast<FootyPlayer&>(*person), price);
  }
  // Comes last so that it sees the club after the move and after any release of the old manager.
  club->recalcReputation();
  return true;
}

std::string MarketRules::buyQuestion(const FootyPerson& person, std::int32_t price) {
  return LanguageHelper::get("PlayerSearch_Buy", {person.getName(), Helper::moneyToShorthand(price)});
}

// ---- The role picker ----

const std::vector<MarketRules::RoleButton>& MarketRules::roleButtons() {
  // Built on the first call and kept for the life of the program, so the returned reference stays
  // valid.
  static const std::vector<RoleButton> buttons = {
      {"btnMg", kRoleMG}, {"btnAt", kRoleAT}, {"btnMl", kRoleML}, {"btnMc", kRoleMC}, {"btnMR", kRoleMR},
      {"btnDl", kRoleDL}, {"btnDc", kRoleDC}, {"btnDr", kRoleDR}, {"btnGk", kRoleGK},
  };
  return buttons;
}

int MarketRules::roleForButton(std::string_view name) {
  // Names must match exactly, capitals included.
  for (const RoleButton& button : roleButtons())
    if (name == button.name) return button.role;
  // An unknown name gives the same answer as "btnGk", so a caller cannot tell the two apart from
  // the result.
  return kRoleGK;
}

}  // namespace kelvray
