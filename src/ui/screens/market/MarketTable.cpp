/*
 * Paints a list of people, one row each, without a widget per row. The model holds references to
 * people, which are looked up in the current game data whenever a row is read or painted, so a row
 * follows the person's present state. For each row the delegate asks the market rules for texts,
 * colours and picture names, and lays them out inward from both edges with the names in between.
 * Replacing the people keeps the scroll position; going back to the top is a separate call.
 */
#include "ui/screens/market/MarketTable.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <algorithm>
#include <cmath>

#include "model/career/GameFactory.h"
#include "model/world/FootyPerson.h"
#include "ui/framework/TextFit.h"
#include "ui/framework/Colours.h"
#include "ui/framework/Images.h"
#include "ui/framework/TQAppearance.h"
#include "rules/market/MarketRow.h"
#include "ui/framework/controls/PaintedRows.h"

namespace kelvray::ui {
namespace {

constexpr int kRoleWidth = 30;
constexpr int kFlagWidth = 20;
constexpr int kFlagHeight = 15;
constexpr int kLogoSide = 12;
constexpr int kStarsWidth = 48;
constexpr int kStarsHeight = 16;
constexpr int kValueWidth = 104;
constexpr int kReputationWidth = 40;
constexpr int kGap = 6;

QFont sized(QFont font, int delta) {
  // Qt refuses a pixel size of zero or less, so a large negative delta stops at 1. A 14 pixel font
  // with a delta of -3 becomes 11.
  font.setPixelSize(std::max(1, font.pixelSize() + delta));
  return font;
}

// One line of a styled text, each run in its own colour and font, on one
// baseline; what does not fit is cut at the box's edge.
void paintStyled(QPainter& painter, const QRect& box, const StyledText& text, const QFont& main,
                 const QFont& highlight, Qt::Alignment alignment, const char* place) {
  struct Piece {
    QString text;
    QFont font;
    QColor colour;
  };
  // The text is split into pieces in reading order, with the gaps between runs filled by plain
  // white ones. For ten bytes and one run at 4 of length 3, the pieces are bytes 0 to 3 plain, 4
  // to 6 styled and 7 to 9 plain. Offsets count bytes of the UTF-8 text, so a run must begin and
  // end on a character boundary.
  std::vector<Piece> pieces;
  std::size_t at = 0;
  const auto plain = [&](std::size_t from, std::size_t to) {
    if (to > from) pieces.push_back({QString::fromStdString(text.text.substr(from, to - from)), main, Qt::white});
  };
  for (const StyledText::Run& run : text.runs) {
    // Runs are expected in order of their start. One that begins inside an earlier run, or at or
    // past the end of the text, is skipped, and its bytes are still drawn by the other pieces.
    if (run.start < at || run.start >= text.text.size()) continue;
    plain(at, run.start);
    // A run that reaches past the end is shortened to it: at 8 with length 5 in ten bytes, it
    // covers 2.
    const std::size_t length = std::min(run.length, text.text.size() - run.start);
    const QFont& base = run.style == StyledText::Style::Highlight ? highlight : main;
    pieces.push_back({QString::fromStdString(text.text.substr(run.start, length)),
                      run.fontSizeDelta ? sized(base, *run.fontSizeDelta) : main, colourFromRGBA(run.colour)});
    at = run.start + length;
  }
  plain(at, text.text.size());

  // The pieces are measured before any is drawn, because right and centred alignment need the
  // whole width to find the start.
  qreal width = 0;
  for (const Piece& piece : pieces) width += QFontMetricsF(piece.font).horizontalAdvance(piece.text);
  TextFit::noteWidth(QString::fromStdString(text.text), static_cast<int>(std::ceil(width)), box.width(), place);
  const QFontMetricsF metrics(main);
  qreal x = box.left();
  // QRect's right() is the last pixel inside the box, so 1 is added to reach its edge. A box at 10
  // of width 40 has right() 49, and a text of width 30 then starts at 20. A text wider than the
  // box starts left of it and loses its beginning to the clip.
  if (alignment & Qt::AlignRight) x = box.right() + 1 - width;
  if (alignment & Qt::AlignHCenter) x = box.left() + (box.width() - width) / 2;
  // Centres the main font's ascent and descent in the box. With height 40, ascent 14 and descent 4
  // the baseline lies 25 below the top, leaving 11 pixels above and below. Smaller pieces stand on
  // this same baseline.
  const qreal baseline = box.top() + (box.height() + metrics.ascent() - metrics.descent()) / 2;
  painter.save();
  // Undone by the restore below, so that the clip does not reach what is painted next.
  painter.setClipRect(box);
  for (const Piece& piece : pieces) {
    painter.setFont(piece.font);
    painter.setPen(piece.colour);
    painter.drawText(QPointF(x, baseline), piece.text);
    x += QFontMetricsF(piece.font).horizontalAdvance(piece.text);
  }
  painter.restore();
}

void paintPicture(QPainter& painter, const std::string& name, const QRect& box, const QWidget& on) {
  // An empty name means the row has no such picture, and its place stays blank.
  if (name.empty()) return;
  const QPixmap picture = Images::pixmap(name, box.size(), on);
  if (!picture.isNull()) painter.drawPixmap(box.topLeft(), picture);
}

void paintLine(QPainter& painter, const QRect& box, const std::string& text, const QFont& font, QColor colour,
               const char* place) {
  // A long name is written up to two pixels smaller before it is cut.
  const QString whole = QString::fromStdString(text);
  const QFont sized = TextFit::steppedDown(font, whole, box.width(), 2);
  painter.setFont(sized);
  painter.setPen(colour);
  const QString shown = TextFit::elide(QFontMetrics(sized), whole, box.width(), place);
  painter.drawText(box, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shown);
}

}  // namespace

// ---- Model ----

void MarketListModel::setPeople(std::vector<PersonRef> people) {
  beginResetModel();
  people_ = std::move(people);
  endResetModel();
}

int MarketListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(people_.size());
}

