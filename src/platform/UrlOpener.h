#pragma once

#include <string>

namespace kelvray::platform {

// Hands a web address to the player's browser (store pages, ad links).
// Only http and https leave the game: an address from a download must never
// start a local program or open a local file. Main thread only.
class UrlOpener {
 public:
  virtual ~UrlOpener() = default;

  // True when the browser took the address; false, with a console line, for
  // any other scheme or when nothing could open it.
  virtual bool open(const std::string& url) = 0;

  // "http://" or "https://" (any letter case) followed by a host, and no
  // blanks or control characters anywhere. Every implementation checks this
  // first.
  static bool isWebAddress(const std::string& url);
  // The check with its console line: "Refusing to open URL: <url>".
  static bool allowed(const std::string& url);
};

// Until the window exists there is no browser to hand to: every address is
// refused with a console line.
class ConsoleUrlOpener final : public UrlOpener {
 public:
  bool open(const std::string& url) override;
};

}  // namespace kelvray::platform
