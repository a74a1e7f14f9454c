/*
 * Lays out three frameless scroll lists side by side (home rows, ratings, away rows) and keeps
 * them at one scroll offset. reload has to come before the ratings can show anything: it stores
 * pointers to the caller's two row vectors, makes new row widgets where a count has changed and
 * hands each row its data. The middle list's width is a single number, which hideRatings sets to
 * zero and showRatings animates. Each change of that number, like each resize, places all three
 * lists afresh.
 */
#include "ui/screens/match/TeamSheets.h"

#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QVariantAnimation>
#include <algorithm>
#include <array>

#include "match/RTMatchViewContainer.h"
#include "ui/framework/effects/Curves.h"
#include "ui/framework/effects/ViewAnimation.h"
#include "ui/screens/match/MatchRows.h"

namespace kelvray::ui {
namespace {

constexpr int kGap = 2;
// One key for both sides of the reveal, so hideRatings removes the very animation that showRatings
// adds.
constexpr const char* kRevealKey = "ratingsReveal";

}  // namespace

TeamSheets::TeamSheets(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("viewSheets"));
  const std::array<const char*, 3> names = {"tblPlayersLeft", "tblRatingsCenter", "tblPlayersRight"};
  for (std::size_t i = 0; i < lists_.size(); ++i) {
    auto* list = new QScrollArea(this);
    list->setObjectName(QString::fromLatin1(names[i]));
    list->setFrameShape(QFrame::NoFrame);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Hidden, the vertical bar still holds the list's offset; followScroll and isRowInView both
    // work through it.
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setWidgetResizable(true);
    list->setFocusPolicy(Qt::NoFocus);
    list->viewport()->setAutoFillBackground(false);
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("content"));
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // This stretch must stay the last item: it takes up the spare height, so a few rows sit at the
    // top, and rebuild relies on it when it clears down to one item.
    layout->addStretch(1);
    list->setWidget(content);
    // The list would paint its rows on an opaque plate; they lie on the
    // screen's own backdrop instead.
    content->setAutoFillBackground(false);
    connect(list->verticalScrollBar(), &QScrollBar::valueChanged, this, &TeamSheets::followScroll);
    lists_[i] = list;
    layouts_[i] = layout;
  }
  // Comes last because it lays out the lists, so all three pointers must be filled in by now.
  hideRatings();
}

// ---- Rows ----

void TeamSheets::rebuild(QVBoxLayout* layout, std::size_t count, const std::function<QWidget*(int)>& make) {
  // Everything but the closing stretch goes; the new rows take its place.
  while (layout->count() > 1) {
    // takeAt gives up the layout item but not the widget in it, so the two are freed separately.
    // deleteLater keeps the old row alive until control is back in the event loop.
    QLayoutItem* item = layout->takeAt(0);
    if (QWidget* widget = item->widget()) widget->deleteLater();
    delete item;
  }
  // The rows are made without a parent; insertWidget hands them to the content widget, which then
  // owns them.
  for (std::size_t i = 0; i < count; ++i) layout->insertWidget(static_cast<int>(i), make(static_cast<int>(i)));
}

void TeamSheets::reload(const Rows& home, const Rows& away) {
  // Only the addresses are kept. Both vectors must outlive this call, since showRatings reads
  // through them later.
  home_ = &home;
  away_ = &away;
  // With an unchanged count the widgets are reused and just get new data below. Otherwise the
  // pointers are dropped first, as rebuild deletes what they point to, and the lambda refills them
  // in index order.
  if (homeRows_.size() != home.size()) {
    homeRows_.clear();
    rebuild(layouts_[0], home.size(), [this](int i) {
      auto* row = new PitchRowWidget(PitchRowView::Side::Left, i);
      homeRows_.push_back(row);
      return row;
    });
  }
  if (awayRows_.size() != away.size()) {
    awayRows_.clear();
    rebuild(layouts_[2], away.size(), [this](int i) {
      auto* row = new PitchRowWidget(PitchRowView::Side::Right, i);
      awayRows_.push_back(row);
      return row;
    });
  }
  // The column has a row for each away row, beside the home row of the
  // same place.
  if (ratingRows_.size() != away.size()) {
    ratingRows_.clear();
    rebuild(layouts_[1], away.size(), [this](int i) {
      auto* row = new RatingRowWidget(i);
      ratingRows_.push_back(row);
      return row;
    });
  }
  for (std::size_t i = 0; i < home.size(); ++i) homeRows_[i]->setRow(home[i]);
  for (std::size_t i = 0; i < away.size(); ++i) awayRows_[i]->setRow(away[i]);
  refreshRatings(0);
}

