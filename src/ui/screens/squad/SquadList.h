#pragma once

#include <QAbstractListModel>
#include <QListView>
#include <QStyledItemDelegate>
#include <vector>

#include "ui/framework/RowMoves.h"
#include "rules/squad/SquadRules.h"

namespace kelvray::ui {

// The squad's rows as a list model whose rows can move one at a time, so a
// new order slides the rows into place instead of resetting the list.
class SquadListModel final : public QAbstractListModel, public RowMoveModel {
  Q_OBJECT
 public:
  explicit SquadListModel(QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;

  // The list shown afresh (a reload).
  void setRows(std::vector<SquadRules::Row> rows);
  const std::vector<SquadRules::Row>& rows() const { return rows_; }
  const SquadRules::Row* rowAt(int row) const;
  std::vector<RowMoves::ObjectId> rowIds() const;

  void moveRowTo(int from, int to) override;

 private:
  std::vector<SquadRules::Row> rows_;
};

// Paints a player row or a manager row, 30 points high: the role box, the
// flag, the name, then on the right the info pictures (a manager's won,
// drawn and lost shares in their place), the value, the stars and the
// reputation.
class SquadRowDelegate final : public QStyledItemDelegate {
  Q_OBJECT
 public:
  static constexpr int kRowHeight = 30;

  explicit SquadRowDelegate(QObject* parent = nullptr);

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

  // Where each part of a row of this width sits.
  struct Layout {
    QRect box, flag, name, info[3], value, stars, reputation;
  };
  static Layout layout(const QRect& row);
};

// The list itself: rows take clicks but are never selected.
class SquadTableView final : public QListView {
  Q_OBJECT
 public:
  explicit SquadTableView(QWidget* parent = nullptr);
};

}  // namespace kelvray::ui
