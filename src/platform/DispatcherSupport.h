#pragma once

#include <chrono>

#include "platform/Dispatcher.h"

namespace kelvray::platform {

// What the real dispatchers share.

// A delay as the steady clock counts it: negative or not-a-number is now,
// and anything past ten years is ten years, so the due time never overflows.
std::chrono::steady_clock::duration steadyDelay(double seconds);

// Runs a task; one that throws is logged with its queue's name and the queue
// goes on.
void runLogged(const Dispatcher::Task& task, const char* queue);

}  // namespace kelvray::platform
