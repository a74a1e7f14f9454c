/*
 * Runs and paints a push button that keeps two states: the resting one in pressState_, and the
 * shown one in shownState_ and look_. The show methods set both, a press changes only the shown
 * one, and a release brings the resting one back. The caption is either text(), painted in
 * paintEvent, or a child QLabel that paints itself. layoutLabel and paintEvent both place the icon
 * through iconRect and must hand it the same content area, or icon and label drift apart. Scale
 * and fade are left to GfxHelper, whose resting alpha also decides in hitButton whether presses
 * count.
 */
#include "ui/framework/controls/TQButton.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "ui/framework/Colours.h"
#include "rules/common/Palette.h"
#include "ui/framework/Images.h"
#include "ui/framework/TQAppearance.h"
#include "ui/framework/effects/GfxHelper.h"

namespace kelvray::ui {

namespace {
constexpr qreal kPadding = 8;
constexpr qreal kIconGap = 6;
}  // namespace

TQButton::TQButton(QWidget* parent) : QAbstractButton(parent) {
  setDefaultProperties();
  connect(this, &QAbstractButton::pressed, this, &TQButton::onPressed);
  connect(this, &QAbstractButton::released, this, &TQButton::onReleased);
}

TQButton::TQButton(const QString& text, QWidget* parent) : TQButton(parent) { setText(text); }

// Can be called again later: a label already set gets the font through changeEvent and the colour
// through refreshButton, so textColour_ has to be set before that call.
void TQButton::setDefaultProperties() {
  setFocusPolicy(Qt::NoFocus);
  cornerRadius_ = 4;
  textColour_ = colourFromRGBA(palette::kButtonText);
  setFont(TQAppearance::getFontAvenirRegular(17, 14));
  pressState_ = ButtonLook::Deselected;
  refreshButton(pressState_);
}

void TQButton::showDeselected() {
  pressState_ = ButtonLook::Deselected;
  refreshButton(pressState_);
}
void TQButton::showSelected() {
  pressState_ = ButtonLook::Selected;
  refreshButton(pressState_);
}
void TQButton::showHighlighted() {
  pressState_ = ButtonLook::Highlighted;
  refreshButton(pressState_);
}
void TQButton::showDisabled() {
  pressState_ = ButtonLook::Disabled;
  refreshButton(pressState_);
}

void TQButton::refreshButton(int state) {
  shownState_ = state;
  look_ = ButtonLook::forState(state);
  refreshLabelColour();
  update();
}

void TQButton::onPressed() { refreshButton(ButtonLook::Highlighted); }

// Qt emits released before clicked, so a look that a clicked handler sets comes after this one and
// stays.
void TQButton::onReleased() { refreshButton(pressState_); }

void TQButton::setPanelMode() {
  cornerRadius_ = 0;
  refreshButton(pressState_);
}

void TQButton::setIconName(const std::string& name) {
  iconName_ = name;
  layoutLabel();
  update();
  updateGeometry();
}

void TQButton::setTextColour(const QColor& colour) {
  textColour_ = colour;
  refreshLabelColour();
  update();
}

void TQButton::setLabel(QLabel* label, bool centred) {
  labelCentred_ = centred;
  // Setting the same label again must stop here, or the next line would schedule the label still
  // in use for deletion.
  if (label_ == label) return;
  if (label_) label_->deleteLater();
  label_ = label;
  if (label) {
    label->setParent(this);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    label->setFocusPolicy(Qt::NoFocus);
    // A button's children would otherwise take the button's text role.
    label->setForegroundRole(QPalette::WindowText);
    label->setFont(font());
    layoutLabel();
    refreshLabelColour();
    label->show();
  }
  update();
}

// The label paints itself, out of reach of the painter opacity in paintEvent, so the look's alpha
// goes into its colour. It is worked out from textColour_ each time and not from the label's
// palette, so repeated calls don't add up: 0.8 under a contentAlpha of 0.5 stays 0.4.
void TQButton::refreshLabelColour() {
  if (!label_) return;
  QColor colour = textColour_;
  colour.setAlphaF(colour.alphaF() * look_.contentAlpha);
  QPalette palette = label_->palette();
  palette.setColor(QPalette::WindowText, colour);
  label_->setPalette(palette);
}

// On a 200 by 50 button the content runs from x 8 to 192 and the icon is 30 wide by default. A
// label that isn't centred leaves the icon at 8 to 38 and starts at 44. A centred one 60 wide
// makes a group of 30 + 6 + 60 = 96, so the icon starts at 100 - 48 = 52 and the label at 88.
void TQButton::layoutLabel() {
  if (!label_) return;
  QRectF content = QRectF(rect()).adjusted(kPadding, 0, -kPadding, 0);
  const QRectF icon = iconRect(content, centredLabelWidth(content));
  if (!icon.isEmpty()) content.setLeft(icon.right() + kIconGap);
  label_->setGeometry(content.toAlignedRect());
  // Beside an icon the caption starts at the icon, so the pair reads as one.
  label_->setAlignment(icon.isEmpty() ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter);
}

qreal TQButton::centredLabelWidth(const QRectF& content) const {
  if (!label_ || !labelCentred_) return 0;
  return std::min<qreal>(label_->sizeHint().width(), std::max<qreal>(0, content.width() - iconSide() - kIconGap));
}

void TQButton::animPopInDuration(double d, double alpha) {
  GfxHelper::removeAllAnimations(this);
  GfxHelper::popIn(this, 0.9, 1.0, 1.0, d, 0);
  // animateAlpha fades from the present opacity, so it is set to 0 first; without this the button
  // would start out as visible as it was.
  GfxHelper::setAlpha(this, 0);
  GfxHelper::animateAlpha(this, alpha, d);
}

void TQButton::animPopOutDuration(double d) {
  GfxHelper::removeAllAnimations(this);
  // The shrink and the fade both take d; the return to full size takes another half of d, when the
  // button is already invisible.
  GfxHelper::popIn(this, 1.0, 0.9, 1.0, d, 0);
  GfxHelper::animateAlpha(this, 0, d);
}

bool TQButton::hitButton(const QPoint& pos) const {
  // As on a touch screen, a button faded (or fading) out is not there to
  // press.
  return GfxHelper::restingAlpha(this) >= 0.01 && QAbstractButton::hitButton(pos);
}

// The height comes from the font and not from height(), so the hint doesn't depend on the present
// size. Text 50 wide at height 36 with an icon gives 50 + 32 + 21.6 + 6 = 109.6, rounded up to
// 110.
QSize TQButton::sizeHint() const {
  const QFontMetricsF metrics(font());
  const qreal textWidth = label_ ? label_->sizeHint().width() : metrics.horizontalAdvance(text());
  const int height = std::max(36, static_cast<int>(std::ceil(metrics.height())) + 16);
  qreal width = textWidth + 2 * kPadding + 16;
  if (!iconName_.empty() || !icon().isNull()) width += height * 0.6 + kIconGap;
  return QSize(std::max(44, static_cast<int>(std::ceil(width))), height);
}

QSize TQButton::minimumSizeHint() const { return QSize(24, 24); }

void TQButton::resizeEvent(QResizeEvent* event) {
  QAbstractButton::resizeEvent(event);
  layoutLabel();
}

bool TQButton::event(QEvent* event) {
  // An "&" in a caption (a club called "Bath & Wells") gives the button a
  // mnemonic; swallowed, so no key presses a button past input blocking.
  if (event->type() == QEvent::Shortcut) return true;
  // A centred label whose text changed asks its parent to lay it out
  // again, but only while shown: a text set on a hidden screen is laid out
  // as the screen comes back.
  if (labelCentred_ && (event->type() == QEvent::LayoutRequest || event->type() == QEvent::Show)) {
    layoutLabel();
    update();
  }
  return QAbstractButton::event(event);
}

void TQButton::changeEvent(QEvent* event) {
  QAbstractButton::changeEvent(event);
  if (event->type() == QEvent::FontChange && label_) label_->setFont(font());
}

void TQButton::setIconSide(int side) {
  iconSide_ = std::max(0, side);
  layoutLabel();
  update();
}

// Six tenths of the height, less where that would leave under 4 px above and below: height 50
// gives 30, height 18 gives 10 and not 11. A side set by setIconSide is used as it is.
qreal TQButton::iconSide() const {
  if (iconSide_ > 0) return iconSide_;
  return std::max(0.0, std::min(height() - 8.0, std::round(height() * 0.6)));
}

QRectF TQButton::iconRect(const QRectF& content, qreal textWidth) const {
  if (iconName_.empty() && icon().isNull()) return {};
  const qreal side = iconSide();
  const qreal total = textWidth > 0 ? side + kIconGap + textWidth : side;
  const qreal left =
      label_ && !labelCentred_ ? content.left() : content.center().x() - std::min(total, content.width()) / 2;
  return QRectF(std::max(content.left(), left), content.center().y() - side / 2, side, side);
}

QPixmap TQButton::iconPixmap(QSize size) const {
  if (size.isEmpty()) return {};
  if (iconName_.empty()) return icon().pixmap(size, devicePixelRatioF());
  return Images::pixmap(iconName_, size, *this);
}

qreal TQButton::captionRoom() const {
  const bool hasIcon = !iconName_.empty() || !icon().isNull();
  return std::max<qreal>(0, width() - 2 * kPadding - (hasIcon ? iconSide() + kIconGap : 0));
}

QFont TQButton::captionFont() const {
  // A caption a language writes longer steps down a little before it is
  // cut.
  QFont fitted = font();
  // A 17 px font goes down to 14 at the lowest. A font sized in points reports -1 here, so the
  // loop never runs and it is returned unchanged.
  const int smallest = fitted.pixelSize() - 3;
  while (fitted.pixelSize() > std::max(1, smallest) &&
         QFontMetricsF(fitted).horizontalAdvance(text()) >= captionRoom())
    fitted.setPixelSize(fitted.pixelSize() - 1);
  return fitted;
}

QString TQButton::shownCaption() const {
  return QFontMetricsF(captionFont()).elidedText(text(), Qt::ElideRight, captionRoom());
}

void TQButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  const QRectF face = rect();

