#include <gtest/gtest.h>
#include <zlib.h>

#include <QBuffer>
#include <QImage>
#include <QPointer>
#include <QTest>
#include <memory>
#include <string>

#include "platform/CurlHttpClient.h"
#include "services/RemoteAdEntry.h"
#include "services/RemoteAdFactory.h"
#include "services/RemoteAdPanelModel.h"
#include "support/LoopbackServer.h"
#include "support/UiTest.h"
#include "ui/screens/menu/RemoteAdPanel.h"

namespace kelvray::ui {
namespace {

std::string pngBytes(int side, QColor colour = Qt::red) {
  QImage picture(side, side, QImage::Format_RGB32);
  picture.fill(colour);
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  picture.save(&buffer, "PNG");
  return png.toStdString();
}

// The start of a PNG that announces a picture of `side` pixels a side and
// then holds no picture at all: a few bytes asking for gigabytes.
std::string pngAnnouncing(std::uint32_t side) {
  auto be32 = [](std::uint32_t v) {
    return std::string{static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
                       static_cast<char>(v)};
  };
  const std::string header = "IHDR" + be32(side) + be32(side) + std::string("\x08\x06\x00\x00\x00", 5);
  const auto crc = crc32(0, reinterpret_cast<const Bytef*>(header.data()), static_cast<uInt>(header.size()));
  return std::string("\x89PNG\r\n\x1a\n", 8) + be32(13) + header + be32(static_cast<std::uint32_t>(crc)) +
         std::string(64, '\0');
}

std::shared_ptr<RemoteAdEntry> adWithPicture(const std::string& storeUrl) {
  auto entry = std::make_shared<RemoteAdEntry>("https://ads.example/pic.png", storeUrl, 1);
  const std::string png = pngBytes(40);
  entry->setImg(std::make_shared<const platform::Bytes>(png.begin(), png.end()));
  return entry;
}

class RemoteAdPanelTest : public testing::UiTest {
 protected:
  RemoteAdPanelTest() { screen.resize(480, 320); }

  RemoteAdPanel* panel() const { return screen.findChild<RemoteAdPanel*>(); }
  void tap(QPoint at) {
    QTest::mouseClick(panel(), Qt::LeftButton, Qt::NoModifier, at);
    settle();
  }
  static QPoint middle(const RemoteAdPanelModel::Rect& r) { return {r.x + r.width / 2, r.y + r.height / 2}; }

  QWidget screen;
  const RemoteAdPanelModel::Layout layout = RemoteAdPanelModel::layout(480, 320);
};

// The listing comes from the network: a tap on the picture opens its store
// page only when that is a web address, and takes the panel down in every
// case; a tap on the corner only closes.
TEST_F(RemoteAdPanelTest, ATapOnThePictureOpensOnlyWebStorePagesAndEveryTapCloses) {
  struct Case {
    const char* url;
    bool opens;
  } cases[] = {{"https://store.example/app/1", true},
               {"http://store.example/app/2", true},
               {"", false},
               {"file:///etc/passwd", false},
               {"custom-handler:run", false}};
  screen.show();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    platform.urlOpener->opened.clear();
    RemoteAdPanel::present(&screen, adWithPicture(c.url), nullptr);
    settle();
    ASSERT_NE(panel(), nullptr);
    tap(middle(layout.picture));
    EXPECT_EQ(platform.urlOpener->opened.size(), c.opens ? 1u : 0u);
    EXPECT_TRUE(platform.urlOpener->refused.empty()) << "asked to open what is not a web page";
    EXPECT_EQ(panel(), nullptr);
  }
  RemoteAdPanel::present(&screen, adWithPicture("https://store.example/app/1"), nullptr);
  settle();
  platform.urlOpener->opened.clear();
  tap(middle(layout.close));
  EXPECT_EQ(panel(), nullptr);
  EXPECT_TRUE(platform.urlOpener->opened.empty());
}

// The ad and its picture over a loopback server, as the main menu asks for
// them. Only a picture that decodes, of a sensible size, puts a panel up;
// anything else shows nothing at all, rather than a veil that cannot be
// closed and opens the store when pressed.
TEST_F(RemoteAdPanelTest, OnlyAPictureThatDecodesWithinItsSizeIsShown) {
  testing::LoopbackServer server;
  platform.useSeededRandom(7);  // the pick among the ads
  platform::Platform::setHttp(std::make_shared<platform::CurlHttpClient>());
  platform.settings->set(platform::Settings::kServerUrl, server.baseUrl());
  server.on(RemoteAdFactory::kAdListingPath,
            testing::LoopbackServer::Reply(200, server.url("/ad.png") + ";https://store.example/app/1;1;x\n"));
  std::string random(4000, '\0');
  for (std::size_t i = 0; i < random.size(); ++i) random[i] = static_cast<char>((i * 2654435761u) >> 13);
  struct Case {
    const char* what;
    std::string picture;
    bool shown;
  } cases[] = {
      {"a picture", pngBytes(200), true},
      {"the largest side taken", pngBytes(RemoteAdPanel::kMaxPictureSide, Qt::blue), true},
      {"one pixel over it", pngBytes(RemoteAdPanel::kMaxPictureSide + 1), false},
      {"50000 a side announced", pngAnnouncing(50000), false},
      {"8000 a side announced", pngAnnouncing(8000), false},
      {"5600 a side announced", pngAnnouncing(5600), false},
      {"random bytes", random, false},
      {"a web page", "<html><body>Not found</body></html>", false},
  };
  auto ads = std::make_shared<RemoteAdFactory>();
  ads->getAdListing(false);
  settle();
  ASSERT_TRUE(ads->entries());
  screen.show();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    server.on("/ad.png", testing::LoopbackServer::Reply(200, c.picture));
    QPointer<QWidget> over(&screen);
    ads->getRemotAd([over](const std::shared_ptr<RemoteAdEntry>& entry) {
      RemoteAdPanel::present(over, entry, [] { return true; });
    });
    settle();
    ASSERT_EQ(panel() != nullptr, c.shown);
    if (!c.shown) continue;
    // Drawn at the size shown, from the picture decoded once.
    const QImage drawn = screen.grab().toImage();
    const QColor colour = drawn.pixelColor(middle(layout.picture));
    EXPECT_EQ(colour, c.picture == cases[0].picture ? QColor(Qt::red) : QColor(Qt::blue));
    tap(middle(layout.close));
  }
}

// Whoever asked may have gone, or no longer want the ad, by the time the
// picture is decoded.
TEST_F(RemoteAdPanelTest, NothingIsShownOnceTheAskerNoLongerWantsIt) {
  screen.show();
  RemoteAdPanel::present(&screen, adWithPicture(""), [] { return false; });
  settle();
  EXPECT_EQ(panel(), nullptr);
}

}  // namespace
}  // namespace kelvray::ui
