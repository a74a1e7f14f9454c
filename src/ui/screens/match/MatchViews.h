#pragma once

// The entry header of the live match: other areas and the program include this
// area only through it.

class QWidget;

namespace kelvray::ui {

// Teaches the view factory the identifiers of this area's screens and
// popups; the program calls it at start (installScreens).
void addMatchViews();

// Gets the first frame of the next live match ready while the player looks
// at the hub: once `hub` has been drawn, a slice per turn of the event loop,
// the files the press reads, the screen's fonts at the display's scale and
// the badges of this week's match. Whatever the press finds ready it need not
// do; what it does not find it does itself, as before.
void prepareMatchView(QWidget& hub);

}  // namespace kelvray::ui
