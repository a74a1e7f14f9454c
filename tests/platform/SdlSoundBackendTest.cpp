#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <malloc.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/Console.h"
#include "platform/SdlSoundBackend.h"
#include "support/ScopedPlatform.h"

namespace kelvray::platform {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

void touch(const std::filesystem::path& file) { std::ofstream(file) << "x"; }

TEST(SdlSoundBackendResolveTest, PlaysTheWavOrElseTheOggOfTheNamesStem) {
  kelvray::testing::TempFolder bundle;
  const auto& root = bundle.path();
  touch(root / "Only.wav");
  touch(root / "Vorbis.ogg");
  touch(root / "Both.wav");
  touch(root / "Both.ogg");
  touch(root / "Original.mp3");
  std::filesystem::create_directory(root / "Folder.wav");

  const std::pair<const char*, const char*> cases[] = {
      {"Only.mp3", "Only.wav"}, {"Only.wav", "Only.wav"},  {"Vorbis.mp3", "Vorbis.ogg"},
      {"Both.mp3", "Both.wav"}, {"Original.mp3", nullptr}, {"Folder.mp3", nullptr},
      {"Missing.mp3", nullptr}, {"", nullptr},
  };
  for (const auto& [name, expected] : cases) {
    const auto resolved = SdlSoundBackend::resolve(root, name);
    EXPECT_EQ(resolved, expected ? root / expected : std::filesystem::path()) << name;
  }
}

// Sets an environment variable for the life of the object.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) previous_ = old;
    setenv(name, value, 1);
  }
  ~ScopedEnv() {
    if (previous_) {
      setenv(name_, previous_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  const char* name_;
  std::optional<std::string> previous_;
};

// A silent 16-bit mono WAV of the given length.
void writeSilence(const std::filesystem::path& file, double seconds) {
  const std::uint32_t rate = 22050, samples = static_cast<std::uint32_t>(seconds * rate), bytes = samples * 2;
  std::ofstream out(file, std::ios::binary);
  const auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  const auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  out.write("RIFF", 4);
  u32(36 + bytes);
  out.write("WAVEfmt ", 8);
  u32(16);
  u16(1);
  u16(1);
  u32(rate);
  u32(rate * 2);
  u16(2);
  u16(16);
  out.write("data", 4);
  u32(bytes);
  out << std::string(bytes, '\0');
}

class SdlSoundBackendTest : public ::testing::Test {
 protected:
  SdlSoundBackendTest() {
    previousSink_ = Console::setSink([this](std::string_view line) { log.emplace_back(line); });
    std::filesystem::create_directories(p.root / "bundle");
    writeSilence(p.root / "bundle" / "Short.wav", 0.05);
    writeSilence(p.root / "bundle" / "Long.wav", 5.0);
  }
  ~SdlSoundBackendTest() override { Console::setSink(std::move(previousSink_)); }

  // Runs the main queue until `done` holds or a generous real-time limit
  // passes; the audio thread reports in its own time.
  template <class Done>
  bool runUntil(Done done) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < limit) {
      p.dispatcher->runUntilIdle();
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
  }

  kelvray::testing::ScopedPlatform p;
  std::vector<std::string> log;
  std::vector<std::pair<std::string, bool>> ends;

  SoundBackend::MusicCompletion recordEnd(std::string name) {
    return [this, name = std::move(name)](bool finished) { ends.emplace_back(name, finished); };
  }

 private:
  Console::Sink previousSink_;
};

TEST_F(SdlSoundBackendTest, WithoutAnAudioDeviceSaysSoOnceAndPlaysNothing) {
  ScopedEnv driver("SDL_AUDIODRIVER", "kelvray-no-such-driver");
  SdlSoundBackend backend;
  backend.prepare();
  backend.playEffect("Short.mp3", false);
  backend.playMusic("Short.mp3", false, recordEnd("Short"));
  EXPECT_FALSE(backend.isMusicPlaying());
  p.dispatcher->runUntilIdle();

  ASSERT_EQ(log.size(), 1u);
  EXPECT_TRUE(log[0].starts_with("Sound: no audio output")) << log[0];
  EXPECT_THAT(ends, ElementsAre(std::pair<std::string, bool>{"Short", false}));
}

// SDL's silent "dummy" output runs a real audio thread, so the finish, stop
// and replace reports travel the same way as on a machine with speakers.
TEST_F(SdlSoundBackendTest, ReportsFinishedOnlyForATrackThatPlayedToItsEnd) {
  ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
  SdlSoundBackend backend;
  backend.playMusic("Short.mp3", false, recordEnd("first"));
  if (!backend.isMusicPlaying()) GTEST_SKIP() << "no dummy audio output: " << (log.empty() ? "" : log[0]);

  ASSERT_TRUE(runUntil([&] { return !ends.empty(); }));
  EXPECT_THAT(ends, ElementsAre(std::pair<std::string, bool>{"first", true}));
  EXPECT_FALSE(backend.isMusicPlaying());

  // Stopped or replaced: reported as not finished, and the halt's own
  // report is not taken for the next track's end.
  backend.playMusic("Long.mp3", false, recordEnd("stopped"));
  backend.stopMusic();
  EXPECT_FALSE(backend.isMusicPlaying());
  backend.playMusic("Long.mp3", false, recordEnd("replaced"));
  backend.playMusic("Long.mp3", false, recordEnd("long"));
  p.dispatcher->runUntilIdle();
  EXPECT_TRUE(backend.isMusicPlaying());
  backend.stopMusic();
  backend.playMusic("Short.mp3", false, recordEnd("last"));
  ASSERT_TRUE(runUntil([&] { return ends.size() == 5; }));
  EXPECT_THAT(ends, ElementsAre(std::pair<std::string, bool>{"first", true},
                                std::pair<std::string, bool>{"stopped", false},
                                std::pair<std::string, bool>{"replaced", false},
                                std::pair<std::string, bool>{"long", false},
                                std::pair<std::string, bool>{"last", true}));

  // A missing file is a track that could not play.
  backend.playMusic("Missing.mp3", false, recordEnd("missing"));
  p.dispatcher->runUntilIdle();
  EXPECT_EQ(ends.back(), (std::pair<std::string, bool>{"missing", false}));
  EXPECT_THAT(log, ElementsAre("Sound: no file for Missing.mp3"));
}

// An effect is kept as its samples in the output's format, not in the
// larger buffer SDL_mixer converts it in.
TEST_F(SdlSoundBackendTest, APreloadedEffectKeepsOnlyItsConvertedSamples) {
  ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
  SdlSoundBackend backend;
  backend.prepare();
  int frequency = 0, channels = 0;
  Uint16 format = 0;
  if (!Mix_QuerySpec(&frequency, &format, &channels)) GTEST_SKIP() << "no dummy audio output";

  const auto heapInUse = [] {
    const struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd);
  };
  const double before = heapInUse();
  backend.preloadEffect("Long.mp3");
  const double kept = heapInUse() - before;
  // Five seconds of the output: the file's 22 kHz mono made 16-bit or wider,
  // at the output's rate and channels.
  const double samples = 5.0 * frequency * channels * (SDL_AUDIO_BITSIZE(format) / 8);
  EXPECT_GT(kept, 0.9 * samples);
  EXPECT_LT(kept, 1.2 * samples);
}

}  // namespace
}  // namespace kelvray::platform
