/*
 * Prepares the platform for screen tests and drives widgets through clicks, queued events and a
 * virtual clock. Work can wait in Qt's queue or in the dispatcher, so settle drains both in turn.
 * runFor relies on it before and after moving the clock.
 */
#include "support/UiTest.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QPixmap>
#include <QTest>

#include "foundation/GameLanguage.h"
#include "foundation/LanguageHelper.h"
#include "foundation/RemoteSwitches.h"
#include "platform/Paths.h"
#include "ui/framework/LayoutCheck.h"

namespace kelvray::testing {

UiTest::UiTest() { useEnglish(); }

void UiTest::useEnglish() {
  // Works on a copy, so the other paths stay as they were; the bundle is set before the language
  // is chosen.
  auto paths = std::make_shared<platform::Paths>(platform::Platform::paths());
  paths->bundleRoot = platform::Paths::fromEnvironment().bundleRoot;
  platform::Platform::setPaths(paths);
  LanguageHelper::setLanguage(GameLanguage::English);
  RemoteSwitches::sharedInstance().restoreDefaults();
}

UiTest::~UiTest() {
  // Widgets a test let go with deleteLater go before the fakes do.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void UiTest::click(const QWidget* root, const char* objectName) {
  if (auto* widget = find(root, objectName)) click(widget);
}

void UiTest::click(QWidget* widget) {
  QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
}

void UiTest::settle() {
  // Either queue may feed the other, so rounds repeat until the dispatcher has nothing to run; ten
  // at most, so work that keeps requeuing itself cannot hang a test.
  for (int i = 0; i < 10; ++i) {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (platform.dispatcher->runUntilIdle() == 0) break;
  }
}

void UiTest::runFor(double seconds) {
  // Work already waiting runs before the clock moves, so timers it starts count the full time.
  settle();
  platform.dispatcher->advance(seconds);
  settle();
}

std::filesystem::path UiTest::shoot(QWidget* widget, const std::string& name) {
  const QByteArray configured = qgetenv("KELVRAY_SHOTS");
  const std::filesystem::path folder = configured.isEmpty()
                                           ? std::filesystem::temp_directory_path() / "kelvray-shots"
                                           : std::filesystem::path(configured.toStdString());
  std::filesystem::create_directories(folder);
  const auto file = folder / (name + ".png");
  widget->grab().save(QString::fromStdString(file.string()));
  // These failures are not fatal: every fault is reported and the path still returned.
  for (const std::string& fault : ui::LayoutCheck::inspect(widget)) ADD_FAILURE() << name << ": " << fault;
  return file;
}

}  // namespace kelvray::testing
