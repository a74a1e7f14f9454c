#pragma once

// The entry header of the league tables, fixtures and scorers: other areas and
// the program include this area only through it.

#include <vector>

class QAbstractScrollArea;
class QWidget;

namespace kelvray::ui {

// Teaches the view factory the identifiers of this area's screens and
// popups; the program calls it at start (installScreens).
void addLeaguesViews();

// The lists of `view` that paint only the rows in view (a league's table,
// fixtures and scorers): whoever wants every row looked at scrolls them a
// page at a time.
std::vector<QAbstractScrollArea*> paintedLists(const QWidget* view);
// Whether one of them is still gliding to the row it was sent to.
bool isAnyListGliding(const QWidget* view);

}  // namespace kelvray::ui
