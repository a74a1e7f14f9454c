/*
 * Turns effect numbers into file names and keeps background music going by chaining tracks.
 * playNextInPlaylist takes the front of a rotating list and gives playMusic a callback that leads
 * back to it once the track has finished, so the list does not run out. The shared instance sits
 * in a slot that closeFactory empties, and the callback holds it only weakly. The option switches
 * are read at each play, so a change takes effect from the next one.
 */
#include "services/SoundFactory.h"

#include <algorithm>
#include <array>

#include "foundation/GameOptions.h"
#include "foundation/Helper.h"
#include "platform/Console.h"
#include "platform/Platform.h"

namespace kelvray {
namespace {

// Indexed by the SoundEffect number, so the order must match that enum. Entries 10 and 12 repeat
// the files of 1 and 4.
constexpr std::array<const char*, 21> kEffectFiles = {
    "Error.mp3",        "Counter.mp3",          "Yes.mp3",        "No.mp3",
    "Header.mp3",       "LevelUp1.mp3",         "LevelUp2.mp3",   "CashRegister.mp3",
    "WheelTick.wav",    "CountdownLoop.wav",    "Counter.mp3",    "Flash0.mp3",
    "Header.mp3",       "Whoosh1.wav",          "Whoosh2.wav",    "Whoosh3.wav",
    "Stamp.wav",        "Whistle1Quietest.mp3", "Whistle2Quietest.mp3", "Chat1.mp3",
    "Chat2.mp3",
};

constexpr int kGameTracks = 11;

std::shared_ptr<SoundFactory>& instanceSlot() {
  static std::shared_ptr<SoundFactory> instance;
  return instance;
}

// Each file once: some effects share a file.
std::vector<std::string> distinctEffectFiles() {
  std::vector<std::string> files(kEffectFiles.begin(), kEffectFiles.end());
  // std::unique removes only neighbouring duplicates, hence the sort. The 21 entries shrink to 19
  // names.
  std::sort(files.begin(), files.end());
  files.erase(std::unique(files.begin(), files.end()), files.end());
  return files;
}

std::string describe(const std::vector<std::string>& list) {
  std::string text = "(";
  for (std::size_t i = 0; i < list.size(); ++i) text += (i ? ", " : "") + list[i];
  return text + ")";
}

}  // namespace

SoundFactory::SoundFactory() : musicPlaylist_(getGamePlaylist()) {}

SoundFactory& SoundFactory::sharedInstance() {
  // A reference to the slot itself, so the assignment below fills it for later callers.
  auto& instance = instanceSlot();
  if (!instance) {
    instance = std::make_shared<SoundFactory>();
    auto& player = platform::Platform::sound();
    player.setMusicVolume(kMusicVolume);
    player.setEffectVolume(kEffectVolume);
  }
  return *instance;
}

void SoundFactory::closeFactory() { instanceSlot().reset(); }

void SoundFactory::preLoadAll() {
  auto& player = platform::Platform::sound();
  player.prepare();
  for (const auto& file : distinctEffectFiles()) player.preloadEffect(file);
}

std::optional<std::string> SoundFactory::getEffectFilename(SoundEffect effect) {
  const auto index = static_cast<int>(effect);
  // The enum can carry any int through a cast, so both ends are checked before indexing.
  if (index < 0 || index >= static_cast<int>(kEffectFiles.size())) return std::nullopt;
  return kEffectFiles[static_cast<std::size_t>(index)];
}

void SoundFactory::playEffect(SoundEffect effect) {
  if (!GameOptions::isSound()) return;
  if (const auto file = getEffectFilename(effect)) platform::Platform::sound().playEffect(*file, false);
}

void SoundFactory::stopMusic() { platform::Platform::sound().stopMusic(); }

void SoundFactory::playMusicPlayListShuffled(bool shuffled, bool force) {
  if (!GameOptions::isMusic()) return;
  // Replaced before the check for playing music, so an unforced call still changes what follows
  // the current track.
  musicPlaylist_ = getGamePlaylist();
  if (shuffled) Helper::shuffle(musicPlaylist_);
  if (!force && platform::Platform::sound().isMusicPlaying()) return;
  playNextInPlaylist();
}

void SoundFactory::playNextInPlaylist() {
  if (musicPlaylist_.empty()) return;
  // A copy, because the rotation below moves the strings about.
  const std::string name = musicPlaylist_.front();
  // From 1, 2, 3 the list becomes 2, 3, 1: the log line therefore shows the coming tracks first
  // and the current one last.
  std::rotate(musicPlaylist_.begin(), musicPlaylist_.begin() + 1, musicPlaylist_.end());
  platform::Console::linef("playing :%s playlistSize:%s", name.c_str(), describe(musicPlaylist_).c_str());
  // A dropped factory starts nothing more.
  playMusic(name, [weak = weak_from_this()] {
    if (auto self = weak.lock()) self->playNextInPlaylist();
  });
}

void SoundFactory::playMusic(const std::string& name, std::function<void()> completeBlock) {
  // Returning here drops completeBlock, so the chain of tracks ends if the switch is off when the
  // next one is due.
  if (!GameOptions::isMusic()) return;
  platform::Platform::sound().playMusic(name, false, [completeBlock = std::move(completeBlock)](bool finished) {
    // A stopped or interrupted track must not start the next one: a forced
    // restart has already started its own.
    if (finished && completeBlock) completeBlock();
  });
}

void SoundFactory::playMusic(const std::string& name) { playMusic(name, nullptr); }

std::vector<std::string> SoundFactory::getGamePlaylist() {
  std::vector<std::string> tracks;
  for (int n = 1; n <= kGameTracks; ++n) tracks.push_back("GameMusic" + std::to_string(n) + ".mp3");
  return tracks;
}

std::vector<std::string> SoundFactory::getAllFilenames() {
  auto files = distinctEffectFiles();
  for (auto& track : getGamePlaylist()) files.push_back(std::move(track));
  return files;
}

}  // namespace kelvray
