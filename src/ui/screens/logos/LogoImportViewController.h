#pragma once

#include <atomic>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "foundation/LogoImportEntry.h"
#include "ui/framework/TQViewController.h"
#include "rules/logos/LogoInstaller.h"

class QLabel;

namespace kelvray::ui {

class LogoPackageTable;
class TQButton;

// The logo packages our server offers, one row each. Choosing one downloads
// it under the download popup, installs its logos under a progress popup and,
// when at least one logo went in, says so and goes back to the hub. A
// download or an install that fails says so and leaves the list up; a quit
// during an install stops it at its next logo, as a failure. The
// career is saved each time the screen opens, before anything is chosen.
class LogoImportViewController : public TQViewController {
  Q_OBJECT
 public:
  static constexpr float kInstallBarSeconds = 3.0f;

  explicit LogoImportViewController(QWidget* parent = nullptr);
  ~LogoImportViewController() override;

  void languageSetup() override;
  void didAppear() override;

  void btnBackPressed();
  // `row` indexes availableEntries; the loading row is nothing.
  void didSelectRow(std::optional<std::size_t> row);
  void processDownloadedLogos(const std::filesystem::path& zip);

  // Nothing until the list has arrived.
  const std::optional<std::vector<LogoImportEntry>>& availableEntries() const { return availableEntries_; }
  LogoPackageTable* table() const { return tblAvailable_; }

 private:
  void installFinished(LogoInstaller::Result result);
  void showFailure();

  std::optional<std::vector<LogoImportEntry>> availableEntries_;
  // Where the entries' list was read from.
  std::string availableListUrl_;
  // Raised when the screen goes or a quit waits for the install; read by
  // the installing worker.
  std::shared_ptr<std::atomic<bool>> installCancel_ = std::make_shared<std::atomic<bool>>(false);

  QWidget* viewHeader_ = nullptr;
  TQButton* btnBack_ = nullptr;
  QLabel* lblAvailableTitle_ = nullptr;
  LogoPackageTable* tblAvailable_ = nullptr;
};

}  // namespace kelvray::ui
