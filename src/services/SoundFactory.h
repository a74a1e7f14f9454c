#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "services/SoundEffect.h"

namespace kelvray {

// The game's one door to audio: numbered effects for buttons and events, and
// an endless background playlist of the eleven game tracks. Obeys the sound
// and music switches of the device options. Main thread only.
class SoundFactory : public std::enable_shared_from_this<SoundFactory> {
 public:
  static constexpr float kMusicVolume = 0.7f;
  static constexpr float kEffectVolume = 1.0f;

  // Made on first use with the game playlist in order.
  static SoundFactory& sharedInstance();
  // Drops the instance; a track it started ends without starting another.
  static void closeFactory();

  // Readies the player and loads every effect, so the first press is heard
  // without delay.
  void preLoadAll();

  // Plays the effect once when the sound switch is on; a number outside the
  // table plays nothing.
  void playEffect(SoundEffect effect);
  // The effect's bundle file name; nothing for a number outside the table.
  static std::optional<std::string> getEffectFilename(SoundEffect effect);

  // Stops the music now. The track did not finish, so the playlist does not
  // move on and no further track starts.
  void stopMusic();
  // With the music switch on: a fresh playlist (shuffled when asked), then
  // the next track at once when forced or when nothing plays. Unforced, a
  // playing track goes on and the new order takes over after it.
  void playMusicPlayListShuffled(bool shuffled, bool force);
  // Plays the first track of the playlist, moves it to the end, and plays
  // the next one when it has finished.
  void playNextInPlaylist();
  // With the music switch on, plays the track once; completeBlock runs only
  // if it plays to its end. With the switch off nothing happens at all.
  void playMusic(const std::string& name, std::function<void()> completeBlock);
  void playMusic(const std::string& name);

  // "GameMusic1.mp3" ... "GameMusic11.mp3", in order.
  static std::vector<std::string> getGamePlaylist();
  // Every distinct file the factory may ask the player for.
  static std::vector<std::string> getAllFilenames();

  // The next track to play first.
  const std::vector<std::string>& musicPlaylist() const { return musicPlaylist_; }

  // Use sharedInstance; public only so the instance can live in a shared_ptr.
  SoundFactory();

 private:
  std::vector<std::string> musicPlaylist_;
};

}  // namespace kelvray
