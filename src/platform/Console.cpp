/*
 * Sends log lines to a replaceable sink, or to standard error when none is set, and ends the
 * process on fatal errors. One mutex covers replacing the sink and writing, so lines from several
 * threads do not mix. A fatal end logs before it runs the notice.
 */
#include "platform/Console.h"
#include "platform/FatalNotice.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace kelvray::platform {
namespace {

std::mutex& sinkMutex() {
  static std::mutex m;
  return m;
}

Console::Sink& currentSink() {
  static Console::Sink sink;
  return sink;
}

// Measures first, then prints; a va_list can be walked only once, so measuring takes a copy.
std::string vformat(const char* fmt, va_list args) {
  va_list copy;
  va_copy(copy, args);
  const int size = std::vsnprintf(nullptr, 0, fmt, copy);
  va_end(copy);
  if (size <= 0) return {};
  // One byte more for the terminator vsnprintf writes: "abc" takes 4, cut back to 3.
  std::string out(static_cast<size_t>(size) + 1, '\0');
  std::vsnprintf(out.data(), out.size(), fmt, args);
  out.resize(static_cast<size_t>(size));
  return out;
}

}  // namespace

void Console::line(std::string_view text) {
  std::lock_guard lock(sinkMutex());
  if (currentSink()) {
    // Runs with the lock held: a sink must not log or call setSink itself.
    currentSink()(text);
    return;
  }
  std::fwrite(text.data(), 1, text.size(), stderr);
  std::fputc('\n', stderr);
}

void Console::linef(const char* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  const std::string text = vformat(fmt, args);
  va_end(args);
  line(text);
}

Console::Sink Console::setSink(Sink sink) {
  std::lock_guard lock(sinkMutex());
  Sink previous = std::move(currentSink());
  currentSink() = std::move(sink);
  return previous;
}

std::string format(const char* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  std::string text = vformat(fmt, args);
  va_end(args);
  return text;
}

namespace {
std::function<void(std::string_view)>& fatalNotice() {
  static std::function<void(std::string_view)> notice;
  return notice;
}
}  // namespace

void setFatalNotice(std::function<void(std::string_view line)> notice) { fatalNotice() = std::move(notice); }

void fatal(std::string_view text) { fatal(text, text); }

void fatal(std::string_view text, std::string_view forPlayer) {
  Console::line(text);
  std::fflush(stdout);
  std::fflush(stderr);
  if (fatalNotice()) fatalNotice()(forPlayer);
  // Runs no destructors or exit handlers and need not flush, hence the flushes above.
  std::_Exit(EXIT_FAILURE);
}

}  // namespace kelvray::platform
