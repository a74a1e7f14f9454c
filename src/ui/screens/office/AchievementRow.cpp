/*
 * Lays out one achievement as a strip of icon, description, bar, percentage and claim button. fill
 * pushes a prepared row into these widgets and remembers its type, which a press on the button
 * hands to the callback. The strip is placed by hand and not by a layout of the row, so slideIn
 * can move it while resizeEvent keeps it as large as the row. The description's font depends on
 * the label's width and is fitted again after a resize.
 */
#include "ui/screens/office/AchievementRow.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVariantAnimation>
#include <algorithm>

#include "ui/framework/Colours.h"
#include "ui/framework/Images.h"
#include "rules/common/Palette.h"
#include "ui/framework/TQAppearance.h"
#include "ui/framework/controls/CountingLabel.h"
#include "ui/framework/controls/TQButton.h"
#include "ui/framework/controls/TQProgressBar.h"
#include "ui/framework/effects/Curves.h"
#include "ui/framework/effects/ViewAnimation.h"
#include "ui/screens/office/OfficeChrome.h"

namespace kelvray::ui {

namespace {
constexpr int kIconSide = 26;
constexpr int kBarWidth = 80;
constexpr int kBarHeight = 12;
constexpr int kPercentWidth = 38;
constexpr int kClaimWidth = 92;
constexpr int kDescSize = 12;
constexpr int kSmallestDesc = 9;
const QString kSlideKey = QStringLiteral("slideIn");
}  // namespace

AchievementRow::AchievementRow(QWidget* parent, int index) : ShadedRow(parent, AchievementRules::kRowHeight) {
  setObjectName(QStringLiteral("achieveRow%1").arg(index));
  strip_ = new QWidget(this);
  strip_->setObjectName(QStringLiteral("viewStrip"));
  auto* layout = new QHBoxLayout(strip_);
  layout->setContentsMargins(6, 0, 6, 0);
  layout->setSpacing(6);

  imgIcon_ = OfficeChrome::label(strip_, "imgIcon", font(), palette::kText);
  imgIcon_->setFixedSize(kIconSide, kIconSide);
  imgIcon_->setAlignment(Qt::AlignCenter);
  layout->addWidget(imgIcon_);

  lblDesc_ = OfficeChrome::label(strip_, "lblDesc", TQAppearance::getFontAvenirMedium(kDescSize, 11), palette::kText);
  lblDesc_->setWordWrap(true);
  // A small minimum lets the description give up width first, while the icon, bar, percentage and
  // button keep their fixed sizes.
  lblDesc_->setMinimumWidth(10);
  layout->addWidget(lblDesc_, 1);

  progress_ = new TQProgressBar(strip_);
  progress_->setObjectName(QStringLiteral("progressBar"));
  progress_->buildProgressBar();
  progress_->setColourBar(colourFromRGBA(kBarColour), colourFromRGBA(kBarRim), colourFromRGBA(kBarBackground));
  progress_->setFixedSize(kBarWidth, kBarHeight);
  layout->addWidget(progress_);

  lblPercent_ = new CountingLabel(strip_);
  lblPercent_->setObjectName(QStringLiteral("lblPercent"));
  lblPercent_->setFont(TQAppearance::getFontAvenirDemiBold(12, 11));
  OfficeChrome::setTextColour(lblPercent_, palette::kText);
  lblPercent_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  lblPercent_->setFixedWidth(kPercentWidth);
  lblPercent_->setFormatter(
      [](double value) { return QString::fromStdString(AchievementRules::percentText(value)); });
  layout->addWidget(lblPercent_);

  btnClaim_ = OfficeChrome::button(strip_, "btnClaim", AchievementRules::kClaimIcon);
  btnClaim_->setFixedSize(kClaimWidth, AchievementRules::kRowHeight - 6);
  btnClaim_->setIconSide(18);
  layout->addWidget(btnClaim_);
  connect(btnClaim_, &QAbstractButton::clicked, this, [this] {
    // The type is read at the moment of the press, so a row that has been filled again reports its
    // current track. Without a callback the press does nothing.
    if (onClaim_) onClaim_(type_);
  });
}

void AchievementRow::fill(const AchievementRules::Row& row) {
  type_ = row.type;
  setShade(row.shade);
  imgIcon_->setPixmap(Images::pixmap(row.icon, QSize(kIconSide, kIconSide), *this));
  fitDescription(QString::fromStdString(row.desc));
  btnClaim_->setText(QString::fromStdString(row.claimCaption));
  btnClaim_->setFont(TQAppearance::getFontAvenirDemiBold(14, 13));
  btnClaim_->setEnabled(row.claimEnabled);
  if (row.claimEnabled) {
    btnClaim_->showHighlighted();
  } else {
    btnClaim_->showDisabled();
  }
  lblPercent_->countFrom(0, row.progress, kFillSeconds);
  // Emptied first, so a second fill does not start from the bar's earlier value; the bar and the
  // number share one duration and run together.
  progress_->setProgressBar(0);
  progress_->setProgressBarWithAnim(row.progress, kFillSeconds);
}

// Long descriptions (German, Russian) take a second line, and the font steps
// down until both lines fit beside the bar.
void AchievementRow::fitDescription(const QString& text) {
  // Each fit starts again from the full font and not from the label's current one, so the text can
  // grow back when the row gets wider.
  QFont font = TQAppearance::getFontAvenirMedium(kDescSize, 11);
  const int available = lblDesc_->width();
  // A label without real width yet skips the search and keeps the full size until a resize. If no
  // size fits, the text stays at kSmallestDesc: starting from 12, the sizes tried are 12, 11, 10
  // and 9.
  for (int size = font.pixelSize(); available > 10 && size >= kSmallestDesc; --size) {
    font.setPixelSize(size);
    const QRect needed = QFontMetrics(font).boundingRect(QRect(0, 0, available, 1000), Qt::TextWordWrap, text);
    // The width is tested as well, because word wrapping cannot break a single word that is longer
    // than the line.
    if (needed.height() <= height() && needed.width() <= available) break;
  }
  lblDesc_->setFont(font);
  lblDesc_->setText(text);
}

void AchievementRow::slideIn() {
  ViewAnimation* animation = ViewAnimation::add(this, kSlideKey);
  auto* slide = new QVariantAnimation;
  // In a row 400 wide the strip travels from -400 to 0; the row clips it, as Qt does with child
  // widgets, so the part still outside is not seen.
  slide->setStartValue(-width());
  slide->setEndValue(0);
  slide->setDuration(curves::toMilliseconds(kSlideSeconds));
  slide->setEasingCurve(curves::easeOut());
  QPointer<QWidget> strip(strip_);
  connect(slide, &QVariantAnimation::valueChanged, this, [strip](const QVariant& value) {
    if (strip) strip->move(value.toInt(), 0);
  });
  // Moved out before the animation starts, so the strip is not painted at rest first.
  strip_->move(-width(), 0);
  // The end state puts the strip at 0 whatever the last animated value was.
  animation->setEndState([strip] {
    if (strip) strip->move(0, 0);
  });
  animation->play(slide);
  animation->endAfter(kSlideSeconds);
}

void AchievementRow::resizeEvent(QResizeEvent* event) {
  ShadedRow::resizeEvent(event);
  strip_->resize(size());
  // The description was fitted to the room it had; the room may have grown.
  if (!lblDesc_->text().isEmpty()) {
    // The layout has to place the label first, otherwise fitDescription would measure against the
    // width from before the resize.
    strip_->layout()->activate();
    fitDescription(lblDesc_->text());
  }
}

}  // namespace kelvray::ui
