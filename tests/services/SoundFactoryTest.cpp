/*
 * Drives the sound factory against a player that only records, then checks which files were
 * started, in what order and whether looped. A track ends when a test says so; the fake main queue
 * delivers that end, and the delivery starts the playlist's next track. Shuffles become
 * predictable because the random draws are queued beforehand. The factory is a process-wide
 * singleton, so the fixture closes it around every test. The last test leaves the fakes aside and
 * reads the real sound files in the bundle.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "foundation/GameOptions.h"
#include "platform/Console.h"
#include "platform/Paths.h"
#include "platform/SdlSoundBackend.h"
#include "services/SoundFactory.h"
#include "support/ScopedPlatform.h"

namespace kelvray {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;
using Play = platform::testing::RecordingSoundBackend::Play;

std::vector<std::string> tracks(std::initializer_list<int> numbers) {
  std::vector<std::string> names;
  for (int n : numbers) names.push_back("GameMusic" + std::to_string(n) + ".mp3");
  return names;
}

// The 32-bit draw that the bounded generator turns into `j` below `n`.
std::uint32_t drawFor(std::uint32_t j, std::uint32_t n) {
  // Rounds j * 2^32 / n up and adds one, so that the top half of draw times n is j. For j = 3 and
  // n = 11 the draw is 1171354719; times 11 that is 3 * 2^32 + 21. The extra one keeps the low
  // half at n or more. Generators that multiply and shift may reject a smaller low half and draw
  // again, which would put every later draw out of step.
  return static_cast<std::uint32_t>(((std::uint64_t{j} << 32) + n - 1) / n + 1);
}

class SoundFactoryTest : public ::testing::Test {
 public:
  SoundFactoryTest() {
    // An instance left from before would have been made with other fakes. Once it is closed, the
    // next sharedInstance() builds one on the fakes of this test.
    SoundFactory::closeFactory();
    previousSink_ = platform::Console::setSink([this](std::string_view line) { log.emplace_back(line); });
  }
  ~SoundFactoryTest() override {
    // Closed in the body, while the fakes and the log still exist; members are destroyed only
    // afterwards.
    SoundFactory::closeFactory();
    platform::Console::setSink(std::move(previousSink_));
  }

  SoundFactory& factory() { return SoundFactory::sharedInstance(); }
  platform::testing::RecordingSoundBackend& player() { return *fakes.sound; }

 protected:
  // Swap partners for the shuffle of eleven tracks, for n = 11 down to 2.
  void scriptShuffle(const std::vector<std::uint32_t>& partners) {
    // Eleven tracks need ten draws, as the last one left has no partner. Each partner must be
    // below its own n, from 11 for the first to 2 for the tenth; n-- passes the current value and
    // then lowers it.
    std::uint32_t n = 11;
    for (std::uint32_t j : partners) fakes.random->push(drawFor(j, n--));
  }

  // Finishes the playing track and lets the main queue deliver whatever it
  // was handed.
  void finish() {
    // A failed ASSERT leaves only this helper, not the test that called it, so the test's later
    // checks still run.
    ASSERT_TRUE(player().finishTrack()) << "no track was playing";
    fakes.dispatcher->runUntilIdle();
  }

  testing::ScopedPlatform fakes;
  std::vector<std::string> log;

 private:
  platform::Console::Sink previousSink_;
};

// ---- Effects ----

TEST_F(SoundFactoryTest, SetsTheVolumesAndPlaysEachEffectsFileOnce) {
  // Making the factory is enough to set both volumes; no sound has been asked for yet.
  factory();
  EXPECT_FLOAT_EQ(player().musicVolume, 0.7f);
  EXPECT_FLOAT_EQ(player().effectVolume, 1.0f);

  const std::pair<SoundEffect, const char*> cases[] = {
      {SoundEffect::Error, "Error.mp3"},
      {SoundEffect::Counter, "Counter.mp3"},
      {SoundEffect::CashRegister, "CashRegister.mp3"},
      {SoundEffect::CountdownLoop, "CountdownLoop.wav"},
      {SoundEffect::Counter2, "Counter.mp3"},
      {SoundEffect::Header2, "Header.mp3"},
      {SoundEffect::Whistle2Quietest, "Whistle2Quietest.mp3"},
      {SoundEffect::Chat2, "Chat2.mp3"},
  };
  for (const auto& [effect, file] : cases) {
    // Emptied each round, so the match means exactly one play, and an unlooped one even for
    // CountdownLoop. Counter and Counter2 are two numbers for one file.
    player().effects.clear();
    factory().playEffect(effect);
    EXPECT_THAT(player().effects, ElementsAre(Play{file, false})) << static_cast<int>(effect);
  }
}

TEST_F(SoundFactoryTest, NumbersOutsideTheTablePlayNothing) {
  // The table covers 0 to 20, so these are the nearest numbers outside it on either side.
  for (int number : {-1, 21}) {
    const auto effect = static_cast<SoundEffect>(number);
    EXPECT_EQ(SoundFactory::getEffectFilename(effect), std::nullopt) << number;
    factory().playEffect(effect);
  }
  EXPECT_THAT(player().effects, IsEmpty());
}

TEST_F(SoundFactoryTest, SoundSwitchedOffPlaysNoEffectAndStaysOff) {
  GameOptions::setSound(false);
  factory().playEffect(SoundEffect::Counter);
  factory().playEffect(SoundEffect::CashRegister);
  EXPECT_THAT(player().effects, IsEmpty());
  EXPECT_FALSE(GameOptions::isSound());

  // Effects asked for while the sound was off are dropped, not held back: after switching on, the
  // player has one effect and not three.
  GameOptions::setSound(true);
  factory().playEffect(SoundEffect::Counter);
  EXPECT_EQ(player().effects.size(), 1u);
}

TEST_F(SoundFactoryTest, PreloadingReadiesThePlayerAndLoadsEveryEffectFileOnce) {
  factory().preLoadAll();
  EXPECT_EQ(player().prepareCount, 1);
  EXPECT_EQ(player().preloaded.size(), 19u);  // 21 numbers, two pairs share a file
  EXPECT_THAT(player().preloaded, ::testing::Contains("Whoosh3.wav"));
  EXPECT_THAT(player().effects, IsEmpty());
}

// ---- Playlist ----

TEST_F(SoundFactoryTest, UnshuffledPlaylistPlaysOneToElevenThenStartsAgain) {
  factory().playMusicPlayListShuffled(false, false);
  // Eleven ends give twelve starts, the twelfth being the first track again. No track may loop,
  // since a looping one would never end and the list would stand still.
  for (int i = 0; i < 11; ++i) finish();

  EXPECT_THAT(player().trackNames(), ElementsAreArray(tracks({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 1})));
  EXPECT_TRUE(player().isMusicPlaying());
  for (const auto& play : player().tracks) EXPECT_FALSE(play.loop) << play.name;
  // The list in the message is already rotated: GameMusic1 has moved to the back by the time its
  // start is logged, and GameMusic2 is next.
  EXPECT_EQ(log.front(),
            "playing :GameMusic1.mp3 playlistSize:(GameMusic2.mp3, GameMusic3.mp3, GameMusic4.mp3, "
            "GameMusic5.mp3, GameMusic6.mp3, GameMusic7.mp3, GameMusic8.mp3, GameMusic9.mp3, GameMusic10.mp3, "
            "GameMusic11.mp3, GameMusic1.mp3)");
}

TEST_F(SoundFactoryTest, ShuffledPlaylistFollowsTheDrawsAndKeepsItsOrderRoundAfterRound) {
  // Each draw swaps the last of the first n tracks with the one at the drawn index. The first, 3
  // of 11, swaps GameMusic11 with GameMusic4, which thus ends last; the second, 0 of 10, swaps
  // GameMusic10 with GameMusic1, which ends tenth. All ten give 8, 11, 7, 10, 5, 3, 2, 6, 9, 1, 4.
  scriptShuffle({3, 0, 8, 5, 1, 2, 4, 0, 1, 0});
  factory().playMusicPlayListShuffled(true, false);
  EXPECT_EQ(fakes.random->remaining(), 0u);
  // The twelfth start is GameMusic8 again although no draws are left: the next round reuses the
  // order and does not shuffle anew.
  for (int i = 0; i < 11; ++i) finish();

  EXPECT_THAT(player().trackNames(), ElementsAreArray(tracks({8, 11, 7, 10, 5, 3, 2, 6, 9, 1, 4, 8})));
}

TEST_F(SoundFactoryTest, UnforcedStartLetsThePlayingTrackFinishThenFollowsTheNewOrder) {
  factory().playMusicPlayListShuffled(false, false);
  scriptShuffle({3, 0, 8, 5, 1, 2, 4, 0, 1, 0});
  factory().playMusicPlayListShuffled(true, false);
  fakes.dispatcher->runUntilIdle();

  EXPECT_THAT(player().trackNames(), ElementsAreArray(tracks({1})));
  EXPECT_THAT(player().completions, IsEmpty()) << "the playing track was not interrupted";
  // The new list is not rotated until its first track really starts, so GameMusic8 is still at the
  // front and will not be skipped.
  EXPECT_EQ(factory().musicPlaylist().front(), "GameMusic8.mp3");

  finish();
  finish();
  EXPECT_THAT(player().trackNames(), ElementsAreArray(tracks({1, 8, 11})));
}

TEST_F(SoundFactoryTest, ForcedStartPlaysAtOnceAndTheCutTrackStartsNothing) {
  factory().playMusicPlayListShuffled(false, false);
  finish();  // GameMusic2 now plays
  // The list begins again at GameMusic1, and the drain below delivers the cut track's end.
  factory().playMusicPlayListShuffled(false, true);
  fakes.dispatcher->runUntilIdle();

  // The cut track reports that it did not finish, so only one chain runs.
  EXPECT_THAT(player().completions, ElementsAre(std::pair<std::string, bool>{"GameMusic1.mp3", true},
                                                std::pair<std::string, bool>{"GameMusic2.mp3", false}));
  EXPECT_THAT(player().trackNames(), ElementsAreArray(tracks({1, 2, 1})));

  // If the cut track had carried on with the list as well, there would be more starts here than
  // the single GameMusic2.
  finish();
  EXPECT_THAT(player().trackNames(), ElementsAreArray(tracks({1, 2, 1, 2})));
}

TEST_F(SoundFactoryTest, StoppedOrInterruptedMusicStaysOffUntilStartedAgain) {
  // Lambdas without captures convert to plain function pointers, so the fixture is passed in as an
  // argument.
  const std::pair<const char*, void (*)(SoundFactoryTest&)> endings[] = {
      {"stopMusic", [](SoundFactoryTest& t) { t.factory().stopMusic(); }},
      {"device interruption", [](SoundFactoryTest& t) { t.player().interruptTrack(); }},
  };
  for (const auto& [how, end] : endings) {
    SCOPED_TRACE(how);
    // Each round gets a new factory but keeps the same player, whose record has to be emptied by
    // hand.
    SoundFactory::closeFactory();
    player().tracks.clear();
    factory().playMusicPlayListShuffled(false, false);
    end(*this);
    fakes.dispatcher->runUntilIdle();

    EXPECT_THAT(player().trackNames(), ElementsAreArray(tracks({1})));
    EXPECT_FALSE(player().isMusicPlaying());
    EXPECT_EQ(factory().musicPlaylist().front(), "GameMusic2.mp3") << "the rotation stays where it was";

    // A new start builds the list afresh, so GameMusic1 plays again although GameMusic2 was next
    // in the old rotation.
    factory().playMusicPlayListShuffled(false, false);
    EXPECT_THAT(player().trackNames(), ElementsAreArray(tracks({1, 1})));
    // Closing a factory does not end its track, so it is stopped here and its end delivered; the
    // next round then begins with an idle player.
    player().stopMusic();
    fakes.dispatcher->runUntilIdle();
  }
}

TEST_F(SoundFactoryTest, MusicSwitchedOffStartsNothingAndDrawsNothing) {
  GameOptions::setMusic(false);
  // Draws are queued all the same, to show that they stay unused: with music off, even a forced,
  // shuffled start leaves the list in its original order.
  scriptShuffle({3, 0, 8, 5, 1, 2, 4, 0, 1, 0});
  factory().playMusicPlayListShuffled(true, true);
  bool called = false;
  factory().playMusic("GameMusic5.mp3", [&] { called = true; });

  EXPECT_THAT(player().tracks, IsEmpty());
  EXPECT_EQ(fakes.random->drawCount(), 0u);
  EXPECT_EQ(factory().musicPlaylist(), SoundFactory::getGamePlaylist());
  EXPECT_FALSE(called);
}

TEST_F(SoundFactoryTest, MusicSwitchedOffDuringATrackStopsThePlaylistWhenTheTrackEnds) {
  factory().playMusicPlayListShuffled(false, false);
  // The switch does not cut the track, as finish() still finds it playing. It counts when the next
  // track is due.
  GameOptions::setMusic(false);
  finish();

  EXPECT_THAT(player().trackNames(), ElementsAreArray(tracks({1})));
  EXPECT_FALSE(player().isMusicPlaying());
}

TEST_F(SoundFactoryTest, CompletionBlockRunsOnlyWhenTheTrackPlaysToItsEnd) {
  int calls = 0;
  factory().playMusic("GameMusic3.mp3", [&] { ++calls; });
  // This call's block must stay silent even after finish() has drained the queue, so the one call
  // counted comes from the second track.
  player().interruptTrack();
  factory().playMusic("GameMusic3.mp3", [&] { ++calls; });
  finish();
  EXPECT_EQ(calls, 1);
}

TEST_F(SoundFactoryTest, AClosedFactorysTrackStartsNoOtherWhenItEnds) {
  factory().playMusicPlayListShuffled(false, false);
  SoundFactory::closeFactory();
  // The track outlives its factory and can still be finished, but its end must not bring the
  // playlist back to life.
  finish();
  EXPECT_THAT(player().trackNames(), ElementsAreArray(tracks({1})));
}

// ---- The bundle ----

struct WavFacts {
  // Stays false unless a data chunk is found that is not empty and lies wholly within the file.
  bool valid = false;
  double seconds = 0;
};

// Reads the RIFF header of a 16-bit PCM file.
WavFacts readWav(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), {});
  // Reads little-endian whatever the machine's byte order. It checks no bounds, so the caller must
  // make sure that four bytes are there.
  const auto u32 = [&](std::size_t at) {
    return std::uint32_t{bytes[at]} | std::uint32_t{bytes[at + 1]} << 8 | std::uint32_t{bytes[at + 2]} << 16 |
           std::uint32_t{bytes[at + 3]} << 24;
  };
  WavFacts facts;
  // The size is tested first, as the reads here and at 24 and 28 would run past a shorter file. 44
  // bytes are a 12-byte RIFF head, a 24-byte format chunk and an 8-byte data head.
  if (bytes.size() < 44 || std::string(bytes.begin(), bytes.begin() + 4) != "RIFF" ||
      std::string(bytes.begin() + 8, bytes.begin() + 12) != "WAVE") {
    return facts;
  }
  // These offsets count on the format chunk coming right after the RIFF head: it starts at 12 and
  // its content at 20, with the sample rate 4 bytes in and the byte rate 8 bytes in.
  const std::uint32_t rate = u32(24), byteRate = u32(28);
  // Goes from chunk to chunk, each with four bytes of name and four of length before its content;
  // the condition keeps both readable. Chunks other than data are stepped over.
  for (std::size_t at = 12; at + 8 <= bytes.size(); at += 8 + u32(at + 4)) {
    if (std::string(bytes.begin() + at, bytes.begin() + at + 4) == "data") {
      // A file cut short fails here, because the stated length no longer fits. Playing time is
      // length over byte rate: 176400 bytes at 88200 a second make 2 seconds.
      facts.valid = rate > 0 && at + 8 + u32(at + 4) <= bytes.size() && u32(at + 4) > 0;
      facts.seconds = byteRate ? static_cast<double>(u32(at + 4)) / byteRate : 0;
    }
  }
  return facts;
}

TEST(SoundBundleTest, EverySoundTheFactoryNamesIsInTheBundle) {
  const auto bundle = platform::Paths::fromEnvironment().bundleRoot;
  const auto files = SoundFactory::getAllFilenames();
  ASSERT_EQ(files.size(), 19u + 11u);
  for (const auto& name : files) {
    const auto file = platform::SdlSoundBackend::resolve(bundle, name);
    // A missing file ends the test, since there is nothing to read; a bad header is noted and the
    // loop goes on.
    ASSERT_FALSE(file.empty()) << name << " is missing from " << bundle;
    // The header is read whatever the name ends in, so even a name with .mp3 has to resolve to a
    // file in WAV format.
    const auto facts = readWav(file);
    EXPECT_TRUE(facts.valid) << file;
    if (name.starts_with("GameMusic")) {
      EXPECT_GE(facts.seconds, 60.0) << file;
    }
  }
}

}  // namespace
}  // namespace kelvray
