#include "platform/qt/QtUrlOpener.h"

#include <QDesktopServices>
#include <QString>
#include <QUrl>

#include "platform/Console.h"

namespace kelvray::platform::qt {

QtUrlOpener::QtUrlOpener(Launcher launcher) : launcher_(std::move(launcher)) {
  if (!launcher_) launcher_ = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
}

bool QtUrlOpener::open(const std::string& url) {
  if (!allowed(url)) return false;
  // Checked again as Qt parses it, so what reaches the browser is what
  // passed the check.
  const QUrl parsed(QString::fromStdString(url), QUrl::StrictMode);
  const QString scheme = parsed.scheme();
  if (!parsed.isValid() || parsed.host().isEmpty() ||
      (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
    Console::linef("Refusing to open URL: %s", url.c_str());
    return false;
  }
  if (launcher_(parsed)) return true;
  Console::linef("Could not open URL: %s", url.c_str());
  return false;
}

}  // namespace kelvray::platform::qt