QVariant MarketListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole) return {};
  // A reference may no longer lead to a person, in which case the row stays in the list with an
  // empty text.
  const FootyPerson* person = people_[static_cast<std::size_t>(index.row())].resolve(
      GameFactory::sharedInstance().gameData());
  return person ? QString::fromStdString(person->getName()) : QString();
}

// ---- Rows ----

MarketRowDelegate::MarketRowDelegate(const MarketListModel& model, QObject* parent)
    : QStyledItemDelegate(parent), model_(model) {
  refreshFonts();
}

void MarketRowDelegate::refreshFonts() {
  role_ = TQAppearance::getFontAvenirBold(12, 11);
  name_ = TQAppearance::getFontAvenirDemiBold(15, 13);
  club_ = TQAppearance::getFontAvenirRegular(12, 11);
  value_ = TQAppearance::getFontAvenirRegular(14, 13);
  share_ = TQAppearance::getFontAvenirRegular(MarketRow::kShareFontSize, MarketRow::kShareFontSize - 1);
  reputation_ = TQAppearance::getFontAvenirDemiBold(17, 15);
}

QSize MarketRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
  // The height is the same for every row, as the list's uniform item sizes require.
  return QSize(option.rect.width(), MarketRow::kHeight);
}

void MarketRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  GameFactory& career = GameFactory::sharedInstance();
  const auto row = static_cast<std::size_t>(index.row());
  // These early returns come before the painter is saved, so they leave no save without its
  // restore. A person who cannot be found leaves a blank row, and the rows after it keep their
  // places.
  if (row >= model_.people().size()) return;
  const FootyPerson* person = model_.people()[row].resolve(career.gameData());
  if (!person) return;
  const MarketRow shown = MarketRow::forPerson(*person, index.row(), career.userTeamUuid());
  // Pictures are asked for with the widget they are drawn on, so the view must supply one in the
  // option.
  const QWidget& on = *option.widget;
  const QRect r = option.rect;
  const QColor text = colourFromRGBA(shown.textColour);

  painter->save();
  painter->setRenderHint(QPainter::Antialiasing);
  painter->fillRect(r, colourFromRGBA(shown.shade));

  const QRect roleBox(r.left() + 4, r.top() + 6, kRoleWidth, r.height() - 12);
  QPainterPath plate;
  plate.addRoundedRect(QRectF(roleBox), 3, 3);
  painter->fillPath(plate, colourFromRGBA(shown.roleColour));
  painter->setFont(role_);
  painter->setPen(Qt::white);
  TextFit::draw(*painter, roleBox, Qt::AlignCenter | Qt::TextSingleLine, QString::fromStdString(shown.role), "market.role");

  // The left side, for a row starting at 0: the plate covers 4 to 33, the flag starts at 34 + 6 =
  // 40, and the names start at 40 + 20 + 6 = 66.
  const int flagLeft = roleBox.right() + 1 + kGap;
  paintPicture(*painter, shown.flag, QRect(flagLeft, r.top() + (r.height() - kFlagHeight) / 2, kFlagWidth, kFlagHeight),
               on);

  // From the right: reputation, value, stars; the names take what is left.
  const QRect reputation(r.right() - 4 - kReputationWidth, r.top(), kReputationWidth, r.height());
  paintStyled(*painter, reputation, shown.reputation, reputation_, reputation_, Qt::AlignRight, "market.reputation");
  const QRect value(reputation.left() - kGap - kValueWidth, r.top(), kValueWidth, r.height());
  // Highlighted runs that carry a size delta are written in the share font, the rest in the value
  // font.
  paintStyled(*painter, value, shown.value, value_, share_, Qt::AlignRight, "market.value");
  const QRect stars(value.left() - kGap - kStarsWidth, r.top() + (r.height() - kStarsHeight) / 2, kStarsWidth,
                    kStarsHeight);
  paintPicture(*painter, shown.stars, stars, on);

  const int nameLeft = flagLeft + kFlagWidth + kGap;
  // In a very narrow row the stars would start left of the names, and the width is then held at 0
  // rather than negative.
  const int nameWidth = std::max(0, stars.left() - kGap - nameLeft);
  paintLine(*painter, QRect(nameLeft, r.top() + 1, nameWidth, 17), shown.name, name_, text, "market.name");
  const QRect logo(nameLeft, r.top() + 18, kLogoSide, kLogoSide);
  paintPicture(*painter, shown.logo, logo, on);
  // With a logo at 66 the club's name starts at 77 + 4 = 81; without one it moves left to line up
  // with the name above. Its width is reduced by the same shift, so both lines end at the same
  // place.
  const int clubLeft = shown.logo.empty() ? nameLeft : logo.right() + 4;
  QColor clubColour = text;
  // The line for someone without a club is drawn at 60 percent of the text's own opacity.
  if (!shown.hasClub) clubColour.setAlphaF(clubColour.alphaF() * 0.6f);
  paintLine(*painter, QRect(clubLeft, r.top() + 17, std::max(0, nameLeft + nameWidth - clubLeft), 14), shown.club,
            club_, clubColour, "market.club");
  painter->restore();
}

