#pragma once

#include <functional>
#include <optional>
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
  // play with, for the box shown before it ends; nothing when the game
  // starts on it. A folder that cannot be made is no reason to end: the
  // game starts, says so and keeps nothing, as in one that takes no files.
  static std::optional<std::string> lockRefusal(const platform::FileDefaultsStore& store);
  // Before any play, over the window: saves that cannot be made or read,
  // and a career lost to damage, which only its own button settles.
  static void showStartNotices();
  // What Qt leaves undrawn at the window's edges, at a scale with a
  // fraction, takes the colour of the screens' foot, not black or what was
  // there before; under a popup, the foot's colour as the popup's backdrop
  // shows it. Makes the window's native window.
  static void fillWindowEdges(ui::GameWindow& window);
};

}  // namespace kelvray
