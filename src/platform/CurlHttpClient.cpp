#include "platform/CurlHttpClient.h"

#include <curl/curl.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>

#include "platform/AtomicFile.h"
#include "platform/BundleInfo.h"

namespace kelvray::platform {
namespace {

constexpr double kDefaultTimeoutSeconds = 30;

struct CurlDeleter {
  void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
};
struct SlistDeleter {
  void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

// What one transfer writes into and reports through; shared with the curl
// callbacks, which run on the calling thread.
struct Transfer {
  CURL* curl = nullptr;
  const HttpClient::Progress* progress = nullptr;
  const std::atomic<bool>* cancel = nullptr;
  const std::atomic<bool>* closed = nullptr;  // the client's: the game is quitting
  Bytes* body = nullptr;  // fetch
  int fd = -1;            // download
  std::uint64_t maxBytes = 0;
  double totalSeconds = 0;
  std::uint64_t received = 0;
  bool statusRejected = false;
  bool tooLarge = false;
  bool writeFailed = false;
  std::string writeError;
  std::uint64_t lastReported = 0;
  const std::filesystem::path* trustedCertificates = nullptr;  // empty: the system's

  bool cancelled() const {
    return (cancel && cancel->load(std::memory_order_relaxed)) || (closed && closed->load(std::memory_order_relaxed));
  }

  long currentStatus() const {
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    return status;
  }
};

// Returning anything but `size` makes curl stop the transfer.
size_t onData(char* data, size_t itemSize, size_t count, void* user) {
  auto& transfer = *static_cast<Transfer*>(user);
  const size_t size = itemSize * count;
  if (transfer.cancelled()) return size == 0 ? 1 : 0;
  // An error page is not the body asked for: stop at its first byte rather
  // than store it.
  if (!isSuccessStatus(transfer.currentStatus())) {
    transfer.statusRejected = true;
    return size == 0 ? 1 : 0;
  }
  // Counted here as well as announced: a server may send no length, or
  // more than it announced.
  if (size > transfer.maxBytes - transfer.received) {
    transfer.tooLarge = true;
    return size == 0 ? 1 : 0;
  }
  transfer.received += size;
  if (transfer.body) {
    transfer.body->insert(transfer.body->end(), data, data + size);
  } else if (!writeAll(transfer.fd, data, size)) {
    transfer.writeFailed = true;
    transfer.writeError = std::strerror(errno);
    return size == 0 ? 1 : 0;
  }
  return size;
}

int onProgress(void* user, curl_off_t expected, curl_off_t received, curl_off_t, curl_off_t) {
  auto& transfer = *static_cast<Transfer*>(user);
  if (transfer.cancelled()) return 1;
  const auto now = static_cast<std::uint64_t>(received);
  if (transfer.progress && *transfer.progress && now != transfer.lastReported &&
      isSuccessStatus(transfer.currentStatus())) {
    transfer.lastReported = now;
    (*transfer.progress)(now, expected > 0 ? static_cast<std::int64_t>(expected) : -1);
  }
  return 0;
}

void configure(CURL* curl, const HttpRequest& request, curl_slist* headers, char* errorBuffer,
               Transfer& transfer) {
  const double idle = (request.timeoutSeconds > 0) ? request.timeoutSeconds : kDefaultTimeoutSeconds;
  curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
  // Only the web: a listed address or a redirect must never reach files,
  // mail or any other protocol the library might speak. What was asked over
  // https stays on https: a redirect to plain http would hand the answer to
  // anyone on the way.
  const bool secure = isHttpsUrl(request.url);
#if LIBCURL_VERSION_NUM >= 0x075500
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, secure ? "https" : "http,https");
#else
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS, static_cast<long>(CURLPROTO_HTTP | CURLPROTO_HTTPS));
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS,
                   static_cast<long>(secure ? CURLPROTO_HTTPS : CURLPROTO_HTTP | CURLPROTO_HTTPS));
#endif
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 10L);
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(std::ceil(idle * 1000)));
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, std::max(1L, static_cast<long>(std::ceil(idle))));
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, std::max(1L, static_cast<long>(std::ceil(transfer.totalSeconds * 1000))));
  // An announced length over the limit fails before the first byte.
  curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(transfer.maxBytes));
  // Every answer fresh from the server: nothing cached, no connection reused.
  curl_easy_setopt(curl, CURLOPT_FRESH_CONNECT, 1L);
  curl_easy_setopt(curl, CURLOPT_FORBID_REUSE, 1L);
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
  // A proxy from the environment must never see loopback traffic.
  curl_easy_setopt(curl, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
  curl_easy_setopt(curl, CURLOPT_USERAGENT, CurlHttpClient::userAgent().c_str());
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, onData);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, onProgress);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  if (transfer.trustedCertificates && !transfer.trustedCertificates->empty()) {
    curl_easy_setopt(curl, CURLOPT_CAINFO, transfer.trustedCertificates->c_str());
    curl_easy_setopt(curl, CURLOPT_CAPATH, nullptr);
  }
}

// A redirect not followed, as the log shows it: where it led and that the
// game refused it, not only that the library has the protocol switched off.
std::string refusedRedirect(CURL* curl, const HttpRequest& request) {
  const char* target = nullptr;
  curl_easy_getinfo(curl, CURLINFO_EFFECTIVE_URL, &target);
  return "redirect to " + std::string(target ? target : "another address") + " refused: " +
         (isHttpsUrl(request.url) ? "what is asked over https stays on https" : "only http and https are spoken");
}

