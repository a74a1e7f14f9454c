#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <QWidget>
#include <filesystem>
#include <string>

#include "support/ScopedPlatform.h"

namespace kelvray::testing {

// A screen test: every platform stand-in faked (the manual dispatcher drives
// all timed rules on a virtual clock), the game's real bundle for texts and
// images, English selected, and a documents folder of the test's own.
class UiTest : public ::testing::Test {
 protected:
  UiTest();
  ~UiTest() override;

 public:
  // Points the installed paths at the game's real bundle and selects
  // English, for tests that make their own ScopedPlatform.
  static void useEnglish();

 protected:

  // The child of `root` with this object name, of type W; fails the test
  // when there is none.
  template <class W = QWidget>
  static W* find(const QWidget* root, const char* objectName) {
    W* found = root->findChild<W*>(QString::fromUtf8(objectName));
    EXPECT_NE(found, nullptr) << "no control named " << objectName;
    return found;
  }

  // Presses and releases the mouse over the named control, as a player
  // would: input blocking and disabled controls apply.
  static void click(const QWidget* root, const char* objectName);
  static void click(QWidget* widget);

  // Lets the virtual clock run on by `seconds`, handling Qt's own events
  // as it goes (deferred deletes included).
  void runFor(double seconds);
  // Runs what is ready now, on both the dispatcher and Qt's queue.
  void settle();

  // Writes the widget as "<name>.png" into $KELVRAY_SHOTS (or the temp
  // folder's "shots") and returns the file; fails the test on each fault
  // the layout check finds in it.
  static std::filesystem::path shoot(QWidget* widget, const std::string& name);

  ScopedPlatform platform;
};

}  // namespace kelvray::testing
