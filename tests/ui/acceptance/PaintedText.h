#pragma once

#include <QPointF>
#include <QString>
#include <vector>

class QAbstractItemView;

namespace kelvray::testing {

// One run of text a painter drew, where it started.
struct PaintedText {
  QString text;
  QPointF at;
  qreal width = 0;
};

// What each row of a list view paints, read by handing every row of its
// model to its delegate over a painter that keeps the texts and draws
// nothing: the numbers a player reads, even for rows scrolled out of view.
// A text drawn in pieces (a letter from a fallback font, say) reads as one;
// each row's texts run left to right.
class PaintedRows {
 public:
  static std::vector<std::vector<PaintedText>> of(const QAbstractItemView& view, int firstRows = -1);
  // The texts of one row joined by "|", for messages.
  static std::string joined(const std::vector<PaintedText>& row);
  // The whole number a text shows: its digits, negative after a '-' before
  // them; separators and symbols are skipped. False when it has no digit.
  static bool number(const QString& text, long long& value);
};

}  // namespace kelvray::testing
