#include "ui/framework/LayoutCheck.h"
#include "ui/framework/controls/SummaryWidgets.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QVariantAnimation>
#include <algorithm>
#include <cmath>

#include "foundation/Helper.h"
#include "foundation/LanguageHelper.h"
#include "platform/Platform.h"
#include "ui/framework/Colours.h"
#include "rules/common/Palette.h"
#include "ui/framework/TQAppearance.h"
#include "ui/framework/TextFit.h"
#include "ui/framework/controls/CountingLabel.h"
#include "ui/framework/effects/Curves.h"
#include "ui/framework/effects/ViewAnimation.h"

namespace kelvray::ui {
namespace {

constexpr std::uint32_t kTotalShade = 0xFFFFFF1A;
constexpr int kSmallestText = 9;
const char* const kCellProperty = "cell";
const QString kSlideKey = QStringLiteral("slideIn");

// A money row: its text and amount sit on a strip that can slide across the
// row while the row's shade stays put.
class MoneyRow final : public ShadedRow {
 public:
  MoneyRow(QWidget* parent, int index) : ShadedRow(parent, MoneyTable::kRowHeight) {
    setObjectName(QStringLiteral("moneyRow%1").arg(index));
    strip_ = new QWidget(this);
    strip_->setProperty(LayoutCheck::kLiesOver, "slides in from the side when its line is revealed");
    auto* layout = new QHBoxLayout(strip_);
    layout->setContentsMargins(8, 0, 8, 0);
    layout->setSpacing(6);
    text_ = summary_look::label(strip_, "lblMoneyText", TQAppearance::getFontAvenirMedium(12, 11), palette::kText);
    text_->setObjectName(QStringLiteral("lblMoneyText%1").arg(index));
    text_->setWordWrap(true);
    amount_ = new CountingLabel(strip_);
    amount_->setObjectName(QStringLiteral("lblMoneyAmount%1").arg(index));
    amount_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    amount_->setFormatter([](double value) {
      return QString::fromStdString(Helper::commasToMoney(static_cast<std::int64_t>(std::trunc(value))));
    });
    layout->addWidget(text_, 1);
    layout->addWidget(amount_, 0);
    strip_->hide();
  }

  QLabel* text() const { return text_; }

  // Long texts (German, Russian) wrap onto a second line, and the font steps
  // down until the lines fit the row beside the amount they end up showing.
  void fitText(const QString& text, QFont font, const QString& finalAmount) {
    const int available = width() - 16 - 6 - QFontMetrics(amount_->font()).horizontalAdvance(finalAmount);
    const int side = font.pixelSize();
    // A row not laid out yet has nothing to measure against.
    text_->setText(text);
    for (int size = side; available > 0 && size >= kSmallestText; --size) {
      font.setPixelSize(size);
      text_->setFont(font);
      // Measured as the label lays its lines, leading and all.
      const QRect needed =
          QFontMetrics(font).boundingRect(QRect(0, 0, std::max(1, available), 1000), Qt::TextWordWrap, text);
      if (text_->heightForWidth(available) <= height() && needed.width() <= available) break;
    }
    text_->setFont(font);
    // The amount counts up in room made for where it ends, so it never
    // outgrows its box between two layouts, nor pushes its text aside.
    amount_->setMinimumWidth(QFontMetrics(amount_->font()).horizontalAdvance(finalAmount));
  }
  CountingLabel* amount() const { return amount_; }
  QWidget* strip() const { return strip_; }
  void setOffset(int x) { strip_->move(x, 0); }

 protected:
  void resizeEvent(QResizeEvent* event) override {
    ShadedRow::resizeEvent(event);
    strip_->resize(size());
  }

