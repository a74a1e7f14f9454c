#include "rules/squad/SquadRules.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "foundation/Helper.h"
#include "foundation/LanguageHelper.h"
#include "foundation/SortHelper.h"
#include "match/Formation.h"
#include "match/TeamSelection.h"
#include "model/career/GameFactory.h"
#include "model/career/UserUpgrades.h"
#include "model/world/AbstractLeague.h"
#include "model/world/CountryFactory.h"
#include "model/world/FootyManager.h"
#include "model/world/FootyPlayer.h"
#include "model/world/Team.h"
#include "platform/Console.h"

namespace kelvray {

namespace {

constexpr int kStarterSlots = static_cast<int>(Formation::kStarterSlots);

// The slot labels and the role whose colour each line of the 4-4-2 takes.
constexpr std::array<const char*, kStarterSlots> kSlotKeys = {
    "Misc_PlrPosSmlGK", "Misc_PlrPosSmlDL", "Misc_PlrPosSmlDC", "Misc_PlrPosSmlDC",
    "Misc_PlrPosSmlDR", "Misc_PlrPosSmlML", "Misc_PlrPosSmlMC", "Misc_PlrPosSmlMC",
    "Misc_PlrPosSmlMR", "Misc_PlrPosSmlAT", "Misc_PlrPosSmlAT"};
constexpr std::array<int, kStarterSlots> kSlotColourRoles = {kRoleGK, kRoleDC, kRoleDC, kRoleDC, kRoleDC, kRoleMC,
                                                             kRoleMC, kRoleMC, kRoleMC, kRoleAT, kRoleAT};

SquadRules::RoleBox boxWithColour(const FootyPerson& person, std::uint32_t colour) {
  return {Helper::positionToStringShort(static_cast<int>(person.role())).value_or(""), colour};
}

std::vector<SquadRules::Entry> entriesOf(const std::vector<FootyPerson*>& people) {
  std::vector<SquadRules::Entry> entries;
  entries.reserve(people.size());
  for (const FootyPerson* person : people)
    entries.push_back({SquadPerson::of(*person), SquadRules::ownRoleBox(*person)});
  return entries;
}

}  // namespace

// ---- SquadPerson ----

FootyPerson* SquadPerson::find(GameFactory& career) const {
  if (manager) return career.getFootyManagerWithUUID(uuid);
  return career.getFootyPlayerWithUUID(uuid);
}

SquadPerson SquadPerson::of(const FootyPerson& person) { return {person.asPlayer() == nullptr, person.uuid()}; }

// ---- Orders ----

int SquadRules::readOrder(int stored) { return stored >= 1 && stored < kOrderCount ? stored : kByRole; }

int SquadRules::nextOrder(int stored) { return (readOrder(stored) + 1) % kOrderCount; }

const char* SquadRules::sortKey(int order) {
  switch (readOrder(order)) {
    case kBySurname:
      return "Team_SortName";
    case kByReputation:
      return "Team_SortRep";
    case kByValue:
      return "Team_SortValue";
    case kManagerSelection:
      return "Team_MgrSelect";
    default:
      return "Team_SortPos";
  }
}

// ---- Role boxes ----

const char* SquadRules::slotKey(int slot) {
  return slot >= 0 && slot < kStarterSlots ? kSlotKeys[static_cast<std::size_t>(slot)] : nullptr;
}

std::uint32_t SquadRules::slotColour(int slot) {
  if (slot < 0 || slot >= kStarterSlots) return kReserveColour;
  return Helper::getColourForRole(kSlotColourRoles[static_cast<std::size_t>(slot)]).value_or(kReserveColour);
}

SquadRules::RoleBox SquadRules::slotBox(int slot) {
  const char* key = slotKey(slot);
  return {key ? LanguageHelper::get(key) : std::string(), slotColour(slot)};
}

SquadRules::RoleBox SquadRules::ownRoleBox(const FootyPerson& person) {
  return boxWithColour(person, Helper::getColourForRole(static_cast<int>(person.role())).value_or(kReserveColour));
}

// ---- The list ----

std::vector<SquadRules::Entry> SquadRules::managerSelection(const FootyManager* manager,
                                                            const std::vector<FootyPlayer*>& squad,
                                                            const std::vector<FootyPlayer*>& lineup) {
  std::vector<Entry> entries;
  entries.reserve(squad.size() + 1);
  if (manager) entries.push_back({SquadPerson::of(*manager), ownRoleBox(*manager)});
  std::unordered_set<const FootyPlayer*> placed;
  for (std::size_t slot = 0; slot < lineup.size() && slot < Formation::kSlotCount; ++slot) {
    const FootyPlayer* player = lineup[slot];
    if (!player || !placed.insert(player).second) continue;
    const bool starter = slot < Formation::kStarterSlots;
    entries.push_back({SquadPerson::of(*player),
                       starter ? slotBox(static_cast<int>(slot)) : boxWithColour(*player, kSubstituteColour)});
  }
  for (const FootyPlayer* player : squad)
    if (player && !placed.contains(player))
      entries.push_back({SquadPerson::of(*player), boxWithColour(*player, kReserveColour)});
  return entries;
}

std::vector<SquadRules::Entry> SquadRules::list(const Team& club, int order) {
  const std::vector<FootyPlayer*> players = club.getPlayers();
  FootyManager* manager = club.getManager();
  if (readOrder(order) == kManagerSelection)
    return managerSelection(manager, players, TeamSelection::pickSelectionWithFormation(club, Formation::k442, false));

  std::vector<FootyPerson*> people(players.begin(), players.end());
  if (manager) people.push_back(manager);
  switch (readOrder(order)) {
    case kBySurname:
      return entriesOf(SortHelper::sortPeopleBySurname(std::move(people)));
    case kByReputation:
      return entriesOf(SortHelper::sortFootyPersonByReputation(std::move(people)));
    case kByValue:
      return entriesOf(SortHelper::sortFootyPersonByValue(std::move(people)));
    default:
      return entriesOf(SortHelper::sortFootyPersonByRole(std::move(people)));
  }
}

// ---- Rows ----

SquadRules::Context SquadRules::Context::fromCareer(GameFactory& career) {
  Context context;
  context.userTeamUuid = career.userTeamUuid();
  for (int role = 0; role <= static_cast<int>(kRoleMG); ++role) {
    const auto at = static_cast<std::size_t>(role);
    if (const GameUpgrade* sell = UserUpgrades::getSellUpgradeForRole(role))
      context.sellShare[at] = sell->getCurrentValueAsFloat();
    if (const GameUpgrade* buy = UserUpgrades::getBuyUpgradeForRole(role))
      context.buyShare[at] = buy->getCurrentValueAsFloat();
  }
  return context;
}

float SquadRules::Context::shareFor(const FootyPerson& person, bool ownClub) const {
  const auto role = static_cast<std::size_t>(person.role());
  if (role >= sellShare.size()) return 0;
  return ownClub ? sellShare[role] : buyShare[role];
}

bool SquadRules::isOwnClubPerson(const FootyPerson& person, int userTeamUuid) {
  return person.team() != nullptr && userTeamUuid >= 0 && person.team()->uuid() == userTeamUuid;
}

std::string SquadRules::shareSuffix(float share) {
  if (share == 0.0f) return {};
  // The percentage is worked out in single precision, as the share is held.
  const float percent = share * 100.0f;
  return platform::format(" (%.1f%%)", static_cast<double>(percent));
}

StyledText SquadRules::valueText(std::int64_t value, float share, bool ownClub, std::uint32_t textColour) {
  const std::string suffix = shareSuffix(share);
  StyledText text;
  text.text = Helper::moneyToShorthand(static_cast<std::int32_t>(value)) + suffix;
  const std::size_t main = text.text.size() - suffix.size();
  text.runs.push_back({0, main, StyledText::Style::Main, textColour, 0});
  if (!suffix.empty())
    text.runs.push_back({main, suffix.size(), StyledText::Style::Highlight, ownClub ? kOwnShare : kOtherShare, 0});
  return text;
}

std::vector<std::string> SquadRules::infoImages(bool injured, bool suspended, bool ownClub, bool bid, bool listed) {
  std::vector<std::string> images;
  if (injured) images.emplace_back("Injury");
  if (suspended) images.emplace_back("RedCard");
  if (ownClub && bid) {
    images.emplace_back("Bid");
  } else if (ownClub && listed) {
    images.emplace_back("Transfer");
  }
  return images;
}

std::array<int, 3> SquadRules::resultShares(float winFraction, float drawFraction, int matchesManaged) {
  const auto whole = [](float fraction) { return static_cast<int>(std::lround(fraction * 100.0f)); };
  const int won = whole(winFraction);
  const int drawn = whole(drawFraction);
  return {won, drawn, matchesManaged != 0 ? 100 - won - drawn : 0};
}

SquadRules::Row SquadRules::row(const FootyPerson& person, const RoleBox& box, int index, const Context& context,
                                GameFactory& career) {
  Row shown;
  shown.person = SquadPerson::of(person);
  shown.shade = index % 2 == 0 ? kRowEven : kRowOdd;
  shown.box = box;
  shown.flag = CountryFactory::getFlagForCountry(person.countryCode()).string();
  shown.name = person.getName();
  shown.starImage = Helper::getStarImage(static_cast<int>(person.getReputation()));
  shown.reputation = Helper::getReputationAttributedString(person.getReputation());
  shown.textColour = kText;

  if (const auto* manager = dynamic_cast<const FootyManager*>(&person)) {
    const auto shares = resultShares(manager->getWinPercent(), manager->getDrawPercent(), manager->getMatchesManaged());
    for (std::size_t i = 0; i < shares.size(); ++i) shown.results[i] = platform::format("%d%%", shares[i]);
    return shown;
  }

  const auto* player = person.asPlayer();
  const bool own = isOwnClubPerson(person, context.userTeamUuid);
  const UserPlayer& user = career.userPlayer();
  const bool bid = own && player && user.isPlayerBidReceived(*player);
  const bool listed = own && player && user.isPlayerXferListed(*player);
  shown.textColour = bid ? kBidText : kText;
  shown.nameAlpha = person.isAvailableForSelection() ? 1.0f : 0.5f;
  // A bid row is yellow throughout, its reputation's decimal a shade dimmer.
  if (bid) shown.reputation = Helper::getReputationAttributedString(person.getReputation(), kBidText, kBidFraction);
  shown.value =
      valueText(static_cast<std::int32_t>(person.getValuation()), context.shareFor(person, own), own, shown.textColour);
  shown.infoImages = infoImages(person.isInjured(), person.isSuspended(), own, bid, listed);
  return shown;
}

std::vector<SquadRules::Row> SquadRules::rows(const std::vector<Entry>& entries, GameFactory& career) {
  const Context context = Context::fromCareer(career);
  std::vector<Row> shown;
  shown.reserve(entries.size());
  for (const Entry& entry : entries) {
    const FootyPerson* person = entry.person.find(career);
    if (!person) continue;
    shown.push_back(row(*person, entry.box, static_cast<int>(shown.size()), context, career));
  }
  return shown;
}

// ---- League button ----

StyledText SquadRules::leagueCaption(std::optional<int> leaguePosition) {
  const std::string word = LanguageHelper::get("Misc_League");
  const std::string caption =
      leaguePosition ? platform::format("%s (%s)", word.c_str(), Helper::suffix(*leaguePosition + 1).c_str()) : word;
  return Helper::highlightWithAttributeFont(caption, kLeagueCaptionColour, word, kLeagueWordColour);
}

std::optional<int> SquadRules::leaguePosition(const Team& club) {
  if (!club.league()) return std::nullopt;
  const int position = club.league()->getLeaguePositionForTeam(club);
  if (position < 0) return std::nullopt;
  return position;
}

}  // namespace kelvray
