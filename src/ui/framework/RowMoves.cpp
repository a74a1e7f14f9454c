/*
 * Reorders the rows of a list model from one id order to another without resetting it. The id
 * lists are first checked to be permutations of each other, then turned into single-row steps by
 * replaying each move on a scratch copy, and the model is given those steps in the same order.
 * Each step's indices count on the steps before it, so none may be skipped or reordered.
 */
#include "ui/framework/RowMoves.h"

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <algorithm>
#include <unordered_set>

#include "platform/Console.h"
#include "platform/Platform.h"

namespace kelvray::ui {

bool RowMoves::sameRows(const std::vector<ObjectId>& oldOrder, const std::vector<ObjectId>& newOrder) {
  if (oldOrder.size() != newOrder.size()) return false;
  const std::unordered_set<ObjectId> before(oldOrder.begin(), oldOrder.end());
  if (before.size() != oldOrder.size()) return false;
  // Uniqueness of the new ids needs its own test: {1, 2} against {1, 1} passes the size and
  // membership checks, yet moves() would search for the second 1 and find nothing.
  return std::all_of(newOrder.begin(), newOrder.end(), [&](ObjectId id) { return before.contains(id); }) &&
         std::unordered_set<ObjectId>(newOrder.begin(), newOrder.end()).size() == newOrder.size();
}

std::vector<std::pair<int, int>> RowMoves::moves(const std::vector<ObjectId>& oldOrder,
                                                 const std::vector<ObjectId>& newOrder) {
  std::vector<std::pair<int, int>> steps;
  if (!sameRows(oldOrder, newOrder)) return steps;
  // Rows 0..i-1 already hold the first i ids of the new order, so the row
  // for new position i is always found at i or below and moves up.
  std::vector<ObjectId> current = oldOrder;
  for (std::size_t i = 0; i < newOrder.size(); ++i) {
    const auto found = std::find(current.begin() + static_cast<std::ptrdiff_t>(i), current.end(), newOrder[i]);
    const auto from = static_cast<int>(found - current.begin());
    if (from == static_cast<int>(i)) continue;
    // Lifts the found row to i and shifts those between down by one: {1, 2, 3} to {3, 1, 2} gives
    // the single step (2, 0).
    std::rotate(current.begin() + static_cast<std::ptrdiff_t>(i), found, found + 1);
    steps.emplace_back(from, static_cast<int>(i));
  }
  return steps;
}

platform::Dispatcher::TimerId RowMoves::animate(QAbstractItemView& view, RowMoveModel& model,
                                                const std::vector<ObjectId>& oldOrder,
                                                const std::vector<ObjectId>& newOrder, double duration,
                                                std::optional<int> focusRow, std::function<void()> completion) {
  if (sameRows(oldOrder, newOrder)) {
    for (const auto& [from, to] : moves(oldOrder, newOrder)) model.moveRowTo(from, to);
  } else {
    platform::Console::line("Row moves skipped: the old and new lists hold different rows");
  }
  // The focus row is an index in the new order, so scrolling comes after the moves.
  if (focusRow && view.model() && *focusRow >= 0 && *focusRow < view.model()->rowCount()) {
    view.scrollTo(view.model()->index(*focusRow, 0), QAbstractItemView::PositionAtCenter);
  }
  return platform::Platform::dispatcher().postMainAfter(duration, [completion = std::move(completion)] {
    if (completion) completion();
  });
}

}  // namespace kelvray::ui
