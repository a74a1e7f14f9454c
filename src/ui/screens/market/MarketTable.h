#pragma once

#include <QAbstractListModel>
#include <QFont>
#include <QListView>
#include <QStyledItemDelegate>
#include <vector>

#include "rules/market/MarketRules.h"

namespace kelvray::ui {

// The market's people, one row each, by reference: each row is looked up
// in the world as it is drawn, so a bought person is drawn as he is now.
class MarketListModel final : public QAbstractListModel {
  Q_OBJECT
 public:
  using QAbstractListModel::QAbstractListModel;

  void setPeople(std::vector<PersonRef> people);
  const std::vector<PersonRef>& people() const { return people_; }

  int rowCount(const QModelIndex& parent = {}) const override;
  // The person's name (the display and accessible texts).
  QVariant data(const QModelIndex& index, int role) const override;

 private:
  std::vector<PersonRef> people_;
};

// Paints a row of the market from MarketRow: shade, role box, flag, name
// over the club's logo and name, stars, value with its share, reputation.
class MarketRowDelegate final : public QStyledItemDelegate {
  Q_OBJECT
 public:
  MarketRowDelegate(const MarketListModel& model, QObject* parent);

  // The fonts of the language selected now.
  void refreshFonts();

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 private:
  const MarketListModel& model_;
  QFont role_;
  QFont name_;
  QFont club_;
  QFont value_;
  QFont share_;
  QFont reputation_;
};

// The market's list: uniform rows, painted, never a widget per row, so
// the whole world's people scroll and filter at once. Rows take taps but
// are never selected.
class MarketTable final : public QListView {
  Q_OBJECT
 public:
  explicit MarketTable(QWidget* parent = nullptr);

  // Shows these people, kept at the place scrolled to.
  void setPeople(std::vector<PersonRef> people);
  const std::vector<PersonRef>& people() const { return model_->people(); }
  void refreshFonts() { delegate_->refreshFonts(); }
  void scrollToStart();
  // Where a player would tap the row, in the viewport (scrolled to it).
  QPoint tapPoint(int row);

 signals:
  void picked(int row);

 private:
  MarketListModel* model_;
  MarketRowDelegate* delegate_;
};

}  // namespace kelvray::ui
