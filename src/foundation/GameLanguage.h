#pragma once

namespace kelvray {

// The language the game shows its texts in. The number is what the device
// options store, so the values never change.
enum class GameLanguage : int {
  English = 0,
  French = 1,
  Spanish = 2,
  Portuguese = 3,
  German = 4,
  Russian = 5,
  Japanese = 6,
  Turkish = 7,
  Italian = 8,
  Korean = 9,
};

}  // namespace kelvray
