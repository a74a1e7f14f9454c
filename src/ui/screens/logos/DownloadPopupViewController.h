#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "ui/framework/GenericPopupViewController.h"

class QLabel;

namespace kelvray {
class FileDownloadTask;
}

namespace kelvray::ui {

class TQButton;
class TQProgressBar;

// A download under a bar, with a cancel button. It writes into the download
// folder, which it empties as it comes up. Once the file is stored the popup
// closes and `completedBlock` runs; a download that fails (no connection,
// an error page, a file that could not be stored) closes it too, the
// download folder is emptied and `failedBlock` runs. Cancel stops the
// download, empties the folder and closes with neither block.
class DownloadPopupViewController : public GenericPopupViewController {
  Q_OBJECT
 public:
  explicit DownloadPopupViewController(QWidget* parent = nullptr);
  ~DownloadPopupViewController() override;

  // `listUrl` is where the list naming `srcUrl` was read from, empty when
  // no list named it: see FileDownloadTask::setListUrl.
  static DownloadPopupViewController* popupDownloadWithURL(const std::string& srcUrl, const std::string& listUrl,
                                                           const std::filesystem::path& destPath,
                                                           Block completedBlock, Block failedBlock);

  void setSrcUrl(const std::string& url) { srcUrl_ = url; }
  void setListUrl(const std::string& url) { listUrl_ = url; }
  void setDestPath(const std::filesystem::path& path) { destPath_ = path; }
  void setCompletedBlock(Block block) { completedBlock_ = std::move(block); }
  void setFailedBlock(Block block) { failedBlock_ = std::move(block); }

  void viewDidLoad() override;
  void languageSetup() override;
  void willAppear() override;
  void didAppear() override;
  bool canCancel() const override { return true; }
  void cancel() override { btnCancelPressed(); }

  void downloadInProgress();
  void downloadPackageComplete();
  void downloadFailed();
  void btnCancelPressed();

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  std::string srcUrl_;
  std::string listUrl_;
  std::filesystem::path destPath_;
  Block completedBlock_;
  Block failedBlock_;
  std::unique_ptr<FileDownloadTask> downloadOp_;

  QLabel* lblTitle_ = nullptr;
  TQProgressBar* progress_ = nullptr;
  TQButton* btnCancel_ = nullptr;
};

}  // namespace kelvray::ui
