#pragma once

#include <string>
#include <vector>

#include "Synth.h"

namespace kelvray::sounds {

struct SoundFile {
  std::string stem;  // written as <stem>.wav
  Signal signal;
};

// Every effect the game plays, one file per distinct sound.
std::vector<std::string> effectStems();
Signal makeEffect(const std::string& stem);

}  // namespace kelvray::sounds
