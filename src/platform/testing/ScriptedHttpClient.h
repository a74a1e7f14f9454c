#pragma once

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "platform/HttpClient.h"

namespace kelvray::platform::testing {

// Answers from a table the test fills, by exact address, with the same
// success rules as the real client (http and https only, 200-299 only). An
// address without an answer fails as an unreachable server would. Records
// every address asked for. Safe from any thread.
class ScriptedHttpClient final : public HttpClient {
 public:
  struct Reply {
    long status = 200;
    std::string body;
    // Anything but None fails the request this way, whatever the status.
    HttpFailure failure = HttpFailure::None;
  };

  void respond(const std::string& url, Reply reply);
  void respond(const std::string& url, long status, std::string body);
  void forget(const std::string& url);

  std::vector<std::string> requests() const;
  int requestCount(const std::string& url) const;

  HttpResponse fetch(const HttpRequest& request, const Progress& progress = {},
                     const std::atomic<bool>* cancel = nullptr) override;
  HttpResponse download(const HttpRequest& request, const std::filesystem::path& destination,
                        const Progress& progress, const std::atomic<bool>* cancel) override;
  // Every later request fails as Cancelled, as the real client's do.
  void closeAll() override;

 private:
  HttpResponse answer(const HttpRequest& request, const Progress& progress, const std::atomic<bool>* cancel);

  mutable std::mutex mutex_;
  std::map<std::string, Reply> replies_;
  std::vector<std::string> requests_;
  bool closed_ = false;
};

}  // namespace kelvray::platform::testing
