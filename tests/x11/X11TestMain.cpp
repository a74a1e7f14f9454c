#include <gtest/gtest.h>

#include <QApplication>

// Qt's application object, on the X server the test runs under, before any
// window.
int main(int argc, char** argv) {
  QApplication application(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
