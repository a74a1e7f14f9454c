/*
 * Launches a child program and hands its pid to a detached thread, which waits for the end and
 * reports the status.
 */
#include "platform/Process.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <thread>

extern char** environ;

namespace kelvray::platform {

bool spawnDetached(const std::vector<std::string>& argv) { return spawnWatched(argv, {}); }

bool spawnWatched(const std::vector<std::string>& argv, ProcessExited exited) {
  if (argv.empty()) return false;
  // These pointers borrow the strings in argv, which outlive the spawn call; the closing null
  // marks the end of the list.
  std::vector<char*> args;
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) return false;
  // Reaped in the background, so the program never lingers as a zombie.
  std::thread([pid, exited = std::move(exited)] {
    int status = 0;
    pid_t reaped = 0;
    // EINTR says nothing about the child, so wait again.
    do {
      reaped = ::waitpid(pid, &status, 0);
    } while (reaped < 0 && errno == EINTR);
    if (exited) exited(reaped == pid && WIFEXITED(status) ? WEXITSTATUS(status) : -1);
  }).detach();
  return true;
}

}  // namespace kelvray::platform
