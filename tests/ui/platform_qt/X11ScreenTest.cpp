// The free area the game reads from the X server must be the one Qt's X11
// driver would report, or the window would open at another scale than it
// did when a short-lived application measured the screen. The table holds
// what the server may say and what Qt makes of it.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/qt/X11Screen.h"

namespace kelvray::platform::qt {
namespace {

using Facts = X11Screen::Facts;
using Monitor = X11Screen::Monitor;

const QSize kFullHd(1920, 1080);
const QRect kPanelAtTop(0, 27, 1920, 1000);

struct Case {
  const char* name;
  Facts facts;
  std::optional<QSize> expected;
};

std::vector<Case> cases() {
  return {
      {"a bare screen is free whole", {kFullHd, {}, std::nullopt, ""}, QSize(1920, 1080)},
      {"one monitor less the panels", {kFullHd, {{QRect(0, 0, 1920, 1080), false}}, kPanelAtTop, ""},
       QSize(1920, 1000)},
      {"a work area wider than the screen is cut to it",
       {QSize(1366, 768), {{QRect(0, 0, 1366, 768), false}}, QRect(0, 0, 4000, 740), ""}, QSize(1366, 740)},
      {"a work area off the monitor leaves nothing", {kFullHd, {}, QRect(1920, 0, 100, 100), ""}, std::nullopt},
      {"Xft.dpi scales by it over 96", {kFullHd, {}, kPanelAtTop, "Xft.antialias:\t1\nXft.dpi:\t144\n"},
       QSize(1280, 667)},
      {"a fractional Xft.dpi is rounded", {kFullHd, {}, std::nullopt, "Xft.dpi:\t119.6\n"}, QSize(1536, 864)},
      {"an Xft.dpi below 96 does not shrink", {kFullHd, {}, std::nullopt, "Xft.dpi:\t72\n"}, QSize(1920, 1080)},
      {"Xft.dpi needs the tab Qt looks for", {kFullHd, {}, std::nullopt, "Xft.dpi: 144\n"}, QSize(1920, 1080)},
      {"of several monitors the first, whole, when none is primary",
       {QSize(3840, 1080), {{QRect(0, 0, 1920, 1080), false}, {QRect(1920, 0, 1920, 1080), false}}, kPanelAtTop, ""},
       QSize(1920, 1080)},
      {"of several monitors the primary",
       {QSize(3200, 1080), {{QRect(0, 0, 1920, 1080), false}, {QRect(1920, 0, 1280, 800), true}}, std::nullopt, ""},
       QSize(1280, 800)},
  };
}

TEST(X11ScreenTest, FreeAreaIsTheOneQtReports) {
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(X11Screen::availableSize(c.facts), c.expected);
  }
}

}  // namespace
}  // namespace kelvray::platform::qt
