#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Console.h"
#include "platform/CurlHttpClient.h"
#include "platform/Platform.h"
#include "support/LoopbackServer.h"
#include "support/ScopedPlatform.h"

namespace kelvray::testing {

// Points the game's server setting at a loopback server and talks to it
// through the real HTTP client. Make it after the ScopedPlatform, which puts
// the scripted client back afterwards.
class LoopbackNetwork {
 public:
  explicit LoopbackNetwork(ScopedPlatform& p) {
    platform::Platform::setHttp(std::make_shared<platform::CurlHttpClient>());
    p.settings->set(platform::Settings::kServerUrl, server.baseUrl());
  }

  LoopbackServer server;
};

// A plain answer of the loopback server.
inline LoopbackServer::Reply reply(std::string body, int status = 200) {
  LoopbackServer::Reply answer;
  answer.status = status;
  answer.body = std::move(body);
  return answer;
}

// Collects console lines for the life of the object.
class ConsoleCapture {
 public:
  ConsoleCapture()
      : previous_(platform::Console::setSink([this](std::string_view line) { lines.emplace_back(line); })) {}
  ~ConsoleCapture() { platform::Console::setSink(std::move(previous_)); }

  std::vector<std::string> lines;

 private:
  platform::Console::Sink previous_;
};

// A fixture for services that talk to the game's server: fakes everywhere
// else, the real HTTP client against a loopback server, console lines kept.
class LoopbackServiceTest : public ::testing::Test {
 protected:
  ScopedPlatform p;
  LoopbackNetwork net{p};
  ConsoleCapture console;
};

// Background tasks on real threads, main-queue tasks held until the test
// runs them: shows what a worker does before the main queue has had a turn.
class SplitDispatcher {
 public:
  explicit SplitDispatcher(ScopedPlatform& p)
      : threaded_(std::make_shared<ThreadedBackgroundDispatcher>(p.dispatcher)) {
    platform::Platform::setDispatcher(threaded_);
  }
  // Leaves no worker running into the test's teardown.
  ~SplitDispatcher() { finishBackground(); }
  SplitDispatcher(const SplitDispatcher&) = delete;
  SplitDispatcher& operator=(const SplitDispatcher&) = delete;

  // Waits until no background task is left, including those that tasks
  // started in their turn.
  void finishBackground() {
    int started;
    do {
      started = threaded_->backgroundStarted();
      threaded_->joinBackground();
    } while (threaded_->backgroundStarted() != started);
  }

 private:
  std::shared_ptr<ThreadedBackgroundDispatcher> threaded_;
};

}  // namespace kelvray::testing
