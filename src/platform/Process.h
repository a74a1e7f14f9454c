#pragma once

#include <string>
#include <vector>

namespace kelvray::platform {

// Starts the program argv[0] (looked up on PATH) with those arguments, each
// one argument, never a shell line, without waiting for it; it is reaped in
// the background. False when it could not be started.
bool spawnDetached(const std::vector<std::string>& argv);

}  // namespace kelvray::platform
