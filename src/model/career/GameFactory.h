#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string_view>

#include "model/career/UserAchievements.h"
#include "model/career/UserFinance.h"
#include "model/career/UserMessages.h"
#include "model/career/UserPlayer.h"
#include "model/career/UserSeason.h"
#include "model/career/UserSettings.h"
#include "model/career/UserStats.h"
#include "model/career/UserUpgrades.h"
#include "model/career/UserVault.h"
#include "model/world/CareerLink.h"
#include "model/world/GameData.h"
#include "platform/DefaultsStore.h"
#include "platform/KeyedArchive.h"

namespace kelvray {

// The hub of a career: owns the world and the nine career components, runs
// the career phases over them in a fixed order and saves and loads them.
// Everything asks the hub for a component each time it needs one, so that a
// load or closeFactory can swap all ten at once. Main thread only.
class GameFactory final : public CareerLink {
 public:
  static GameFactory& sharedInstance();
  // Drops the hub; the next sharedInstance builds a fresh one.
  static void closeFactory();
  // A saved career exists.
  static bool isLoadAvailable();
  static platform::AllowedClasses getSecureClasses();
  // The store's values hold all ten archives of a career, each of them
  // decodable; `why` says what is wrong when not.
  static bool isLoadableCareer(const platform::Dictionary& values, std::string* why);

  UserPlayer& userPlayer() { return *userPlayer_; }
  UserFinance& userFinance() { return *userFinance_; }
  GameData& gameData() { return *gameData_; }
  UserStats& userStats() { return *userStats_; }
  UserAchievements& userAchievements() { return *userAchievements_; }
  UserSettings& userSettings() { return *userSettings_; }
  UserSeason& userSeason() { return *userSeason_; }
  UserMessages& userMessages() { return *userMessages_; }
  UserUpgrades& userUpgrades() { return *userUpgrades_; }
  UserVault& userVault() { return *userVault_; }

  void newGame();
  void continueGame();
  void processWeek();
  void newSeason();

  // Encodes all ten archives, then stores them in one atomic commit: a save
  // that fails leaves the previous save whole, logs and ends the process.
  void saveAll();
  // The same, with more values written in that one commit, so that they
  // stand or fall with the career (the purchases a save has credited).
  void saveAll(platform::DefaultsStore::Batch alongside);
  // Reads all ten archives. When the newest save cannot be unpacked, the save
  // before it is loaded instead; when neither can, it logs, leaves the stored
  // data alone and ends the process.
  void loadAll();
  // Starts unpacking the saved world (the bulk of loadAll) on a background
  // thread, for a player at the menu who may press Continue; loadAll uses it
  // if the saved world is still the same then. Nothing when there is no
  // save, one is under way already, or a career is in memory.
  static void prepareLoad();
  void debug() const;

  // What the world asks of the career.
  int userTeamUuid() const override { return userPlayer_ ? userPlayer_->teamUUID() : -1; }
  bool isInitialSeason() const override { return userSeason_->isInitialSeason(); }
  int upgradeValueAsInt(int upgradeType) const override;
  float upgradeValueAsFloat(int upgradeType) const override;
  FootyManager* getFootyManagerWithUUID(int uuid) const override;
  FootyPlayer* getFootyPlayerWithUUID(int uuid) const override;
  Team* getTeamWithUUID(int uuid) const override;
  void recordUserLeagueTitle() const override;
  void recordUserPromotion() const override;
  void recordUserRelegation() const override;

  // Sees every phase call on every component, in order (tools and tests).
  using PhaseObserver = std::function<void(std::string_view component, std::string_view phase)>;
  static void setPhaseObserver(PhaseObserver observer);

  // The store keys of the saved career, in save and load order.
  static constexpr std::array<std::string_view, 10> kSaveKeys = {
      "PERSIST_USER_GAME_DATA_SAVE", "PERSIST_USER_SEASON_SAVE",   "PERSIST_USER_MESSAGES_SAVE",
      "PERSIST_USER_PLAYER_SAVE",    "PERSIST_USER_STATS_SAVE",    "PERSIST_USER_FINANCE_SAVE",
      "PERSIST_USER_ACHIEVE_SAVE",   "PERSIST_USER_SETTINGS_SAVE", "PERSIST_USER_UPGRADES_SAVE",
      "PERSIST_USER_VAULT_SAVE"};

  GameFactory(const GameFactory&) = delete;
  GameFactory& operator=(const GameFactory&) = delete;
  ~GameFactory() override;

 private:
  GameFactory();
  void onInstanceCreation() {}
  void closeAll();

  // The ten components in the orders the phases and the save use them.
  std::array<GameComponent*, 10> inSaveOrder() const;
  std::array<GameComponent*, 10> inPhaseOrder() const;
  std::array<GameComponent*, 10> inNewSeasonOrder() const;

  std::unique_ptr<UserPlayer> userPlayer_;
  std::unique_ptr<UserFinance> userFinance_;
  std::unique_ptr<GameData> gameData_;
  std::unique_ptr<UserStats> userStats_;
  std::unique_ptr<UserAchievements> userAchievements_;
  std::unique_ptr<UserSettings> userSettings_;
  std::unique_ptr<UserSeason> userSeason_;
  std::unique_ptr<UserMessages> userMessages_;
  std::unique_ptr<UserUpgrades> userUpgrades_;
  std::unique_ptr<UserVault> userVault_;
  // A new career made and not saved yet: its first save replaces another
  // career, not an earlier save of its own.
  bool newCareerUnsaved_ = false;
};

}  // namespace kelvray
