#pragma once

#include <string>

#include "platform/HttpClient.h"

namespace kelvray::platform {

// The production client, over libcurl. Each call makes its own connection and
// may run on any thread, several at once.
class CurlHttpClient final : public HttpClient {
 public:
  CurlHttpClient();

  HttpResponse fetch(const HttpRequest& request, const Progress& progress = {},
                     const std::atomic<bool>* cancel = nullptr) override;
  HttpResponse download(const HttpRequest& request, const std::filesystem::path& destination,
                        const Progress& progress, const std::atomic<bool>* cancel) override;

  // Sent with every request; the maker's server logs it.
  static std::string userAgent();
};

}  // namespace kelvray::platform