void TeamSheets::refreshRatings(double duration) {
  if (!home_ || !away_) return;
  // A place past the end of one team's rows gets null for that side. With 14 home and 16 away
  // rows, ratings 14 and 15 have no home row.
  for (std::size_t i = 0; i < ratingRows_.size(); ++i) {
    const RTMatchViewContainer* home = i < home_->size() ? &(*home_)[i] : nullptr;
    const RTMatchViewContainer* away = i < away_->size() ? &(*away_)[i] : nullptr;
    // Rows scrolled out of sight simply show their ratings.
    ratingRows_[i]->setRatings(home, away, isRowInView(static_cast<int>(i)) ? duration : 0);
  }
}

bool TeamSheets::isRowInView(int index) const {
  // By the rows' fixed heights, against the home sheet, which is always laid
  // out; the column may not have been yet.
  int top = 0;
  for (int i = 0; i < index; ++i) top += PitchRowView::rowHeight(i);
  const int shownTop = lists_[0]->verticalScrollBar()->value();
  const int shownBottom = shownTop + lists_[0]->viewport()->height();
  // Any visible part counts, but touching an edge does not. If rows were 30 high, an offset of 60
  // and a viewport of 100 would show rows 2 to 5: row 1 ends at 60 and row 6 starts at 180, beyond
  // 160.
  return top + PitchRowView::rowHeight(index) > shownTop && top < shownBottom;
}

void TeamSheets::scrollToTop() {
  for (QScrollArea* list : lists_) list->verticalScrollBar()->setValue(0);
}

void TeamSheets::followScroll(int value) {
  // Setting a bar emits valueChanged, which leads back here. Without the flag, a list with a
  // shorter range would push its clamped value onto the others.
  if (following_) return;
  following_ = true;
  for (QScrollArea* list : lists_) list->verticalScrollBar()->setValue(value);
  following_ = false;
}

// ---- The ratings column ----

void TeamSheets::hideRatings() {
  // Closed, the column keeps its place at no width, so it stays laid out
  // and scrolled with the sheets.
  ViewAnimation::remove(this, QString::fromLatin1(kRevealKey));
  // Set last, so zero stands whatever width an interrupted reveal had reached.
  setRatingsWidth(0);
}

void TeamSheets::showRatings(double duration, std::function<void()> done) {
  // Rows in view get three quarters of the time: 0.5625 seconds for a reveal of 0.75.
  refreshRatings(0.75 * duration);
  auto* animation = ViewAnimation::add(this, QString::fromLatin1(kRevealKey));
  auto* motion = new QVariantAnimation;
  motion->setStartValue(0.0);
  motion->setEndValue(static_cast<double>(kRatingsWidth));
  motion->setDuration(curves::toMilliseconds(duration));
  motion->setEasingCurve(curves::easeOut());
  QPointer<TeamSheets> self(this);
  connect(motion, &QVariantAnimation::valueChanged, this,
          [self](const QVariant& value) { if (self) self->setRatingsWidth(static_cast<int>(value.toDouble() + 0.5)); });
  // Sets the exact full width at the end, without relying on where the last step landed.
  animation->setEndState([self] { if (self) self->setRatingsWidth(kRatingsWidth); });
  animation->play(motion);
  animation->endAfter(duration, std::move(done));
}

void TeamSheets::setRatingsWidth(int width) {
  ratingsWidth_ = width;
  layoutLists();
}

void TeamSheets::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  layoutLists();
}

void TeamSheets::layoutLists() {
  // Closed, one gap parts the sheets; open, there is one on each side of the column. At width 800
  // the sheets are 399 wide when closed. Open, they are (800 - 84) / 2 = 358, with the column at
  // 360 and the away sheet at 442. An odd pixel ends up in the middle.
  const int centre = ratingsWidth_ > 0 ? ratingsWidth_ + 2 * kGap : kGap;
  const int sheet = (width() - centre) / 2;
  lists_[0]->setGeometry(0, 0, sheet, height());
  lists_[1]->setGeometry(sheet + kGap, 0, std::max(0, ratingsWidth_), height());
  lists_[2]->setGeometry(width() - sheet, 0, sheet, height());
}

}  // namespace kelvray::ui
