#pragma once

#include <functional>

namespace kelvray::ui {
class TQViewController;
}

namespace kelvray {

// The program around the game: Qt and its drivers for the platform
// stand-ins, the one-copy check, the delegate's start-up, the window and the
// desktop's lifecycle (minimised or quitting is the background; restored is
// the foreground; SIGTERM and SIGINT quit through the same path).
class GameShell {
 public:
  using FirstScreen = std::function<ui::TQViewController*()>;
  // Runs the game until it quits; the exit status.
  static int run(int argc, char** argv, const FirstScreen& firstScreen);
};

}  // namespace kelvray
