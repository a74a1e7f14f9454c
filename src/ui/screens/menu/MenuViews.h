#pragma once

// The entry header of the main menu and the about screen: other areas and the
// program include this area only through it.

#include "ui/screens/menu/LoadViewController.h"  // the program's first screen
#include "ui/screens/menu/MainMenuViewController.h"  // where the hub's quit goes

namespace kelvray::ui {

// Teaches the view factory the identifiers of this area's screens and
// popups; the program calls it at start (installScreens).
void addMenuViews();

}  // namespace kelvray::ui
