/*
 * Writes small shell scripts that play the mail command and reads back what they were called with.
 * Test and script share nothing but files named after the script: ".arguments" carries the
 * arguments out, and ".release" lets a held script end.
 */
#include "support/StandInMailer.h"

#include <gtest/gtest.h>

#include "platform/AtomicFile.h"

namespace kelvray::testing {
namespace {

// The arguments are written before `waitFirst` runs, so a test can read them while a held script
// is still waiting.
std::string writeMailer(const std::filesystem::path& path, const std::string& waitFirst, int status) {
  const std::string script = "#!/bin/sh\nprintf '%s\\0' \"$@\" > \"$0.arguments\"\n" + waitFirst + "exit " +
                             std::to_string(status) + "\n";
  EXPECT_TRUE(platform::writeFileAtomically(path, platform::Bytes(script.begin(), script.end()), false, nullptr));
  std::filesystem::permissions(path, std::filesystem::perms::owner_all);
  return path.string();
}

}  // namespace

std::string standInMailer(const std::filesystem::path& folder, int status) {
  return writeMailer(folder / ("mailer-" + std::to_string(status)), "", status);
}

std::string heldMailer(const std::filesystem::path& folder, int status) {
  return writeMailer(folder / ("held-mailer-" + std::to_string(status)),
                     "while [ ! -e \"$0.release\" ]; do sleep 0.01; done\n", status);
}

void releaseMailer(const std::string& mailer) {
  EXPECT_TRUE(platform::writeFileAtomically(mailer + ".release", platform::Bytes{'1'}, false, nullptr));
}

std::vector<std::string> recordedArguments(const std::string& mailer) {
  const auto recorded = platform::readWholeFile(mailer + ".arguments", nullptr);
  std::vector<std::string> arguments;
  if (!recorded) return arguments;
  std::string current;
  // A NUL can't occur inside an argument, so spaces and newlines survive. A script started without
  // arguments still prints one NUL, which reads as one empty argument.
  for (const auto byte : *recorded) {
    if (byte == 0) {
      arguments.push_back(current);
      current.clear();
    } else {
      current += static_cast<char>(byte);
    }
  }
  return arguments;
}

}  // namespace kelvray::testing
