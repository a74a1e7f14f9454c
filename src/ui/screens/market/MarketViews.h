#pragma once

// The entry header of the transfer market: other areas and the program include
// this area only through it.

#include "ui/screens/market/TransferIn.h"  // the buy flow, run from other clubs' squads too

namespace kelvray::ui {

// Teaches the view factory the identifiers of this area's screens and
// popups; the program calls it at start (installScreens).
void addMarketViews();

}  // namespace kelvray::ui
