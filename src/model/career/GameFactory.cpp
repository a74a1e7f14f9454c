#include "model/career/GameFactory.h"

#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

#include "foundation/LanguageHelper.h"
#include "foundation/UserDefaultsImportExport.h"
#include "model/world/GridLookup.h"
#include "platform/Console.h"
#include "platform/FatalNotice.h"
#include "platform/Paths.h"
#include "platform/Platform.h"
#include "services/InAppPurchaseManager.h"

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

// The saved world (nine tenths of a load) unpacked ahead of loadAll on a
// background thread, from a copy of its archive. The unpacking reads and
// builds only its own objects; the main thread takes the result.
struct PreparedWorld {
  enum class State { Waiting, Unpacking, Done, CalledOff };
  platform::Bytes bytes;
  platform::AllowedClasses allowed = GameFactory::getSecureClasses();
  std::mutex lock;
  std::condition_variable finished;
  State state = State::Waiting;
  // Null when the archive did not unpack; loadAll then reports why itself.
  std::unique_ptr<GameData> world;
};

std::shared_ptr<PreparedWorld>& preparedWorld() {
  static std::shared_ptr<PreparedWorld> slot;
  return slot;
}

void unpack(PreparedWorld& prepared) {
  {
    std::lock_guard guard(prepared.lock);
    if (prepared.state != PreparedWorld::State::Waiting) return;
    prepared.state = PreparedWorld::State::Unpacking;
  }
  std::string ignored;
  auto world = platform::unarchiveObject<GameData>(prepared.bytes, prepared.allowed, &ignored);
  {
    std::lock_guard guard(prepared.lock);
    prepared.world = std::move(world);
    prepared.state = PreparedWorld::State::Done;
  }
  prepared.finished.notify_all();
}

// The prepared world, if it was unpacked from the archive stored now. One
// being unpacked is waited for; one not yet begun is called off, and the
// caller unpacks the world itself.
std::unique_ptr<GameData> takePreparedWorld() {
  const std::shared_ptr<PreparedWorld> prepared = std::exchange(preparedWorld(), nullptr);
  if (!prepared) return nullptr;
  {
    std::unique_lock guard(prepared->lock);
    if (prepared->state == PreparedWorld::State::Waiting) {
      prepared->state = PreparedWorld::State::CalledOff;
      return nullptr;
    }
    prepared->finished.wait(guard, [&] { return prepared->state == PreparedWorld::State::Done; });
  }
  bool unchanged = false;
  Platform::defaults().readData(std::string(GameFactory::kSaveKeys[0]),
                                [&](const platform::Bytes& stored) { unchanged = stored == prepared->bytes; });
  return unchanged ? std::move(prepared->world) : nullptr;
}

}  // namespace

