#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "platform/SoundBackend.h"

namespace kelvray::platform::testing {

// A silent player that records every call. The test plays the audio device's
// part by hand: finishTrack() and interruptTrack() end the current track.
// Like the real player, a track replaced by playMusic or stopped by stopMusic
// reports "not finished" through the main queue, after the call returns.
class RecordingSoundBackend final : public SoundBackend {
 public:
  struct Play {
    std::string name;
    bool loop = false;
    bool operator==(const Play&) const = default;
  };

  void prepare() override { ++prepareCount; }
  void preloadEffect(const std::string& name) override { preloaded.push_back(name); }
  void playEffect(const std::string& name, bool loop) override { effects.push_back({name, loop}); }
  // A chain in which every new track cuts the last and the cut one starts
  // another never goes idle; past this many tracks the fake stops keeping
  // completions, so such a test ends and fails instead of hanging.
  static constexpr std::size_t kRunawayTracks = 1000;

  void playMusic(const std::string& name, bool loop, MusicCompletion completion) override;
  void stopMusic() override;
  bool isMusicPlaying() const override { return static_cast<bool>(completion_); }
  void setMusicVolume(float volume) override { musicVolume = volume; }
  void setEffectVolume(float volume) override { effectVolume = volume; }

  // The current track played to its end: its completion runs now with true.
  // False when no track is playing.
  bool finishTrack();
  // The current track was cut short (say, the device went away): its
  // completion runs now with false. False when no track is playing.
  bool interruptTrack();

  // The track playing now; empty when none.
  std::string currentTrack() const { return completion_ ? tracks.back().name : std::string(); }
  // Names of every track started, in order.
  std::vector<std::string> trackNames() const;
  std::vector<std::string> effectNames() const;

  int prepareCount = 0;
  int stopCount = 0;
  float musicVolume = 1.0f;
  float effectVolume = 1.0f;
  std::vector<std::string> preloaded;
  std::vector<Play> effects;
  std::vector<Play> tracks;
  // What each delivered completion said, as (track, finished).
  std::vector<std::pair<std::string, bool>> completions;

 private:
  void endCurrent(bool finished, bool viaMainQueue);

  MusicCompletion completion_;
};

}  // namespace kelvray::platform::testing
