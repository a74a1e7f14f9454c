#pragma once

#include <functional>

#include "ui/framework/TQViewController.h"
#include "ui/screens/menu/IntroTween.h"

class QLabel;

namespace kelvray::ui {

// The boot screen: the first screen of the stack for the life of the
// process. It plays the logo, starts the services that want the window up
// and opens the main menu two seconds later.
class LoadViewController : public TQViewController {
  Q_OBJECT
 public:
  explicit LoadViewController(QWidget* parent = nullptr);

  static constexpr double kMenuDelay = 2.0;
  static constexpr int kLogoStartWidth = 200;
  static constexpr int kLogoEndWidth = 350;

  // The sign-in to the leaderboard service, run at boot when the player is
  // not signed in. The game has no such service yet; the app sets this hook
  // once it does. Nothing runs while it is empty.
  static void setSignInHook(std::function<void()> hook);

  void onFirstShow() override;
  void didAppear() override;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void load();
  void setLogoWidth(int width);
  void showFrame(int frame);
  void playFrames(int step);

  QLabel* imgLogo_ = nullptr;
  int logoWidth_ = kLogoStartWidth;
  int frame_ = 0;
  IntroTween intro_;
};

}  // namespace kelvray::ui