// ---- List ----

MarketTable::MarketTable(QWidget* parent)
    : QListView(parent), model_(new MarketListModel(this)), delegate_(new MarketRowDelegate(*model_, this)) {
  setModel(model_);
  setItemDelegate(delegate_);
  setUniformItemSizes(true);
  setUpPaintedRows(*this);
  // Shown even for a short list, so the rows keep one width whatever the number of people.
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  viewport()->setAutoFillBackground(false);
  setStyleSheet(QStringLiteral(
      "QListView { background: transparent; }"
      "QScrollBar:vertical { width: 6px; background: transparent; margin: 0; }"
      "QScrollBar::handle { background: rgba(255,255,255,70); border-radius: 3px; min-height: 20px; }"
      "QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; }"
      "QScrollBar::add-page, QScrollBar::sub-page { background: none; }"));
  connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
    if (index.isValid()) emit picked(index.row());
  });
}

void MarketTable::setPeople(std::vector<PersonRef> people) {
  // A reset would lose the player's place in the list; it is kept, and only
  // the callers that mean to go back to the top do.
  const int offset = verticalScrollBar()->value();
  model_->setPeople(std::move(people));
  // The view would otherwise put off its layout after a reset, and the scroll bar's range would
  // not yet fit the new rows when the offset is set. If the new list is shorter, the bar limits
  // the offset to its end: 300 becomes 120 when 120 is the maximum.
  doItemsLayout();
  verticalScrollBar()->setValue(offset);
}

void MarketTable::scrollToStart() { verticalScrollBar()->setValue(0); }

QPoint MarketTable::tapPoint(int row) {
  const QModelIndex index = model_->index(row);
  // The row must be in view before its rectangle is read, or the point could lie outside the
  // viewport.
  scrollTo(index);
  return visualRect(index).center();
}

}  // namespace kelvray::ui
