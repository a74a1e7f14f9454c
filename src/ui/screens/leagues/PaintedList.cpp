/*
 * Shows a long list of rows without a widget for each: the model holds only heights, the delegate
 * passes each visible row to the screen's painter, and the list handles taps and scrolling.
 * Positions are sums of the heights above a row, so the geometry can be worked out without waiting
 * for the view's layout. At most one glide is meant to run per list, kept under one animation key;
 * new heights, a new scroll or destruction first remove it.
 */
#include "ui/screens/leagues/PaintedList.h"

#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QVariantAnimation>
#include <algorithm>

#include "ui/framework/controls/PaintedRows.h"
#include "ui/framework/effects/Curves.h"
#include "ui/framework/effects/ViewAnimation.h"

namespace kelvray::ui {
namespace {

const QString kScrollKey = QStringLiteral("scroll");

}  // namespace

// ---- Model and delegate ----

int PaintedListModel::rowCount(const QModelIndex& parent) const {
  // A valid parent is itself a row, and rows have no children in this flat list.
  return parent.isValid() ? 0 : static_cast<int>(heights_.size());
}

QVariant PaintedListModel::data(const QModelIndex& index, int role) const {
  if (role != Qt::SizeHintRole || !index.isValid() || index.row() >= rowCount()) return {};
  // The width is nominal, as paint stretches the row over the viewport; only the height counts for
  // the layout.
  return QSize(1, heights_[static_cast<std::size_t>(index.row())]);
}

void PaintedListModel::setHeights(std::vector<int> heights) {
  // The reset makes the view drop what it had laid out, so the new heights and row count take
  // effect together.
  beginResetModel();
  heights_ = std::move(heights);
  endResetModel();
}

void PaintedListDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                const QModelIndex& index) const {
  if (!list_.rowPainter()) return;
  painter->save();
  // Rows span the list whatever width the view gave the item.
  const QRect rect(0, option.rect.top(), list_.viewport()->width(), option.rect.height());
  // Clipping keeps long texts or pictures from spilling over the neighbouring rows, which may not
  // be repainted in the same pass.
  painter->setClipRect(rect);
  list_.rowPainter()(*painter, rect, index.row());
  painter->restore();
}

QSize PaintedListDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const {
  return index.data(Qt::SizeHintRole).toSize();
}

// ---- List ----

PaintedList::PaintedList(QWidget* parent)
    : QListView(parent), model_(new PaintedListModel(this)), delegate_(new PaintedListDelegate(*this)) {
  // The delegate's constructor gives its base no parent, and setItemDelegate takes no ownership,
  // so this is what frees it with the list.
  delegate_->setParent(this);
  setModel(model_);
  setItemDelegate(delegate_);
  setUpPaintedRows(*this);
  // No bar: the rows keep the full width, so they line up with the
  // headings over them whatever their number.
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Rows may differ in height; uniform sizes would let the view apply one row's size to all of
  // them.
  setUniformItemSizes(false);
  setSpacing(0);
  setMouseTracking(false);
  // The rows sit on the screen's own backdrop.
  setAutoFillBackground(false);
  viewport()->setAutoFillBackground(false);
  setStyleSheet(QStringLiteral(
      "QListView { background: transparent; border: none; }"));
  connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
    if (index.isValid()) emit rowTapped(index.row());
  });
}

PaintedList::~PaintedList() { ViewAnimation::remove(this, kScrollKey); }

void PaintedList::setRowHeights(std::vector<int> heights) {
  // A glide under way was aimed with the old heights, so it goes before they are replaced.
  ViewAnimation::remove(this, kScrollKey);
  model_->setHeights(std::move(heights));
  viewport()->update();
}

int PaintedList::rowTop(int row) const {
  const std::vector<int>& heights = model_->heights();
  int top = 0;
  // Row may equal rowCount(), which gives the full height: heights 30, 30 and 40 put row 2 at 60
  // and the end at 100. A larger value would read past the heights.
  for (int r = 0; r < row; ++r) top += heights[static_cast<std::size_t>(r)];
  return top;
}

QRect PaintedList::rowRect(int row) const {
  if (row < 0 || row >= rowCount()) return {};
  return QRect(0, rowTop(row) - scrollOffset(), viewport()->width(),
               model_->heights()[static_cast<std::size_t>(row)]);
}

int PaintedList::scrollOffset() const { return verticalScrollBar()->value(); }

bool PaintedList::isGliding() const { return ViewAnimation::find(this, kScrollKey) != nullptr; }

void PaintedList::scrollToTop() {
  ViewAnimation::remove(this, kScrollKey);
  verticalScrollBar()->setValue(0);
}

// Gives the bar value that brings the row to its place, and widens the bar's range on the way. The
// row must exist, since it is used as an index unchecked; both callers test it first.
int PaintedList::scrollTarget(int row, Place place) {
  const int top = rowTop(row);
  const int height = model_->heights()[static_cast<std::size_t>(row)];
  const int range = std::max(0, rowTop(rowCount()) - viewport()->height());
  // The bar's range may wait for the view's next layout; the rows' heights
  // already say how far the list will scroll.
  QScrollBar* bar = verticalScrollBar();
  // The maximum is only raised here, since a bar cuts any value set beyond its range.
  bar->setRange(0, std::max(bar->maximum(), range));
  // With 20 rows of 40 in a viewport of 300 the range is 500. Row 10 in the middle gives 400 + 20
  // - 150 = 270; row 1 gives -90, which the clamp turns into 0.
  const int wanted = place == Place::Middle ? top + height / 2 - viewport()->height() / 2 : top;
  return std::clamp(wanted, 0, range);
}

void PaintedList::scrollToRow(int row, Place place, bool animated) {
  if (row < 0 || row >= rowCount()) return;
  ViewAnimation::remove(this, kScrollKey);
  QScrollBar* bar = verticalScrollBar();
  if (!animated) {
    bar->setValue(scrollTarget(row, place));
    return;
  }
  ViewAnimation* animation = ViewAnimation::add(this, kScrollKey);
  auto* glide = new QVariantAnimation;
  glide->setStartValue(bar->value());
  // Working out the target also widens the bar's range, so the glide's later values are not cut
  // short.
  glide->setEndValue(scrollTarget(row, place));
  glide->setDuration(curves::toMilliseconds(kScrollSeconds));
  glide->setEasingCurve(curves::easeInEaseOut());
  QPointer<PaintedList> guard(this);
  connect(glide, &QVariantAnimation::valueChanged, this, [guard](const QVariant& value) {
    if (guard) guard->verticalScrollBar()->setValue(value.toInt());
  });
  // Wherever the glide got to, the end puts the row in its place as the
  // list stands then.
  animation->setEndState([guard, row, place] {
    if (guard && row < guard->rowCount()) guard->verticalScrollBar()->setValue(guard->scrollTarget(row, place));
  });
  animation->play(glide);
  animation->endAfter(kScrollSeconds);
}

}  // namespace kelvray::ui
