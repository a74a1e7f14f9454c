#include "ui/framework/RichText.h"

#include <QFontInfo>
#include <QLabel>
#include <algorithm>

#include "ui/framework/Colours.h"

namespace kelvray::ui {
namespace {

const QFont& fontFor(StyledText::Style style, const RichTextFonts& fonts) {
  switch (style) {
    case StyledText::Style::Fraction:
      return fonts.fraction ? *fonts.fraction : fonts.main;
    case StyledText::Style::Highlight:
      return fonts.highlight ? *fonts.highlight : fonts.main;
    case StyledText::Style::Main:
      break;
  }
  return fonts.main;
}

// Fonts are set in pixels throughout the game; one set in points is measured
// as it would be drawn.
int pixelSizeOf(const QFont& font) { return font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize(); }

QString cssColour(std::uint32_t rgba) {
  const QColor colour = colourFromRGBA(rgba);
  return QStringLiteral("rgba(%1,%2,%3,%4)")
      .arg(colour.red())
      .arg(colour.green())
      .arg(colour.blue())
      .arg(colour.alpha());
}

QString cssFont(const QFont& font, int sizeDelta) {
  // A family name holding a quote would end the CSS string early; such a
  // name is no font of ours anyway.
  QString family = font.family();
  family.remove(QLatin1Char('\'')).remove(QLatin1Char('"')).remove(QLatin1Char(';'));
  QString css = QStringLiteral("font-family:'%1'; font-size:%2px; font-weight:%3; font-style:%4;")
                    .arg(family.toHtmlEscaped())
                    .arg(std::max(1, pixelSizeOf(font) + sizeDelta))
                    .arg(font.weight())
                    .arg(font.italic() ? QStringLiteral("italic") : QStringLiteral("normal"));
  return css;
}

// Escaped, with line breaks kept as breaks.
QString escaped(const std::string& bytes) {
  QString text = QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size())).toHtmlEscaped();
  text.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
  return text;
}

}  // namespace

QString RichText::toHtml(const StyledText& text, const RichTextFonts& fonts) {
  // pre-wrap keeps the player's blanks as typed and still wraps long lines.
  QString html = QStringLiteral("<span style=\"white-space:pre-wrap;\">");
  std::size_t at = 0;
  const std::size_t end = text.text.size();
  for (const StyledText::Run& run : text.runs) {
    // Runs come in text order without overlaps; anything else is clipped to
    // what is left, so no byte is shown twice or read past the end.
    const std::size_t start = std::max(run.start, at);
    if (start >= end) break;
    const std::size_t stop = std::min(end, run.start + std::min(run.length, end - run.start));
    if (stop <= start) continue;
    if (start > at) html += escaped(text.text.substr(at, start - at));
    QString style = QStringLiteral("color:%1;").arg(cssColour(run.colour));
    if (run.fontSizeDelta) style += QLatin1Char(' ') + cssFont(fontFor(run.style, fonts), *run.fontSizeDelta);
    html += QStringLiteral("<span style=\"%1\">").arg(style) + escaped(text.text.substr(start, stop - start)) +
            QStringLiteral("</span>");
    at = stop;
  }
  if (at < end) html += escaped(text.text.substr(at));
  html += QStringLiteral("</span>");
  return html;
}

void RichText::show(QLabel& label, const StyledText& text, const RichTextFonts& fonts) {
  label.setTextFormat(Qt::RichText);
  label.setOpenExternalLinks(false);
  label.setTextInteractionFlags(Qt::NoTextInteraction);
  label.setText(toHtml(text, fonts));
}

void RichText::forOutsideText(QLabel& label) {
  label.setTextFormat(Qt::PlainText);
  label.setOpenExternalLinks(false);
  label.setTextInteractionFlags(Qt::NoTextInteraction);
}

QLabel* RichText::labelOnButton(QWidget* button, const char* name, const QFont& font, std::uint32_t rgba) {
  auto* label = new QLabel(button);
  label->setObjectName(QString::fromLatin1(name));
  forOutsideText(*label);
  label->setAttribute(Qt::WA_TransparentForMouseEvents);
  label->setFont(font);
  label->setForegroundRole(QPalette::WindowText);
  QPalette colours = label->palette();
  colours.setColor(QPalette::WindowText, colourFromRGBA(rgba));
  label->setPalette(colours);
  return label;
}

}  // namespace kelvray::ui
