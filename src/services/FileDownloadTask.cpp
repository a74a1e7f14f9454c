#include "services/FileDownloadTask.h"

#include <atomic>

#include "platform/Console.h"
#include "platform/Platform.h"
#include "services/NetworkHelper.h"

namespace kelvray {

using platform::Console;
using platform::Platform;

namespace {

// The idle limit of a download: a stalled transfer fails after this long
// without a byte.
constexpr double kDownloadIdleSeconds = 60;

}  // namespace

// Shared with the transfer thread, which touches only the atomics; the rest
// belongs to the main thread.
struct FileDownloadTask::State {
  enum class Phase { NotStarted, Running, Completed };

  std::string fileUrl;
  std::string listUrl;
  std::filesystem::path destFile;
  Callback percentMethod;
  Callback completeMethod;
  Callback failedMethod;

  Phase phase = Phase::NotStarted;
  bool success = false;
  std::optional<std::string> errorDesc;

  std::atomic<bool> cancelled{false};
  std::atomic<float> percentage{0};
  std::atomic<bool> progressQueued{false};
};

FileDownloadTask::FileDownloadTask(std::string fileUrl, std::filesystem::path destFile, Callback percentMethod,
                                   Callback completeMethod)
    : state_(std::make_shared<State>()) {
  state_->fileUrl = std::move(fileUrl);
  state_->destFile = std::move(destFile);
  state_->percentMethod = std::move(percentMethod);
  state_->completeMethod = std::move(completeMethod);
}

FileDownloadTask::FileDownloadTask(std::string fileUrl, std::filesystem::path destFile)
    : FileDownloadTask(std::move(fileUrl), std::move(destFile), nullptr, nullptr) {}

FileDownloadTask::~FileDownloadTask() {
  state_->cancelled = true;
  // What the owner's callbacks hold goes now, on the main thread, not with
  // the transfer's last reference on another.
  state_->percentMethod = nullptr;
  state_->completeMethod = nullptr;
  state_->failedMethod = nullptr;
}

void FileDownloadTask::downloadFile() {
  switch (state_->phase) {
    case State::Phase::Running:
      Console::line("Download already running");
      return;
    case State::Phase::Completed:
      Console::line("Download already completed");
      return;
    case State::Phase::NotStarted:
      break;
  }
  state_->errorDesc.reset();
  state_->success = false;
  state_->percentage = 0;
  state_->phase = State::Phase::Running;

  if (!NetworkHelper::mayFetchListedAddress(state_->fileUrl, state_->listUrl)) {
    // Ends as a failed transfer would, on a later turn of the main queue:
    // the owner is still setting up, and a cancel before then still counts.
    Platform::dispatcher().postMain([state = state_] {
      finish(*state, platform::failedResponse(platform::HttpFailure::Refused,
                                              "refused: not https, though named by a list read over https"));
    });
    return;
  }

  Platform::dispatcher().runInBackground([state = state_] {
    auto onProgress = [&state](std::uint64_t received, std::int64_t expected) {
      // A size the server did not announce gives no fraction; the bar stays.
      if (expected > 0) state->percentage = static_cast<float>(received) / static_cast<float>(expected);
      if (state->progressQueued.exchange(true)) return;
      Platform::dispatcher().postMain([state] {
        state->progressQueued = false;
        if (state->cancelled || state->phase != State::Phase::Running) return;
        if (state->percentMethod) state->percentMethod();
      });
    };
    platform::HttpRequest request;
    request.url = state->fileUrl;
    request.timeoutSeconds = kDownloadIdleSeconds;
    // The size and overall time limits are the client's for a download: what
    // this job fetches is a package of a size we cannot know in advance.
    auto response = Platform::http().download(request, state->destFile, onProgress, &state->cancelled);

    Platform::dispatcher().postMain([state, response = std::move(response)] { finish(*state, response); });
  });
}

void FileDownloadTask::finish(State& state, const platform::HttpResponse& response) {
  if (state.cancelled) return;
  state.phase = State::Phase::Completed;
  if (response.ok || response.failure == platform::HttpFailure::Write) {
    Console::linef("Saving to:%s", state.destFile.c_str());
    state.success = response.ok;
    if (!response.ok) {
      Console::linef("Cannot write %s: %s", state.destFile.c_str(), response.error.c_str());
      state.errorDesc = response.error;
    }
    state.percentage = 1;
    // The owner learns of a stored and of an unstorable file alike;
    // `success` tells which.
    if (state.completeMethod) state.completeMethod();
    return;
  }
  state.success = false;
  state.errorDesc = response.error;
  if (state.failedMethod) state.failedMethod();
}

void FileDownloadTask::cancelDownload() {
  if (state_->phase != State::Phase::Running) return;
  state_->cancelled = true;
  state_->phase = State::Phase::Completed;
}

void FileDownloadTask::setFailedMethod(Callback failedMethod) { state_->failedMethod = std::move(failedMethod); }
void FileDownloadTask::setListUrl(std::string listUrl) { state_->listUrl = std::move(listUrl); }

float FileDownloadTask::percentage() const { return state_->percentage; }
bool FileDownloadTask::success() const { return state_->success; }
const std::optional<std::string>& FileDownloadTask::errorDesc() const { return state_->errorDesc; }
const std::string& FileDownloadTask::fileUrl() const { return state_->fileUrl; }
const std::filesystem::path& FileDownloadTask::destFile() const { return state_->destFile; }
bool FileDownloadTask::isRunning() const { return state_->phase != State::Phase::Completed; }

}  // namespace kelvray
