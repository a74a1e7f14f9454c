#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace kelvray::testing {

// Stand-ins for xdg-email, so no mail program is needed to test the mail.

// Writes the arguments it was given, each ended by a NUL, beside itself (see
// recordedArguments) and ends with `status`.
std::string standInMailer(const std::filesystem::path& folder, int status);

// As standInMailer, but it stays open, as xdg-email does while the mail
// program it opened is, until releaseMailer is called.
std::string heldMailer(const std::filesystem::path& folder, int status);
void releaseMailer(const std::string& mailer);

// The arguments the stand-in was last started with.
std::vector<std::string> recordedArguments(const std::string& mailer);

}  // namespace kelvray::testing
