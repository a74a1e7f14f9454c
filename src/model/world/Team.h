#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "model/world/FootyRole.h"
#include "platform/KeyedArchive.h"

namespace kelvray {

class AbstractLeague;
class FootyManager;
class FootyPlayer;

// One club of the world: who it is (name, country, stadium, colour, badge),
// its squad and manager, its cached reputation and the league it plays in.
// The people belong to the world's arrays; the club only names them by uuid
// and looks them up through the career when it needs them.
class Team : public platform::Archivable {
 public:
  // Who the club's automatic line-up would field, by squad uuid: the eleven
  // and the bench. Generated fill-ins carry no uuid of the squad.
  struct SquadLineup {
    std::vector<int> starterUUIDs;
    std::vector<int> substituteUUIDs;
  };
  // Builds the line-up the squad status is judged by: formation 0 (4-4-2),
  // injured and suspended players included, youth fill-ins allowed. Team
  // selection sits in the match engine, above this layer, so it installs
  // itself here.
  using LineupBuilder = std::function<SquadLineup(Team& club)>;

  Team() = default;
  Team(int uuid, std::string name, std::vector<int> playerUUIDs, int managerUUID);
  Team(int uuid, std::string name, std::string countryCode, std::string stadium, std::string logoFilename,
       int stadiumCapacity, int foreColour, std::vector<int> playerUUIDs, int managerUUID);

  // Rebrands the club the user founds on top of.
  void setAsUserTeam(std::string name, std::string countryCode, std::string stadium, std::string logoFilename,
                     int foreColour);

  // ---- The squad ----

  // In squad order. Uuids the career cannot find are left out.
  std::vector<FootyPlayer*> getPlayers() const;
  std::vector<FootyPlayer*> getPlayersForRole(FootyRole role) const;
  std::vector<FootyPlayer*> getGoalKeepers() const;
  std::vector<FootyPlayer*> getDefenders() const;
  std::vector<FootyPlayer*> getMidfielders() const;
  std::vector<FootyPlayer*> getAttackers() const;
  // Defenders, then midfielders, then attackers.
  std::vector<FootyPlayer*> getOutfieldPlayers() const;
  std::vector<FootyPlayer*> getTopScorers() const;
  std::vector<FootyPlayer*> getMostAssists() const;
  std::vector<FootyPlayer*> getMostApps() const;
  // Neither injured nor suspended, in squad order.
  std::vector<FootyPlayer*> getAvailableAndFitPlayersOnly() const;

  // The manager, from the career's world; nullptr when it has none of that uuid.
  FootyManager* getManager() const;
  // Names him as manager without touching his own club pointer.
  void setManager(const FootyManager& manager);
  // Names him as manager and points him at this club.
  void addManager(FootyManager& manager);

  // Appends him to the squad (no check for a duplicate) and points him here.
  void addPlayer(FootyPlayer& player);
  // Takes his uuid out of the squad and leaves him with no club, even when
  // he was not in this squad.
  void removePlayer(FootyPlayer& player);
  bool containsPlayer(const FootyPlayer& player) const;

  // ---- Reputation and worth ----

  // Works the club reputation out afresh from the squad and manager.
  void recalcReputation();
  // The cached club reputation; -1 until first worked out.
  float getReputation() const { return reputation_; }
  // Writes the cached value directly; for a value read back or set up by hand.
  void setReputation(float reputation) { reputation_ = reputation; }
  // The best sixteen players and the manager, averaged, scaled down for a
  // squad of fewer than fourteen.
  float calcTeamReputation() const;
  std::int64_t getSquadValuation() const;

  // How much the club counts on him, 0 to 3: 3 a starter among the club's
  // two best, 2 another starter, 1 on the bench or among the nineteen best,
  // else 0. Decides how soon bids come when he is listed.
  int getSquadStatusForPlayer(const FootyPlayer& player);
  // Installed by team selection; an empty builder removes it. Without one,
  // nobody counts as picked.
  static void setLineupBuilder(LineupBuilder builder);

  // A generated player for a gap in a line-up: a little below the club's
  // reputation (well below for a youth), of the club's country. He joins
  // neither the squad nor the world.
  std::unique_ptr<FootyPlayer> generateReplacementPlayerForRole(FootyRole role, bool youthPlayer) const;

  // Books one played match: every suspended player serves a match, and the
  // manager's record takes the result (0 won, 1 drawn, 2 lost; anything else
  // books nothing). Who took part is not needed.
  void matchPlayed(int result, const std::vector<FootyPlayer*>& participatedPlayers = {});

  // ---- Colours and badge ----

  // White on a dark club colour, black on a light one.
  std::uint32_t getBackColour() const;
  // Perceived brightness of 0xRRGGBB, 0 to 1.
  static float calculateLuminance(std::uint32_t rgb);
  // A downloaded badge for the club when there is one, else its stored logo
  // (a bundle image name, or an absolute file path when it begins with "/").
  std::string getLogoPath() const;
  // The file name of a club's downloaded badge: the name in plain letters
  // with ".png". A typed club name can hold anything, so path separators and
  // leading dots are replaced: the name never leads out of the logo folder.
  static std::string downloadedLogoFileName(const std::string& clubName);

  // ---- Fields ----

  AbstractLeague* league() const { return league_; }
  void setLeague(AbstractLeague* league) { league_ = league; }

  int uuid() const { return uuid_; }
  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  const std::string& countryCode() const { return countryCode_; }
  void setCountryCode(std::string code) { countryCode_ = std::move(code); }
  const std::string& stadium() const { return stadium_; }
  void setStadium(std::string stadium) { stadium_ = std::move(stadium); }
  int stadiumCapacity() const { return stadiumCapacity_; }
  const std::string& logoFilename() const { return logoFilename_; }
  void setLogoFilename(std::string logo) { logoFilename_ = std::move(logo); }
  int foreColour() const { return foreColour_; }
  const std::vector<int>& playerUUIDs() const { return playerUUIDs_; }
  void setPlayerUUIDs(std::vector<int> uuids) { playerUUIDs_ = std::move(uuids); }
  int managerUUID() const { return managerUUID_; }

  std::string archiveClassName() const override { return "Team"; }
  void encodeWithCoder(platform::KeyedArchiver& coder) const override;
  // The league stays empty until the world refreshes its back-pointers.
  void initWithCoder(const platform::KeyedUnarchiver& coder) override;

 private:
  std::vector<FootyPlayer*> playersWhere(bool (*keep)(const FootyPlayer&)) const;

  float reputation_ = -1;
  int uuid_ = -1;
  int stadiumCapacity_ = 0;
  int foreColour_ = 0;
  int managerUUID_ = -1;
  std::string name_;
  std::string countryCode_;
  std::string stadium_;
  std::string logoFilename_;
  std::vector<int> playerUUIDs_;
  AbstractLeague* league_ = nullptr;
};

}  // namespace kelvray
