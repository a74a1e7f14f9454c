#pragma once

#include "Synth.h"

namespace kelvray::sounds {

inline constexpr int kMusicTracks = 11;
inline constexpr int kMusicRate = 22050;

// Game music track 1..11: a little over a minute of arranged music, each in
// its own key, tempo and style.
Signal makeTrack(int number);

}  // namespace kelvray::sounds
