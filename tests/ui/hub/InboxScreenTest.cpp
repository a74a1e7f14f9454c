#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QLabel>
#include <string>

#include "foundation/GameLanguage.h"
#include "foundation/GameOptions.h"
#include "foundation/Helper.h"
#include "foundation/LanguageHelper.h"
#include "hub/HubCareer.h"
#include "services/SoundFactory.h"
#include "support/UiTest.h"
#include "ui/framework/GameViewFactory.h"
#include "ui/framework/GameWindow.h"
#include "ui/framework/ScreenStack.h"
#include "ui/framework/controls/TQButton.h"
#include "ui/screens/hub/MessageRow.h"
#include "ui/screens/hub/MessageViewController.h"

namespace kelvray::ui {
namespace {

using RowKind = InboxModel::RowKind;
using testing::HubCareer;

std::string effect(SoundEffect e) { return *SoundFactory::getEffectFilename(e); }
std::string qs(const QString& text) { return text.toStdString(); }

// The inbox over a stand-in for the hub, on a career from the bundle whose
// inbox the test fills.
class InboxScreenTest : public testing::UiTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(hub.build(platform));
    window.resize(GameWindow::kCanvasWidth, GameWindow::kCanvasHeight);
    window.screenStack()->pushController(base, false);
    window.show();
  }

  static void fillInbox(const std::vector<std::pair<std::string, std::string>>& messages) {
    UserMessages& inbox = HubCareer::career().userMessages();
    inbox.removeAll();
    // Every other message has an icon, the first among them.
    for (std::size_t i = 0; i < messages.size(); ++i)
      inbox.addMessageFrom("Sender " + std::to_string(i + 1), messages[i].first, messages[i].second,
                           i % 2 == 0 ? std::optional<std::string>("Transfer") : std::nullopt);
  }

  MessageViewController* openInbox() {
    base->vcShow(GameViewFactory::messageView(), false);
    settle();
    return qobject_cast<MessageViewController*>(window.screenStack()->top());
  }

  void tap(MessageRow* row) {
    click(row);
    settle();
  }

  GameWindow window;
  TQViewController* base = new TQViewController;
  HubCareer hub;
};

// Rows of 110, 111, 220 and 221 characters take the small, medium, medium
// and big kinds, their titles cycle through the three colours, and the
// header shows the date and the balance; the close button waits for an
// empty inbox.
TEST_F(InboxScreenTest, RowsByLengthWithTheHeader) {
  fillInbox({{"", std::string(110, 'a')},
             {"Chairman", std::string(111, 'b')},
             {"", std::string(220, 'c')},
             {"Fans", std::string(221, 'd')}});
  MessageViewController* screen = openInbox();
  ASSERT_NE(screen, nullptr);
  ASSERT_EQ(screen->rows().size(), 4u);
  const RowKind kinds[] = {RowKind::Small, RowKind::Medium, RowKind::Medium, RowKind::Big};
  const char* names[] = {"MessageSmlCell", "MessageMedCell", "MessageMedCell", "MessageBigCell"};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(screen->rows()[i]->kind(), kinds[i]) << i;
    EXPECT_EQ(qs(screen->rows()[i]->objectName()), names[i]) << i;
  }
  EXPECT_EQ(screen->model()->titleColours(),
            (std::vector<std::uint32_t>{0x77DD77FF, 0xFF9AA2FF, 0x89ABD2FF, 0x77DD77FF}));
  EXPECT_THAT(qs(find<QLabel>(screen->rows()[1], "lblTitle")->text()), ::testing::HasSubstr("(Chairman)"));
  EXPECT_EQ(qs(find<QLabel>(screen->rows()[1], "lblWeek")->text()), "Week 1");
  EXPECT_TRUE(find(screen->rows()[0], "imgIcon")->isVisibleTo(screen->rows()[0]));
  EXPECT_FALSE(find(screen->rows()[1], "imgIcon")->isVisibleTo(screen->rows()[1]));
  EXPECT_EQ(screen->emptyRow(), nullptr);
  EXPECT_EQ(qs(find<QLabel>(screen, "lblHeadTitle")->text()), "Inbox");
  EXPECT_EQ(qs(find<QLabel>(screen, "lblHeadDate")->text()), "Season 1: Week 1");
  EXPECT_EQ(qs(find<QLabel>(screen, "lblHeadMoney")->text()),
            "Balance: " + Helper::commasToMoney(HubCareer::career().userFinance().getBalance()));
  EXPECT_FALSE(find(screen, "btnClose")->isVisibleTo(screen));
  EXPECT_TRUE(find(screen, "btnBack")->isVisibleTo(screen));
}

