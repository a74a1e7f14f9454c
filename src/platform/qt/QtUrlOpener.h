#pragma once

#include <functional>

#include "platform/UrlOpener.h"

class QUrl;

namespace kelvray::platform::qt {

// Hands web addresses to the desktop's browser through QDesktopServices.
// Everything but http and https is refused before Qt sees it: Qt itself would
// also open files and start programs for other schemes.
class QtUrlOpener final : public UrlOpener {
 public:
  // What actually launches the browser; tests pass their own.
  using Launcher = std::function<bool(const QUrl&)>;

  // An empty launcher means QDesktopServices::openUrl.
  explicit QtUrlOpener(Launcher launcher = {});

  bool open(const std::string& url) override;

 private:
  Launcher launcher_;
};

}  // namespace kelvray::platform::qt
