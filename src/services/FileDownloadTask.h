#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/HttpClient.h"

namespace kelvray {

// Downloads one address into a file on a background thread and reports to
// its owner on the main queue: `percentMethod` after progress (at most one
// call waits on the queue at a time; `percentage` holds the latest figure),
// `completeMethod` once the transfer has finished and its file was stored or
// could not be. A transfer that fails, including an answer outside HTTP
// 200-299 or an address that is not http or https, sets `errorDesc` and calls
// only the failed method, when one is set. A job downloads once: after it
// finished, failed or was cancelled, `downloadFile` does nothing more.
//
// Destroying the job cancels it; no call reaches an owner that has gone.
class FileDownloadTask {
 public:
  using Callback = std::function<void()>;

  FileDownloadTask(std::string fileUrl, std::filesystem::path destFile, Callback percentMethod,
                   Callback completeMethod);
  FileDownloadTask(std::string fileUrl, std::filesystem::path destFile);
  ~FileDownloadTask();
  FileDownloadTask(const FileDownloadTask&) = delete;
  FileDownloadTask& operator=(const FileDownloadTask&) = delete;

  // Main thread only, like every member below.
  void downloadFile();
  // Stops the transfer; no completion call follows and nothing is left at
  // the destination by the transfer.
  void cancelDownload();
  // Called on the main queue, in place of nothing, when the transfer fails
  // (`errorDesc` says why): an owner that shows the download can then say
  // so rather than wait. Never after a cancel.
  void setFailedMethod(Callback failedMethod);
  // The address of the list that named `fileUrl`, when a list did, set
  // before downloadFile: an address a list read over https named is
  // downloaded over https only (NetworkHelper::mayFetchListedAddress); any
  // other fails as refused, without a transfer.
  void setListUrl(std::string listUrl);

  // 0..1; may be read while the transfer writes it.
  float percentage() const;
  bool success() const;
  const std::optional<std::string>& errorDesc() const;
  const std::string& fileUrl() const;
  const std::filesystem::path& destFile() const;
  // True while the transfer runs, and also before it was ever started.
  bool isRunning() const;

 private:
  struct State;
  // The transfer's end, on the main queue.
  static void finish(State& state, const platform::HttpResponse& response);

  std::shared_ptr<State> state_;
};

}  // namespace kelvray
