// Re-sorting a list by moving rows: the model ends in the new order through
// single moves its views can follow, and the screen's completion waits for
// the animation's time.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QAbstractListModel>
#include <QListView>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <algorithm>
#include <vector>

#include "support/ConsoleLog.h"
#include "support/UiTest.h"
#include "ui/framework/RowMoves.h"

namespace kelvray::ui {
namespace {

using Ids = std::vector<RowMoves::ObjectId>;

// A list of ids, moved the way the helper asks and checked the way Qt's own
// model tester would: every move announced, and the storage right after it.
class IdListModel final : public QAbstractListModel, public RowMoveModel {
 public:
  explicit IdListModel(Ids ids) : ids_(std::move(ids)) {}

  int rowCount(const QModelIndex& parent = {}) const override {
    return parent.isValid() ? 0 : static_cast<int>(ids_.size());
  }
  QVariant data(const QModelIndex& index, int role) const override {
    if (role != Qt::DisplayRole || !index.isValid()) return {};
    return QString::number(ids_[static_cast<std::size_t>(index.row())]);
  }

  void moveRowTo(int from, int to) override {
    // Qt refuses a move it considers impossible; the helper must never ask
    // for one.
    EXPECT_TRUE(beginMoveRows({}, from, from, {}, RowMoves::qtDestination(from, to))) << from << " -> " << to;
    const auto id = ids_[static_cast<std::size_t>(from)];
    ids_.erase(ids_.begin() + from);
    ids_.insert(ids_.begin() + to, id);
    endMoveRows();
  }

  const Ids& ids() const { return ids_; }

 private:
  Ids ids_;
};

// What a view sees: the ids read from the model through its indexes.
Ids shown(const QAbstractItemModel& model) {
  Ids ids;
  for (int row = 0; row < model.rowCount(); ++row) ids.push_back(model.index(row, 0).data().toLongLong());
  return ids;
}

class RowMovesTest : public testing::UiTest {};

TEST_F(RowMovesTest, ModelEndsInTheNewOrderThroughSingleRowMoves) {
  struct Case {
    const char* what;
    Ids before;
    Ids after;
  };
  const Case cases[] = {
      {"unchanged", {1, 2, 3}, {1, 2, 3}},
      {"reversed", {1, 2, 3, 4, 5}, {5, 4, 3, 2, 1}},
      {"last to first", {10, 20, 30, 40}, {40, 10, 20, 30}},
      {"first to last", {10, 20, 30, 40}, {20, 30, 40, 10}},
      {"shuffled", {7, 3, 9, 1, 4, 8}, {4, 1, 7, 8, 9, 3}},
      {"manager beside players", {-1, 0, 1, 2}, {2, -1, 0, 1}},
      {"empty", {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    IdListModel model(c.before);
    QListView view;
    view.setModel(&model);
    QSignalSpy moved(&model, &QAbstractItemModel::rowsMoved);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);

    RowMoves::animate(view, model, c.before, c.after, 0.5, std::nullopt, nullptr);
    EXPECT_EQ(model.ids(), c.after);
    EXPECT_EQ(shown(model), c.after);
    EXPECT_EQ(reset.count(), 0);
    EXPECT_EQ(moved.count(), static_cast<int>(RowMoves::moves(c.before, c.after).size()));
    EXPECT_LT(moved.count(), std::max<int>(1, static_cast<int>(c.after.size())));
  }
}

TEST_F(RowMovesTest, CompletionRunsAfterTheDurationAndCanBeCancelled) {
  IdListModel model({1, 2, 3});
  QListView view;
  view.setModel(&model);
  int completed = 0;
  RowMoves::animate(view, model, {1, 2, 3}, {3, 1, 2}, 0.5, std::nullopt, [&] { ++completed; });
  runFor(0.49);
  EXPECT_EQ(completed, 0);
  runFor(0.01);
  EXPECT_EQ(completed, 1);

  // A screen that closes first drops it.
  const auto timer = RowMoves::animate(view, model, {3, 1, 2}, {1, 2, 3}, 0.5, std::nullopt, [&] { ++completed; });
  EXPECT_TRUE(platform.dispatcher->cancel(timer));
  runFor(1);
  EXPECT_EQ(completed, 1);
}

TEST_F(RowMovesTest, TheFocusRowIsScrolledToTheMiddle) {
  Ids before;
  for (int i = 0; i < 200; ++i) before.push_back(i);
  Ids after(before.rbegin(), before.rend());
  IdListModel model(before);
  QListView view;
  view.setUniformItemSizes(true);
  view.resize(200, 210);
  view.setModel(&model);
  view.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));

  RowMoves::animate(view, model, before, after, 0.5, 120, nullptr);
  // At once, without waiting for the animation time.
  const QRect row = view.visualRect(model.index(120, 0));
  ASSERT_TRUE(row.isValid());
  const int middle = view.viewport()->height() / 2;
  EXPECT_LE(std::abs(row.center().y() - middle), row.height());
  EXPECT_EQ(model.index(120, 0).data().toInt(), 79);
  shoot(&view, "row-moves-focus");
}

TEST_F(RowMovesTest, ListsWithDifferentRowsMoveNothingAndStillComplete) {
  kelvray::testing::ConsoleLog log;
  struct Case {
    const char* what;
    Ids before;
    Ids after;
  };
  const Case cases[] = {
      {"a row added", {1, 2}, {1, 2, 3}},
      {"a row swapped for another", {1, 2, 3}, {1, 2, 4}},
      {"a repeated id", {1, 2, 2}, {2, 1, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    IdListModel model(c.before);
    QListView view;
    view.setModel(&model);
    int completed = 0;
    RowMoves::animate(view, model, c.before, c.after, 0.5, 99, [&] { ++completed; });
    EXPECT_EQ(model.ids(), c.before);
    runFor(0.5);
    EXPECT_EQ(completed, 1);
  }
  EXPECT_TRUE(log.contains("Row moves skipped: the old and new lists hold different rows"));
}

}  // namespace
}  // namespace kelvray::ui
