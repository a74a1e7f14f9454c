#pragma once

#include <functional>
#include <string>

namespace kelvray::ui {
class GameWindow;
class TQViewController;
}

namespace kelvray::platform {
class FileDefaultsStore;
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
  // Why a store that could not take its folder leaves the game nothing to
  // play with, for the box shown before it ends.
  static std::string lockRefusal(const platform::FileDefaultsStore& store);
  // What Qt leaves undrawn at the window's edges, at a scale with a
  // fraction, takes the colour of the screens' foot, not black or what was
  // there before; under a popup, the foot's colour as the popup's backdrop
  // shows it. Makes the window's native window.
  static void fillWindowEdges(ui::GameWindow& window);
};

}  // namespace kelvray
