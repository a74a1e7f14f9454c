/*
 * Draws the parts of a league row: shading, texts, names, ordinals, pictures and lettered boxes.
 * The functions keep no state of their own, and those that change the pen, font or opacity save
 * the painter first and restore it after, so they can be called in any order. A name tries one
 * line, then two, and hands over to the plain text function when two lines do not work out.
 */
#include "ui/screens/leagues/RowPaint.h"

#include <QFontMetrics>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

#include "ui/framework/Colours.h"
#include "ui/framework/Images.h"
#include "ui/framework/TextFit.h"

namespace kelvray::ui::row_paint {

void shade(QPainter& painter, const QRect& rect, std::uint32_t rgba) {
  // The low byte is the alpha, so 0xFF000000 is a fully transparent red and paints nothing.
  if ((rgba & 0xFF) == 0) return;
  painter.fillRect(rect, colourFromRGBA(rgba));
}

void text(QPainter& painter, const char* place, const QRect& rect, const std::string& text, const QFont& font, std::uint32_t rgba,
          Qt::Alignment alignment, double alpha) {
  if (text.empty() || rect.width() <= 0) return;
  painter.save();
  // Multiplied rather than set, so a fade already on the painter is kept: 0.5 on a painter at 0.5
  // gives 0.25.
  painter.setOpacity(painter.opacity() * alpha);
  painter.setFont(font);
  painter.setPen(colourFromRGBA(rgba));
  const QString shown = TextFit::elide(QFontMetrics(font), QString::fromStdString(text), rect.width(), place);
  painter.drawText(rect, static_cast<int>(alignment | Qt::AlignVCenter | Qt::TextSingleLine), shown);
  painter.restore();
}

void name(QPainter& painter, const char* place, const QRect& rect, const std::string& text, const QFont& font,
          std::uint32_t rgba, Qt::Alignment alignment, int pixels, double alpha) {
  const QString whole = QString::fromStdString(text);
  const QFont oneLine = TextFit::steppedDown(font, whole, rect.width(), pixels);
  const bool fits = QFontMetrics(oneLine).horizontalAdvance(whole) < rect.width();
  // Sizes run from the full one down to `pixels` smaller, both included: a 14 px font with 2 tries
  // 14, 13 and 12. A font sized in points reports a pixel size of -1, so the loop is skipped and
  // the name stays on one line.
  for (int step = 0; !fits && step <= pixels && font.pixelSize() - step > 0; ++step) {
    QFont smaller = font;
    smaller.setPixelSize(font.pixelSize() - step);
    const QFontMetrics metrics(smaller);
    // Too tall at this size may still fit at the next: in a row of 30, a spacing of 16 needs 32
    // and is passed over, while 15 needs exactly 30.
    if (2 * metrics.lineSpacing() > rect.height()) continue;
    const QString lines = TextFit::onTwoLines(whole, metrics, rect.width());
    if (lines.isEmpty()) continue;
    painter.save();
    painter.setOpacity(painter.opacity() * alpha);
    painter.setFont(smaller);
    painter.setPen(colourFromRGBA(rgba));
    // Drawn without the single-line flag, which would turn a line break into a space.
    painter.drawText(rect, static_cast<int>(alignment | Qt::AlignVCenter), lines);
    painter.restore();
    return;
  }
  // Qualified because the parameter `text` hides the function of that name.
  row_paint::text(painter, place, rect, text, oneLine, rgba, alignment, alpha);
}

void ordinal(QPainter& painter, const QRect& rect, const std::string& text, const QFont& font, const QFont& ending,
             std::uint32_t rgba) {
  const QString all = QString::fromStdString(text);
  // "12th" splits into "12" and "th"; a text of two characters or fewer goes wholly into the
  // ending.
  const qsizetype split = std::max<qsizetype>(0, all.size() - 2);
  const QString number = all.left(split);
  const QString suffix = all.mid(split);
  const QFontMetrics numberMetrics(font);
  const QFontMetrics endingMetrics(ending);
  const int endingWidth = endingMetrics.horizontalAdvance(suffix);
  const int numberWidth = numberMetrics.horizontalAdvance(number);
  // Both parts stand on one baseline, the ending flush with the right edge.
  const int baseline = rect.top() + (rect.height() + numberMetrics.ascent() - numberMetrics.descent()) / 2;
  // QRect::right() is the last pixel inside the rectangle, so the edge lies one further.
  const int right = rect.right() + 1;
  painter.save();
  painter.setPen(colourFromRGBA(rgba));
  painter.setFont(font);
  painter.drawText(QPoint(right - endingWidth - numberWidth, baseline), number);
  painter.setFont(ending);
  painter.drawText(QPoint(right - endingWidth, baseline), suffix);
  painter.restore();
}

void picture(QPainter& painter, const QRect& box, const std::string& name, double alpha) {
  if (name.empty() || box.isEmpty()) return;
  // The ratio lets the image be asked for in the device's own pixels, so it stays sharp on dense
  // displays.
  const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
  const QPixmap pixmap = Images::pixmap(name, box.size(), ratio);
  if (pixmap.isNull()) return;
  painter.save();
  painter.setOpacity(painter.opacity() * alpha);
  painter.drawPixmap(box.topLeft(), pixmap);
  painter.restore();
}

void box(QPainter& painter, const char* place, const QRect& rect, const std::string& text, const QFont& font, std::uint32_t background,
         std::uint32_t textRgba) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  // A background with zero alpha leaves out the box and draws the letter alone.
  if ((background & 0xFF) != 0) {
    QPainterPath path;
    path.addRoundedRect(QRectF(rect), 2, 2);
    painter.fillPath(path, colourFromRGBA(background));
  }
  painter.setFont(font);
  painter.setPen(colourFromRGBA(textRgba));
  TextFit::draw(painter, rect, Qt::AlignCenter | Qt::TextSingleLine, QString::fromStdString(text), place);
  painter.restore();
}

QRect centred(const QRect& area, QSize size) {
  // A size larger than the area gives negative offsets, so the result sticks out on both sides
  // instead of being shrunk.
  return QRect(area.left() + (area.width() - size.width()) / 2, area.top() + (area.height() - size.height()) / 2,
               size.width(), size.height());
}

}  // namespace kelvray::ui::row_paint
