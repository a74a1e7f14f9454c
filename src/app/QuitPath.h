#pragma once

class QCoreApplication;

namespace kelvray {

// How the game ends when it is asked to: closing the window, SIGTERM, SIGINT
// and SIGHUP (the desktop session ending) all leave the application's loop
// the normal way, and leaving it is going to the background for good: the
// vault records the moment and an armed career is saved. A signal only
// wakes the loop; the quitting itself runs there, on the main thread. A
// request made while a popup's work runs (a career loading, a logo install,
// which stops at its next logo) is kept by the window and carried out as
// soon as that work is over, without waiting out the popup's bar; one made
// while a popup waits for the player is carried out at once.
class QuitPath {
 public:
  static void install(QCoreApplication& app);
};

}  // namespace kelvray
