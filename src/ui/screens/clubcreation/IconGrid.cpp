#include "ui/screens/clubcreation/IconGrid.h"

#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <algorithm>
#include <cmath>

#include "ui/framework/TextFit.h"
#include "ui/framework/Colours.h"
#include "ui/framework/Images.h"
#include "rules/common/Palette.h"
#include "ui/framework/TQAppearance.h"

namespace kelvray::ui {
namespace {

constexpr int kCaptionGap = 2;
constexpr int kCellInset = 2;

struct Caption {
  QFont font;
  QString text;  // with a line break where it takes two lines
  int height = 0;
};

// A name as large as it fits on one line, down to a smallest size; past
// that, on two lines at that size.
Caption fitCaption(const QString& name, int width) {
  QFont font = TQAppearance::getFontAvenirMedium(11, 10);
  const int smallest = font.pixelSize() - 2;
  // Strictly narrower: a text exactly as wide as its box is still cut.
  const auto fits = [width](const QFontMetrics& metrics, const QString& text) {
    return metrics.horizontalAdvance(text) < width;
  };
  while (font.pixelSize() > smallest && !fits(QFontMetrics(font), name)) font.setPixelSize(font.pixelSize() - 1);
  const QFontMetrics metrics(font);
  if (fits(metrics, name)) return {font, name, metrics.height()};
  if (const QString lines = TextFit::onTwoLines(name, metrics, width); !lines.isEmpty())
    return {font, lines, metrics.lineSpacing() + metrics.height()};
  return {font, name, metrics.height()};
}

}  // namespace

int IconGridModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(grid_.items().size());
}

QVariant IconGridModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  const IconGrid::Item& item = grid_.items()[static_cast<std::size_t>(index.row())];
  if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) return item.caption;
  if (role == Qt::UserRole) return QString::fromStdString(item.image);
  return {};
}

QSize IconGridDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const {
  return grid_.gridSize();
}

void IconGridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  const int row = index.row();
  const IconGrid::Item& item = grid_.items()[static_cast<std::size_t>(row)];
  const QRect cell = option.rect.adjusted(kCellInset, kCellInset, -kCellInset, -kCellInset);
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing);
  painter->setOpacity(grid_.alphaOf(row));
  const bool pressed = grid_.highlighted() == row;
  QPainterPath plate;
  plate.addRoundedRect(QRectF(cell).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
  painter->fillPath(plate, colourFromRGBA(pressed ? palette::kButtonBackgroundHighlighted : palette::kRowOdd));
  if (pressed) {
    painter->setPen(colourFromRGBA(palette::kButtonBorderHighlighted));
    painter->drawPath(plate);
  }
  const Caption caption = fitCaption(item.caption, cell.width() - 6);
  // A caption on two lines takes its second line from the picture.
  const int captionHeight = item.caption.isEmpty() ? 0 : cell.height() - grid_.imageSide() - kCaptionGap * 2;
  const int extra = std::max(0, caption.height - captionHeight);
  const int side = grid_.imageSide() - extra;
  const QRect picture(cell.center().x() - side / 2 + 1,
                      cell.top() + (cell.height() - side - captionHeight - extra) / 2, side, side);
  const QPixmap pixmap = Images::pixmap(item.image, QSize(side, side), *grid_.viewport());
  if (!pixmap.isNull()) painter->drawPixmap(picture.topLeft(), pixmap);
  if (captionHeight > 0) {
    painter->setFont(caption.font);
    painter->setPen(colourFromRGBA(palette::kText));
    const QRect text(cell.left() + 3, picture.bottom() + kCaptionGap, cell.width() - 6, captionHeight + extra);
    const QString shown = caption.text.contains(QLatin1Char('\n'))
                              ? caption.text
                              : TextFit::elide(QFontMetrics(caption.font), caption.text, text.width(),
                                               grid_.objectName().toStdString() + ".caption");
    painter->drawText(text, Qt::AlignHCenter | Qt::AlignTop, shown);
  }
  painter->restore();
}