// Runs one transfer into `transfer`'s sink and sorts out how it ended.
HttpResponse perform(const HttpRequest& request, Transfer& transfer) {
  if (!isHttpUrl(request.url)) return failedResponse(HttpFailure::Refused, "not an http or https address");
  if (transfer.cancelled()) return failedResponse(HttpFailure::Cancelled, "cancelled");

  std::unique_ptr<CURL, CurlDeleter> curl(curl_easy_init());
  if (!curl) return failedResponse(HttpFailure::Transport, "cannot create a transfer");
  transfer.curl = curl.get();

  curl_slist* list = curl_slist_append(nullptr, "Cache-Control: no-cache");
  list = curl_slist_append(list, "Pragma: no-cache");
  for (const auto& header : request.headers) list = curl_slist_append(list, header.c_str());
  std::unique_ptr<curl_slist, SlistDeleter> headers(list);

  char errorBuffer[CURL_ERROR_SIZE] = {};
  configure(curl.get(), request, headers.get(), errorBuffer, transfer);
  const CURLcode code = curl_easy_perform(curl.get());
  const long status = transfer.currentStatus();

  if (transfer.cancelled() && code != CURLE_OK) return failedResponse(HttpFailure::Cancelled, "cancelled", status);
  if (code == CURLE_OK || transfer.statusRejected || code == CURLE_FILESIZE_EXCEEDED) {
    if (!isSuccessStatus(status)) return statusFailure(status);
  }
  if (transfer.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
    return failedResponse(HttpFailure::TooLarge,
                          "answer longer than " + std::to_string(transfer.maxBytes) + " bytes", status);
  }
  if (transfer.writeFailed)
    return failedResponse(HttpFailure::Write, "cannot store the answer: " + transfer.writeError, status);
  // The address itself was checked above, so only a redirect gets here.
  if (code == CURLE_UNSUPPORTED_PROTOCOL)
    return failedResponse(HttpFailure::Refused, refusedRedirect(curl.get(), request), status);
  if (code != CURLE_OK)
    return failedResponse(HttpFailure::Transport, errorBuffer[0] ? errorBuffer : curl_easy_strerror(code), status);

  HttpResponse response;
  response.ok = true;
  response.status = status;
  return response;
}

// What the request asks for, within the client's limit; 0 asks for the limit.
template <typename T>
T within(T requested, T limit) {
  return requested > 0 ? std::min(requested, limit) : limit;
}

std::filesystem::path temporaryBeside(const std::filesystem::path& destination) {
  const auto folder = destination.parent_path().empty() ? std::filesystem::path(".") : destination.parent_path();
  return folder / ("." + destination.filename().string() + ".download-XXXXXX");
}

}  // namespace

CurlHttpClient::CurlHttpClient(HttpLimits limits, std::filesystem::path trustedCertificates)
    : limits_(limits), trustedCertificates_(std::move(trustedCertificates)) {
  // Not thread-safe itself, so done once, before any transfer.
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

std::string CurlHttpClient::userAgent() { return "Kelvray/" + BundleInfo::shortVersion(); }

HttpResponse CurlHttpClient::fetch(const HttpRequest& request, const Progress& progress,
                                   const std::atomic<bool>* cancel) {
  Bytes body;
  Transfer transfer;
  transfer.progress = &progress;
  transfer.cancel = cancel;
  transfer.closed = &closed_;
  transfer.trustedCertificates = &trustedCertificates_;
  transfer.body = &body;
  transfer.maxBytes = within(request.maxBodyBytes, limits_.fetchBytes);
  transfer.totalSeconds = within(request.totalTimeoutSeconds, limits_.fetchSeconds);
  HttpResponse response = perform(request, transfer);
  if (response.ok) response.body = std::move(body);
  return response;
}

HttpResponse CurlHttpClient::download(const HttpRequest& request, const std::filesystem::path& destination,
                                      const Progress& progress, const std::atomic<bool>* cancel) {
  std::string temporary = temporaryBeside(destination).string();
  const int fd = ::mkstemp(temporary.data());
  if (fd < 0) return failedResponse(HttpFailure::Write, "cannot create " + temporary + ": " + std::strerror(errno));

  Transfer transfer;
  transfer.progress = &progress;
  transfer.cancel = cancel;
  transfer.closed = &closed_;
  transfer.trustedCertificates = &trustedCertificates_;
  transfer.fd = fd;
  transfer.maxBytes = within(request.maxBodyBytes, limits_.downloadBytes);
  transfer.totalSeconds = within(request.totalTimeoutSeconds, limits_.downloadSeconds);
  HttpResponse response = perform(request, transfer);

  if (response.ok && ::fsync(fd) != 0) {
    response = failedResponse(HttpFailure::Write, "cannot sync " + temporary + ": " + std::strerror(errno),
                              response.status);
  }
  if (::close(fd) != 0 && response.ok) {
    response = failedResponse(HttpFailure::Write, "cannot close " + temporary + ": " + std::strerror(errno),
                              response.status);
  }
  if (response.ok && ::rename(temporary.c_str(), destination.c_str()) != 0) {
    response = failedResponse(HttpFailure::Write,
                              "cannot replace " + destination.string() + ": " + std::strerror(errno), response.status);
  }
  if (!response.ok) ::unlink(temporary.c_str());
  return response;
}

void CurlHttpClient::closeAll() { closed_ = true; }

}  // namespace kelvray::platform
