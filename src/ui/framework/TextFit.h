#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QRect>
#include <QString>
#include <string>
#include <vector>

class QPainter;

namespace kelvray::ui {

// Every place a screen shortens a text to its box, or paints a text itself,
// goes through here, so the layout check can see what the player would
// see: which texts lost their end to an ellipsis and which ran past their
// box. Nothing is kept unless a check is listening.
class TextFit {
 public:
  struct Note {
    std::string place;
    QString text;
    int needed = 0;     // width the whole text takes
    int available = 0;  // width of its box
  };

  // `text` cut with an ellipsis to `width`; `place` names the spot for the
  // layout check (an object name, or the row and column a list paints).
  static QString elide(const QFontMetrics& metrics, const QString& text, int width, const std::string& place);
  // Draws one line of `text` in `box` as QPainter::drawText does, and notes
  // it when it is wider than the box.
  static void draw(QPainter& painter, const QRect& box, int flags, const QString& text, const std::string& place);

  // A name on two lines, each strictly narrower than `width` at `metrics`
  // (a text exactly as wide as its box is still cut), joined by a line
  // break. It breaks where names are read: at the last space that lets both
  // lines fit, and after a hyphen ("Wildermouth-on-" over "Sheef Town") only
  // where no space does. Empty when no such break fits.
  static QString onTwoLines(const QString& name, const QFontMetrics& metrics, int width);

  // `font`, or up to `pixels` px smaller: the largest size at which `text`
  // fits `width`, else the smallest. Painted names step down so before
  // they are cut.
  static QFont steppedDown(const QFont& font, const QString& text, int width, int pixels);

  // For text drawn in pieces: notes a text `needed` px wide in a box
  // `available` px wide when it does not fit.
  static void noteWidth(const QString& text, int needed, int available, const std::string& place);

  // While listening, shortened and overrunning texts are noted.
  static void listen(bool on);
  static std::vector<Note> take();
};

}  // namespace kelvray::ui