// Each tap deletes that message from the career with the delete sound; the
// rows left keep their colours; the last one turns into the empty row with
// the close button, and a tap there does nothing. Back leaves.
TEST_F(InboxScreenTest, TapsDeleteDownToTheEmptyRow) {
  fillInbox({{"", "first"}, {"", "second"}, {"", "third"}});
  MessageViewController* screen = openInbox();
  ASSERT_NE(screen, nullptr);
  UserMessages& inbox = HubCareer::career().userMessages();

  platform.sound->effects.clear();
  MessageRow* second = screen->rows()[1];
  tap(second);
  EXPECT_THAT(platform.sound->effectNames(), ::testing::ElementsAre(effect(SoundEffect::Chat1)));
  ASSERT_EQ(inbox.messages().size(), 2u);
  EXPECT_EQ(inbox.messages()[0]->message(), "first");
  EXPECT_EQ(inbox.messages()[1]->message(), "third");
  EXPECT_EQ(screen->model()->titleColours(), (std::vector<std::uint32_t>{0x77DD77FF, 0x89ABD2FF}));
  EXPECT_EQ(screen->rows().size(), 2u);
  // The row fades out, and a tap on it meanwhile is nobody's.
  tap(second);
  EXPECT_EQ(inbox.messages().size(), 2u);
  runFor(MessageViewController::kFadeSeconds + 0.05);
  EXPECT_EQ(screen->findChildren<MessageRow*>().size(), 2u);

  tap(screen->rows()[1]);
  tap(screen->rows()[0]);
  runFor(MessageViewController::kFadeSeconds + 0.05);
  EXPECT_TRUE(inbox.messages().empty());
  EXPECT_TRUE(screen->rows().empty());
  ASSERT_NE(screen->emptyRow(), nullptr);
  EXPECT_EQ(screen->emptyRow()->kind(), RowKind::NoMessages);
  EXPECT_EQ(qs(find<QLabel>(screen->emptyRow(), "lblTitle")->text()), "No new messages.");
  EXPECT_TRUE(find(screen, "btnClose")->isVisibleTo(screen));
  EXPECT_EQ(screen->findChildren<MessageRow*>().size(), 1u);

  platform.sound->effects.clear();
  tap(screen->emptyRow());
  EXPECT_TRUE(platform.sound->effects.empty());

  click(screen, "btnClose");
  runFor(ScreenStack::kFadeSeconds + 0.05);
  EXPECT_THAT(platform.sound->effectNames(), ::testing::ElementsAre(effect(SoundEffect::Counter)));
  EXPECT_EQ(window.screenStack()->top(), base);
}

// The inbox with messages of all three kinds and empty, in three languages.
TEST_F(InboxScreenTest, Screenshots) {
  for (const auto& [language, name] : {std::pair{GameLanguage::English, "en"}, std::pair{GameLanguage::German, "de"},
                                       std::pair{GameLanguage::Japanese, "ja"}}) {
    GameOptions::setLangauge(language);
    LanguageHelper::setLanguage(language);
    UserMessages& inbox = HubCareer::career().userMessages();
    inbox.removeAll();
    inbox.addStartingMessages();
    HubCareer::career().userPlayer().addTvRightsMessage();
    inbox.addMessageFrom(LanguageHelper::get("UserPlr_BidFrom"), LanguageHelper::get("UserPlr_BidTile"),
                         LanguageHelper::get("Message_0012"), "Transfer");
    inbox.addRandomGameTipMessage();
    MessageViewController* screen = openInbox();
    ASSERT_NE(screen, nullptr);
    shoot(&window, std::string("inbox-") + name);
    while (!screen->rows().empty()) tap(screen->rows()[0]);
    runFor(MessageViewController::kFadeSeconds + 0.05);
    shoot(&window, std::string("inbox-empty-") + name);
    screen->vcBack(false);
    settle();
  }
}

}  // namespace
}  // namespace kelvray::ui
