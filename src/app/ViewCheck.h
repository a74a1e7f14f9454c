#pragma once

#include <string>
#include <vector>

namespace kelvray::ui {
class GameWindow;
}

namespace kelvray {

// A check for maintainers (`kelvray --check-views`): with a new career
// loaded (a new club in a new world, the world's widest names placed in its
// league, squad and market, its first week played, the same world and week
// on every run, and the lists a new career shows empty filled), every
// screen and popup the game names is built and shown in the window in turn,
// then taken away; the lists a screen paints are looked at page by page. Views a screen opens itself are reached by the presses a
// player makes: the new-club form's pickers, each from its top and its end,
// and the live match, played at its fastest to the ratings column opening
// at full time. One console line per view that could not be built or
// reached; the exit status is 0 only when every one was. Screens book what they show and save
// as in play, so the check refuses a home that holds a saved career
// (status 2): it is run with KELVRAY_HOME pointing at a scratch folder.
//
// Options after it:
//   --layout           also fail on what LayoutCheck finds in each view
//   --language CODE    show the game in that language ("en", "ja", ...)
//   --size WxH         the window's size in points (default the smallest)
//   --shots FOLDER     write each view as a PNG there
class ViewCheck {
 public:
  static constexpr const char* kOption = "--check-views";
  struct Options {
    bool layout = false;
    std::string language;
    int width = 0;
    int height = 0;
    std::string shots;
  };
  // Null when the arguments after the option do not parse.
  static bool parse(const std::vector<std::string>& arguments, Options& options);
  static int run(ui::GameWindow& window, const Options& options);
};

}  // namespace kelvray
