/*
 * Measures texts against the room they have, shortens or shrinks them, and records those that do
 * not fit. Eliding, drawing and the plain width check report through note(), which adds to one
 * shared log only while listening is on; take() hands the entries over and leaves the log empty.
 * Font stepping and two-line breaking only measure and leave no note.
 */
#include "ui/framework/TextFit.h"

#include <QPainter>

namespace kelvray::ui {
namespace {

struct Log {
  bool listening = false;
  std::vector<TextFit::Note> notes;
};

Log& log() {
  static Log shared;
  return shared;
}

void note(const std::string& place, const QString& text, int needed, int available) {
  if (log().listening) log().notes.push_back({place, text, needed, available});
}

}  // namespace

QString TextFit::elide(const QFontMetrics& metrics, const QString& text, int width, const std::string& place) {
  const QString shown = metrics.elidedText(text, Qt::ElideRight, std::max(0, width));
  if (shown != text) note(place, text, metrics.horizontalAdvance(text), width);
  return shown;
}

void TextFit::draw(QPainter& painter, const QRect& box, int flags, const QString& text, const std::string& place) {
  const int needed = painter.fontMetrics().horizontalAdvance(text);
  if (needed > box.width()) note(place, text, needed, box.width());
  painter.drawText(box, flags, text);
}

QFont TextFit::steppedDown(const QFont& font, const QString& text, int width, int pixels) {
  QFont sized = font;
  const int given = font.pixelSize();
  // A font sized in points reports -1 here and comes back unchanged.
  if (given <= 0) return sized;
  // With a 14 px font and `pixels` 3 this tries 14, 13, 12 and 11; if none fits, `sized` stays at
  // 11.
  for (int size = given; size >= std::max(1, given - pixels); --size) {
    sized.setPixelSize(size);
    // Qt cuts a text exactly as wide as its box.
    if (QFontMetrics(sized).horizontalAdvance(text) < width) break;
  }
  return sized;
}

void TextFit::noteWidth(const QString& text, int needed, int available, const std::string& place) {
  if (needed > available) note(place, text, needed, available);
}

void TextFit::listen(bool on) {
  log().listening = on;
  // Switching off empties the log too, so take() has to come before listen(false).
  log().notes.clear();
}

std::vector<TextFit::Note> TextFit::take() { return std::exchange(log().notes, {}); }

QString TextFit::onTwoLines(const QString& name, const QFontMetrics& metrics, int width) {
  const auto fits = [&](const QString& line) { return metrics.horizontalAdvance(line) < width; };
  for (const QChar mark : {QLatin1Char(' '), QLatin1Char('-')}) {
    // A space goes; a hyphen stays at the end of the first line.
    const qsizetype kept = mark == QLatin1Char('-') ? 1 : 0;
    // Searching from the end gives the longest first line that works. Stopping at 0 keeps that
    // line from being empty and keeps `at - 1` from becoming -1, which Qt reads as the last
    // character.
    for (qsizetype at = name.lastIndexOf(mark); at > 0; at = name.lastIndexOf(mark, at - 1)) {
      const QString first = name.left(at + kept);
      const QString second = name.mid(at + 1);
      if (!second.isEmpty() && fits(first) && fits(second)) return first + QLatin1Char('\n') + second;
    }
  }
  return {};
}

}  // namespace kelvray::ui
