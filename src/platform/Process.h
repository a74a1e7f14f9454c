#pragma once

#include <functional>
#include <string>
#include <vector>

namespace kelvray::platform {

// Starts the program argv[0] (looked up on PATH) with those arguments, each
// one argument, never a shell line, without waiting for it; it is reaped in
// the background. False when it could not be started.
bool spawnDetached(const std::vector<std::string>& argv);

// As spawnDetached, and once the program has ended `exited` runs on the
// thread that reaped it with its exit status: -1 when a signal ended it or
// its end could not be learned. `exited` never runs when the program could
// not be started.
using ProcessExited = std::function<void(int status)>;
bool spawnWatched(const std::vector<std::string>& argv, ProcessExited exited);

}  // namespace kelvray::platform
