#pragma once

#include <QAbstractListModel>
#include <QListView>
#include <QStyledItemDelegate>
#include <functional>
#include <vector>

class QPainter;

namespace kelvray::ui {

class PaintedList;

// Only the rows' heights: what a row shows is the screen's to paint.
class PaintedListModel final : public QAbstractListModel {
  Q_OBJECT
 public:
  explicit PaintedListModel(QObject* parent) : QAbstractListModel(parent) {}
  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  void setHeights(std::vector<int> heights);
  const std::vector<int>& heights() const { return heights_; }

 private:
  std::vector<int> heights_;
};

class PaintedListDelegate final : public QStyledItemDelegate {
  Q_OBJECT
 public:
  explicit PaintedListDelegate(PaintedList& list) : QStyledItemDelegate(nullptr), list_(list) {}
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 private:
  PaintedList& list_;
};

// A list of rows the screen paints itself, as long as a season's fixtures,
// with no widget per row: a row is only drawn while it is in view. Rows
// span the list's width; a tap on a row reports it.
class PaintedList : public QListView {
  Q_OBJECT
 public:
  // Paints row `row` into `rect` (the whole row, in the list's coordinates).
  using RowPainter = std::function<void(QPainter& painter, const QRect& rect, int row)>;
  static constexpr double kScrollSeconds = 0.3;

  explicit PaintedList(QWidget* parent = nullptr);
  ~PaintedList() override;

  void setRowPainter(RowPainter painter) { painter_ = std::move(painter); }
  const RowPainter& rowPainter() const { return painter_; }
  // A row per height, each painted anew.
  void setRowHeights(std::vector<int> heights);
  int rowCount() const { return static_cast<int>(model_->heights().size()); }
  // Where the row is now, in the viewport's coordinates; empty for a row the
  // list does not have.
  QRect rowRect(int row) const;

  // Where a row lands when scrolled to.
  enum class Place { Middle, Top };
  // Scrolls as far as the list can towards the row in that place; a row the
  // list does not have is ignored.
  void scrollToRow(int row, Place place, bool animated);
  void scrollToTop();
  int scrollOffset() const;
  // While an animated scroll is under way.
  bool isGliding() const;

 signals:
  void rowTapped(int row);

 private:
  int rowTop(int row) const;
  int scrollTarget(int row, Place place);

  PaintedListModel* model_;
  PaintedListDelegate* delegate_;
  RowPainter painter_;
};

}  // namespace kelvray::ui
