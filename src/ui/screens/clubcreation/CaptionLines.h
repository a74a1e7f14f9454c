#pragma once

#include <QFontMetrics>
#include <QString>

namespace kelvray::ui {

// A name on two lines, each strictly narrower than `width` at `metrics`
// (a text exactly as wide as its box is still cut), joined by a line break.
// It breaks where names are read: at the last space that lets both lines
// fit, and after a hyphen ("Wildermouth-on-" over "Sheef Town") only where
// no space does. Empty when no such break fits.
QString captionOnTwoLines(const QString& name, const QFontMetrics& metrics, int width);

}  // namespace kelvray::ui
