/*
 * Builds a new world by walking regions, leagues and team files in order and turning each file
 * into a club, a manager and players with consecutive uuids. Each squad is trimmed first, then
 * corrected and numbered, so shed players leave no gaps in the numbering and the trim judges the
 * ratings as the data gives them. Ownership moves from the loader into the three member vectors,
 * where the results wait for the caller. Data that can't be used ends the process instead of being
 * skipped.
 */
#include "model/world/LoadedGameData.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "foundation/Helper.h"
#include "foundation/HelperMaths.h"
#include "foundation/SortHelper.h"
#include "model/world/CountryFactory.h"
#include "model/world/GameDataLoader.h"
#include "platform/Console.h"

namespace kelvray {
namespace {

// A squad above this size is trimmed.
constexpr std::size_t kTrimAboveSquadSize = 20;
// How many of each position (GK, DL, DC, DR, ML, MC, MR, AT) a trimmed squad
// keeps whatever their rating.
constexpr std::array<std::size_t, 8> kKeptPerRole = {3, 3, 5, 3, 3, 5, 3, 5};
// Nobody this good is ever shed.
constexpr float kNeverShedReputation = 85;
// Players are never rated below this band; managers keep what the data says.
constexpr float kLowestReputation = 3;
// The band starts just under kLowestReputation, so a player read at 1.5 may come out at 2.95 as
// well as at 3.6.
constexpr float kLiftedReputationFrom = 2.9f;
constexpr float kLiftedReputationTo = 3.9f;

// The data's British players belong to one of the home nations.
constexpr std::array<const char*, 3> kBritishNations = {"SCO", "ENG", "WAL"};

// Leading hexadecimal digits (after blanks and an optional "0x"), 0 when
// there are none; a value beyond 32 bits is held at the largest.
int hexColour(std::string_view text) {
  // "#FF0000" gives 0, because "#" is neither a blank nor a digit and the loop stops on it at
  // once.
  std::size_t at = text.find_first_not_of(" \t");
  if (at == std::string_view::npos) return 0;
  // The prefix is skipped only when something follows it. A bare "0x" is read as the digit 0 and
  // stops at the "x", which gives 0 too.
  if (text.size() - at > 2 && text[at] == '0' && (text[at + 1] == 'x' || text[at + 1] == 'X')) at += 2;
  std::uint64_t value = 0;
  for (; at < text.size(); ++at) {
    const char c = text[at];
    int digit;
    if (c >= '0' && c <= '9') {
      digit = c - '0';
    } else if (c >= 'a' && c <= 'f') {
      digit = c - 'a' + 10;
    } else if (c >= 'A' && c <= 'F') {
      digit = c - 'A' + 10;
    } else {
      break;
    }
    // Clamping at every digit, not once at the end, keeps value * 16 + 15 well inside 64 bits
    // however long the text is.
    value = std::min<std::uint64_t>(value * 16 + static_cast<std::uint64_t>(digit), UINT32_MAX);
  }
  // Goes through 32 unsigned bits, so the bit pattern is kept: "FF8000" gives 16744448, while
  // "FFFFFFFF" gives -1.
  return static_cast<int>(static_cast<std::uint32_t>(value));
}

// "…blue.png" badges were shipped with a lower-case colour; every club logo
// of the data is one of the game's badges, named "Badge…" rather than "Logo…".
void fixLogoName(TeamLoader& team) {
  static constexpr std::string_view kLowerBlue = "blue.png";
  // A reference, so the edits below change the loader's own path, which load later moves into the
  // club.
  std::string& logo = team.logoPath();
  if (logo.ends_with(kLowerBlue)) {
    const std::string old = logo;
    // Swaps one character only, so the length stays the same: "Logo_blue.png" becomes
    // "Logo_Blue.png", and the loop below then makes it "Badge_Blue.png".
    logo.replace(logo.size() - kLowerBlue.size(), 1, "B");
    platform::Console::linef("Logo Replace for %s - %s -> %s", team.name().c_str(), old.c_str(), logo.c_str());
  }
  static constexpr std::string_view kLogo = "Logo";
  static constexpr std::string_view kBadge = "Badge";
  for (std::size_t at = logo.find(kLogo); at != std::string::npos; at = logo.find(kLogo, at + kBadge.size())) {
    logo.replace(at, kLogo.size(), kBadge);
  }
}

// GBR and SWI are not among the codes NameBuilder has lists for, but their replacements here are.
// The home nation is drawn per player, so two GBR team-mates can end up with different ones.
void normalisePlayer(FootyPlayer& player) {
  if (player.countryCode() == "GBR") {
    player.setCountryCode(kBritishNations[static_cast<std::size_t>(HelperMaths::randomIndxFromList(kBritishNations))]);
  } else if (player.countryCode() == "SWI") {
    player.setCountryCode("SUI");
  }
  if (player.getReputation() < kLowestReputation) {
    player.setReputation(HelperMaths::randomFloat(kLiftedReputationFrom, kLiftedReputationTo));
  }
}

}  // namespace

// The pointers don't own the players; they hold only while the players in the given squad live.
std::vector<const FootyPlayer*> LoadedGameData::getPlayers(const Players& players, FootyRole role, bool sort) {
  std::vector<const FootyPlayer*> found;
  for (const auto& player : players) {
    if (player->role() == role) found.push_back(player.get());
  }
  return sort ? SortHelper::sortFootyPersonByReputation(std::move(found)) : found;
}

// The quotas add up to 30, so a squad of 21 to 30 may be kept whole if its positions are spread
// well. An empty result therefore doesn't mean the squad was small.
std::vector<const FootyPlayer*> LoadedGameData::getPoorPlayersForTeam(const Players& players) {
  if (players.size() <= kTrimAboveSquadSize) return {};
  std::vector<const FootyPlayer*> kept;
  // The index is cast straight to FootyRole, so the order of kKeptPerRole has to follow the values
  // of that enum.
  for (std::size_t role = 0; role < kKeptPerRole.size(); ++role) {
    const auto best = getPlayers(players, static_cast<FootyRole>(role), true);
    kept.insert(kept.end(), best.begin(), best.begin() + static_cast<std::ptrdiff_t>(
                                                             std::min(best.size(), kKeptPerRole[role])));
  }
  const float mean = Helper::getAveragePlayerRep(kept);
  // The cast cuts the fraction off: a mean of 70.5 gives 52.875 and so 52. A player at 52 is then
  // shed, one at 52.5 stays.
  const int threshold = static_cast<int>(static_cast<double>(mean) * 0.75);

  std::vector<const FootyPlayer*> poor;
  for (const auto& player : players) {
    if (std::find(kept.begin(), kept.end(), player.get()) != kept.end()) continue;
    const float reputation = player->getReputation();
    if (reputation <= static_cast<float>(threshold) && reputation < kNeverShedReputation) poor.push_back(player.get());
  }
  return poor;
}

void LoadedGameData::load(bool realNames) {
  // Starting from empty vectors and index 0 keeps uuid equal to index when load is called a second
  // time.
  allTeams_.clear();
  allManagers_.clear();
  allPlayers_.clear();
  int teamIndex = 0;
  int playerIndex = 0;

  const CountryFactory& countries = CountryFactory::sharedInstance();
  const GameDataLoader::Path root = GameDataLoader::getRootFolder();
  for (const std::string& region : GameDataLoader::getRegionNames()) {
    const Country* country = countries.getCountryByName(region);
    if (!country) platform::fatal("Error: Could not find country with name: " + region);
    const bool german = country->code() == "GER";

    for (const LeagueLoader& league : GameDataLoader::getLeaguesForRegion(region)) {
      for (const std::string& teamFile : league.teamFilenames) {
        TeamLoader team = TeamLoader::initFromDecFile(teamFile, root / teamFile, realNames);
        if (!team.manager()) platform::fatal("Error: No manager in team file: " + teamFile);
        fixLogoName(team);

        const auto poor = getPoorPlayersForTeam(team.players());
        if (!poor.empty()) {
          // Matches by address and destroys the shed players, so the pointers in poor must not be
          // followed after this.
          std::erase_if(team.players(), [&poor](const std::unique_ptr<FootyPlayer>& player) {
            return std::find(poor.begin(), poor.end(), player.get()) != poor.end();
          });
        }

        team.manager()->setUuid(teamIndex);
        // Holds player uuids in squad order. It is filled only after the trim, so it never names a
        // shed player.
        std::vector<int> squad;
        squad.reserve(team.players().size());
        for (const auto& player : team.players()) {
          normalisePlayer(*player);
          player->setUuid(playerIndex);
          squad.push_back(playerIndex++);
        }
        // Has to come before the moves below, while the loader still holds its names, manager and
        // players.
        if (german) team.mixUp(realNames);

        allTeams_.push_back(std::make_unique<Team>(teamIndex, std::move(team.name()), country->code(),
                                                   std::move(team.stadium()), std::move(team.logoPath()),
                                                   team.stadiumCapacity(), hexColour(team.foreColour()),
                                                   std::move(squad), teamIndex));
        allManagers_.push_back(std::move(team.manager()));
        // Appends in the order the uuids were given out above, which is what makes each player's
        // index equal his uuid.
        for (auto& player : team.players()) allPlayers_.push_back(std::move(player));
        ++teamIndex;
      }
    }
  }
  // By now teamIndex is the number of clubs, one more than the highest uuid given: with 40 clubs
  // it prints 40 and the last club is 39.
  platform::Console::linef("Max Team UUID:%d", teamIndex);

  // Numbering is consecutive, so these only prove that no uuid was given twice.
  allTeams_ = SortHelper::sortTeamsByUUID(std::move(allTeams_));
  allManagers_ = SortHelper::sortPeopleByUUID(std::move(allManagers_));
  allPlayers_ = SortHelper::sortPeopleByUUID(std::move(allPlayers_));
}

}  // namespace kelvray
