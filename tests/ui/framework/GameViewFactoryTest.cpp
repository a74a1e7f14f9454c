#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "support/ConsoleLog.h"
#include "support/UiTest.h"
#include "ui/framework/GameViewFactory.h"
#include "ui/framework/GameWindow.h"
#include "ui/framework/GenericPopupViewController.h"
#include "ui/framework/PopupHost.h"
#include "ui/framework/ScreenStack.h"
#include "ui/framework/TQViewController.h"
#include "ui/framework/popups/HelpPopupViewController.h"

namespace kelvray::ui {
namespace {

class GameViewFactoryTest : public testing::UiTest {};

// Every identifier of the game: each one built so far makes a screen or a
// popup of the kind the table says, a new one at each call; the rest, and
// any name the game does not know, are refused with a line on the console.
TEST_F(GameViewFactoryTest, EveryIdentifierMakesItsKindOrIsRefused) {
  std::set<std::string> identifiers;
  for (const GameViewFactory::Scene& scene : GameViewFactory::scenes()) {
    SCOPED_TRACE(scene.identifier);
    EXPECT_TRUE(identifiers.insert(scene.identifier).second) << "listed twice";
    testing::ConsoleLog log;
    std::unique_ptr<QWidget> first(GameViewFactory::build(scene.identifier));
    if (!GameViewFactory::isBuilt(scene.identifier)) {
      EXPECT_EQ(first, nullptr);
      EXPECT_TRUE(log.contains(std::string("GameViewFactory: no view for the identifier ") + scene.identifier));
      continue;
    }
    ASSERT_NE(first, nullptr);
    std::unique_ptr<QWidget> second(GameViewFactory::build(scene.identifier));
    EXPECT_NE(first.get(), second.get());
    // Navigation tells screens apart by their meta-object, so every class
    // declares its own (the horizontal dialog is a layout of another).
    const QString className = QString::fromLatin1(first->metaObject()->className());
    EXPECT_TRUE(className.endsWith(QString::fromLatin1(scene.identifier)) ||
                std::string(scene.identifier) == "HorizontalDialogImagePopupViewController")
        << className.toStdString();
    if (scene.popup) {
      EXPECT_NE(qobject_cast<GenericPopupViewController*>(first.get()), nullptr);
    } else {
      EXPECT_NE(qobject_cast<TQViewController*>(first.get()), nullptr);
    }
  }
  EXPECT_EQ(identifiers.size(), 36u);
  testing::ConsoleLog log;
  EXPECT_EQ(GameViewFactory::build("NoSuchViewController"), nullptr);
  EXPECT_TRUE(log.contains("GameViewFactory: no view for the identifier NoSuchViewController"));
}

class StackedScreen : public TQViewController {
  Q_OBJECT
};

// The stack-first screens are found on the stack of the top-most view;
// while a popup is up that is the popup, on no stack, so a new one is made.
TEST_F(GameViewFactoryTest, StackFirstFindsTheStackedScreenUnlessAPopupIsUp) {
  GameWindow window;
  auto* root = new TQViewController;
  window.screenStack()->pushController(root, false);
  auto* stacked = new StackedScreen;
  window.screenStack()->pushController(stacked, false);
  window.screenStack()->pushController(new TQViewController, false);
  EXPECT_EQ(GameViewFactory::getViewControllerFromStack(StackedScreen::staticMetaObject), stacked);

  auto* help = GameViewFactory::popupHelpMessage("text", {});
  root->displayPopup(help, false);
  EXPECT_EQ(window.topViewController(), help);
  EXPECT_EQ(GameViewFactory::getViewControllerFromStack(StackedScreen::staticMetaObject), nullptr);
  window.popupHost()->dismissCurrent({});
  EXPECT_EQ(GameViewFactory::getViewControllerFromStack(StackedScreen::staticMetaObject), stacked);
}

}  // namespace
}  // namespace kelvray::ui

#include "GameViewFactoryTest.moc"
