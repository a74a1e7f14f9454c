#include <QFontMetrics>

#include "support/UiTest.h"
#include "ui/framework/LayoutCheck.h"
#include "ui/framework/TQAppearance.h"
#include "ui/framework/controls/SummaryWidgets.h"

namespace kelvray::ui {
namespace {

class ElidedLabelTest : public testing::UiTest {};

int advance(const QFont& font, int size, const QString& text) {
  QFont sized = font;
  sized.setPixelSize(size);
  return QFontMetrics(sized).horizontalAdvance(text);
}

// A club name in a results row: on one line when it fits, else on two at a
// space, after a hyphen where no space does, a pixel or two smaller where
// only that lets it; cut only past that, and back at its size for the next.
// A one-line label steps down the same way before it is cut.
TEST_F(ElidedLabelTest, ANameGoesOnTwoLinesBeforeItIsCut) {
  const QFont font = TQAppearance::getFontAvenirMedium(13, 12);
  const int size = font.pixelSize();
  ElidedLabel label;
  label.setFont(font);
  label.setStepDown(2);
  label.setTwoLines(true);
  // Room for two lines at the given size.
  const int tall = 2 * QFontMetrics(font).lineSpacing();

  // Wide enough for "Gelcot-on-" and "Rother Town", not "Gelcot-on-Rother".
  const int hyphenRoom = std::max(advance(font, size, "Gelcot-on-"), advance(font, size, "Rother Town")) + 1;
  ASSERT_GE(advance(font, size, "Gelcot-on-Rother"), hyphenRoom);
  label.resize(hyphenRoom, tall);
  label.setFullText("Gelcot-on-Rother Town");
  EXPECT_EQ(label.text(), "Gelcot-on-\nRother Town");
  EXPECT_EQ(label.font().pixelSize(), size);

  // Two lines only a pixel smaller.
  const int smallerRoom = std::max(advance(font, size - 1, "Port Cernallan"), advance(font, size - 1, "Albion")) + 1;
  ASSERT_GE(advance(font, size, "Port Cernallan"), smallerRoom);
  label.resize(smallerRoom, tall);
  label.setFullText("Port Cernallan Albion");
  EXPECT_EQ(label.text(), "Port Cernallan\nAlbion");
  EXPECT_LT(label.font().pixelSize(), size);
  EXPECT_GE(label.font().pixelSize(), size - 2);
  EXPECT_EQ(label.property(LayoutCheck::kFullText).toString(), label.text());

  // No break fits at any size: cut, at the size it was given.
  label.setFullText("Llanfairpwllgwyngyllgogerych");
  EXPECT_TRUE(label.text().endsWith(QChar(0x2026)));
  EXPECT_EQ(label.font().pixelSize(), size);
  EXPECT_EQ(label.property(LayoutCheck::kFullText).toString(), "Llanfairpwllgwyngyllgogerych");

  label.setFullText("Bath");
  EXPECT_EQ(label.text(), "Bath");
  EXPECT_EQ(label.font().pixelSize(), size);

  // A one-line label (a player in the live match's sheet as the ratings
  // open beside it): a pixel smaller on one line, else cut.
  ElidedLabel player;
  player.setFont(font);
  player.setStepDown(2);
  const QString name = "Chrysistomos Paricleous";
  player.resize(advance(font, size - 1, name) + 1, 22);
  player.setFullText(name);
  player.show();
  EXPECT_EQ(player.text(), name);
  EXPECT_EQ(player.font().pixelSize(), size - 1);
  player.resize(advance(font, size - 3, name) - 1, 22);
  EXPECT_TRUE(player.text().endsWith(QChar(0x2026)));
  EXPECT_EQ(player.font().pixelSize(), size);
}

// A player in the live match's sheet with a shorter form: the whole name
// while it fits, else the shorter form whole (not a cut for the layout
// check), and only a box too narrow for that cuts it.
TEST_F(ElidedLabelTest, ANameTooWideShowsItsShorterFormBeforeItIsCut) {
  const QFont font = TQAppearance::getFontAvenirMedium(13, 12);
  const int size = font.pixelSize();
  const QString name = "Mawihmingthanga Bhattacharya";
  const QString shorter = "M. Bhattacharya";
  ElidedLabel player;
  player.setFont(font);
  player.setStepDown(2);
  player.resize(advance(font, size, name) + 1, 22);
  player.setFullText(name, shorter);
  player.show();
  EXPECT_EQ(player.text(), name);

  player.resize(advance(font, size - 2, name) - 1, 22);
  EXPECT_EQ(player.text(), shorter);
  EXPECT_EQ(player.font().pixelSize(), size);
  EXPECT_EQ(player.property(LayoutCheck::kFullText).toString(), shorter);

  player.resize(advance(font, size - 2, shorter) - 1, 22);
  EXPECT_TRUE(player.text().startsWith("M. Bhatt"));
  EXPECT_TRUE(player.text().endsWith(QChar(0x2026)));
  EXPECT_EQ(player.property(LayoutCheck::kFullText).toString(), name);
}

}  // namespace
}  // namespace kelvray::ui
