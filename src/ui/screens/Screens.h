#pragma once

namespace kelvray::ui {

// Teaches the view factory every screen and popup of the game. The program
// calls it once before it shows its first screen; calling it again changes
// nothing.
void installScreens();

}  // namespace kelvray::ui