IconGrid::IconGrid(Scroll scroll, QSize cell, int imageSide, QWidget* parent)
    : QListView(parent), model_(new IconGridModel(*this, this)), cell_(cell), scroll_(scroll), imageSide_(imageSide) {
  setModel(model_);
  setItemDelegate(new IconGridDelegate(*this, this));
  setViewMode(QListView::IconMode);
  setFlow(scroll == Scroll::Sideways ? QListView::TopToBottom : QListView::LeftToRight);
  setWrapping(true);
  setResizeMode(QListView::Adjust);
  setMovement(QListView::Static);
  setUniformItemSizes(true);
  setGridSize(cell);
  setSpacing(0);
  setSelectionMode(QAbstractItemView::NoSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setFocusPolicy(Qt::NoFocus);
  setFrameShape(QFrame::NoFrame);
  setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  setHorizontalScrollBarPolicy(scroll == Scroll::Sideways ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(scroll == Scroll::Down ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
  viewport()->setAutoFillBackground(false);
  setStyleSheet(QStringLiteral(
      "QListView { background: transparent; }"
      "QScrollBar:horizontal { height: 6px; background: transparent; margin: 0; }"
      "QScrollBar:vertical { width: 6px; background: transparent; margin: 0; }"
      "QScrollBar::handle { background: rgba(255,255,255,70); border-radius: 3px; min-width: 20px; min-height: 20px; }"
      "QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; }"
      "QScrollBar::add-page, QScrollBar::sub-page { background: none; }"));
  connect(horizontalScrollBar(), &QAbstractSlider::actionTriggered, this, [this] { centred_ = -1; });
  connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
    if (takesTouches_ && index.isValid()) emit picked(index.row());
  });
}

// Cells share out the width, so the columns in view at rest are whole: a
// grid that scrolls sideways would otherwise show its last column cut. What
// the sharing leaves over (less than a pixel a column) is kept out of view
// at the right of a sideways grid, where it would show a sliver of the next
// column.
void IconGrid::resizeEvent(QResizeEvent* event) {
  const int leftOver = scroll_ == Scroll::Sideways ? viewportMargins().right() : 0;
  const int width = viewport()->width() + leftOver;
  const int columns = std::max(1, width / cell_.width());
  const int shared = std::max(cell_.width(), width / columns);
  setGridSize(QSize(shared, cell_.height()));
  if (scroll_ == Scroll::Sideways) {
    const int margin = std::max(0, width - columns * shared);
    if (margin != leftOver) setViewportMargins(0, 0, margin, 0);
  }
  QListView::resizeEvent(event);
  // Columns of a new width would leave the view cut between two of them.
  if (centred_ >= 0) centreOn(centred_);
}

void IconGrid::setItems(std::vector<Item> items) {
  items_ = std::move(items);
  highlighted_ = -1;
  centred_ = -1;
  model_->reset();
}

void IconGrid::setHighlighted(int row) {
  highlighted_ = row;
  viewport()->update();
}

void IconGrid::reload() { viewport()->update(); }

void IconGrid::scrollToStart() {
  centred_ = -1;
  horizontalScrollBar()->setValue(0);
  verticalScrollBar()->setValue(0);
}

void IconGrid::centreOn(int row) {
  if (row < 0 || row >= static_cast<int>(items_.size())) return;
  centred_ = row;
  doItemsLayout();
  const QRect cell = visualRect(model_->index(row));
  QScrollBar* bar = horizontalScrollBar();
  // The view starts at a column's edge, so it rests on whole columns.
  const int column = gridSize().width();
  const int middle = bar->value() + cell.center().x() - viewport()->width() / 2;
  bar->setValue(std::clamp(static_cast<int>(std::lround(static_cast<double>(middle) / column)) * column, 0,
                           bar->maximum()));
}

QPoint IconGrid::tapPoint(int row) {
  const QModelIndex index = model_->index(row);
  scrollTo(index);
  return visualRect(index).center();
}

}  // namespace kelvray::ui
