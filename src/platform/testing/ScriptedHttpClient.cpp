/*
 * Serves HTTP requests from a table of scripted replies instead of a network. fetch and download
 * both go through answer, which logs the address and copies the reply under the mutex, then judges
 * it with the lock released; download also writes the body to disk. The table, the log and the
 * closed flag are shared between threads, so each access to them takes that mutex.
 */
#include "platform/testing/ScriptedHttpClient.h"

#include <algorithm>
#include <system_error>

#include "platform/AtomicFile.h"

namespace kelvray::platform::testing {
void ScriptedHttpClient::respond(const std::string& url, Reply reply) {
  std::lock_guard lock(mutex_);
  // A second reply for the same address replaces the first, and it is served again on each request
  // until it is replaced or forgotten.
  replies_[url] = std::move(reply);
}

void ScriptedHttpClient::respond(const std::string& url, long status, std::string body) {
  respond(url, Reply{status, std::move(body), HttpFailure::None});
}

void ScriptedHttpClient::forget(const std::string& url) {
  std::lock_guard lock(mutex_);
  replies_.erase(url);
}

std::vector<std::string> ScriptedHttpClient::requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

int ScriptedHttpClient::requestCount(const std::string& url) const {
  std::lock_guard lock(mutex_);
  return static_cast<int>(std::count(requests_.begin(), requests_.end(), url));
}

HttpResponse ScriptedHttpClient::answer(const HttpRequest& request, const Progress& progress,
                                        const std::atomic<bool>* cancel) {
  Reply reply;
  {
    std::lock_guard lock(mutex_);
    // Logged ahead of every check, so refused, unanswered and cancelled requests are counted too.
    requests_.push_back(request.url);
    if (!isHttpUrl(request.url)) return failedResponse(HttpFailure::Refused, "not an http or https address");
    const auto found = replies_.find(request.url);
    if (found == replies_.end()) return failedResponse(HttpFailure::Transport, "Could not connect to server");
    // A copy lets the rest run unlocked: a progress callback may then call respond or requests,
    // which would otherwise lock the same mutex twice on one thread.
    reply = found->second;
    if (closed_) return failedResponse(HttpFailure::Cancelled, "cancelled");
  }
  if (cancel && cancel->load()) return failedResponse(HttpFailure::Cancelled, "cancelled");
  // A scripted failure is looked at before the status, so a reply with status 200 and a Transport
  // failure still fails, and carries the 200 along.
  if (reply.failure != HttpFailure::None) return failedResponse(reply.failure, "scripted failure", reply.status);
  if (!isSuccessStatus(reply.status)) return statusFailure(reply.status);
  const auto size = static_cast<std::int64_t>(reply.body.size());
  // Progress comes as a single step with the whole size: a body of 5 bytes reports 5 of 5, an
  // empty one reports nothing.
  if (progress && size > 0) progress(static_cast<std::uint64_t>(size), size);
  HttpResponse response;
  response.ok = true;
  response.status = reply.status;
  response.body.assign(reply.body.begin(), reply.body.end());
  return response;
}

HttpResponse ScriptedHttpClient::fetch(const HttpRequest& request, const Progress& progress,
                                       const std::atomic<bool>* cancel) {
  return answer(request, progress, cancel);
}

HttpResponse ScriptedHttpClient::download(const HttpRequest& request, const std::filesystem::path& destination,
                                          const Progress& progress, const std::atomic<bool>* cancel) {
  HttpResponse response = answer(request, progress, cancel);
  if (!response.ok) return response;
  std::error_code ec;
  const auto folder = destination.parent_path();
  std::string error = "no such folder";
  // A bare file name has an empty parent path, so the folder check is skipped for it. When the
  // folder is missing the write is never tried, and the error keeps its first text.
  if ((!folder.empty() && !std::filesystem::is_directory(folder, ec)) ||
      !platform::writeFileAtomically(destination, response.body, false, &error)) {
    return failedResponse(HttpFailure::Write, "cannot store the answer: " + error, response.status);
  }
  // On success the body lives in the file only; the caller gets the status with an empty body.
  response.body.clear();
  return response;
}

void ScriptedHttpClient::closeAll() {
  std::lock_guard lock(mutex_);
  closed_ = true;
}

}  // namespace kelvray::platform::testing
