#pragma once

namespace kelvray::ui {
class GameWindow;
}

namespace kelvray {

// A check for maintainers (`kelvray --check-views`): with a new career
// loaded (a new club in a new world), every screen and popup the game names
// is built and shown in the window in turn, then taken away. One console
// line per view that could not be built; the exit status is 0 only when
// every one was. Screens book what they show and save as in play, so the
// check refuses a home that holds a saved career (status 2): it is run with
// KELVRAY_HOME pointing at a scratch folder.
class ViewCheck {
 public:
  static constexpr const char* kOption = "--check-views";
  static int run(ui::GameWindow& window);
};

}  // namespace kelvray
