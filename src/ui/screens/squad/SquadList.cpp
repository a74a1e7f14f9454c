/*
 * Draws the squad as a flat list in which each row is painted by hand. SquadListModel owns the
 * rows, SquadRowDelegate fetches a whole row from it through rowAt instead of through item roles,
 * and SquadTableView sets up scrolling and a transparent background. For each row, paint asks
 * layout for the rectangles and then fills them from the row's data. Changes to the rows go
 * through setRows or moveRowTo, which tell Qt about them so that the view stays in step.
 */
#include "ui/screens/squad/SquadList.h"

#include <QAbstractItemView>
#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QTextDocument>
#include <algorithm>

#include "ui/framework/TextFit.h"
#include "ui/framework/Colours.h"
#include "ui/framework/Images.h"
#include "ui/framework/RichText.h"
#include "ui/framework/TQAppearance.h"

namespace kelvray::ui {

namespace {

constexpr int kMargin = 4;
constexpr int kGap = 4;
constexpr QSize kBoxSize(30, 20);
constexpr QSize kFlagSize(18, 13);
constexpr QSize kStarsSize(42, 14);
constexpr int kInfoSide = 16;
constexpr int kInfoSlot = 18;
constexpr int kValueWidth = 92;
constexpr int kReputationWidth = 34;

QFont nameFont() { return TQAppearance::getFontAvenirMedium(13, 12); }
// A long name is written up to this many pixels smaller before it is cut.
constexpr int kNameStepDown = 2;
QFont numberFont() { return TQAppearance::getFontAvenirDemiBold(13, 12); }

// Half the spare room goes on each side: a 16 pixel picture in an 18 pixel slot starts 1 pixel in.
// A size larger than the area sticks out on both sides.
QRect centredIn(const QRect& area, QSize size) {
  return QRect(area.left() + (area.width() - size.width()) / 2, area.top() + (area.height() - size.height()) / 2,
               size.width(), size.height());
}

// A styled text drawn on one line, right-aligned and centred on the row.
void drawStyled(QPainter& painter, const QRect& area, const StyledText& text, const RichTextFonts& fonts) {
  // No text width is set, so the document does not wrap at the column's edge. The margin is zeroed
  // because Qt's default one would push the text away from that edge.
  QTextDocument document;
  document.setDocumentMargin(0);
  document.setDefaultFont(fonts.main);
  document.setHtml(RichText::toHtml(text, fonts));
  const QSizeF size = document.size();
  painter.save();
  // QRect::right() is the last pixel inside the area, hence the + 1 that makes the right edges
  // meet.
  painter.translate(area.right() + 1 - size.width(), area.top() + (area.height() - size.height()) / 2);
  // The clip is the area as seen from the moved origin. A text 100 wide in a 92 wide area gets a
  // clip starting at 8, so it loses its left end and keeps the right; one 60 wide starts at -32
  // and shows whole.
  const QRectF clip(QPointF(size.width() - area.width(), 0), QSizeF(area.width(), size.height()));
  // What no run colours (a reputation's point) takes the text's first colour,
  // as a label's own colour would show it.
  QAbstractTextDocumentLayout::PaintContext context;
  context.palette.setColor(QPalette::Text,
                           colourFromRGBA(text.runs.empty() ? SquadRules::kText : text.runs.front().colour));
  context.clip = clip;
  painter.setClipRect(clip);
  document.documentLayout()->draw(&painter, context);
  painter.restore();
}

// An empty name or a picture that cannot be had leaves the area blank.
void drawImage(QPainter& painter, const QRect& area, const std::string& name, qreal ratio) {
  if (name.empty()) return;
  const QPixmap picture = Images::pixmap(name, area.size(), ratio);
  if (!picture.isNull()) painter.drawPixmap(area.topLeft(), picture);
}

void drawRoleBox(QPainter& painter, const QRect& area, const SquadRules::RoleBox& box) {
  QPainterPath shape;
  shape.addRoundedRect(QRectF(area), 3, 3);
  painter.fillPath(shape, colourFromRGBA(box.colour));
  // The text has the box's width less 2 pixels, 28 of 30, and shrinks no further than 8 pixels.
  QFont font = TQAppearance::getFontAvenirBold(11, 10);
  const QString text = QString::fromStdString(box.text);
  // A long short name ("MGR", or a language's three letters) steps down.
  while (font.pixelSize() > 8 && QFontMetrics(font).horizontalAdvance(text) > area.width() - 2)
    font.setPixelSize(font.pixelSize() - 1);
  painter.setFont(font);
  painter.setPen(Qt::white);
  TextFit::draw(painter, area, Qt::AlignCenter, text, "squad.role");
}

}  // namespace

// ---- SquadListModel ----

SquadListModel::SquadListModel(QObject* parent) : QAbstractListModel(parent) {}

// A valid parent means a row is being asked for its children, and a flat list has none.
int SquadListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

// Only the name is offered here, for display and for screen readers; the delegate takes the rest
// straight from the row.
QVariant SquadListModel::data(const QModelIndex& index, int role) const {
  const SquadRules::Row* row = rowAt(index.row());
  if (!row || !index.isValid()) return {};
  if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) return QString::fromStdString(row->name);
  return {};
}

