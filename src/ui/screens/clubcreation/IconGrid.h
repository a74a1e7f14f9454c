#pragma once

#include <QAbstractListModel>
#include <QListView>
#include <QString>
#include <QStyledItemDelegate>
#include <functional>
#include <string>
#include <vector>

namespace kelvray::ui {

class IconGrid;

// The cells of an IconGrid, for the view to lay out.
class IconGridModel final : public QAbstractListModel {
  Q_OBJECT
 public:
  explicit IconGridModel(const IconGrid& grid, QObject* parent) : QAbstractListModel(parent), grid_(grid) {}
  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  void reset() {
    beginResetModel();
    endResetModel();
  }

 private:
  const IconGrid& grid_;
};

// Paints a cell: the picture, faded by the grid's alpha for it, and the
// caption under it as plain text.
class IconGridDelegate final : public QStyledItemDelegate {
  Q_OBJECT
 public:
  explicit IconGridDelegate(const IconGrid& grid, QObject* parent) : QStyledItemDelegate(parent), grid_(grid) {}
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 private:
  const IconGrid& grid_;
};

// A grid of pictures with optional captions (badges, flags, club logos)
// that the player taps one of. Columns scroll sideways or rows scroll down.
class IconGrid final : public QListView {
  Q_OBJECT
 public:
  enum class Scroll { Sideways, Down };
  struct Item {
    std::string image;
    // Plain text: a club's name from the world is shown as written.
    QString caption;
  };

  IconGrid(Scroll scroll, QSize cell, int imageSide, QWidget* parent = nullptr);

  void setItems(std::vector<Item> items);
  const std::vector<Item>& items() const { return items_; }
  // How opaque each cell is drawn; all full when unset.
  void setAlphaFor(std::function<double(int row)> alpha) { alpha_ = std::move(alpha); }
  double alphaOf(int row) const { return alpha_ ? alpha_(row) : 1.0; }
  // The cell drawn pressed; -1 for none.
  void setHighlighted(int row);
  int highlighted() const { return highlighted_; }
  // A grid that takes no touches still scrolls, but picks nothing.
  void setTakesTouches(bool takes) { takesTouches_ = takes; }
  bool takesTouches() const { return takesTouches_; }
  int imageSide() const { return imageSide_; }

  // Redraws every cell from the items and alphas.
  void reload();
  void scrollToStart();
  // Lays the cells out and scrolls, without animation, so the cell is as
  // near the middle of the view as whole columns allow. It stays there
  // through resizes until the player scrolls.
  void centreOn(int row);
  // Where a player would tap the cell, in the viewport (scrolled to it).
  QPoint tapPoint(int row);

 signals:
  void picked(int row);

 private:
  // Rows that scroll down share the width out between whole cells, so no
  // strip is left empty at the right.
  void resizeEvent(QResizeEvent* event) override;

  IconGridModel* model_;
  QSize cell_;
  Scroll scroll_;
  std::vector<Item> items_;
  std::function<double(int)> alpha_;
  int imageSide_;
  int highlighted_ = -1;
  int centred_ = -1;
  bool takesTouches_ = true;
};

}  // namespace kelvray::ui
