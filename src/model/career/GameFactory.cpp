#include "model/career/GameFactory.h"

#include <string>

#include "model/world/GridLookup.h"
#include "platform/Console.h"
#include "platform/Platform.h"

namespace kelvray {

using platform::Console;
using platform::Platform;

namespace {

std::unique_ptr<GameFactory>& instance() {
  static std::unique_ptr<GameFactory> hub;
  return hub;
}

GameFactory::PhaseObserver& phaseObserver() {
  static GameFactory::PhaseObserver observer;
  return observer;
}

void send(std::string_view phase, const std::array<GameComponent*, 10>& order,
          void (GameComponent::*operation)()) {
  for (GameComponent* component : order) {
    if (phaseObserver()) phaseObserver()(component->archiveClassName(), phase);
    (component->*operation)();
  }
}

double secondsNow() { return Platform::clock().monotonicSeconds(); }

}  // namespace

GameFactory& GameFactory::sharedInstance() {
  auto& hub = instance();
  if (!hub) {
    // Set only once the constructor has returned: components must not reach
    // the hub while they are being made.
    std::unique_ptr<GameFactory> made(new GameFactory());
    hub = std::move(made);
    CareerLink::install(hub.get());
    hub->onInstanceCreation();
  }
  return *hub;
}

void GameFactory::closeFactory() {
  auto& hub = instance();
  if (!hub) return;
  CareerLink::install(nullptr);
  hub->closeAll();
  hub.reset();
}

bool GameFactory::isLoadAvailable() { return Platform::defaults().contains("PERSIST_USER_PLAYER_SAVE"); }

void GameFactory::setPhaseObserver(PhaseObserver observer) { phaseObserver() = std::move(observer); }

GameFactory::GameFactory()
    : userPlayer_(std::make_unique<UserPlayer>()),
      userFinance_(std::make_unique<UserFinance>()),
      gameData_(std::make_unique<GameData>()),
      userStats_(std::make_unique<UserStats>()),
      userAchievements_(std::make_unique<UserAchievements>()),
      userSettings_(std::make_unique<UserSettings>()),
      userSeason_(std::make_unique<UserSeason>()),
      userMessages_(std::make_unique<UserMessages>()),
      userUpgrades_(std::make_unique<UserUpgrades>()),
      userVault_(std::make_unique<UserVault>()) {}

GameFactory::~GameFactory() = default;

void GameFactory::closeAll() {
  userPlayer_.reset();
  userFinance_.reset();
  gameData_.reset();
  userStats_.reset();
  userAchievements_.reset();
  userSettings_.reset();
  userSeason_.reset();
  userMessages_.reset();
  userUpgrades_.reset();
  userVault_.reset();
}

std::array<GameComponent*, 10> GameFactory::inSaveOrder() const {
  return {gameData_.get(),  userSeason_.get(),       userMessages_.get(), userPlayer_.get(),
          userStats_.get(), userFinance_.get(),      userAchievements_.get(), userSettings_.get(),
          userUpgrades_.get(), userVault_.get()};
}

// The calendar moves before the components that act on the week or season
// number (after the world), and the money comes last in a new game because
// its first bookings feed statistics, achievements and the inbox made just
// before it.
std::array<GameComponent*, 10> GameFactory::inPhaseOrder() const {
  return {gameData_.get(),  userSeason_.get(),       userMessages_.get(), userPlayer_.get(),
          userSettings_.get(), userStats_.get(),     userAchievements_.get(), userUpgrades_.get(),
          userVault_.get(), userFinance_.get()};
}

// The season turns first of all, and the world promotes and relegates before
// the user's club is paid its television money, so it is the new league's.
std::array<GameComponent*, 10> GameFactory::inNewSeasonOrder() const {
  return {userSeason_.get(), gameData_.get(),     userMessages_.get(), userFinance_.get(),
          userSettings_.get(), userStats_.get(),  userUpgrades_.get(), userVault_.get(),
          userAchievements_.get(), userPlayer_.get()};
}

void GameFactory::newGame() {
  GridLookupManager::closeFactory();
  send("newGame", inPhaseOrder(), &GameComponent::newGame);
  gameData_->refreshCachedData();
  userUpgrades_->debugCosts();
}

void GameFactory::continueGame() {
  GridLookupManager::closeFactory();
  send("continueGame", inPhaseOrder(), &GameComponent::continueGame);
  gameData_->refreshCachedData();
}

void GameFactory::processWeek() { send("weeklyProcessing", inPhaseOrder(), &GameComponent::weeklyProcessing); }

void GameFactory::newSeason() { send("newSeason", inNewSeasonOrder(), &GameComponent::newSeason); }

void GameFactory::saveAll() {
  const double started = secondsNow();
  platform::DefaultsStore::Batch batch;
  unsigned long total = 0;
  const auto components = inSaveOrder();
  for (size_t i = 0; i < components.size(); ++i) {
    platform::Bytes bytes = platform::KeyedArchiver::archivedData(*components[i]);
    const std::string key(kSaveKeys[i]);
    Console::linef("Archive: %-40s :%lu", key.c_str(), static_cast<unsigned long>(bytes.size()));
    total += bytes.size();
    batch.emplace_back(key, platform::Value(std::move(bytes)));
  }
  if (!Platform::defaults().commit(std::move(batch)))
    platform::fatal("Archive Error: the saved game could not be written; the previous save is kept");
  Console::line("------------------------------------");
  Console::linef("Total Size              :%lu", total);
  Console::linef("Save took               :%f", secondsNow() - started);
  Console::line("------------------------------------");
}

namespace {

template <class T>
std::unique_ptr<T> unarchiveComponent(std::string_view key, const platform::AllowedClasses& allowed) {
  const std::string name(key);
  const auto bytes = Platform::defaults().dataForKey(name);
  if (!bytes) platform::fatal("Unarchive Error: no saved data under " + name);
  std::string error;
  auto component = platform::unarchiveObject<T>(*bytes, allowed, &error);
  if (!component) platform::fatal("Unarchive Error: " + name + ": " + error);
  Console::linef("Unarchive: %-40s", name.c_str());
  return component;
}

}  // namespace

void GameFactory::loadAll() {
  const double started = secondsNow();
  const auto allowed = getSecureClasses();
  // Everything is read before anything is replaced, so the hub never holds
  // a career made of two saves.
  auto gameData = unarchiveComponent<GameData>(kSaveKeys[0], allowed);
  auto userSeason = unarchiveComponent<UserSeason>(kSaveKeys[1], allowed);
  auto userMessages = unarchiveComponent<UserMessages>(kSaveKeys[2], allowed);
  auto userPlayer = unarchiveComponent<UserPlayer>(kSaveKeys[3], allowed);
  auto userStats = unarchiveComponent<UserStats>(kSaveKeys[4], allowed);
  auto userFinance = unarchiveComponent<UserFinance>(kSaveKeys[5], allowed);
  auto userAchievements = unarchiveComponent<UserAchievements>(kSaveKeys[6], allowed);
  auto userSettings = unarchiveComponent<UserSettings>(kSaveKeys[7], allowed);
  auto userUpgrades = unarchiveComponent<UserUpgrades>(kSaveKeys[8], allowed);
  auto userVault = unarchiveComponent<UserVault>(kSaveKeys[9], allowed);
  gameData_ = std::move(gameData);
  userSeason_ = std::move(userSeason);
  userMessages_ = std::move(userMessages);
  userPlayer_ = std::move(userPlayer);
  userStats_ = std::move(userStats);
  userFinance_ = std::move(userFinance);
  userAchievements_ = std::move(userAchievements);
  userSettings_ = std::move(userSettings);
  userUpgrades_ = std::move(userUpgrades);
  userVault_ = std::move(userVault);
  Console::linef("Load took:%f", secondsNow() - started);
}

platform::AllowedClasses GameFactory::getSecureClasses() {
  namespace k = platform::archive_class;
  platform::AllowedClasses allowed{
      k::kMutableDictionary, k::kMutableArray, k::kArray, k::kDictionary, k::kDate, k::kMutableString,
      k::kString,            k::kNumber,       "Achievement", "CSVContainer", "GameData", "Person",
      "MoneyEntry",          "StatEntry",      "UserAchievements", "UserFinance", "UserPlayer", "UserSettings",
      "UserStats",           "UserSeason",     "UserMessages", "GameUpgrade", "PlayerTransfer", "UserVault",
      "Region",              "SuperLeague",    "TextMessage", "UserUpgrades", "Team", "StatSeasonHistory"};
  // Each statistic is saved as its own kind, allowed as a StatEntry.
  for (const std::string& kind : StatEntry::kindClassNames()) allowed.allowSubclass(kind, "StatEntry");
  return allowed;
}

int GameFactory::upgradeValueAsInt(int upgradeType) const {
  const GameUpgrade* upgrade = userUpgrades_->getUpgrade(static_cast<UpgradeType>(upgradeType));
  return upgrade ? upgrade->getCurrentValueAsInt() : 0;
}

float GameFactory::upgradeValueAsFloat(int upgradeType) const {
  const GameUpgrade* upgrade = userUpgrades_->getUpgrade(static_cast<UpgradeType>(upgradeType));
  return upgrade ? upgrade->getCurrentValueAsFloat() : 0.0f;
}

FootyManager* GameFactory::getFootyManagerWithUUID(int uuid) const {
  return gameData_ ? gameData_->getFootyManagerWithUUID(uuid) : nullptr;
}

FootyPlayer* GameFactory::getFootyPlayerWithUUID(int uuid) const {
  return gameData_ ? gameData_->getFootyPlayerWithUUID(uuid) : nullptr;
}

Team* GameFactory::getTeamWithUUID(int uuid) const { return gameData_ ? gameData_->getTeamWithUUID(uuid) : nullptr; }

void GameFactory::recordUserLeagueTitle() const { userStats_->incInt(stat_type::kLeagueTitles, 1); }

void GameFactory::recordUserPromotion() const { userStats_->incInt(stat_type::kPromotions, 1); }

void GameFactory::recordUserRelegation() const { userStats_->incInt(stat_type::kRelegations, 1); }

void GameFactory::debug() const {
  const std::string line(29, '-');
  Console::line(line);
  for (const GameComponent* component : inSaveOrder()) component->debug();
  Console::line(line);
}

}  // namespace kelvray
