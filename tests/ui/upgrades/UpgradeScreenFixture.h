#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QLabel>
#include <QTextDocumentFragment>
#include <cstdint>
#include <string>

#include "foundation/GameOptions.h"
#include "hub/HubCareer.h"
#include "model/career/AchieveType.h"
#include "model/career/GameUpgrade.h"
#include "model/career/StatEntry.h"
#include "model/career/UserUpgrades.h"
#include "services/SoundFactory.h"
#include "support/UiTest.h"
#include "ui/framework/GameViewFactory.h"
#include "ui/framework/GameWindow.h"
#include "ui/framework/GenericPopupViewController.h"
#include "ui/framework/PopupHost.h"
#include "ui/framework/ScreenStack.h"
#include "ui/framework/controls/TQButton.h"
#include "ui/screens/upgrades/TQUpgradeViewController.h"
#include "rules/upgrades/UpgradeTabs.h"

namespace kelvray::testing {

// The upgrade tabs in the game's window over the weekly hub, on a new
// career built from the bundle. The one-time help panels count as seen
// unless a test wants them.
class UpgradeScreenTest : public UiTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(hub.build(platform));
    for (const UpgradeTab tab : UpgradeTabLayout::all()) GameOptions::shownHelp(UpgradeTabLayout::of(tab).helpKey);
    window.resize(ui::GameWindow::kCanvasWidth, ui::GameWindow::kCanvasHeight);
    window.screenStack()->pushController(base, false);
    window.show();
    base->vcShow(ui::GameViewFactory::gameMenuView(), false);
    settle();
  }

  // Opens the tab from whatever is on top, as its factory entry makes it.
  template <class Screen>
  Screen* open(ui::TQViewController* made) {
    top()->vcShow(made, false);
    settle();
    auto* shown = qobject_cast<Screen*>(top());
    EXPECT_NE(shown, nullptr) << "not shown: " << made;
    return shown;
  }

  // Presses the count button until it reads `count` (1, 5 or 10).
  static void setCount(const QWidget* screen, int count) {
    const std::string wanted = std::to_string(count) + "x";
    for (int i = 0; i < 3 && caption(screen, "btnUpgradeCount") != wanted; ++i) click(screen, "btnUpgradeCount");
  }

  ui::TQViewController* top() const { return window.screenStack()->top(); }
  std::size_t stackSize() const { return window.screenStack()->screens().size(); }
  ui::GenericPopupViewController* popup() const { return window.popupHost()->current(); }
  // The message of a dialog or the text of a help panel.
  std::string popupText() const {
    if (!popup()) return {};
    auto* label = popup()->findChild<QLabel*>(QStringLiteral("lblMessage"));
    if (!label) label = popup()->findChild<QLabel*>(QStringLiteral("lblText"));
    return label ? label->text().toStdString() : std::string();
  }
  void answer(const char* button) {
    click(popup(), button);
    runFor(ui::GenericPopupViewController::kSlideOutSeconds + 0.05);
  }
  std::vector<std::string> sounds() const { return platform.sound->effectNames(); }
  static std::string effect(SoundEffect e) { return *SoundFactory::getEffectFilename(e); }

  static GameFactory& career() { return HubCareer::career(); }
  static GameUpgrade& track(UpgradeType type) { return *career().userUpgrades().getUpgrade(type); }
  static std::int64_t balance() { return career().userFinance().getBalance(); }
  static std::int64_t booked(FinanceType type) {
    const MoneyEntry* entry = career().userFinance().getEntry(type, false);
    return entry ? entry->amount() : 0;
  }
  static std::int64_t stat(StatType type) { return career().userStats().getCurrencyEntry(type)->longLongValue(); }
  static std::int64_t upgradesCounted() {
    return career().userAchievements().get(achieve_type::kUpgradeXTimes)->currentBest();
  }
  // Leaves the club exactly this much money.
  static void setBalance(std::int64_t amount) {
    career().userFinance().addEntry(finance_type::kPlayersBought, amount - balance());
  }
  // What the label reads, rich text or plain.
  static std::string text(const QWidget* root, const char* name) {
    const QLabel* label = find<QLabel>(root, name);
    if (!label) return {};
    if (label->textFormat() == Qt::PlainText) return label->text().toStdString();
    return QTextDocumentFragment::fromHtml(label->text()).toPlainText().toStdString();
  }
  static std::string caption(const QWidget* root, const char* name) {
    const ui::TQButton* button = find<ui::TQButton>(root, name);
    return button ? button->text().toStdString() : std::string();
  }

  ui::GameWindow window;
  ui::TQViewController* base = new ui::TQViewController;
  HubCareer hub;
};

}  // namespace kelvray::testing
