#pragma once

// The entry header of club creation and its pickers: other areas and the
// program include this area only through it.

#include "ui/screens/clubcreation/CreateClubViewController.h"  // the menu's new club

namespace kelvray::ui {

// Teaches the view factory the identifiers of this area's screens and
// popups; the program calls it at start (installScreens).
void addClubCreationViews();

}  // namespace kelvray::ui
