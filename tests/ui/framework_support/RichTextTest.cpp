// Styled texts become rich text for labels. The output is read back through
// Qt's own HTML reader, so what is checked is what a label would draw.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QLabel>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <optional>
#include <string>
#include <vector>

#include "foundation/Helper.h"
#include "ui/framework/Colours.h"
#include "ui/framework/RichText.h"

namespace kelvray::ui {
namespace {

// One piece of text as Qt's reader sees it: its own colour and pixel size,
// or none where the label's own look shows.
struct Piece {
  QString text;
  // Empty means the markup set no colour, which is not the same as setting the label's default
  // one.
  std::optional<QColor> colour;
  std::optional<int> pixelSize;
  // Compares the optionals too, so a piece with an explicit size never equals one that has none.
  bool operator==(const Piece&) const = default;
};

// Lets a failed comparison print the pieces in readable form, leaving out whatever a piece does
// not set.
std::ostream& operator<<(std::ostream& out, const Piece& piece) {
  out << '"' << piece.text.toStdString() << '"';
  if (piece.colour) out << " " << piece.colour->name(QColor::HexArgb).toStdString();
  if (piece.pixelSize) out << " " << *piece.pixelSize << "px";
  return out;
}

// What one document came to: its text, its pieces in reading order, and flags that are set once a
// single fragment has the feature.
struct Read {
  QString plain;
  std::vector<Piece> pieces;
  bool hasImage = false;
  bool hasBold = false;
  bool hasAnchor = false;
};

// Parses the markup with QTextDocument and walks its blocks, then the fragments in each. A
// fragment is a stretch of text with one format, so a change of colour or size starts a new piece.
Read readBack(const QString& html) {
  QTextDocument document;
  document.setHtml(html);
  Read read;
  read.plain = document.toPlainText();
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      const QTextCharFormat format = fragment.charFormat();
      Piece piece{fragment.text(), std::nullopt, std::nullopt};
      // Asks for the property first, because foreground() returns a default brush when none was
      // set and would hide the difference.
      if (format.hasProperty(QTextFormat::ForegroundBrush)) piece.colour = format.foreground().color();
      if (format.hasProperty(QTextFormat::FontPixelSize)) {
        piece.pixelSize = format.intProperty(QTextFormat::FontPixelSize);
      }
      read.hasImage |= format.isImageFormat();
      read.hasBold |= format.fontWeight() > QFont::Normal;
      read.hasAnchor |= format.isAnchor();
      read.pieces.push_back(piece);
    }
  }
  return read;
}

// Sizes are set in pixels, not points, so the expected numbers do not depend on the display's
// resolution.
QFont pixelFont(int pixels, QFont::Weight weight = QFont::Normal) {
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPixelSize(pixels);
  font.setWeight(weight);
  return font;
}

// The alpha is the last byte: both are white, this one at 0xE6 (230 of 255) and the fraction's at
// 0xB6 (182).
const QColor kMain = colourFromRGBA(0xFFFFFFE6);
const QColor kFraction = colourFromRGBA(0xFFFFFFB6);