  QPainterPath plate;
  plate.addRoundedRect(face, cornerRadius_, cornerRadius_);
  painter.setClipPath(plate);
  painter.fillRect(face, colourFromRGBA(look_.background));

  // Caption and icon, at the look's alpha.
  painter.save();
  painter.setOpacity(look_.contentAlpha);
  const QRectF content = face.adjusted(kPadding, 0, -kPadding, 0);
  const QFont captionFace = captionFont();
  const QFontMetricsF metrics(captionFace);
  const bool ownText = !label_ && !text().isEmpty();
  const QString caption = ownText ? shownCaption() : QString();
  const qreal textWidth = ownText ? metrics.horizontalAdvance(caption) : centredLabelWidth(content);
  const QRectF iconArea = iconRect(content, textWidth);
  if (!iconArea.isEmpty()) {
    const QPixmap pixmap = iconPixmap(iconArea.size().toSize());
    painter.drawPixmap(iconArea, pixmap, QRectF(QPointF(0, 0), pixmap.size()));
  }
  if (ownText) {
    painter.setFont(captionFace);
    painter.setPen(textColour_);
    QRectF textArea = content;
    if (!iconArea.isEmpty()) textArea = QRectF(iconArea.right() + kIconGap, face.top(), textWidth, face.height());
    painter.drawText(textArea, Qt::AlignCenter | Qt::TextSingleLine, caption);
  }
  painter.restore();

  // The rim, drawn inside the plate as a layer border is.
  painter.setClipping(false);
  QPen rim(colourFromRGBA(look_.border));
  rim.setWidthF(1);
  painter.setPen(rim);
  painter.setBrush(Qt::NoBrush);
  // A 1 px pen straddles its path, so the path is moved in by 0.5 and a radius of 4 becomes 3.5;
  // square corners stay at 0.
  const qreal inner = std::max(0.0, cornerRadius_ - 0.5);
  painter.drawRoundedRect(face.adjusted(0.5, 0.5, -0.5, -0.5), inner, inner);
}

}  // namespace kelvray::ui
