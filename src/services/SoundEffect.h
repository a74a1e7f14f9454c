#pragma once

namespace kelvray {

// The game's numbered sound effects. The numbers are what screens pass
// around, so they never change. Counter2 and Header2 play the same files as
// Counter and Header.
enum class SoundEffect : int {
  Error = 0,
  Counter = 1,
  Yes = 2,
  No = 3,
  Header = 4,
  LevelUp1 = 5,
  LevelUp2 = 6,
  CashRegister = 7,
  WheelTick = 8,
  CountdownLoop = 9,
  Counter2 = 10,
  Flash0 = 11,
  Header2 = 12,
  Whoosh1 = 13,
  Whoosh2 = 14,
  Whoosh3 = 15,
  Stamp = 16,
  Whistle1Quietest = 17,
  Whistle2Quietest = 18,
  Chat1 = 19,
  Chat2 = 20,
};

}  // namespace kelvray
