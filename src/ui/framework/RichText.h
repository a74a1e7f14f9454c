#pragma once

#include <QFont>
#include <QString>
#include <cstdint>
#include <optional>

#include "foundation/StyledText.h"

class QLabel;
class QWidget;

namespace kelvray::ui {

// The fonts a styled text is drawn with. A run takes its style's font, with
// its size delta added in pixels; the fraction and highlight looks fall back
// to the main font when a screen gives none.
struct RichTextFonts {
  QFont main;
  std::optional<QFont> fraction;
  std::optional<QFont> highlight;
};

// Styled texts (reputations, percentages, highlighted words) for labels.
class RichText {
 public:
  // Qt rich text for the runs: each run in its colour and, when it sets one,
  // its font; text no run covers keeps the label's own look. Every piece of
  // text is escaped, so a name the player typed or a download brought shows
  // as written and is never read as markup. Line breaks and runs of blanks
  // are kept.
  static QString toHtml(const StyledText& text, const RichTextFonts& fonts);

  // Shows the styled text on the label as rich text that opens no links.
  static void show(QLabel& label, const StyledText& text, const RichTextFonts& fonts);

  // Sets up a label that shows outside text (a name the player typed, a
  // downloaded club's or headline's text): plain text only, so nothing in it
  // is read as markup, no links and no text interaction.
  static void forOutsideText(QLabel& label);

  // A label of outside text laid over a button: clicks pass through to the
  // button, and it keeps its own colour (`rgba`) where a child of a button
  // would take the button's dark text colour.
  static QLabel* labelOnButton(QWidget* button, const char* name, const QFont& font, std::uint32_t rgba);
};

}  // namespace kelvray::ui
