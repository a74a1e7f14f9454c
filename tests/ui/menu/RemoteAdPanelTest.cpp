#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QPointer>
#include <QTest>
#include <memory>

#include "services/RemoteAdEntry.h"
#include "services/RemoteAdPanelModel.h"
#include "support/UiTest.h"
#include "ui/screens/menu/RemoteAdPanel.h"

namespace kelvray::ui {
namespace {

using RemoteAdPanelTest = testing::UiTest;

std::shared_ptr<RemoteAdEntry> adWithPicture(const std::string& storeUrl) {
  QImage picture(40, 40, QImage::Format_RGB32);
  picture.fill(Qt::red);
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  picture.save(&buffer, "PNG");
  auto entry = std::make_shared<RemoteAdEntry>("https://ads.example/pic.png", storeUrl, 1);
  entry->setImg(std::make_shared<const platform::Bytes>(png.begin(), png.end()));
  return entry;
}

// The listing comes from the network: a tap opens its store page only when
// that is a web address.
TEST_F(RemoteAdPanelTest, TapOpensOnlyWebStorePagesAndTheCornerCloses) {
  struct Case {
    const char* url;
    bool opens;
  } cases[] = {{"https://store.example/app/1", true},
               {"http://store.example/app/2", true},
               {"file:///etc/passwd", false},
               {"custom-handler:run", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    platform.urlOpener->opened.clear();
    QWidget screen;
    screen.resize(480, 320);
    auto* panel = new RemoteAdPanel(&screen, adWithPicture(c.url));
    panel->setGeometry(screen.rect());
    screen.show();
    const auto layout = RemoteAdPanelModel::layout(480, 320);
    QTest::mouseClick(panel, Qt::LeftButton, Qt::NoModifier,
                      QPoint(layout.picture.x + layout.picture.width / 2, layout.picture.y + layout.picture.height / 2));
    EXPECT_EQ(platform.urlOpener->opened.size(), c.opens ? 1u : 0u);
    EXPECT_TRUE(platform.urlOpener->refused.empty()) << "asked to open what is not a web page";
    QPointer<RemoteAdPanel> alive(panel);
    QTest::mouseClick(panel, Qt::LeftButton, Qt::NoModifier,
                      QPoint(layout.close.x + layout.close.width / 2, layout.close.y + layout.close.height / 2));
    settle();
    EXPECT_TRUE(alive.isNull());
  }
}

}  // namespace
}  // namespace kelvray::ui
