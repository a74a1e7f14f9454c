/*
 * Holds a club's own data and answers questions about its people through the current career. Squad
 * and manager are stored as uuids and looked up anew on each call, so the squad lists, the
 * reputation, the squad value and the match bookkeeping all start from getPlayers or getManager
 * and need a current career that knows these people. The reputation is a stored result: it changes
 * when it is recalculated or loaded, not when the squad does. Saving writes the uuids, not the
 * people.
 */
#include "model/world/Team.h"

#include <algorithm>

#include "foundation/FileHelper.h"
#include "foundation/Helper.h"
#include "foundation/HelperMaths.h"
#include "foundation/SortHelper.h"
#include "model/world/CareerLink.h"
#include "model/world/CountryFactory.h"
#include "model/world/FootyManager.h"
#include "model/world/FootyPlayer.h"
#include "model/world/PeopleBuilder.h"

namespace kelvray {
namespace {

// One builder shared by all clubs. As a local static it is created on first use, so it exists
// however early it is asked for; until one is installed it is an empty function.
Team::LineupBuilder& installedLineupBuilder() {
  static Team::LineupBuilder builder;
  return builder;
}

bool contains(const std::vector<int>& uuids, int uuid) {
  return std::find(uuids.begin(), uuids.end(), uuid) != uuids.end();
}

// The squad counted for the club reputation: a matchday squad's worth.
constexpr std::size_t kReputationSquadSize = 16;

}  // namespace

Team::Team(int uuid, std::string name, std::vector<int> playerUUIDs, int managerUUID)
    : uuid_(uuid), managerUUID_(managerUUID), name_(std::move(name)), playerUUIDs_(std::move(playerUUIDs)) {}

Team::Team(int uuid, std::string name, std::string countryCode, std::string stadium, std::string logoFilename,
           int stadiumCapacity, int foreColour, std::vector<int> playerUUIDs, int managerUUID)
    : uuid_(uuid),
      stadiumCapacity_(stadiumCapacity),
      foreColour_(foreColour),
      managerUUID_(managerUUID),
      name_(std::move(name)),
      countryCode_(std::move(countryCode)),
      stadium_(std::move(stadium)),
      logoFilename_(std::move(logoFilename)),
      playerUUIDs_(std::move(playerUUIDs)) {}

void Team::setAsUserTeam(std::string name, std::string countryCode, std::string stadium, std::string logoFilename,
                         int foreColour) {
  // The uuid, squad, manager and stadium capacity stay as they are, so whatever refers to the club
  // by uuid still finds it.
  name_ = std::move(name);
  countryCode_ = std::move(countryCode);
  stadium_ = std::move(stadium);
  logoFilename_ = std::move(logoFilename);
  foreColour_ = foreColour;
}

// ---- The squad ----

std::vector<FootyPlayer*> Team::getPlayers() const {
  const CareerLink& career = CareerLink::current();
  std::vector<FootyPlayer*> players;
  players.reserve(playerUUIDs_.size());
  // A uuid the career does not know is passed over, so the result can be shorter than
  // playerUUIDs_. The order is that of the list.
  for (const int uuid : playerUUIDs_)
    if (FootyPlayer* player = career.getFootyPlayerWithUUID(uuid)) players.push_back(player);
  return players;
}

// Takes a plain function pointer, which a lambda converts to only when it captures nothing. That
// is why getPlayersForRole, which needs the role, does its own filtering.
std::vector<FootyPlayer*> Team::playersWhere(bool (*keep)(const FootyPlayer&)) const {
  std::vector<FootyPlayer*> players = getPlayers();
  std::erase_if(players, [keep](const FootyPlayer* player) { return !keep(*player); });
  return players;
}

std::vector<FootyPlayer*> Team::getPlayersForRole(FootyRole role) const {
  std::vector<FootyPlayer*> players = getPlayers();
  std::erase_if(players, [role](const FootyPlayer* player) { return player->role() != role; });
  return players;
}

std::vector<FootyPlayer*> Team::getGoalKeepers() const {
  return playersWhere([](const FootyPlayer& p) { return p.isGoalKeeper(); });
}

std::vector<FootyPlayer*> Team::getDefenders() const {
  return playersWhere([](const FootyPlayer& p) { return p.isDefender(); });
}

std::vector<FootyPlayer*> Team::getMidfielders() const {
  return playersWhere([](const FootyPlayer& p) { return p.isMidfielder(); });
}

std::vector<FootyPlayer*> Team::getAttackers() const {
  return playersWhere([](const FootyPlayer& p) { return p.isAttacker(); });
}

std::vector<FootyPlayer*> Team::getOutfieldPlayers() const {
  // The result is grouped as defenders, midfielders, attackers, not in squad order.
  std::vector<FootyPlayer*> players = getDefenders();
  std::vector<FootyPlayer*> midfielders = getMidfielders();
  std::vector<FootyPlayer*> attackers = getAttackers();
  players.insert(players.end(), midfielders.begin(), midfielders.end());
  players.insert(players.end(), attackers.begin(), attackers.end());
  return players;
}

std::vector<FootyPlayer*> Team::getTopScorers() const {
  return SortHelper::sortPlayersBySuperLeagueGoals(getPlayers());
}

std::vector<FootyPlayer*> Team::getMostAssists() const {
  return SortHelper::sortPlayersBySuperLeagueAssists(getPlayers());
}

std::vector<FootyPlayer*> Team::getMostApps() const { return SortHelper::sortPlayersBySuperLeagueApps(getPlayers()); }

std::vector<FootyPlayer*> Team::getAvailableAndFitPlayersOnly() const {
  return playersWhere([](const FootyPlayer& p) { return p.isAvailableForSelection(); });
}

FootyManager* Team::getManager() const { return CareerLink::current().getFootyManagerWithUUID(managerUUID_); }

// Records the uuid only; addManager also points the manager back at this club.
void Team::setManager(const FootyManager& manager) { managerUUID_ = manager.uuid(); }

void Team::addManager(FootyManager& manager) {
  managerUUID_ = manager.uuid();
  manager.setTeam(this);
}

void Team::addPlayer(FootyPlayer& player) {
  // The uuid list and the player's own link describe the same fact, so both are set here and both
  // undone in removePlayer.
  playerUUIDs_.push_back(player.uuid());
  player.setTeam(this);
}

void Team::removePlayer(FootyPlayer& player) {
  // Removes each copy of the uuid and does nothing if there is none, but the player's team is
  // cleared either way. In a transfer, remove him from the old club before adding him to the new
  // one, or his new link is wiped.
  std::erase(playerUUIDs_, player.uuid());
  player.setTeam(nullptr);
}

bool Team::containsPlayer(const FootyPlayer& player) const { return contains(playerUUIDs_, player.uuid()); }

// ---- Reputation and worth ----

void Team::recalcReputation() { reputation_ = calcTeamReputation(); }

// Averages the best 16 players together with the manager, then scales the result by squad size. It
// stores nothing; recalcReputation does that.
float Team::calcTeamReputation() const {
  std::vector<FootyPlayer*> best = SortHelper::sortFootyPersonByReputation(getPlayers());
  if (best.size() > kReputationSquadSize) best.resize(kReputationSquadSize);
  // A thin squad is marked down: no players give 0.2, 7 give 0.6 and 14 give the full 1.0. The
  // manager is added afterwards and does not count towards the size.
  const float sizeFactor = HelperMaths::map(static_cast<float>(best.size()), 0, 14, 0.2f, 1.0f);

  std::vector<const FootyPerson*> averaged;
  averaged.reserve(best.size() + 1);
  if (const FootyManager* manager = getManager()) averaged.push_back(manager);
  averaged.insert(averaged.end(), best.begin(), best.end());
  return sizeFactor * Helper::getAveragePlayerRep(averaged);
}

std::int64_t Team::getSquadValuation() const {
  // Summed in 64 bits, so that many large valuations do not run into the 32-bit limit of about 2.1
  // billion.
  std::int64_t total = 0;
  for (const FootyPlayer* player : getPlayers()) total += player->getValuation();
  return total;
}

void Team::setLineupBuilder(LineupBuilder builder) { installedLineupBuilder() = std::move(builder); }

int Team::getSquadStatusForPlayer(const FootyPlayer& player) {
  SquadLineup lineup;
  // Without an installed builder the lineup stays empty, and no player can then get more than 1.
  if (const LineupBuilder& build = installedLineupBuilder()) lineup = build(*this);

  const std::vector<FootyPlayer*> ranked = SortHelper::sortFootyPersonByReputation(getPlayers());
  const auto at = std::find(ranked.begin(), ranked.end(), &player);
  // Someone outside the squad ranks below everyone in it.
  const std::size_t rank =
      at == ranked.end() ? static_cast<std::size_t>(-1) : static_cast<std::size_t>(at - ranked.begin());

  // Gives 3 to a starter who is among the two highest ranked, 2 to other starters, 1 to
  // substitutes and to those in the first 19 ranks, and 0 to the rest. The lineup is matched by
  // uuid, but the rank by the player object itself.
  if (contains(lineup.starterUUIDs, player.uuid())) return rank < 2 ? 3 : 2;
  if (contains(lineup.substituteUUIDs, player.uuid()) || rank < 19) return 1;
  return 0;
}

std::unique_ptr<FootyPlayer> Team::generateReplacementPlayerForRole(FootyRole role, bool youthPlayer) const {
  // At a club reputation of 80 a senior replacement comes out at roughly 72 to 80 and a youth at
  // roughly 52 to 60. The stored reputation is used, so it should be up to date before this is
  // called.
  const float factor = youthPlayer ? HelperMaths::randomFloat(0.65f, 0.75f) : HelperMaths::randomFloat(0.9f, 1.0f);
  const int reputation = std::clamp(static_cast<int>(reputation_ * factor), 0, 99);
  const int age = youthPlayer ? HelperMaths::randomInt(18, 22) : HelperMaths::randomInt(24, 32);
  // The new player goes to the caller, who owns him; he is not put on this club's list here.
  return PeopleBuilder::generatePlayer(countryCode_, age, static_cast<float>(reputation), role);
}

void Team::matchPlayed(int result, const std::vector<FootyPlayer*>& /*participatedPlayers*/) {
  // Counts one match off for each suspended player in the squad, whoever took part. This comes
  // before the manager check, so bans also run down at a club without a manager.
  for (FootyPlayer* player : getPlayers())
    if (player->isSuspended()) player->addSuspendMatches(-1);

  FootyManager* manager = getManager();
  if (!manager) return;
  // The result is seen from this club: 0 won, 1 drawn, 2 lost. Other values leave the manager's
  // record alone.
  switch (result) {
    case 0:
      manager->setStatMatchWon(static_cast<std::int16_t>(manager->statMatchWon() + 1));
      break;
    case 1:
      manager->setStatMatchDrawn(static_cast<std::int16_t>(manager->statMatchDrawn() + 1));
      break;
    case 2:
      manager->setStatMatchLost(static_cast<std::int16_t>(manager->statMatchLost() + 1));
      break;
    default:
      break;
  }
}

// ---- Colours and badge ----

std::uint32_t Team::getBackColour() const {
  // Picks white to go with a dark club colour and black with a light one: pure red has a luminance
  // of 0.2126 and gets white, pure green has 0.7152 and gets black.
  return calculateLuminance(static_cast<std::uint32_t>(foreColour_)) < 0.66f ? 0xFFFFFFu : 0x000000u;
}

float Team::calculateLuminance(std::uint32_t rgb) {
  const Colour colour = Helper::colourFromRGB(rgb);
  // The Rec. 709 weights, which add up to 1, so white comes out brightest and green counts far
  // more than blue.
  return 0.2126f * colour.r + 0.7152f * colour.g + 0.0722f * colour.b;
}

// Turns a club name into a single file name. Whatever stores a downloaded badge has to name it the
// same way, or getLogoPath will not find it.
std::string Team::downloadedLogoFileName(const std::string& clubName) {
  std::string file = Helper::nonASCIIConvert(clubName);
  // Either slash would split the name into folders: "A/B" becomes "A_B.png".
  std::replace(file.begin(), file.end(), '/', '_');
  std::replace(file.begin(), file.end(), '\\', '_');
  // Only the dots at the front are replaced, up to the first other character: "..A.C" becomes
  // "__A.C.png".
  for (char& c : file) {
    if (c != '.') break;
    c = '_';
  }
  return file + ".png";
}

std::string Team::getLogoPath() const {
  // A downloaded badge wins over the club's own logo file. An unknown country or a missing
  // download falls through to logoFilename_, which is returned without checking that it exists.
  if (const Country* country = CountryFactory::sharedInstance().getCountry(countryCode_)) {
    const FileHelper::Path downloaded =
        FileHelper::getGameDataRegionFolder() / country->name() / "Logos" / downloadedLogoFileName(name_);
    if (FileHelper::fileExists(downloaded)) return downloaded.string();
  }
  return logoFilename_;
}

// ---- Saving ----

void Team::encodeWithCoder(platform::KeyedArchiver& coder) const {
  coder.encodeInt32("Team.uuid", uuid_);
  coder.encodeString("Team.name", name_);
  coder.encodeString("Team.countryCode", countryCode_);
  coder.encodeString("Team.stadium", stadium_);
  coder.encodeString("Team.logoFilename", logoFilename_);
  coder.encodeInt32("Team.foreColour", foreColour_);
  // The whole squad is written as one string, which initWithCoder turns back into the list, so the
  // two helpers have to agree on its form.
  coder.encodeString("Team.playerUUIDs", Helper::NSNumbersToIntString(playerUUIDs_));
  coder.encodeInt32("Team.managerUUID", managerUUID_);
  coder.encodeInt32("Team.stadiumCapacity", stadiumCapacity_);
  coder.encodeFloat("Team.reputation", reputation_);
}

void Team::initWithCoder(const platform::KeyedUnarchiver& coder) {
  uuid_ = coder.decodeInt32("Team.uuid");
  name_ = coder.decodeString("Team.name").value_or("");
  countryCode_ = coder.decodeString("Team.countryCode").value_or("");
  stadium_ = coder.decodeString("Team.stadium").value_or("");
  logoFilename_ = coder.decodeString("Team.logoFilename").value_or("");
  foreColour_ = coder.decodeInt32("Team.foreColour");
  playerUUIDs_ = Helper::NSNumbersFromIntString(coder.decodeString("Team.playerUUIDs").value_or(""));
  managerUUID_ = coder.decodeInt32("Team.managerUUID");
  stadiumCapacity_ = coder.decodeInt32("Team.stadiumCapacity");
  reputation_ = coder.decodeFloat("Team.reputation");
  // The league is not saved with the club, so an old link is dropped here and has to be set again
  // with setLeague after loading.
  league_ = nullptr;
}

}  // namespace kelvray
