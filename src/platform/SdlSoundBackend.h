#pragma once

#include <SDL_mixer.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "platform/SoundBackend.h"

namespace kelvray::platform {

// Plays the bundle's sound files through SDL_mixer. The audio output is opened
// on first use; when there is none (a machine without a sound card, a build
// server) one console line says so and every call quietly plays nothing, so
// the game goes on in silence. Only one instance may exist at a time: SDL's
// mixer is process-wide.
class SdlSoundBackend final : public SoundBackend {
 public:
  SdlSoundBackend();
  ~SdlSoundBackend() override;
  SdlSoundBackend(const SdlSoundBackend&) = delete;
  SdlSoundBackend& operator=(const SdlSoundBackend&) = delete;

  void prepare() override;
  void preloadEffect(const std::string& name) override;
  void playEffect(const std::string& name, bool loop) override;
  void playMusic(const std::string& name, bool loop, MusicCompletion completion) override;
  void stopMusic() override;
  bool isMusicPlaying() const override;
  void setMusicVolume(float volume) override;
  void setEffectVolume(float volume) override;

  // The file that plays for a sound name: its stem with ".wav" in the bundle
  // root, else with ".ogg"; empty when neither exists.
  static std::filesystem::path resolve(const std::filesystem::path& bundleRoot, const std::string& name);

 private:
  struct ChunkFree {
    void operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
  };
  struct MusicFree {
    void operator()(Mix_Music* music) const { Mix_FreeMusic(music); }
  };

  enum class Output { kUnopened, kOpen, kUnavailable };

  bool open();
  Mix_Chunk* chunkFor(const std::string& name);
  std::filesystem::path fileFor(const std::string& name);
  // Takes the current track's completion away and reports it as not finished.
  void interruptCurrent();
  void applyVolumes();

  // SDL_mixer's music hook; see the source for the threads it runs on.
  static void SDLCALL musicHook();
  void musicEnded(std::uint64_t generation);

  Output output_ = Output::kUnopened;
  float musicVolume_ = 1.0f;
  float effectVolume_ = 1.0f;
  std::map<std::string, std::unique_ptr<Mix_Chunk, ChunkFree>> chunks_;
  std::unique_ptr<Mix_Music, MusicFree> music_;
  MusicCompletion completion_;
  std::uint64_t generation_ = 0;
  std::set<std::string> reportedMissing_;
};

}  // namespace kelvray::platform
