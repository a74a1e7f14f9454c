#pragma once

#include <QLabel>
#include <QScrollArea>
#include <QString>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/Dispatcher.h"
#include "rules/common/MoneyLine.h"

class QVBoxLayout;

namespace kelvray::ui {

class CountingLabel;

// A row of a summary list: a fixed height and a flat background colour
// (packed 0xRRGGBBAA, transparent until set).
class ShadedRow : public QWidget {
  Q_OBJECT
 public:
  ShadedRow(QWidget* parent, int height);
  void setShade(std::uint32_t rgba);
  std::uint32_t shade() const { return shade_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::uint32_t shade_ = 0;
};

// A column of rows that scrolls, with no frame and no backdrop of its own.
class RowList : public QScrollArea {
  Q_OBJECT
 public:
  explicit RowList(QWidget* parent = nullptr);

  void clearRows();
  void addRow(QWidget* row);
  int rowCount() const { return static_cast<int>(rows_.size()); }
  QWidget* rowAt(int row) const;
  QWidget* content() const { return content_; }

  void scrollToTop();
  // Puts the row in the middle of the view, as far as the list can scroll;
  // a row the list does not have is ignored.
  void scrollToRow(int row, bool animated);
  static constexpr double kScrollSeconds = 0.3;

 private:
  int scrollTargetFor(int row);

  QWidget* content_;
  QVBoxLayout* column_;
  std::vector<QWidget*> rows_;
};

// The money table of both summaries: one row per line from the start, each
// empty until revealed; a revealed row slides in from the right and counts
// its amount up from 0 over a second. The last line is the total.
class MoneyTable : public RowList {
  Q_OBJECT
 public:
  static constexpr int kRowHeight = 30;
  static constexpr double kCountSeconds = 1.0;
  static constexpr double kSlideSeconds = 0.3;

  explicit MoneyTable(QWidget* parent = nullptr);
  ~MoneyTable() override;

  // Empty rows for the lines; reveals still waiting are dropped.
  void setLines(std::vector<MoneyLine> lines);
  const std::vector<MoneyLine>& lines() const { return lines_; }
  int revealedCount() const { return revealed_; }

  // Reveals the next line, if any is left.
  void addMoneyRow();
  // Each line revealed at its delay from now (in seconds), then `complete`
  // at `completeDelay`.
  void animateMoneyRows(const std::vector<float>& delays, float completeDelay, std::function<void()> complete);
  // Drops the reveals and the completion still waiting.
  void stopAnimation();

  // "EmptyCell", "MoneyCell" or "TotalCell".
  static QString cellKind(const QWidget* row);

 private:
  void fillRow(int index, bool animated);

  std::vector<MoneyLine> lines_;
  int revealed_ = 0;
  std::vector<platform::Dispatcher::TimerId> timers_;
};

// A label for names: plain text only, cut with an ellipsis when too long
// (see setStepDown and setTwoLines for what it tries first).
class ElidedLabel : public QLabel {
  Q_OBJECT
 public:
  explicit ElidedLabel(QWidget* parent = nullptr);
  void setFullText(const QString& text);
  // With a shorter form of the name ("J. Smith" for "John Smith"), shown
  // whole, at the same steps down, where the full name fits in none of the
  // ways below; only a name whose shorter form does not fit either is cut.
  void setFullText(const QString& text, const QString& shorter);
  // A name too long for its box is written up to `pixels` smaller where
  // that lets it fit; past that it goes on two lines when the label has
  // them (broken where names are read, at the same steps down), and only a
  // name that fits in none of these ways is cut.
  void setStepDown(int pixels);
  void setTwoLines(bool twoLines);
  const QString& fullText() const { return full_; }
  QSize minimumSizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void elide();
  QString full_;
  QString short_;
  bool twoLines_ = false;
  int stepDown_ = 0;
  // The size the label was given, before a long name stepped it down.
  int givenSize_ = 0;
};

// Shared look of the summaries.
namespace summary_look {
QString text(const char* key);
QLabel* label(QWidget* parent, const char* name, const QFont& font, std::uint32_t colour);
void setTextColour(QLabel* label, std::uint32_t rgba);
}  // namespace summary_look

}  // namespace kelvray::ui