// The reset makes the view drop what it knew of the old rows. Pointers handed out earlier by rowAt
// are no longer valid.
void SquadListModel::setRows(std::vector<SquadRules::Row> rows) {
  beginResetModel();
  rows_ = std::move(rows);
  endResetModel();
}

// Out of range gives nullptr. The pointer leads into the vector, so use it before the rows are
// next set or moved.
const SquadRules::Row* SquadListModel::rowAt(int row) const {
  return row >= 0 && row < static_cast<int>(rows_.size()) ? &rows_[static_cast<std::size_t>(row)] : nullptr;
}

std::vector<RowMoves::ObjectId> SquadListModel::rowIds() const {
  std::vector<RowMoves::ObjectId> ids;
  ids.reserve(rows_.size());
  for (const SquadRules::Row& row : rows_) ids.push_back(row.person.rowId());
  return ids;
}

// Both numbers are positions as the user sees them, before and after. Qt instead wants the row to
// insert before, counted in the old order: moving row 1 to position 3 has to be announced as 4.
// Equal or invalid positions return early, before any move is begun.
void SquadListModel::moveRowTo(int from, int to) {
  if (from == to || !rowAt(from) || !rowAt(to)) return;
  beginMoveRows({}, from, from, {}, RowMoves::qtDestination(from, to));
  auto moving = rows_.begin() + from;
  if (to < from) {
    // Upwards, from 3 to 1, A B C D becomes A D B C: the moved row comes first and those between
    // shift down.
    std::rotate(rows_.begin() + to, moving, moving + 1);
  } else {
    // Downwards, from 1 to 3, A B C D becomes A C D B: the rows between shift up and the moved one
    // ends at position 3.
    std::rotate(moving, moving + 1, rows_.begin() + to + 1);
  }
  endMoveRows();
}

// ---- SquadRowDelegate ----

SquadRowDelegate::SquadRowDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

// The viewport is found through the delegate's parent, so the view has to be that parent;
// otherwise the width offered by the option is used.
QSize SquadRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
  // As wide as the rows' room beside the scroll bar, not the whole list.
  if (const auto* view = qobject_cast<const QAbstractItemView*>(parent())) return {view->viewport()->width(), kRowHeight};
  return QSize(option.rect.width(), kRowHeight);
}

// Fixed columns are set in from both edges and the name gets what is left. In a row 400 wide
// starting at 0, the name begins at 62; from the right, reputation starts at 362, stars at 316,
// value at 218 and the three info slots at 196, 178 and 160. The name is then 160 - 4 - 62 = 94
// wide.
SquadRowDelegate::Layout SquadRowDelegate::layout(const QRect& row) {
  Layout at;
  const int top = row.top(), height = row.height();
  const auto band = [&](int left, int width) { return QRect(left, top, width, height); };
  int x = row.left() + kMargin;
  at.box = centredIn(band(x, kBoxSize.width()), kBoxSize);
  x += kBoxSize.width() + kGap;
  at.flag = centredIn(band(x, kFlagSize.width()), kFlagSize);
  x += kFlagSize.width() + kGap + 2;

  int right = row.right() + 1 - kMargin;
  at.reputation = band(right - kReputationWidth, kReputationWidth);
  right -= kReputationWidth + kGap;
  at.stars = centredIn(band(right - kStarsSize.width(), kStarsSize.width()), kStarsSize);
  right -= kStarsSize.width() + kGap + 2;
  at.value = band(right - kValueWidth, kValueWidth);
  right -= kValueWidth + kGap;
  // Counted down because the slots are laid from right to left, which leaves info[0] as the
  // leftmost.
  for (int i = 2; i >= 0; --i) {
    right -= kInfoSlot;
    at.info[i] = band(right, kInfoSlot);
  }
  // In a row too narrow for all columns the name shrinks to nothing, but its width never turns
  // negative.
  at.name = band(x, std::max(0, right - kGap - x));
  return at;
}

void SquadRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  // A model of another type, such as a proxy, fails the cast and the row is left unpainted.
  const auto* model = qobject_cast<const SquadListModel*>(index.model());
  const SquadRules::Row* row = model ? model->rowAt(index.row()) : nullptr;
  if (!row) return;
  const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
  const Layout at = layout(option.rect);
  // The view uses one painter for many rows, so the font, pen and render hint set here must be
  // undone at the end.
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing);
  painter->fillRect(option.rect, colourFromRGBA(row->shade));
  drawRoleBox(*painter, at.box, row->box);
  drawImage(*painter, at.flag, row->flag, ratio);

  QColor nameColour = colourFromRGBA(row->textColour);
  // The row's fade multiplies the colour's own alpha: 0.8 faded by 0.5 gives 0.4.
  nameColour.setAlphaF(nameColour.alphaF() * row->nameAlpha);
  const QString whole = QString::fromStdString(row->name);
  // Shrinking comes first, and the cut is measured with the font it settled on, so a name loses
  // letters only when the smaller size does not help.
  const QFont font = TextFit::steppedDown(nameFont(), whole, at.name.width(), kNameStepDown);
  painter->setFont(font);
  painter->setPen(nameColour);
  const QString name = TextFit::elide(QFontMetrics(font), whole, at.name.width(), "squad.name");
  painter->drawText(at.name, Qt::AlignLeft | Qt::AlignVCenter, name);

  if (row->person.manager) {
    // The won, drawn and lost shares stand where a player's pictures and
    // value would.
    const int left = at.info[0].left();
    // In the 400 wide row the shares run from 160 to 310, so each gets 50 pixels.
    const int width = (at.value.right() + 1 - left) / 3;
    painter->setFont(numberFont());
    painter->setPen(colourFromRGBA(row->textColour));
    for (int i = 0; i < 3; ++i)
      TextFit::draw(*painter, QRect(left + i * width, at.value.top(), width, at.value.height()), Qt::AlignCenter,
                    QString::fromStdString(row->results[static_cast<std::size_t>(i)]), "squad.managerResults");
  } else {
    // Pictures fill the slots from the left; a fourth or later one is not drawn.
    for (std::size_t i = 0; i < row->infoImages.size() && i < 3; ++i)
      drawImage(*painter, centredIn(at.info[i], QSize(kInfoSide, kInfoSide)), row->infoImages[i], ratio);
    QFont share = numberFont();
    share.setPixelSize(SquadRules::kShareFontSize);
    drawStyled(*painter, at.value, row->value, {numberFont(), std::nullopt, share});
  }
  drawImage(*painter, at.stars, row->starImage, ratio);
  drawStyled(*painter, at.reputation, row->reputation, {numberFont(), std::nullopt, std::nullopt});
  painter->restore();
}

// ---- SquadTableView ----

SquadTableView::SquadTableView(QWidget* parent) : QListView(parent) {
  setObjectName(QStringLiteral("table"));
  // The rows are for looking at and scrolling: no selection, focus frame or editor gets in the way
  // of the delegate's painting.
  setSelectionMode(QAbstractItemView::NoSelection);
  setFocusPolicy(Qt::NoFocus);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Lets Qt measure one row and assume the rest match, which holds because sizeHint gives every
  // row kRowHeight.
  setUniformItemSizes(true);
  setFrameShape(QFrame::NoFrame);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Always there, so the rows are laid out once for the room beside it.
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  setMouseTracking(false);
  // The rows sit on the screen's own backdrop.
  setAutoFillBackground(false);
  // The viewport is a widget of its own and would otherwise still fill its background.
  viewport()->setAutoFillBackground(false);
  setStyleSheet(QStringLiteral("QListView { background: transparent; }"));
  verticalScrollBar()->setStyleSheet(
      QStringLiteral("QScrollBar:vertical { width: 6px; background: transparent; margin: 0; }"
                     "QScrollBar::handle { background: rgba(255,255,255,70); border-radius: 3px; min-height: 20px; }"
                     "QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; }"
                     "QScrollBar::add-page, QScrollBar::sub-page { background: none; }"));
}

}  // namespace kelvray::ui
