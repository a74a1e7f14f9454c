#include "platform/SdlSoundBackend.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <system_error>
#include <utility>

#include "platform/Console.h"
#include "platform/Platform.h"

namespace kelvray::platform {
namespace {

// SDL_mixer's music hook carries no user data, so the one live backend and
// the generation of the track it started are kept here. The owner pointer is
// read and written on the main thread only; the generation is also read by
// the hook on the audio thread, and only grows, so news from an earlier
// backend can never match a later one's track.
SdlSoundBackend* owner = nullptr;
std::atomic<std::uint64_t> playingGeneration{0};

constexpr int kEffectChannels = 16;

int mixerVolume(float volume) {
  return static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f);
}

// SDL_mixer converts an effect to the output's format in a buffer sized for
// the widest step of the conversion (four times the file for a mono 16-bit
// effect played in stereo) and keeps that buffer whole; the effect needs
// only the samples it converted to.
void shrinkToSamples(Mix_Chunk& chunk) {
  if (!chunk.allocated || chunk.alen == 0) return;
  if (void* fitted = SDL_realloc(chunk.abuf, chunk.alen)) chunk.abuf = static_cast<Uint8*>(fitted);
}

void postCompletion(SoundBackend::MusicCompletion completion, bool finished) {
  if (!completion) return;
  Platform::dispatcher().postMain([completion = std::move(completion), finished] { completion(finished); });
}

}  // namespace

// Runs on the audio thread when a track ends by itself, and on the main
// thread inside Mix_HaltMusic. Either way the news goes through the main
// queue, where a stale generation is ignored.
void SDLCALL SdlSoundBackend::musicHook() {
  const std::uint64_t generation = playingGeneration.load();
  Platform::dispatcher().postMain([generation] {
    if (owner) owner->musicEnded(generation);
  });
}

SdlSoundBackend::SdlSoundBackend() { owner = this; }

SdlSoundBackend::~SdlSoundBackend() {
  if (owner == this) owner = nullptr;
  if (output_ != Output::kOpen) return;
  Mix_HookMusicFinished(nullptr);
  Mix_HaltMusic();
  Mix_HaltChannel(-1);
  music_.reset();
  chunks_.clear();
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::filesystem::path SdlSoundBackend::resolve(const std::filesystem::path& bundleRoot, const std::string& name) {
  const std::filesystem::path stem = std::filesystem::path(name).stem();
  if (stem.empty()) return {};
  for (const char* extension : {".wav", ".ogg"}) {
    auto candidate = bundleRoot / stem;
    candidate += extension;
    std::error_code ec;
    if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
  }
  return {};
}

bool SdlSoundBackend::open() {
  if (output_ != Output::kUnopened) return output_ == Output::kOpen;
  // The game handles SIGINT and SIGTERM itself (it saves on the way out);
  // SDL must not take them over.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Console::linef("Sound: no audio output (%s); playing no sound", SDL_GetError());
    output_ = Output::kUnavailable;
    return false;
  }
  Mix_Init(MIX_INIT_OGG);
  if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    Console::linef("Sound: no audio output (%s); playing no sound", Mix_GetError());
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    output_ = Output::kUnavailable;
    return false;
  }
  Mix_AllocateChannels(kEffectChannels);
  Mix_HookMusicFinished(musicHook);
  output_ = Output::kOpen;
  applyVolumes();
  return true;
}

void SdlSoundBackend::applyVolumes() {
  if (output_ != Output::kOpen) return;
  Mix_VolumeMusic(mixerVolume(musicVolume_));
  Mix_Volume(-1, mixerVolume(effectVolume_));
}

std::filesystem::path SdlSoundBackend::fileFor(const std::string& name) {
  auto file = resolve(Platform::paths().bundleRoot, name);
  // Once per name: a missing click would otherwise log on every press.
  if (file.empty() && reportedMissing_.insert(name).second) Console::linef("Sound: no file for %s", name.c_str());
  return file;
}

Mix_Chunk* SdlSoundBackend::chunkFor(const std::string& name) {
  if (!open()) return nullptr;
  if (auto found = chunks_.find(name); found != chunks_.end()) return found->second.get();
  const auto file = fileFor(name);
  if (file.empty()) return nullptr;
  std::unique_ptr<Mix_Chunk, ChunkFree> chunk(Mix_LoadWAV(file.c_str()));
  if (!chunk) {
    if (reportedMissing_.insert(name).second) Console::linef("Sound: cannot load %s (%s)", file.c_str(), Mix_GetError());
    return nullptr;
  }
  shrinkToSamples(*chunk);
  return chunks_.emplace(name, std::move(chunk)).first->second.get();
}

void SdlSoundBackend::prepare() { open(); }

void SdlSoundBackend::preloadEffect(const std::string& name) { chunkFor(name); }

void SdlSoundBackend::playEffect(const std::string& name, bool loop) {
  Mix_Chunk* chunk = chunkFor(name);
  // With every channel busy the effect is simply not heard.
  if (chunk) Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
}

void SdlSoundBackend::interruptCurrent() {
  auto completion = std::exchange(completion_, nullptr);
  if (output_ == Output::kOpen) Mix_HaltMusic();
  // Whatever the halt (or a track that ended just before it) reported carries
  // the old generation; the next track gets a new one.
  generation_ = playingGeneration.fetch_add(1) + 1;
  postCompletion(std::move(completion), false);
}

void SdlSoundBackend::playMusic(const std::string& name, bool loop, MusicCompletion completion) {
  interruptCurrent();
  music_.reset();
  if (!open()) {
    postCompletion(std::move(completion), false);
    return;
  }
  const auto file = fileFor(name);
  std::unique_ptr<Mix_Music, MusicFree> music(file.empty() ? nullptr : Mix_LoadMUS(file.c_str()));
  if (!music) {
    if (!file.empty()) Console::linef("Sound: cannot load %s (%s)", file.c_str(), Mix_GetError());
    postCompletion(std::move(completion), false);
    return;
  }
  // An empty completion still marks the track as playing.
  completion_ = completion ? std::move(completion) : [](bool) {};
  if (Mix_PlayMusic(music.get(), loop ? -1 : 0) != 0) {
    // A device error counts as an interruption: the music stays off until
    // it is started again.
    Console::linef("Sound: cannot play %s (%s)", file.c_str(), Mix_GetError());
    postCompletion(std::exchange(completion_, nullptr), false);
    return;
  }
  music_ = std::move(music);
}

void SdlSoundBackend::musicEnded(std::uint64_t generation) {
  if (generation != generation_ || !completion_) return;
  auto completion = std::exchange(completion_, nullptr);
  completion(true);
}

void SdlSoundBackend::stopMusic() { interruptCurrent(); }

bool SdlSoundBackend::isMusicPlaying() const { return static_cast<bool>(completion_); }

void SdlSoundBackend::setMusicVolume(float volume) {
  musicVolume_ = volume;
  applyVolumes();
}

void SdlSoundBackend::setEffectVolume(float volume) {
  effectVolume_ = volume;
  applyVolumes();
}

}  // namespace kelvray::platform
