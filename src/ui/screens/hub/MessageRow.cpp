/*
 * Builds an inbox row from child labels in nested layouts and paints a rounded plate behind them.
 * The message's text picks the row kind, which sets the object name, the least height and whether
 * the plate is drawn. Touches are taken by the row itself: a left release inside its bounds calls
 * the handler given to setOnTap, and without a handler the tap does nothing.
 */
#include "ui/screens/hub/MessageRow.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include "foundation/LanguageHelper.h"
#include "ui/framework/Colours.h"
#include "ui/framework/Images.h"
#include "rules/common/Palette.h"
#include "ui/framework/RichText.h"
#include "ui/framework/TQAppearance.h"

namespace kelvray::ui {

namespace {

constexpr int kIconSide = 34;

// Makes a label whose text format is settled before any text arrives, so callers should set
// outside text only on the label returned here.
QLabel* textLabel(QWidget* parent, const char* name, const QFont& font, std::uint32_t colour) {
  auto* label = new QLabel(parent);
  label->setObjectName(QString::fromLatin1(name));
  // Senders, titles and texts can carry a club name the player typed.
  RichText::forOutsideText(*label);
  label->setFont(font);
  QPalette colours = label->palette();
  colours.setColor(QPalette::WindowText, colourFromRGBA(colour));
  label->setPalette(colours);
  return label;
}

}  // namespace

int MessageRow::minimumHeightFor(InboxModel::RowKind kind) {
  switch (kind) {
    case InboxModel::RowKind::Small:
      return 56;
    case InboxModel::RowKind::Medium:
      return 76;
    case InboxModel::RowKind::Big:
      return 96;
    // The empty row leaves the switch and shares the 56 of a small row.
    case InboxModel::RowKind::NoMessages:
      break;
  }
  return 56;
}

// The row keeps no reference to `message`: its texts are copied into the labels, so the inbox can
// delete the message while the row is still fading out.
MessageRow::MessageRow(QWidget* parent, const TextMessage& message, std::uint32_t titleColour)
    : QWidget(parent), kind_(InboxModel::rowKindForMessage(message.message())) {
  setObjectName(QString::fromLatin1(InboxModel::rowKindName(kind_)));
  setMinimumHeight(minimumHeightFor(kind_));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(8, 6, 10, 8);
  row->setSpacing(8);

  auto* icon = new QLabel(this);
  icon->setObjectName(QStringLiteral("imgIcon"));
  icon->setFixedSize(kIconSide, kIconSide);
  if (message.icon() && !message.icon()->empty())
    icon->setPixmap(Images::pixmap(*message.icon(), QSize(kIconSide, kIconSide), *this));
  // With no icon name, or no picture for it, the label is hidden. A hidden widget takes no room in
  // the layout, so the text starts further left.
  icon->setVisible(!icon->pixmap().isNull());
  row->addWidget(icon, 0, Qt::AlignTop);

  auto* column = new QVBoxLayout;
  column->setSpacing(2);
  auto* heading = new QHBoxLayout;
  auto* title = new QLabel(this);
  title->setObjectName(QStringLiteral("lblTitle"));
  const QFont titleFont = TQAppearance::getFontAvenirDemiBold(16, 14);
  QFont bracket = titleFont;
  // The second font is 13/16 of the title's size in whole pixels: 16 gives 13, and 14 gives 11.
  // Multiplying first matters, as 13 / 16 alone would be 0.
  bracket.setPixelSize(titleFont.pixelSize() * 13 / 16);
  RichText::show(*title, InboxModel::titleText(message, titleColour), {titleFont, bracket, std::nullopt});
  heading->addWidget(title, 1);
  auto* week = textLabel(this, "lblWeek", TQAppearance::getFontAvenirRegular(13, 12), palette::kTextDim);
  week->setText(QString::fromStdString(InboxModel::weekText(message)));
  heading->addWidget(week, 0, Qt::AlignRight | Qt::AlignTop);
  column->addLayout(heading);

  auto* body = textLabel(this, "lblMessage", TQAppearance::getFontAvenirRegular(14, 13), palette::kText);
  body->setWordWrap(true);
  body->setText(QString::fromStdString(message.message()));
  column->addWidget(body, 1, Qt::AlignTop);
  row->addLayout(column, 1);
}

MessageRow::MessageRow(QWidget* parent) : QWidget(parent), kind_(InboxModel::RowKind::NoMessages) {
  setObjectName(QString::fromLatin1(InboxModel::rowKindName(kind_)));
  setMinimumHeight(minimumHeightFor(kind_));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(8, 6, 8, 6);
  auto* title = textLabel(this, "lblTitle", TQAppearance::getFontAvenirRegular(17, 14), palette::kTextDim);
  title->setAlignment(Qt::AlignCenter);
  title->setText(QString::fromStdString(LanguageHelper::get("Message_NoMsgs")));
  row->addWidget(title);
}

void MessageRow::paintEvent(QPaintEvent*) {
  if (kind_ == InboxModel::RowKind::NoMessages) return;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(colourFromRGBA(palette::kRowOdd));
  // Half a pixel is taken off each side so the smoothed edge stays inside the widget.
  painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
}

// Taken, so the release comes back to this row.
void MessageRow::mousePressEvent(QMouseEvent* event) { event->accept(); }

void MessageRow::mouseReleaseEvent(QMouseEvent* event) {
  event->accept();
  // Qt sends the release to the row that took the press, even when the pointer has left it, so the
  // bounds check lets the player drag off to cancel. The handler is called last because it may
  // hide this row and schedule its deletion.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onTap_) onTap_(this);
}

}  // namespace kelvray::ui
