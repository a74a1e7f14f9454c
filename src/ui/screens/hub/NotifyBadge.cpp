/*
 * Draws a count on a red, rimmed pill that starts hidden. setCount shows or hides it, sets its
 * width and fits the label to it, and paintEvent draws to whatever size that left.
 */
#include "ui/screens/hub/NotifyBadge.h"

#include <QLabel>
#include <QPainter>

#include "ui/framework/LayoutCheck.h"
#include "ui/framework/Colours.h"
#include "ui/framework/TQAppearance.h"

namespace kelvray::ui {

namespace {
constexpr std::uint32_t kBadgeFill = 0xE53935FF;
constexpr std::uint32_t kBadgeRim = 0xFFFFFFE6;
}  // namespace

NotifyBadge::NotifyBadge(QWidget* parent, const char* viewName, const char* labelName) : QWidget(parent) {
  setObjectName(QString::fromLatin1(viewName));
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setProperty(LayoutCheck::kLiesOver, "a count pinned to the corner of its button");
  label_ = new QLabel(this);
  label_->setObjectName(QString::fromLatin1(labelName));
  label_->setTextFormat(Qt::PlainText);
  label_->setAlignment(Qt::AlignCenter);
  label_->setFont(TQAppearance::getFontAvenirDemiBold(13, 12));
  QPalette colours = label_->palette();
  colours.setColor(QPalette::WindowText, Qt::white);
  label_->setPalette(colours);
  resize(kSide, kSide);
  hide();
}

// No value hides the badge; an empty string still counts as a value and shows it.
void NotifyBadge::setCount(const std::optional<std::string>& text) {
  setVisible(text.has_value());
  label_->setText(text ? QString::fromStdString(*text) : QString());
  // "+9" needs a little more room than a digit.
  const int width = text && text->size() > 1 ? kSide + 6 : kSide;
  // One character gives a width of 20, "+9" gives 26. The left edge stays put, so the extra room
  // goes to the right.
  resize(width, kSide);
  label_->setGeometry(rect());
}

void NotifyBadge::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QPen rim(colourFromRGBA(kBadgeRim));
  rim.setWidthF(1.5);
  painter.setPen(rim);
  painter.setBrush(colourFromRGBA(kBadgeFill));
  // The rim is 1.5 wide and reaches 0.75 outside its path, so an inset of 1 keeps it from being
  // cut off. A 20 by 20 badge leaves an 18 by 18 face with radius 9, a full circle; at 26 wide it
  // becomes a pill.
  const QRectF face = QRectF(rect()).adjusted(1, 1, -1, -1);
  painter.drawRoundedRect(face, face.height() / 2, face.height() / 2);
}

}  // namespace kelvray::ui
