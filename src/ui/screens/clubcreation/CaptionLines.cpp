#include "ui/screens/clubcreation/CaptionLines.h"

namespace kelvray::ui {

QString captionOnTwoLines(const QString& name, const QFontMetrics& metrics, int width) {
  const auto fits = [&](const QString& line) { return metrics.horizontalAdvance(line) < width; };
  for (const QChar mark : {QLatin1Char(' '), QLatin1Char('-')}) {
    // A space goes; a hyphen stays at the end of the first line.
    const qsizetype kept = mark == QLatin1Char('-') ? 1 : 0;
    for (qsizetype at = name.lastIndexOf(mark); at > 0; at = name.lastIndexOf(mark, at - 1)) {
      const QString first = name.left(at + kept);
      const QString second = name.mid(at + 1);
      if (!second.isEmpty() && fits(first) && fits(second)) return first + QLatin1Char('\n') + second;
    }
  }
  return {};
}

}  // namespace kelvray::ui