 private:
  QWidget* strip_;
  QLabel* text_;
  CountingLabel* amount_;
};

}  // namespace

// ---- ShadedRow ----

ShadedRow::ShadedRow(QWidget* parent, int height) : QWidget(parent) { setFixedHeight(height); }

void ShadedRow::setShade(std::uint32_t rgba) {
  shade_ = rgba;
  update();
}

void ShadedRow::paintEvent(QPaintEvent*) {
  if ((shade_ & 0xFF) == 0) return;
  QPainter painter(this);
  painter.fillRect(rect(), colourFromRGBA(shade_));
}

// ---- RowList ----

RowList::RowList(QWidget* parent) : QScrollArea(parent) {
  setFrameShape(QFrame::NoFrame);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setWidgetResizable(true);
  setFocusPolicy(Qt::NoFocus);
  viewport()->setAutoFillBackground(false);
  content_ = new QWidget;
  content_->setObjectName(QStringLiteral("rowListContent"));
  column_ = new QVBoxLayout(content_);
  column_->setContentsMargins(0, 0, 0, 0);
  column_->setSpacing(0);
  column_->addStretch(1);
  setWidget(content_);
  // Taking the widget turns its fill on; the rows sit on the screen's own
  // backdrop.
  content_->setAutoFillBackground(false);
  setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
}

void RowList::clearRows() {
  ViewAnimation::remove(this, QStringLiteral("scroll"));
  for (QWidget* row : rows_) {
    column_->removeWidget(row);
    row->hide();
    row->deleteLater();
  }
  rows_.clear();
}

void RowList::addRow(QWidget* row) {
  row->setParent(content_);
  column_->insertWidget(column_->count() - 1, row);
  row->show();
  rows_.push_back(row);
}

QWidget* RowList::rowAt(int row) const {
  return row >= 0 && row < rowCount() ? rows_[static_cast<std::size_t>(row)] : nullptr;
}

void RowList::scrollToTop() {
  ViewAnimation::remove(this, QStringLiteral("scroll"));
  verticalScrollBar()->setValue(0);
}

int RowList::scrollTargetFor(int row) {
  int top = 0;
  for (int r = 0; r < row; ++r) top += rows_[static_cast<std::size_t>(r)]->minimumHeight();
  int total = top;
  for (int r = row; r < rowCount(); ++r) total += rows_[static_cast<std::size_t>(r)]->minimumHeight();
  const int middle = top + rows_[static_cast<std::size_t>(row)]->minimumHeight() / 2;
  const int range = std::max(0, total - viewport()->height());
  // The bar's own range may wait for the next layout pass; the rows' fixed
  // heights already say how far the list will scroll.
  QScrollBar* bar = verticalScrollBar();
  bar->setRange(0, std::max(bar->maximum(), range));
  return std::clamp(middle - viewport()->height() / 2, 0, range);
}

void RowList::scrollToRow(int row, bool animated) {
  if (!rowAt(row)) return;
  ViewAnimation::remove(this, QStringLiteral("scroll"));
  QScrollBar* bar = verticalScrollBar();
  if (!animated) {
    bar->setValue(scrollTargetFor(row));
    return;
  }
  ViewAnimation* animation = ViewAnimation::add(this, QStringLiteral("scroll"));
  auto* glide = new QVariantAnimation;
  glide->setStartValue(bar->value());
  glide->setEndValue(scrollTargetFor(row));
  glide->setDuration(curves::toMilliseconds(kScrollSeconds));
  glide->setEasingCurve(curves::easeInEaseOut());
  QPointer<RowList> guard(this);
  connect(glide, &QVariantAnimation::valueChanged, this, [guard](const QVariant& value) {
    if (guard) guard->verticalScrollBar()->setValue(value.toInt());
  });
  // The list may have been laid out afresh while it glided: the end lands on
  // the row's middle as the list stands then.
  animation->setEndState([guard, row] {
    if (guard && guard->rowAt(row)) guard->verticalScrollBar()->setValue(guard->scrollTargetFor(row));
  });
  animation->play(glide);
  animation->endAfter(kScrollSeconds);
}

// ---- MoneyTable ----

MoneyTable::MoneyTable(QWidget* parent) : RowList(parent) { setObjectName(QStringLiteral("tblMoney")); }

MoneyTable::~MoneyTable() { stopAnimation(); }

void MoneyTable::setLines(std::vector<MoneyLine> lines) {
  stopAnimation();
  clearRows();
  lines_ = std::move(lines);
  revealed_ = 0;
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    auto* row = new MoneyRow(content(), static_cast<int>(i));
    row->setProperty(kCellProperty, QStringLiteral("EmptyCell"));
    addRow(row);
  }
}

QString MoneyTable::cellKind(const QWidget* row) { return row ? row->property(kCellProperty).toString() : QString(); }

void MoneyTable::addMoneyRow() {
  if (revealed_ >= static_cast<int>(lines_.size())) return;
  fillRow(revealed_++, true);
}

void MoneyTable::fillRow(int index, bool animated) {
  auto* row = static_cast<MoneyRow*>(rowAt(index));
  if (!row) return;
  const MoneyLine& line = lines_[static_cast<std::size_t>(index)];
  const bool isTotal = index + 1 == static_cast<int>(lines_.size());
  row->setProperty(kCellProperty, isTotal ? QStringLiteral("TotalCell") : QStringLiteral("MoneyCell"));
  row->setShade(isTotal ? kTotalShade : (index % 2 == 1 ? palette::kRowOdd : palette::kRowEven));
  const int size = isTotal ? 13 : 12;
  row->amount()->setFont(TQAppearance::getFontAvenirDemiBold(size, 12));
  row->fitText(QString::fromStdString(line.text()),
               isTotal ? TQAppearance::getFontAvenirBold(size, 12) : TQAppearance::getFontAvenirMedium(size, 11),
               QString::fromStdString(Helper::commasToMoney(line.amount)));
  summary_look::setTextColour(row->amount(), isTotal ? palette::kUserClub : palette::kText);
  row->strip()->show();
  if (!animated) {
    row->amount()->setValue(line.amount);
    return;
  }
  row->amount()->countFrom(0, line.amount, kCountSeconds);

  // Slides in from the right edge; wherever the motion got to, the end puts
  // the strip home on the game's clock.
  ViewAnimation* animation = ViewAnimation::add(row, kSlideKey);
  auto* slide = new QVariantAnimation;
  slide->setStartValue(row->width());
  slide->setEndValue(0);
  slide->setDuration(curves::toMilliseconds(kSlideSeconds));
  slide->setEasingCurve(curves::easeOut());
  QPointer<MoneyRow> guard(row);
  connect(slide, &QVariantAnimation::valueChanged, row, [guard](const QVariant& value) {
    if (guard) guard->setOffset(value.toInt());
  });
  row->setOffset(row->width());
  animation->setEndState([guard] {
    if (guard) guard->setOffset(0);
  });
  animation->play(slide);
  animation->endAfter(kSlideSeconds);
}

