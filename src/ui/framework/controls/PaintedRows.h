#pragma once

#include <QAbstractItemView>
#include <QFrame>
#include <QListView>

namespace kelvray::ui {

// A list whose rows a delegate paints from its model, with no widget per
// row, however long it is: nothing to select, edit or focus, no frame,
// scrolled by the pixel and never sideways.
inline void setUpPaintedRows(QListView& list) {
  list.setSelectionMode(QAbstractItemView::NoSelection);
  list.setEditTriggers(QAbstractItemView::NoEditTriggers);
  list.setFocusPolicy(Qt::NoFocus);
  list.setFrameShape(QFrame::NoFrame);
  list.setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  list.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

}  // namespace kelvray::ui
