#include "ui/screens/match/MatchRows.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <algorithm>
#include <string>

#include "match/RTMatchViewContainer.h"
#include "ui/framework/controls/SummaryWidgets.h"
#include "platform/Platform.h"
#include "ui/framework/Colours.h"
#include "ui/framework/Images.h"
#include "rules/common/Palette.h"
#include "ui/framework/controls/CountingLabel.h"
#include "ui/framework/effects/GfxHelper.h"
#include "ui/screens/match/MatchFonts.h"

namespace kelvray::ui {
namespace {

constexpr int kIconSide = 13;
constexpr int kPositionWidth = 26;
// The least room between the two ratings of a row.
constexpr int kRatingGap = 4;

void setTextColour(QLabel* label, std::uint32_t rgba, double alpha = 1.0) {
  QColor colour = colourFromRGBA(rgba);
  colour.setAlphaF(colour.alphaF() * alpha);
  QPalette colours = label->palette();
  colours.setColor(QPalette::WindowText, colour);
  label->setPalette(colours);
}

void paintRow(QWidget* row, int index) {
  row->setAutoFillBackground(true);
  GfxHelper::setBackground(row, colourFromRGBA(PitchRowView::rowBackground(index)));
  row->setFixedHeight(PitchRowView::rowHeight(index));
}

// The substitutes' block starts under a hairline.
void paintBlockLine(QWidget* row, int index) {
  if (index == 0 || !PitchRowView::isSeparatorRow(index)) return;
  QPainter painter(row);
  painter.fillRect(QRect(0, 0, row->width(), 1), colourFromRGBA(palette::kSeparator));
}

QString formatRating(double value) { return QString::fromStdString(PitchRowView::ratingText(value)); }

}  // namespace

// ---- Player rows ----

PitchRowWidget::PitchRowWidget(PitchRowView::Side side, int index, QWidget* parent)
    : QWidget(parent), side_(side), index_(index) {
  setObjectName(QStringLiteral("row%1").arg(index));
  paintRow(this, index);

  position_ = new QLabel(this);
  position_->setObjectName(QStringLiteral("lblPosition"));
  position_->setTextFormat(Qt::PlainText);
  position_->setAlignment(Qt::AlignCenter);
  position_->setFixedSize(kPositionWidth, 15);
  position_->setAutoFillBackground(true);
  position_->setFont(match_fonts::rowDetail());
  setTextColour(position_, palette::kText);

  // Names come from the world and from the player's own typing: never
  // markup. A long one steps its font down as the ratings column opens
  // beside it, then shows its first name as an initial, and is cut only
  // past that. A captain who scored twice, made two and was booked leaves
  // his name under two thirds of the row: his initial and surname take a
  // pixel more off then.
  name_ = new ElidedLabel(this);
  name_->setObjectName(QStringLiteral("lblName"));
  name_->setFont(match_fonts::rowName());
  name_->setStepDown(3);
  name_->setMinimumWidth(10);
  name_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  const bool left = side == PitchRowView::Side::Left;
  name_->setAlignment(Qt::AlignVCenter | (left ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignAbsolute);

  sub_ = icon("imgSub");
  card_ = icon("imgCard");
  injury_ = icon("imgInjury");
  goal_ = icon("imgGoal");
  goals_ = count("lblGoals");
  assist_ = icon("imgAssist");
  assists_ = count("lblAssists");

  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(3, 0, 3, 0);
  layout->setSpacing(2);
  // From the outer edge towards the middle of the screen.
  const std::array<QWidget*, 9> order = {position_, name_, goal_, goals_, assist_, assists_, card_, injury_, sub_};
  if (left) {
    for (QWidget* widget : order) layout->addWidget(widget, widget == name_ ? 1 : 0);
  } else {
    for (auto it = order.rbegin(); it != order.rend(); ++it) layout->addWidget(*it, *it == name_ ? 1 : 0);
  }
  layout->insertSpacing(left ? 1 : layout->count() - 1, 3);
}

QLabel* PitchRowWidget::icon(const char* objectName) {
  auto* label = new QLabel(this);
  label->setObjectName(QString::fromLatin1(objectName));
  label->setFixedSize(kIconSide, kIconSide);
  label->hide();
  return label;
}

QLabel* PitchRowWidget::count(const char* objectName) {
  auto* label = new QLabel(this);
  label->setObjectName(QString::fromLatin1(objectName));
  label->setTextFormat(Qt::PlainText);
  label->setFont(match_fonts::rowDetail());
  setTextColour(label, palette::kText);
  label->hide();
  return label;
}

void PitchRowWidget::setIcon(QLabel* label, const std::string& image) {
  label->setVisible(!image.empty());
  if (image.empty()) return;
  // Remembered, so a row redrawn with the same icon does not draw it again.
  const QString name = QString::fromStdString(image);
  if (label->property("image").toString() == name) return;
  label->setProperty("image", name);
  label->setPixmap(Images::pixmap(image, label->size(), *this));
}

void PitchRowWidget::setRow(const RTMatchViewContainer& row) {
  const PitchRowView::Row shown = PitchRowView::forRow(row, side_);
  position_->setText(QString::fromStdString(shown.position));
  GfxHelper::setBackground(position_, colourFromRGBA(shown.positionColour));
  name_->setFullText(QString::fromStdString(shown.name), QString::fromStdString(shown.shortName));
  setTextColour(name_, shown.nameColour, shown.nameAlpha);
  setIcon(sub_, shown.subIcon);
  setIcon(card_, shown.cardIcon);
  setIcon(injury_, shown.injured ? PitchRowView::kInjuryIcon : "");
  setIcon(goal_, shown.goalIcon ? PitchRowView::kGoalIcon : "");
  setIcon(assist_, shown.assistIcon ? PitchRowView::kAssistIcon : "");
  goals_->setText(QString::fromStdString(shown.goalCount));
  goals_->setVisible(!shown.goalCount.empty());
  assists_->setText(QString::fromStdString(shown.assistCount));
  assists_->setVisible(!shown.assistCount.empty());
}

void PitchRowWidget::paintEvent(QPaintEvent* event) {
  QWidget::paintEvent(event);
  paintBlockLine(this, index_);
}

QLabel* PitchRowWidget::shownIcon(const char* objectName) const {
  auto* label = findChild<QLabel*>(QString::fromLatin1(objectName), Qt::FindDirectChildrenOnly);
  return label && !label->isHidden() ? label : nullptr;
}

// ---- Rating rows ----

RatingRowWidget::RatingRowWidget(int index, QWidget* parent) : QWidget(parent), index_(index) {
  setObjectName(QStringLiteral("rating%1").arg(index));
  setFixedHeight(PitchRowView::rowHeight(index));
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  const std::array<const char*, 2> names = {"lblHomeRating", "lblAwayRating"};
  for (std::size_t i = 0; i < ratings_.size(); ++i) {
    // Each half of the row has its own shade, as the sheets beside it do.
    auto* cell = new QWidget(this);
    cell->setObjectName(i == 0 ? QStringLiteral("viewHomeRating") : QStringLiteral("viewAwayRating"));
    paintRow(cell, index);
    auto* cellLayout = new QHBoxLayout(cell);
    cellLayout->setContentsMargins(0, 0, 0, 0);
    auto* rating = new CountingLabel(cell);
    rating->setObjectName(QString::fromLatin1(names[i]));
    rating->setAlignment(Qt::AlignCenter);
    rating->setFont(match_fonts::rating());
    rating->setFormatter(&formatRating);
    // The halves share the column evenly however wide their texts: a text
    // may not widen its half past the column, which would cut the away
    // rating off and push the two texts together.
    rating->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    cellLayout->addWidget(rating);
    layout->addWidget(cell, 1);
    ratings_[i] = rating;
  }
}

void RatingRowWidget::paintEvent(QPaintEvent* event) {
  QWidget::paintEvent(event);
  paintBlockLine(this, index_);
}

void RatingRowWidget::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  fitRatings();
}

// While the column opens, a half too narrow for its rating shows none
// rather than a part of it; the text comes in once it fits with room to
// spare beside its neighbour.
void RatingRowWidget::fitRatings() {
  for (CountingLabel* label : ratings_) {
    const QFontMetrics metrics(label->font());
    const int text = std::max(metrics.horizontalAdvance(label->text()),
                              metrics.horizontalAdvance(formatRating(label->target())));
    label->setVisible(width() / 2 >= text + kRatingGap);
  }
}

void RatingRowWidget::setRatings(const RTMatchViewContainer* home, const RTMatchViewContainer* away,
                                 double duration) {
  const std::array<const RTMatchViewContainer*, 2> rows = {home, away};
  for (std::size_t i = 0; i < ratings_.size(); ++i) {
    CountingLabel* label = ratings_[i];
    if (!rows[i]) {
      // A side with fewer rows leaves its half of the row empty.
      label->setValue(0);
      label->clear();
      continue;
    }
    const PitchRowView::Rating shown = PitchRowView::forRating(*rows[i]);
    setTextColour(label, shown.colour);
    const double rating = rows[i]->rating();
    if (!(duration > 0)) {
      label->setValue(rating);
      GfxHelper::setAlpha(label, shown.alpha);
      continue;
    }
    GfxHelper::setAlpha(label, 0);
    label->countFrom(0, rating, duration);
    QPointer<CountingLabel> fading(label);
    const double alpha = shown.alpha;
    platform::Platform::dispatcher().postMainAfter(0.25 * duration, [fading, alpha, duration] {
      if (fading) GfxHelper::animateAlpha(fading, alpha, 0.75 * duration);
    });
  }
  fitRatings();
}

}  // namespace kelvray::ui
