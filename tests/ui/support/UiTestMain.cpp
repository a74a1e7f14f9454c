#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>

#include "ui/screens/Screens.h"

// Widgets need the application object for the whole run; the offscreen
// platform unless the caller chose another (a real display, to watch). The
// view factory knows every screen, as in the program.
int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  kelvray::ui::installScreens();
  ::testing::InitGoogleMock(&argc, argv);
  return RUN_ALL_TESTS();
}
