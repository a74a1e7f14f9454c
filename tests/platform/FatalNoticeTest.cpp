#include <gtest/gtest.h>

#include <cstdio>

#include "platform/Console.h"

namespace kelvray::platform {
namespace {

// A player never reads the console: the program is told the line before the
// game ends, and the end is still a failure.
TEST(FatalNoticeDeathTest, TheNoticeHearsTheLineBeforeTheProcessEnds) {
  EXPECT_EXIT(
      {
        setFatalNotice([](std::string_view line) {
          std::fprintf(stderr, "shown: %.*s\n", static_cast<int>(line.size()), line.data());
        });
        fatal("Unarchive Error: PERSIST_USER_SEASON_SAVE");
      },
      ::testing::ExitedWithCode(1), "shown: Unarchive Error: PERSIST_USER_SEASON_SAVE");
}

}  // namespace
}  // namespace kelvray::platform
