#pragma once

// The entry header of the match and season summaries: other areas and the
// program include this area only through it.

namespace kelvray::ui {

// Teaches the view factory the identifiers of this area's screens and
// popups; the program calls it at start (installScreens).
void addSummaryViews();

}  // namespace kelvray::ui
