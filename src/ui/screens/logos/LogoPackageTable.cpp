/*
 * Shows the logo packages in a list view whose model reads the caller's entries through a pointer
 * and whose delegate paints them. A null pointer means the list is still loading, and the model's
 * row count, the delegate's layout and the table's click signal all follow from that. Show calls
 * on the table reset the model and return to the top. Fonts are cached in the delegate, so a
 * change of language needs a call to refresh them.
 */
#include "ui/screens/logos/LogoPackageTable.h"

#include <QPainter>
#include <QScrollBar>

#include "rules/common/Palette.h"
#include "rules/logos/LogoPackageList.h"
#include "ui/framework/Colours.h"
#include "ui/framework/TQAppearance.h"
#include "ui/framework/controls/PaintedRows.h"

namespace kelvray::ui {
namespace {

constexpr int kPad = 8;

}  // namespace

// ---- Model ----

void LogoPackageModel::showLoading(QString text) {
  beginResetModel();
  loading_ = std::move(text);
  // Dropped inside the reset, so no view reads the old entries afterwards and the caller is free
  // to destroy them.
  entries_ = nullptr;
  endResetModel();
}

void LogoPackageModel::showPackages(const std::vector<LogoImportEntry>* entries) {
  beginResetModel();
  entries_ = entries;
  endResetModel();
}

int LogoPackageModel::rowCount(const QModelIndex& parent) const {
  if (parent.isValid()) return 0;
  // A null pointer gives the single loading row, while a list that arrived empty gives no rows at
  // all.
  return entries_ ? static_cast<int>(entries_->size()) : 1;
}

QVariant LogoPackageModel::data(const QModelIndex& index, int role) const {
  // Past this check the row is a valid index into the entries, or the loading row.
  if (!index.isValid() || index.row() >= rowCount()) return {};
  if (!entries_) return role == Qt::DisplayRole ? QVariant(loading_) : QVariant();
  const LogoImportEntry& entry = (*entries_)[static_cast<std::size_t>(index.row())];
  if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
    return QString::fromStdString(LogoPackageList::titleText(entry));
  if (role == kAuthorRole) return QString::fromStdString(LogoPackageList::authorText(entry));
  return {};
}

// ---- Delegate ----

LogoPackageDelegate::LogoPackageDelegate(const LogoPackageModel& model, QObject* parent)
    : QStyledItemDelegate(parent), model_(model) {
  refreshFonts();
}

void LogoPackageDelegate::refreshFonts() {
  loading_ = TQAppearance::getFontAvenirRegular(13, 12);
  title_ = TQAppearance::getFontAvenirDemiBold(15, 14);
  author_ = TQAppearance::getFontAvenirRegular(11, 11);
}

void LogoPackageDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                const QModelIndex& index) const {
  painter->save();
  const QRect row = option.rect;
  const int width = row.width() - 2 * kPad;
  // Long texts are cut at the end rather than wrapped into the next row.
  auto line = [&](const QFont& font, std::uint32_t colour, const QRect& box, const QString& text) {
    painter->setFont(font);
    painter->setPen(colourFromRGBA(colour));
    painter->drawText(box, Qt::AlignLeft | Qt::AlignVCenter,
                      QFontMetrics(font).elidedText(text, Qt::ElideRight, width));
  };
  // The display text is the loading text while loading and a package's title otherwise, so one
  // read serves both branches.
  const QString title = index.data(Qt::DisplayRole).toString();
  if (model_.isLoading()) {
    line(loading_, palette::kTextDim, QRect(row.left() + kPad, row.top(), width, row.height()), title);
  } else {
    // Bands alternate from the even colour: row 0 is even, row 1 odd.
    painter->fillRect(row, colourFromRGBA(index.row() % 2 == 1 ? palette::kRowOdd : palette::kRowEven));
    // Both boxes are measured from the row's top: the title from 3 for 21 pixels, the author from
    // 23 for 16, which ends at 39 of the 42.
    line(title_, palette::kText, QRect(row.left() + kPad, row.top() + 3, width, 21), title);
    line(author_, palette::kTextDim, QRect(row.left() + kPad, row.top() + 23, width, 16),
         index.data(LogoPackageModel::kAuthorRole).toString());
  }
  painter->restore();
}

QSize LogoPackageDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const {
  // The height depends on the model's state and not on the index, which the uniform sizes set on
  // the list require.
  return {200, model_.isLoading() ? kLoadingHeight : kEntryHeight};
}

// ---- List ----

LogoPackageTable::LogoPackageTable(QWidget* parent)
    : QListView(parent), model_(new LogoPackageModel(this)), delegate_(new LogoPackageDelegate(*model_, this)) {
  setModel(model_);
  setItemDelegate(delegate_);
  // One height for every row shown at a time: the loading row alone, or
  // the packages.
  setUniformItemSizes(true);
  setUpPaintedRows(*this);
  // The list is drawn on the screen's own backdrop.
  setAutoFillBackground(false);
  viewport()->setAutoFillBackground(false);
  setStyleSheet(QStringLiteral(
      "QListView { background: transparent; border: none; }"
      "QScrollBar:vertical { width: 6px; background: transparent; margin: 0; }"
      "QScrollBar::handle { background: rgba(255,255,255,70); border-radius: 3px; min-height: 20px; }"
      "QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; }"
      "QScrollBar::add-page, QScrollBar::sub-page { background: none; }"));
  connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
    // The loading row is also row 0 of the model, so it is sent as -1 to keep it apart from the
    // first package.
    if (index.isValid()) emit picked(model_->isLoading() ? -1 : index.row());
  });
}

void LogoPackageTable::refreshFonts() {
  delegate_->refreshFonts();
  // The row heights do not depend on the fonts, so a repaint is enough and no new layout is
  // needed.
  viewport()->update();
}

void LogoPackageTable::showLoading(const QString& text) {
  model_->showLoading(text);
  verticalScrollBar()->setValue(0);
}

void LogoPackageTable::showPackages(const std::vector<LogoImportEntry>* entries) {
  model_->showPackages(entries);
  verticalScrollBar()->setValue(0);
}

QPoint LogoPackageTable::tapPoint(int row) {
  const QModelIndex index = model_->index(row);
  // Scrolled first, because the rectangle below is given in viewport coordinates and changes with
  // the scroll position.
  scrollTo(index);
  return visualRect(index).center();
}

}  // namespace kelvray::ui
