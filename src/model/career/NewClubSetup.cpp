#include "model/career/NewClubSetup.h"

#include <algorithm>
#include <charconv>

#include "foundation/Helper.h"
#include "foundation/HelperMaths.h"
#include "foundation/SortHelper.h"
#include "model/career/GameFactory.h"
#include "model/world/FootyManager.h"
#include "model/world/FootyPlayer.h"
#include "model/world/NameBuilder.h"
#include "model/world/Team.h"
#include "platform/Console.h"

namespace kelvray {

using platform::Console;

namespace {

// A dispersed player goes to one of at least this many clubs of about his
// reputation.
constexpr int kNewHomesNeeded = 3;
constexpr float kManagerRepMin = 5.0f;
constexpr float kManagerRepMax = 10.0f;

GameData& world() { return GameFactory::sharedInstance().gameData(); }

std::string clubName(const Team* club) { return club ? club->name() : std::string(); }

}  // namespace

Team* NewClubSetup::startGame() {
  Team* club = buildUserTeam(inputs_.existingTeamUUID == -1);
  if (!club) return nullptr;
  GameFactory& hub = GameFactory::sharedInstance();
  // The user's club is not recorded yet, so it is named here: rebuilt from
  // the weakest players, it would otherwise be among the clubs left out when
  // the world does not divide into leagues of twenty, and play no season.
  hub.gameData().buildSuperLeagues(club->uuid());
  hub.userPlayer().setTeamUUID(club->uuid());
  hub.gameData().refreshCachedData();
  hub.gameData().newSeason();
  hub.userPlayer().newSeason();
  // The new club is on disk from its first moment: until then the saved
  // career is the one the player chose to replace, and a quit or a crash
  // in the first week would bring that one back.
  hub.saveAll();
  return club;
}

Team* NewClubSetup::buildUserTeam(bool newClub) {
  Team* club = chooseClub(newClub);
  if (!club) {
    Console::linef("Club setup: no club %d to take over", inputs_.existingTeamUUID);
    return nullptr;
  }
  transferTeamPlayers(*club);
  buildUserSquad(*club);
  // Worked out while the old manager still counts.
  club->recalcReputation();
  appointManager(*club);
  naturaliseSquad(*club);
  if (newClub) {
    club->setAsUserTeam(inputs_.clubName, inputs_.selectedNat, inputs_.stadiumName, inputs_.selectedLogo.right,
                        static_cast<int>(badgeColour()));
  }
  return club;
}

Team* NewClubSetup::chooseClub(bool newClub) const {
  if (!newClub) return world().getTeamWithUUID(inputs_.existingTeamUUID);
  // The weakest club; among equals the one whose name sorts last.
  const std::vector<Team*> byReputation = SortHelper::sortTeamsByReputation(world().getAllTeams());
  return byReputation.empty() ? nullptr : byReputation.back();
}

void NewClubSetup::transferTeamPlayers(Team& club) {
  for (FootyPlayer* player : club.getPlayers()) {
    Team* newClub = world().getSuitableTeamForPlayer(*player, true, kNewHomesNeeded);
    if (!newClub) {
      Console::linef("Keeping %s: no other club", player->getName().c_str());
      continue;
    }
    Console::linef("Moving %s to %s", player->getName().c_str(), newClub->name().c_str());
    player->transferPlayer(newClub);
  }
}

void NewClubSetup::buildUserSquad(Team& club) {
  const std::vector<FootyPlayer*> byReputation = SortHelper::sortFootyPersonByReputation(world().getAllPlayers());
  const std::size_t poolSize = std::min(byReputation.size(), static_cast<std::size_t>(kSigningPoolSize));
  const std::vector<FootyPlayer*> lowest(byReputation.end() - static_cast<std::ptrdiff_t>(poolSize),
                                         byReputation.end());
  const std::vector<FootyPlayer*> pool = Helper::shuffleNSArray(lowest);
  Console::linef("Total Player Count: %s", Helper::commasToLongLongNumber(std::ssize(byReputation)).c_str());
  Console::linef("Shuffled Player Count: %s", Helper::commasToLongLongNumber(std::ssize(pool)).c_str());

  std::vector<FootyPlayer*> signings;
  for (const auto& [role, count] : kSquadRoles) {
    const std::vector<FootyPlayer*> found = getUserPeople(pool, role, count);
    signings.insert(signings.end(), found.begin(), found.end());
  }
  for (FootyPlayer* player : signings) {
    Console::linef("Signing %s from %s", player->getName().c_str(), clubName(player->team()).c_str());
    player->transferPlayer(&club);
  }
}

std::vector<FootyPlayer*> NewClubSetup::getUserPeople(const std::vector<FootyPlayer*>& pool, FootyRole role,
                                                      int count) {
  std::vector<FootyPlayer*> found;
  for (FootyPlayer* person : pool) {
    if (static_cast<int>(found.size()) >= count) break;
    if (person->role() == role) found.push_back(person);
  }
  return found;
}

void NewClubSetup::appointManager(Team& club) const {
  FootyManager* manager = club.getManager();
  if (!manager) return;
  manager->setReputation(HelperMaths::randomFloat(kManagerRepMin, kManagerRepMax));
  manager->setCountryCode(inputs_.selectedNat);
  NameBuilder& names = NameBuilder::sharedInstance();
  std::string firstName = names.getMaleFirstNameFromCountry(inputs_.selectedNat);
  manager->setName(std::move(firstName), names.getSurnameFromCountry(inputs_.selectedNat));
}

void NewClubSetup::naturaliseSquad(Team& club) const {
  NameBuilder& names = NameBuilder::sharedInstance();
  for (FootyPlayer* player : club.getPlayers()) {
    if (!HelperMaths::percentChance(kNationalShare)) continue;
    player->setCountryCode(inputs_.selectedNat);
    std::string firstName = names.getMaleFirstNameFromCountry(inputs_.selectedNat);
    player->setName(std::move(firstName), names.getSurnameFromCountry(inputs_.selectedNat));
  }
}

std::uint32_t NewClubSetup::badgeColour() const {
  const std::string& hex = inputs_.selectedLogo.left;
  std::uint32_t colour = 0;
  const auto [end, error] = std::from_chars(hex.data(), hex.data() + hex.size(), colour, 16);
  if (error != std::errc() || end != hex.data() + hex.size()) return 0;
  return colour;
}

}  // namespace kelvray
