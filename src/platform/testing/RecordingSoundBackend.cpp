/*
 * Plays no sound: it logs what was started and holds the current track's completion, whose
 * presence is what counts as music playing. playMusic, stopMusic, finishTrack and interruptTrack
 * all end a track through endCurrent, which takes the completion and delivers it at once or by way
 * of the main queue.
 */
#include "platform/testing/RecordingSoundBackend.h"

#include "platform/Platform.h"

namespace kelvray::platform::testing {

void RecordingSoundBackend::endCurrent(bool finished, bool viaMainQueue) {
  if (!completion_) return;
  // The completion is taken out before it runs, so one that starts another track finds the player
  // idle. The name is copied because a queued delivery runs after playMusic has added the next
  // track.
  auto deliver = [this, name = tracks.back().name, completion = std::exchange(completion_, nullptr), finished] {
    completions.emplace_back(name, finished);
    completion(finished);
  };
  if (viaMainQueue) {
    Platform::dispatcher().postMain(std::move(deliver));
  } else {
    deliver();
  }
}

void RecordingSoundBackend::playMusic(const std::string& name, bool loop, MusicCompletion completion) {
  if (tracks.size() >= kRunawayTracks) {
    tracks.push_back({name, loop});
    return;
  }
  // Must come before the push, since endCurrent reads the ending track's name from the back of the
  // list.
  endCurrent(false, true);
  tracks.push_back({name, loop});
  // A caller without a completion gets an empty function, because a null one would read as no
  // music playing.
  completion_ = completion ? std::move(completion) : [](bool) {};
}

void RecordingSoundBackend::stopMusic() {
  ++stopCount;
  endCurrent(false, true);
}

bool RecordingSoundBackend::finishTrack() {
  if (!completion_) return false;
  endCurrent(true, false);
  return true;
}

bool RecordingSoundBackend::interruptTrack() {
  if (!completion_) return false;
  endCurrent(false, false);
  return true;
}

std::vector<std::string> RecordingSoundBackend::trackNames() const {
  std::vector<std::string> names;
  for (const auto& play : tracks) names.push_back(play.name);
  return names;
}

std::vector<std::string> RecordingSoundBackend::effectNames() const {
  std::vector<std::string> names;
  for (const auto& play : effects) names.push_back(play.name);
  return names;
}

}  // namespace kelvray::platform::testing
