#pragma once

#include <QFont>
#include <QSize>
#include <QString>
#include <cstdint>

class QLabel;
class QWidget;

namespace kelvray::ui {

class TQButton;

// The small pieces every upgrade screen draws with.
namespace upgrade_look {

// A plain-text label in a colour, taking no clicks.
QLabel* label(QWidget* parent, const char* name, const QFont& font, std::uint32_t colour,
              Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter);
void setColour(QLabel* label, std::uint32_t colour);
// A picture from the bundle, fitted into a square of `side`.
QLabel* picture(QWidget* parent, const char* name, int side);
void showPicture(QLabel* picture, const QString& image);

// The text at the font's size or smaller, down to `smallest`, until it fits
// the label (on up to two lines when the label wraps), so long words in
// Russian or German are never cut.
void fitText(QLabel* label, const QString& text, QFont font, int smallest);
// The size fitText picks for the text in a label of `box`.
int fittedSize(const QString& text, QFont font, QSize box, bool wrap, int smallest);
// The same for a button's caption, beside its icon when it has one.
void fitCaption(TQButton* button, QFont font, int smallest);

}  // namespace upgrade_look

}  // namespace kelvray::ui
