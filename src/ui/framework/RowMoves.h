#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "platform/Dispatcher.h"

class QAbstractItemView;

namespace kelvray::ui {

// A list model whose rows can be moved one at a time. A model implements it
// by announcing the move to its views and moving its own storage:
//   beginMoveRows({}, from, from, {}, RowMoves::qtDestination(from, to));
//   ...move the row...
//   endMoveRows();
class RowMoveModel {
 public:
  virtual ~RowMoveModel() = default;
  // `to` is the row's index once it has moved.
  virtual void moveRowTo(int from, int to) = 0;
};

// Re-sorting a list in place: each row moves from where it was to where it
// now belongs, so the views keep selection and the player's eye on the rows
// that moved, instead of the whole list being reset. Qt's item views show a
// move at once; the duration keeps the screen's timing, which reloads the
// list when it ends.
class RowMoves {
 public:
  using ObjectId = std::int64_t;

  // Turns the model's rows from `oldOrder` into `newOrder` (the same unique
  // ids in both) by single-row moves, then, with a focus row, scrolls the
  // view to put it in the middle at once, and runs `completion` on the main
  // queue after `duration` seconds. Returns the completion's timer, for a
  // screen that closes before it runs. When the lists do not hold the same
  // unique ids, nothing moves (with a console line) and the completion still
  // runs, where a caller reloads the list anyway.
  static platform::Dispatcher::TimerId animate(QAbstractItemView& view, RowMoveModel& model,
                                               const std::vector<ObjectId>& oldOrder,
                                               const std::vector<ObjectId>& newOrder, double duration,
                                               std::optional<int> focusRow, std::function<void()> completion);

  // The moves that turn `oldOrder` into `newOrder`, as (from, to) pairs
  // applied one after another; empty when the lists do not hold the same
  // unique ids (check with sameRows).
  static std::vector<std::pair<int, int>> moves(const std::vector<ObjectId>& oldOrder,
                                                const std::vector<ObjectId>& newOrder);
  static bool sameRows(const std::vector<ObjectId>& oldOrder, const std::vector<ObjectId>& newOrder);

  // Qt's destination row for beginMoveRows: the row before which the moved
  // row lands, counted before the move.
  static int qtDestination(int from, int to) { return to > from ? to + 1 : to; }
};

}  // namespace kelvray::ui
