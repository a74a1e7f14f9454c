#include "app/QuitPath.h"

#include <sys/socket.h>
#include <unistd.h>

#include <csignal>

#include <QCoreApplication>
#include <QSocketNotifier>

#include "platform/Platform.h"

namespace kelvray {
namespace {

int signalPipe[2] = {-1, -1};

void onQuitSignal(int) {
  const char byte = 1;
  [[maybe_unused]] const ssize_t written = ::write(signalPipe[1], &byte, 1);
}

}  // namespace

void QuitPath::install(QCoreApplication& app) {
  if (signalPipe[0] < 0 && ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalPipe) != 0) {
    signalPipe[0] = signalPipe[1] = -1;
  }
  if (signalPipe[0] >= 0) {
    auto* notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, &app);
    QObject::connect(notifier, &QSocketNotifier::activated, &app, [] {
      char byte;
      [[maybe_unused]] const ssize_t read = ::read(signalPipe[0], &byte, 1);
      QCoreApplication::quit();
    });
    for (int quitSignal : {SIGTERM, SIGINT, SIGHUP}) std::signal(quitSignal, onQuitSignal);
  }
  // Quitting is going to the background for good: the vault records the
  // moment and an armed career is saved. Fetches still in flight are ended
  // first, or a slow server would hold the process (and the data folder's
  // lock) until its answers timed out.
  QObject::connect(&app, &QCoreApplication::aboutToQuit, [] {
    platform::Platform::http().closeAll();
    platform::Platform::lifecycle().enterBackground();
  });
}

}  // namespace kelvray