TEST(RichTextTest, NumberRunsTakeTheirColoursAndSmallerFontsAndThePointKeepsTheLabelsLook) {
  // Only the base font is given, so each expected size is 20 less the style's own reduction.
  const RichTextFonts fonts{pixelFont(20), std::nullopt, std::nullopt};
  struct Case {
    const char* what;
    StyledText styled;
    std::vector<Piece> expected;
  };
  // Each number splits into whole part, point and fraction, the point carrying no colour or size.
  // The fraction is 3, 2 and 5 pixels smaller than 20 in turn. Reputation cuts 75.38 to 75.3,
  // while percent rounds 42.56 to 42.6.
  const Case cases[] = {
      {"reputation", Helper::getReputationAttributedString(75.38f),
       {{"75", kMain, 20}, {".", std::nullopt, std::nullopt}, {"3", kFraction, 17}}},
      {"percent", Helper::getPercentAttributedString(42.56f, true, true),
       {{"42", kMain, 20}, {".", std::nullopt, std::nullopt}, {"6%", kFraction, 18}}},
      {"experience", Helper::getExpAttributedString(12345.6, 0x112233FF, 0x445566FF),
       {{"12,345", QColor(0x11, 0x22, 0x33), 20},
        {".", std::nullopt, std::nullopt},
        {"6", QColor(0x44, 0x55, 0x66), 15}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Read read = readBack(RichText::toHtml(c.styled, fonts));
    // The pieces alone would not show text lost or added between blocks, so the whole text is
    // compared as well.
    EXPECT_EQ(read.plain, QString::fromStdString(c.styled.text));
    EXPECT_EQ(read.pieces, c.expected);
  }
}

TEST(RichTextTest, EachStyleTakesItsOwnFontWhenTheScreenGivesOne) {
  StyledText styled = Helper::highlightWithAttributeFont("Sign Bob now", 0xFFFFFFFF, "Bob", 0xFF0000FF);
  // The second run is the one that covers "Bob". The change of size counts from that run's own
  // font: 12 + 2 gives the 14 expected below.
  styled.runs[1].fontSizeDelta = 2;
  // The three sizes differ so that the result tells which font was used: 16 for the plain words
  // and the bold 12 for the highlight. The 10 should appear nowhere.
  const RichTextFonts fonts{pixelFont(16), pixelFont(10), pixelFont(12, QFont::Bold)};
  QTextDocument document;
  document.setHtml(RichText::toHtml(styled, fonts));

  const QTextBlock block = document.begin();
  std::vector<std::pair<QString, int>> weights;
  for (auto it = block.begin(); !it.atEnd(); ++it) {
    const QTextCharFormat format = it.fragment().charFormat();
    weights.emplace_back(it.fragment().text(), format.fontWeight());
    if (it.fragment().text() == QLatin1String("Bob")) {
      EXPECT_EQ(format.intProperty(QTextFormat::FontPixelSize), 14);
      EXPECT_EQ(format.foreground().color(), QColor(Qt::red));
    } else {
      EXPECT_EQ(format.intProperty(QTextFormat::FontPixelSize), 16);
    }
  }
  // Also proves that the spaces around the name survive at the edges of the runs.
  EXPECT_THAT(weights, ::testing::ElementsAre(std::pair{QStringLiteral("Sign "), int(QFont::Normal)},
                                              std::pair{QStringLiteral("Bob"), int(QFont::Bold)},
                                              std::pair{QStringLiteral(" now"), int(QFont::Normal)}));
}

TEST(RichTextTest, HostileNamesAreShownAsWrittenAndNeverReadAsMarkup) {
  const RichTextFonts fonts{pixelFont(14), std::nullopt, std::nullopt};
  // Each name breaks in its own way if it is not escaped: tags would vanish into formatting,
  // "&amp;" would shrink to "&", and the closing span would end the wrapper early. The last one
  // has a double space and a line break, which HTML normally folds into single spaces.
  const char* names[] = {
      "<b>X</b>",
      "<img src=/etc/passwd>",
      "<a href=\"https://evil.example\">Club</a>",
      "Tom & Jerry&amp;&lt;",
      "</span><span style=\"font-size:90px\">Big",
      "Müller  FC\nReserves",
  };
  for (const char* name : names) {
    SCOPED_TRACE(name);
    // A club name inside a highlighted sentence, and the sentence whole.
    const std::string sentence = std::string("Welcome ") + name + " to the league";
    // The first form puts the name in a run of its own between plain stretches; the second has no
    // runs at all, so text outside a run is covered too.
    for (const StyledText& styled : {Helper::highlightWithAttribute(sentence, name, 0xFFFFFFFF, 0x00FF00FF),
                                     StyledText{name, {}}}) {
      const QString html = RichText::toHtml(styled, fonts);
      const Read read = readBack(html);
      QString expected = QString::fromStdString(styled.text);
      // Equality with the source text catches both a swallowed tag and an escape that shows up as
      // extra characters.
      EXPECT_EQ(read.plain, expected);
      EXPECT_FALSE(read.hasImage);
      EXPECT_FALSE(read.hasBold);
      EXPECT_FALSE(read.hasAnchor);
      // 90 is the size asked for inside one of the names; finding it would mean that name's span
      // had been read as markup.
      for (const Piece& piece : read.pieces) EXPECT_NE(piece.pixelSize, std::optional<int>(90));
      EXPECT_FALSE(html.contains(QLatin1String("<img"))) << html.toStdString();
    }
  }
}

TEST(RichTextTest, LabelsShowStyledTextAsRichTextAndOutsideTextAsPlainText) {
  const StyledText styled = Helper::getReputationAttributedString(60.0f);
  const RichTextFonts fonts{pixelFont(20), std::nullopt, std::nullopt};
  QLabel styledLabel;
  RichText::show(styledLabel, styled, fonts);
  // The format is checked because a QLabel left on its automatic setting guesses from the text
  // whether it is markup.
  EXPECT_EQ(styledLabel.textFormat(), Qt::RichText);
  EXPECT_FALSE(styledLabel.openExternalLinks());
  EXPECT_EQ(styledLabel.text(), RichText::toHtml(styled, fonts));

  // The same hostile name on a label set up for outside text: its width is
  // that of the name as typed, tags and all.
  const QString hostile = QStringLiteral("<b>X</b><img src=/etc/passwd>");
  QLabel outside;
  outside.setFont(pixelFont(14));
  RichText::forOutsideText(outside);
  outside.setText(hostile);
  EXPECT_EQ(outside.textFormat(), Qt::PlainText);
  EXPECT_EQ(outside.textInteractionFlags(), Qt::NoTextInteraction);
  EXPECT_FALSE(outside.openExternalLinks());
  // Read as markup, the label would need little more than the width of "X". The hint may exceed
  // the text's own width, so this is a lower bound.
  EXPECT_GE(outside.sizeHint().width(), QFontMetrics(outside.font()).horizontalAdvance(hostile));
}

}  // namespace
}  // namespace kelvray::ui
