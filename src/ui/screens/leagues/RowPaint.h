#pragma once

#include <QFont>
#include <QRect>
#include <Qt>
#include <cstdint>
#include <string>

class QPainter;

namespace kelvray::ui::row_paint {

// The pieces the league screens paint their rows with. Colours are packed
// 0xRRGGBBAA; texts are drawn as plain text, cut with an ellipsis when they
// do not fit. `place` names the column for the layout check (TextFit).

void shade(QPainter& painter, const QRect& rect, std::uint32_t rgba);
void text(QPainter& painter, const char* place, const QRect& rect, const std::string& text, const QFont& font, std::uint32_t rgba,
          Qt::Alignment alignment, double alpha = 1);
// A name in its column, as the screens fit names: up to `pixels` px
// smaller on one line, else on two lines at one of those sizes where the
// row has the height for them, and cut with an ellipsis only past that.
void name(QPainter& painter, const char* place, const QRect& rect, const std::string& text, const QFont& font,
          std::uint32_t rgba, Qt::Alignment alignment, int pixels, double alpha = 1);
// "12th" right-aligned, its last two characters (the ending) in `ending`.
void ordinal(QPainter& painter, const QRect& rect, const std::string& text, const QFont& font, const QFont& ending,
             std::uint32_t rgba);
// A bundle image or logo file fitted into the box; nothing for an empty name.
void picture(QPainter& painter, const QRect& box, const std::string& name, double alpha = 1);
// A small rounded box with its letter centred, as form and role boxes look.
void box(QPainter& painter, const char* place, const QRect& rect, const std::string& text, const QFont& font, std::uint32_t background,
         std::uint32_t textRgba);

// A rectangle of the given size centred on `area`.
QRect centred(const QRect& area, QSize size);

}  // namespace kelvray::ui::row_paint