GameFactory& GameFactory::sharedInstance() {
  auto& hub = instance();
  if (!hub) {
    // Set only once the constructor has returned: components must not reach
    // the hub while they are being made.
    std::unique_ptr<GameFactory> made(new GameFactory());
    hub = std::move(made);
    CareerLink::install(hub.get());
    UserDefaultsImportExport::setCareerCheck(&GameFactory::isLoadableCareer);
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
  newCareerUnsaved_ = true;
  // A new career has no use for the saved one's world.
  preparedWorld().reset();
  GridLookupManager::closeFactory();
  InAppPurchaseManager::closeFactory();
  send("newGame", inPhaseOrder(), &GameComponent::newGame);
  gameData_->refreshCachedData();
  userUpgrades_->debugCosts();
}

void GameFactory::continueGame() {
  GridLookupManager::closeFactory();
  InAppPurchaseManager::closeFactory();
  send("continueGame", inPhaseOrder(), &GameComponent::continueGame);
  gameData_->refreshCachedData();
}

void GameFactory::processWeek() { send("weeklyProcessing", inPhaseOrder(), &GameComponent::weeklyProcessing); }

void GameFactory::newSeason() { send("newSeason", inNewSeasonOrder(), &GameComponent::newSeason); }

void GameFactory::saveAll() { saveAll({}); }

void GameFactory::saveAll(platform::DefaultsStore::Batch alongside) {
  const double started = secondsNow();
  platform::DefaultsStore::Batch batch = std::move(alongside);
  unsigned long total = 0;
  const auto components = inSaveOrder();
  for (size_t i = 0; i < components.size(); ++i) {
    platform::Bytes bytes = platform::KeyedArchiver::archivedData(*components[i]);
    const std::string key(kSaveKeys[i]);
    Console::linef("Archive: %-40s :%lu", key.c_str(), static_cast<unsigned long>(bytes.size()));
    total += bytes.size();
    batch.emplace_back(key, platform::Value(std::move(bytes)));
  }
  if (!Platform::defaults().commit(std::move(batch), {.newCareer = newCareerUnsaved_})) {
    // Says what is on disk: a failure after the new file took its place
    // leaves the new save there, only not yet safe from a power cut.
    const auto failure = Platform::defaults().lastWriteFailure();
    const std::string line =
        failure.inPlace ? "Archive Error: the saved game is written but could not be made safe on disk (" +
                              failure.why + "); the new save is in place"
                        : "Archive Error: the saved game could not be written (" + failure.why +
                              "); the previous save is kept";
    // The player is told in their language; the technical reason follows
    // only where no plainer one can be given.
    std::string forPlayer = LanguageHelper::get(failure.inPlace ? "Save_FailedInPlace" : "Save_FailedKept");
    if (forPlayer.empty()) platform::fatal(line);
    forPlayer += "\n\n" + (failure.noRoom ? LanguageHelper::get("Save_DiskFull",
                                                                  {Platform::paths().preferencesFolder().string()})
                                            : failure.why);
    platform::fatal(line, forPlayer);
  }
  newCareerUnsaved_ = false;
  Console::line("------------------------------------");
  Console::linef("Total Size              :%lu", total);
  Console::linef("Save took               :%f", secondsNow() - started);
  Console::line("------------------------------------");
}

namespace {

// Where the ten archives are read from: the store, or a dictionary being
// weighed before it is let in. `use` sees an archive's bytes where they lie.
using ArchiveUse = std::function<void(const platform::Bytes&)>;
using ArchiveReader = std::function<bool(const std::string& key, const ArchiveUse& use)>;

ArchiveReader fromStore() {
  return [](const std::string& key, const ArchiveUse& use) { return Platform::defaults().readData(key, use); };
}

ArchiveReader fromDictionary(const platform::Dictionary& values) {
  return [&values](const std::string& key, const ArchiveUse& use) {
    const auto it = values.find(key);
    if (it == values.end() || !it->second.data()) return false;
    use(*it->second.data());
    return true;
  };
}

struct DecodedCareer {
  std::unique_ptr<GameData> gameData;
  std::unique_ptr<UserSeason> userSeason;
  std::unique_ptr<UserMessages> userMessages;
  std::unique_ptr<UserPlayer> userPlayer;
  std::unique_ptr<UserStats> userStats;
  std::unique_ptr<UserFinance> userFinance;
  std::unique_ptr<UserAchievements> userAchievements;
  std::unique_ptr<UserSettings> userSettings;
  std::unique_ptr<UserUpgrades> userUpgrades;
  std::unique_ptr<UserVault> userVault;
};

template <class T>
bool decode(std::unique_ptr<T>* component, std::string_view key, const ArchiveReader& read,
            const platform::AllowedClasses& allowed, std::string* error) {
  const std::string name(key);
  std::string why;
  const bool found = read(name, [&](const platform::Bytes& bytes) {
    *component = platform::unarchiveObject<T>(bytes, allowed, &why);
  });
  if (!found) {
    *error = "no saved data under " + name;
    return false;
  }
  if (!*component) *error = name + ": " + why;
  return *component != nullptr;
}

// `world`, when given, is the world already unpacked from the same bytes.
std::optional<DecodedCareer> decodeCareer(const ArchiveReader& read, std::string* error,
                                          std::unique_ptr<GameData> world = nullptr) {
  const auto allowed = GameFactory::getSecureClasses();
  const auto& keys = GameFactory::kSaveKeys;
  DecodedCareer c;
  c.gameData = std::move(world);
  const bool decoded = (c.gameData || decode(&c.gameData, keys[0], read, allowed, error)) &&
                       decode(&c.userSeason, keys[1], read, allowed, error) &&
                       decode(&c.userMessages, keys[2], read, allowed, error) &&
                       decode(&c.userPlayer, keys[3], read, allowed, error) &&
                       decode(&c.userStats, keys[4], read, allowed, error) &&
                       decode(&c.userFinance, keys[5], read, allowed, error) &&
                       decode(&c.userAchievements, keys[6], read, allowed, error) &&
                       decode(&c.userSettings, keys[7], read, allowed, error) &&
                       decode(&c.userUpgrades, keys[8], read, allowed, error) &&
                       decode(&c.userVault, keys[9], read, allowed, error);
  if (!decoded) return std::nullopt;
  return c;
}

}  // namespace

void GameFactory::loadAll() {
  const double started = secondsNow();
  // Everything is read before anything is replaced, so the hub never holds
  // a career made of two saves.
  std::string error;
  auto career = decodeCareer(fromStore(), &error, takePreparedWorld());
  if (!career) {
    // The newest save passed its check but cannot be unpacked (another
    // version's save, an encoder fault): the save before it may still load.
    std::optional<DecodedCareer> older;
    const bool restored =
        Platform::defaults().restoreBackup(std::string(kSaveKeys[0]), [&older](const platform::Dictionary& values) {
          std::string ignored;
          older = decodeCareer(fromDictionary(values), &ignored);
          return older.has_value();
        });
    if (!restored) {
      // Unread is not damaged: such a save is left as it is for a later try.
      if (const std::string unread = Platform::defaults().readError(); !unread.empty())
        platform::fatal("Unarchive Error: the saved game could not be read just now (" + unread + "); it is left as it is");
      platform::fatal("Unarchive Error: " + error);
    }
    Console::line("Unarchive: the newest save could not be read (" + error + "); loading the save before it");
    career = std::move(older);
  }
  newCareerUnsaved_ = false;
  for (std::string_view key : kSaveKeys) Console::linef("Unarchive: %-40s", std::string(key).c_str());
  gameData_ = std::move(career->gameData);
  userSeason_ = std::move(career->userSeason);
  userMessages_ = std::move(career->userMessages);
  userPlayer_ = std::move(career->userPlayer);
  userStats_ = std::move(career->userStats);
  userFinance_ = std::move(career->userFinance);
  userAchievements_ = std::move(career->userAchievements);
  userSettings_ = std::move(career->userSettings);
  userUpgrades_ = std::move(career->userUpgrades);
  userVault_ = std::move(career->userVault);
  Console::linef("Load took:%f", secondsNow() - started);
}

void GameFactory::prepareLoad() {
  if (preparedWorld() || !isLoadAvailable()) return;
  // Back at the menu from the hub, the career is in memory: a second world
  // beside it is not worth its memory.
  const auto& hub = instance();
  if (hub && hub->gameData_ && hub->gameData_->getTeamWithUUID(0)) return;
  auto prepared = std::make_shared<PreparedWorld>();
  if (!Platform::defaults().readData(std::string(kSaveKeys[0]),
                                     [&](const platform::Bytes& bytes) { prepared->bytes = bytes; }))
    return;
  preparedWorld() = prepared;
  Platform::dispatcher().runInBackground([prepared] { unpack(*prepared); });
}

bool GameFactory::isLoadableCareer(const platform::Dictionary& values, std::string* why) {
  std::string error;
  if (decodeCareer(fromDictionary(values), &error)) return true;
  if (why) *why = error;
  return false;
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
