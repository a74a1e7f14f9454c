#pragma once

#include <functional>
#include <string>

namespace kelvray::platform {

// The shared player behind the game's sounds: one music track at a time and
// any number of overlapping effects, with separate volumes. Sounds are named
// by their bundle file name ("Error.mp3"); a backend may play whichever
// format of that stem the bundle holds. Main thread only; completions arrive
// on the main queue.
class SoundBackend {
 public:
  // finished is true when the track played to its end, false when it was
  // stopped, replaced by another track, or could not be played at all.
  using MusicCompletion = std::function<void(bool finished)>;

  virtual ~SoundBackend() = default;

  // Gets the audio output ready so the first sound starts without delay.
  virtual void prepare() = 0;
  // Loads an effect ahead of its first use.
  virtual void preloadEffect(const std::string& name) = 0;
  // Starts an effect at the effect volume; overlaps whatever already plays.
  virtual void playEffect(const std::string& name, bool loop) = 0;

  // Replaces the current track (whose completion then reports false) and
  // starts `name` at the music volume. The completion runs exactly once.
  virtual void playMusic(const std::string& name, bool loop, MusicCompletion completion) = 0;
  // Stops the current track; its completion reports false.
  virtual void stopMusic() = 0;
  // True while a track that did start has not yet reported its end.
  virtual bool isMusicPlaying() const = 0;

  // 0.0 (silent) to 1.0 (full).
  virtual void setMusicVolume(float volume) = 0;
  virtual void setEffectVolume(float volume) = 0;
};

}  // namespace kelvray::platform
