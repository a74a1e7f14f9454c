/*
 * Checks that the fonts handed out for each face and language really resolve to the installed
 * families. The getters take two pixel sizes, and the current language, a global setting, decides
 * which size and family come back. Tests therefore set the language first and ask for fonts
 * afterwards. The final test lays out samples in four languages for a picture.
 */
#include <QFontInfo>
#include <QGridLayout>
#include <QLabel>

#include "controls/Backdrop.h"
#include "foundation/GameOptions.h"
#include "support/UiTest.h"
#include "ui/framework/TQAppearance.h"

namespace kelvray::ui {
namespace {

class FontsTest : public testing::UiTest {};

TEST_F(FontsTest, TheGamesFacesAreInstalledAndResolveToTheirWeights) {
  struct Case {
    QFont font;
    const char* family;
    const char* style;
  };
  const Case cases[] = {
      {TQAppearance::getFontAvenirRegular(17, 14), "Roboto Condensed", "Regular"},
      {TQAppearance::getFontAvenirMedium(17, 14), "Roboto Condensed", "Medium"},
      {TQAppearance::getFontAvenirDemiBold(17, 14), "Roboto Condensed", "Bold"},
      {TQAppearance::getFontAvenirBold(17, 14), "Roboto Condensed", "Bold"},
      {TQAppearance::getFontImpact(17, 14), "PT Sans Narrow", "Bold"},
  };
  for (const Case& c : cases) {
    // QFont only repeats what was asked for, while QFontInfo tells what was matched. A missing
    // family would be replaced silently and show up only here.
    const QFontInfo info(c.font);
    EXPECT_EQ(info.family(), c.family);
    EXPECT_EQ(info.styleName(), c.style) << c.family;
    EXPECT_EQ(info.pixelSize(), 17) << c.family;
  }
}

TEST_F(FontsTest, RussianJapaneseAndKoreanUseTheirSystemFaceAtTheSecondSizeAndWeight) {
  struct Case {
    GameLanguage language;
    const char* family;
    const char* display;  // the display face's family
  };
  const Case cases[] = {{GameLanguage::Russian, "Noto Sans", "PT Sans Narrow"},
                        {GameLanguage::Japanese, "Noto Sans CJK JP", "Noto Sans CJK JP"},
                        {GameLanguage::Korean, "Noto Sans CJK KR", "Noto Sans CJK KR"}};
  for (const Case& c : cases) {
    // The getters read this setting when they are called, so it has to change before any font of
    // this row is built.
    GameOptions::setLangauge(c.language);
    EXPECT_TRUE(TQAppearance::useSystemFont());
    for (const QFont& font : {TQAppearance::getFontAvenirMedium(17, 14), TQAppearance::getFontAvenirRegular(17, 14),
                              TQAppearance::getFontAvenirBold(17, 14), TQAppearance::getFontAvenirDemiBold(17, 14)}) {
      const QFontInfo info(font);
      EXPECT_EQ(info.family(), c.family);
      EXPECT_EQ(info.pixelSize(), 14) << c.family;
    }
    // Headings stay as heavy as in every other language.
    for (const QFont& font : {TQAppearance::getFontAvenirBold(17, 14), TQAppearance::getFontImpact(17, 14)})
      EXPECT_EQ(QFontInfo(font).weight(), QFont::Bold) << c.family;
    // Russian keeps the display family and differs from its text family here; Japanese and Korean
    // use one family for both.
    EXPECT_EQ(QFontInfo(TQAppearance::getFontImpact(17, 14)).family(), c.display);
  }
  // Switching back must undo the system face: after Korean, Italian gets the first size again, 30
  // and not 20.
  GameOptions::setLangauge(GameLanguage::Italian);
  EXPECT_FALSE(TQAppearance::useSystemFont());
  EXPECT_EQ(QFontInfo(TQAppearance::getFontImpact(30, 20)).pixelSize(), 30);
}

TEST_F(FontsTest, Pictures) {
  testing::Backdrop screen(560, 330);
  auto* grid = new QGridLayout(&screen);
  grid->setContentsMargins(16, 12, 16, 12);
  struct Sample {
    GameLanguage language;
    const char* text;
  };
  const Sample samples[] = {
      {GameLanguage::English, "Next Match 1,250,000 1x 25x"},
      {GameLanguage::Russian, "Следующий матч 1,250,000"},
      {GameLanguage::Japanese, "次の試合 1,250,000"},
      {GameLanguage::Korean, "다음 경기 1,250,000"},
  };
  int row = 0;
  for (const Sample& sample : samples) {
    GameOptions::setLangauge(sample.language);
    // Built inside the loop because the same four calls give different fonts once the language has
    // changed.
    const QFont fonts[] = {TQAppearance::getFontAvenirRegular(17, 14), TQAppearance::getFontAvenirMedium(17, 14),
                           TQAppearance::getFontAvenirBold(17, 14), TQAppearance::getFontImpact(26, 18)};
    for (const QFont& font : fonts) {
      auto* label = new QLabel(QString::fromUtf8(sample.text));
      label->setFont(font);
      label->setStyleSheet("color: rgba(255, 255, 255, 230)");
      // The row counter runs on across languages: four samples in four fonts fill rows 0 to 15.
      grid->addWidget(label, row++, 0);
    }
  }
  // Each label already holds its own font, so going back to English before the picture does not
  // alter the samples.
  GameOptions::setLangauge(GameLanguage::English);
  screen.show();
  settle();
  EXPECT_TRUE(std::filesystem::exists(shoot(&screen, "controls_fonts")));
}

}  // namespace
}  // namespace kelvray::ui
