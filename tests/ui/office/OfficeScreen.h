#pragma once

#include <gtest/gtest.h>

#include <QLabel>
#include <string>

#include "foundation/GameLanguage.h"
#include "foundation/GameOptions.h"
#include "foundation/LanguageHelper.h"
#include "hub/HubCareer.h"
#include "services/SoundFactory.h"
#include "support/UiTest.h"
#include "ui/framework/GameViewFactory.h"
#include "ui/framework/GameWindow.h"
#include "ui/framework/GenericPopupViewController.h"
#include "ui/framework/PopupHost.h"
#include "ui/framework/ScreenStack.h"
#include "ui/framework/TQViewController.h"
#include "ui/framework/controls/TQButton.h"

namespace kelvray::testing {

// An office screen in the game's window, over a stand-in for the hub, on a
// new career built from the bundle.
class OfficeScreenTest : public UiTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(hub.build(platform));
    window.resize(ui::GameWindow::kCanvasWidth, ui::GameWindow::kCanvasHeight);
    window.screenStack()->pushController(base, false);
    window.show();
  }

  // Shows the screen over the hub's stand-in; the first visit's help panel
  // stays up.
  template <class Screen>
  Screen* open(ui::TQViewController* screen) {
    base->vcShow(screen, false);
    settle();
    return qobject_cast<Screen*>(top());
  }
  // Away to the inbox and back: the screen appears again.
  void reappear() {
    ui::TQViewController* screen = top();
    screen->vcShow(ui::GameViewFactory::messageView(), false);
    top()->vcBack(false);
    settle();
    ASSERT_EQ(top(), screen);
  }

  ui::TQViewController* top() const { return window.screenStack()->top(); }
  ui::GenericPopupViewController* popup() const { return window.popupHost()->current(); }
  // The text of the popup up now: a help panel's or a dialog's.
  std::string popupText() const {
    if (!popup()) return {};
    for (const char* name : {"lblText", "lblMessage"})
      if (auto* label = popup()->findChild<QLabel*>(QString::fromLatin1(name))) return label->text().toStdString();
    return {};
  }
  // Presses the popup's button and lets it slide away.
  void answer(const char* button) {
    click(popup(), button);
    runFor(ui::GenericPopupViewController::kSlideOutSeconds + 0.05);
  }
  void setLanguage(GameLanguage language) {
    GameOptions::setLangauge(language);
    LanguageHelper::setLanguage(language);
  }

  static std::string text(const QWidget* root, const char* name) {
    const auto* label = find<QLabel>(root, name);
    return label ? label->text().toStdString() : std::string();
  }
  static ui::TQButton* button(const QWidget* root, const char* name) { return find<ui::TQButton>(root, name); }
  static bool highlighted(const QWidget* root, const char* name) {
    return button(root, name)->pressState() == ButtonLook::Highlighted;
  }
  static std::string effect(SoundEffect e) { return *SoundFactory::getEffectFilename(e); }
  static GameFactory& career() { return HubCareer::career(); }

  ui::GameWindow window;
  ui::TQViewController* base = new ui::TQViewController;
  HubCareer hub;
};

}  // namespace kelvray::testing
