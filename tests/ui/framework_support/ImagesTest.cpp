// Pictures for screens: drawn from their files at the size and ratio shown,
// fitted, cached (small ones kept, large ones while shown), and tinted.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QPainter>
#include <fstream>
#include <string>

#include "support/ConsoleLog.h"
#include "support/UiTest.h"
#include "ui/framework/Images.h"

namespace kelvray::ui {
namespace {

class ImagesTest : public testing::UiTest {
 protected:
  ImagesTest() { Images::clearCache(); }
  ~ImagesTest() override { Images::clearCache(); }

  // A file of our own in the test's folder, named by its absolute path as an
  // imported logo is.
  std::string writeFile(const std::string& name, const std::string& contents) {
    const auto path = platform.root / name;
    std::ofstream(path, std::ios::binary) << contents;
    return path.string();
  }

  // A 2:1 picture: red left half, blue right half.
  std::string wideSvg() {
    return writeFile("wide.svg",
                     "<svg xmlns='http://www.w3.org/2000/svg' width='40' height='20' viewBox='0 0 40 20'>"
                     "<rect x='0' y='0' width='20' height='20' fill='#ff0000'/>"
                     "<rect x='20' y='0' width='20' height='20' fill='#0000ff'/></svg>");
  }

  static QImage pixels(const QPixmap& pixmap) {
    QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    image.setDevicePixelRatio(1);
    return image;
  }
};

TEST_F(ImagesTest, BundleImagesAreDrawnAtTheDisplaysRatioNotScaledUp) {
  for (const char* name : {"StarRep3", "StarRep3.png", "BadgeBlack", "AFG"}) {
    SCOPED_TRACE(name);
    const QPixmap sharp = Images::pixmap(name, QSize(48, 16), 2.0);
    ASSERT_FALSE(sharp.isNull());
    EXPECT_EQ(sharp.size(), QSize(96, 32));
    EXPECT_EQ(sharp.devicePixelRatio(), 2.0);
    EXPECT_EQ(sharp.deviceIndependentSize(), QSizeF(48, 16));
    // Every device pixel comes from the drawing itself: the same as drawing
    // the picture at twice the size on an ordinary display.
    EXPECT_EQ(pixels(sharp), pixels(Images::pixmap(name, QSize(96, 32), 1.0)));
  }
}

TEST_F(ImagesTest, APictureIsFittedWholeAndCentredInTheBox) {
  const std::string wide = wideSvg();
  const QImage tall = pixels(Images::pixmap(wide, QSize(20, 20), 1.0));
  ASSERT_EQ(tall.size(), QSize(20, 20));
  // 20 x 10 in the middle; empty bands above and below.
  EXPECT_EQ(qAlpha(tall.pixel(10, 2)), 0);
  EXPECT_EQ(qAlpha(tall.pixel(10, 17)), 0);
  EXPECT_EQ(QColor(tall.pixel(2, 10)), QColor(Qt::red));
  EXPECT_EQ(QColor(tall.pixel(17, 10)), QColor(Qt::blue));

  // An imported logo may be a PNG: fitted the same way.
  QImage png(40, 20, QImage::Format_ARGB32);
  png.fill(Qt::green);
  const std::string pngPath = (platform.root / "logo.png").string();
  ASSERT_TRUE(png.save(QString::fromStdString(pngPath)));
  const QImage logo = pixels(Images::pixmap(pngPath, QSize(10, 30), 2.0));
  ASSERT_EQ(logo.size(), QSize(20, 60));
  EXPECT_EQ(qAlpha(logo.pixel(10, 5)), 0);
  EXPECT_EQ(QColor(logo.pixel(10, 30)), QColor(Qt::green));
}

TEST_F(ImagesTest, DrawingsAreCachedByFileSizeAndRatio) {
  const std::string wide = wideSvg();
  const QPixmap first = Images::pixmap(wide, QSize(20, 10), 2.0);
  EXPECT_EQ(Images::pixmap(wide, QSize(20, 10), 2.0).cacheKey(), first.cacheKey());
  EXPECT_NE(Images::pixmap(wide, QSize(20, 10), 1.0).cacheKey(), first.cacheKey());
  EXPECT_NE(Images::pixmap(wide, QSize(21, 10), 2.0).cacheKey(), first.cacheKey());
  EXPECT_NE(Images::tinted(wide, QSize(20, 10), 2.0, Qt::white).cacheKey(), first.cacheKey());

  // The file replaced at the same path (a logo imported again) shows once
  // the cache is dropped, not before.
  writeFile("wide.svg",
            "<svg xmlns='http://www.w3.org/2000/svg' width='40' height='20'>"
            "<rect width='40' height='20' fill='#00ff00'/></svg>");
  EXPECT_EQ(Images::pixmap(wide, QSize(20, 10), 2.0).cacheKey(), first.cacheKey());
  Images::clearCache();
  EXPECT_EQ(QColor(pixels(Images::pixmap(wide, QSize(20, 10), 2.0)).pixel(2, 2)), QColor(Qt::green));
}

TEST_F(ImagesTest, ALargePictureIsKeptOnlyWhileSomeoneShowsIt) {
  const std::string wide = wideSvg();
  const QSize logo(200, 100);
  QPixmap shown = Images::pixmap(wide, logo, 2.0);
  // A tween asking again on every frame gets the picture on show, not a new
  // drawing.
  EXPECT_EQ(Images::pixmap(wide, logo, 2.0).cacheKey(), shown.cacheKey());

  // Once no one holds it the cache lets it go: the next request draws anew.
  const qint64 gone = shown.cacheKey();
  shown = QPixmap();
  EXPECT_NE(Images::pixmap(wide, logo, 2.0).cacheKey(), gone);

  // Small pictures, drawn on every paint of a row, stay with no holder.
  const qint64 icon = Images::pixmap(wide, QSize(40, 20), 2.0).cacheKey();
  EXPECT_EQ(Images::pixmap(wide, QSize(40, 20), 2.0).cacheKey(), icon);
}

TEST_F(ImagesTest, TintKeepsTheShapeAndTakesTheColour) {
  const std::string dot = writeFile("dot.svg",
                                    "<svg xmlns='http://www.w3.org/2000/svg' width='20' height='20'>"
                                    "<circle cx='10' cy='10' r='6' fill='#123456'/></svg>");
  const QColor tint(255, 200, 0, 128);
  const QImage image = pixels(Images::tinted(dot, QSize(20, 20), 1.0, tint));
  const QColor centre = QColor::fromRgba(image.pixel(10, 10));
  // Within rounding: the tint is stored premultiplied by its alpha.
  EXPECT_NEAR(centre.red(), 255, 2);
  EXPECT_NEAR(centre.green(), 200, 2);
  EXPECT_NEAR(centre.blue(), 0, 2);
  EXPECT_NEAR(centre.alpha(), 128, 1);
  EXPECT_EQ(qAlpha(image.pixel(1, 1)), 0);  // outside the dot stays clear
}

TEST_F(ImagesTest, MissingUnreadableOrEmptyGiveANullPixmap) {
  testing::ConsoleLog log;
  const std::string broken = writeFile("broken.svg", "<svg this is not");
  EXPECT_TRUE(Images::pixmap("NoSuchImage", QSize(10, 10), 1.0).isNull());
  EXPECT_TRUE(Images::pixmap(broken, QSize(10, 10), 1.0).isNull());
  EXPECT_TRUE(Images::pixmap("StarRep3", QSize(0, 10), 1.0).isNull());
  EXPECT_TRUE(log.contains("Image not found: NoSuchImage"));
  EXPECT_TRUE(log.contains("Image unreadable: " + broken));
}

}  // namespace
}  // namespace kelvray::ui
