#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/HttpClient.h"

namespace kelvray::platform {

// The most any request of a CurlHttpClient takes, in body bytes and in
// time, by kind of call. A request asking for less gets less; one asking for
// more, or for nothing in particular, gets these. No caller can forget them.
struct HttpLimits {
  // A fetch is held in memory whole. The game's fetches (switch file, ad
  // list, ad picture, server time) are a few kilobytes; their callers ask
  // for less still.
  std::uint64_t fetchBytes = 4 * 1024 * 1024;
  double fetchSeconds = 60;
  // A download streams to a file: a logo package, a zip of club badges of
  // some megabytes. Room for a package many times that size, over a line
  // slow enough to take the whole half hour.
  std::uint64_t downloadBytes = 128 * 1024 * 1024;
  double downloadSeconds = 30 * 60;
};

// The production client, over libcurl. Each call makes its own connection and
// may run on any thread, several at once.
class CurlHttpClient final : public HttpClient {
 public:
  // `trustedCertificates`, a PEM file, replaces the system's authorities;
  // tests use it to reach a loopback https server with its own certificate.
  explicit CurlHttpClient(HttpLimits limits = {}, std::filesystem::path trustedCertificates = {});

  HttpResponse fetch(const HttpRequest& request, const Progress& progress = {},
                     const std::atomic<bool>* cancel = nullptr) override;
  HttpResponse download(const HttpRequest& request, const std::filesystem::path& destination,
                        const Progress& progress, const std::atomic<bool>* cancel) override;
  void closeAll() override;

  // Sent with every request; the maker's server logs it.
  static std::string userAgent();

 private:
  HttpLimits limits_;
  std::filesystem::path trustedCertificates_;
  // Read by every transfer's callbacks, which curl calls at least once a
  // second even while no byte arrives.
  std::atomic<bool> closed_{false};
};

}  // namespace kelvray::platform