void MoneyTable::animateMoneyRows(const std::vector<float>& delays, float completeDelay,
                                  std::function<void()> complete) {
  stopAnimation();
  QPointer<MoneyTable> guard(this);
  platform::Dispatcher& dispatcher = platform::Platform::dispatcher();
  for (float delay : delays)
    timers_.push_back(dispatcher.postMainAfter(static_cast<double>(delay), [guard] {
      if (guard) guard->addMoneyRow();
    }));
  timers_.push_back(
      dispatcher.postMainAfter(static_cast<double>(completeDelay), [guard, complete = std::move(complete)] {
        if (guard && complete) complete();
      }));
}

void MoneyTable::stopAnimation() {
  platform::Dispatcher& dispatcher = platform::Platform::dispatcher();
  for (platform::Dispatcher::TimerId id : timers_) dispatcher.cancel(id);
  timers_.clear();
}

// ---- ElidedLabel ----

ElidedLabel::ElidedLabel(QWidget* parent) : QLabel(parent) {
  // Names come from players and downloads: never markup.
  setTextFormat(Qt::PlainText);
  setTextInteractionFlags(Qt::NoTextInteraction);
}

void ElidedLabel::setFullText(const QString& text) { setFullText(text, QString()); }

void ElidedLabel::setFullText(const QString& text, const QString& shorter) {
  full_ = text;
  short_ = shorter;
  setToolTip(text);
  elide();
}

QSize ElidedLabel::minimumSizeHint() const { return QSize(10, QLabel::minimumSizeHint().height()); }

void ElidedLabel::resizeEvent(QResizeEvent* event) {
  QLabel::resizeEvent(event);
  elide();
}

void ElidedLabel::setStepDown(int pixels) {
  stepDown_ = std::max(0, pixels);
  elide();
}

void ElidedLabel::setTwoLines(bool twoLines) {
  twoLines_ = twoLines;
  elide();
}

void ElidedLabel::elide() {
  const int room = std::max(0, width());
  if (givenSize_ == 0 || font().pixelSize() > givenSize_) givenSize_ = font().pixelSize();
  const auto sized = [this](int size) {
    QFont sizedFont = font();
    sizedFont.setPixelSize(size);
    return sizedFont;
  };
  const int smallest = std::max(1, givenSize_ - stepDown_);
  QFont shown = sized(givenSize_);
  QString text;
  // One line at the given size or a few pixels under it.
  for (int size = givenSize_; size >= smallest && text.isEmpty(); --size)
    if (QFontMetrics(sized(size)).horizontalAdvance(full_) <= room) {
      text = full_;
      shown = sized(size);
    }
  // Else two, when the label has room for them.
  for (int size = givenSize_; twoLines_ && size >= smallest && text.isEmpty(); --size) {
    const QFontMetrics metrics(sized(size));
    if (height() < 2 * metrics.lineSpacing()) continue;
    text = TextFit::onTwoLines(full_, metrics, room);
    if (!text.isEmpty()) shown = sized(size);
  }
  // Else its shorter form on one line.
  for (int size = givenSize_; !short_.isEmpty() && size >= smallest && text.isEmpty(); --size)
    if (QFontMetrics(sized(size)).horizontalAdvance(short_) <= room) {
      text = short_;
      shown = sized(size);
    }
  if (shown != font()) setFont(shown);
  if (text.isEmpty()) text = fontMetrics().elidedText(short_.isEmpty() ? full_ : short_, Qt::ElideRight, room);
  // A name broken over two lines, or in its shorter form, is shown whole:
  // only a cut one differs from the whole text for the layout check.
  const bool whole = text == full_ || text == short_ || text.contains(QLatin1Char('\n'));
  setProperty(LayoutCheck::kFullText, whole ? text : full_);
  setText(text);
}

// ---- Look ----

namespace summary_look {

QString text(const char* key) { return QString::fromStdString(LanguageHelper::get(key)); }

void setTextColour(QLabel* label, std::uint32_t rgba) {
  QPalette colours = label->palette();
  colours.setColor(QPalette::WindowText, colourFromRGBA(rgba));
  label->setPalette(colours);
}

QLabel* label(QWidget* parent, const char* name, const QFont& font, std::uint32_t colour) {
  auto* made = new QLabel(parent);
  made->setObjectName(QString::fromLatin1(name));
  made->setTextFormat(Qt::PlainText);
  made->setFont(font);
  setTextColour(made, colour);
  return made;
}

}  // namespace summary_look

}  // namespace kelvray::ui
