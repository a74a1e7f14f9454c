#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/Value.h"

namespace kelvray::platform {

struct HttpRequest {
  std::string url;
  // Idle limit: connecting, or a stretch without a single byte arriving,
  // longer than this fails the request. A slow but live transfer goes on.
  double timeoutSeconds = 30;
  // Limit on the whole request, connecting included: a server that trickles
  // a byte now and then never trips the idle limit, and would hold a worker
  // for as long as it liked. 0 takes the client's own limit for the call,
  // which a request can lower but never raise.
  double totalTimeoutSeconds = 0;
  // Most bytes of body the request takes, whether kept in memory or written
  // to a file; a longer answer fails with TooLarge. 0 takes the client's own
  // limit for the call, which a request can lower but never raise.
  std::uint64_t maxBodyBytes = 0;
  // Extra request headers ("Name: value").
  std::vector<std::string> headers;
};

// Why a request failed; None when it succeeded.
enum class HttpFailure : std::uint8_t {
  None,
  Refused,    // not an http or https address, or redirected to one that is not
  Transport,  // no connection, time-out, broken transfer
  Status,     // the server answered outside 200-299; its body is not kept
  Write,      // the answer could not be stored
  Cancelled,  // the caller's cancel flag was raised
  TooLarge,   // the body was, or was announced to be, longer than the limit
};

struct HttpResponse {
  bool ok = false;
  long status = 0;     // the last HTTP status seen, 0 when none arrived
  Bytes body;          // fetch only, and only when ok
  std::string error;   // for the log, empty when ok
  HttpFailure failure = HttpFailure::None;
};

// The game's HTTP client. Calls block until the transfer ends, so they run on
// a background thread (Dispatcher::runInBackground) and hand their result to
// the main queue with postMain. Only http and https are spoken, on redirects
// too; caches are never used; an answer outside 200-299 is a failure.
class HttpClient {
 public:
  // Bytes of the body received so far and the size the server announced
  // (-1 when it announced none). Called on the transferring thread.
  using Progress = std::function<void(std::uint64_t received, std::int64_t expected)>;

  virtual ~HttpClient() = default;

  // The whole body in memory.
  virtual HttpResponse fetch(const HttpRequest& request, const Progress& progress = {},
                             const std::atomic<bool>* cancel = nullptr) = 0;

  // Streams the body to a temporary file beside `destination` and renames it
  // into place only when everything succeeded; on any failure nothing is left
  // behind and an existing file at `destination` is untouched. The folder
  // must exist. The response body stays empty.
  virtual HttpResponse download(const HttpRequest& request, const std::filesystem::path& destination,
                                const Progress& progress, const std::atomic<bool>* cancel) = 0;

  // The game is quitting: every transfer in flight ends as Cancelled within
  // about a second, and every later call fails the same way at once. A
  // server that answers a byte now and then must not keep the process, and
  // with it the data folder's lock, alive after the window has gone. There
  // is no way back: a client stays closed. Any thread.
  virtual void closeAll() = 0;
};

// 200-299: the only answers a client takes as success.
bool isSuccessStatus(long status);

// A failed answer as every client reports one; `status` is the last HTTP
// status seen, 0 when none arrived.
HttpResponse failedResponse(HttpFailure failure, std::string error, long status = 0);

// The failure for an answer outside 200-299.
HttpResponse statusFailure(long status);

// True for an address this client would try: "http://" or "https://" (any
// letter case) followed by a host.
bool isHttpUrl(const std::string& url);
// isHttpUrl, over https.
bool isHttpsUrl(const std::string& url);

}  // namespace kelvray::platform
