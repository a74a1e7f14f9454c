/*
 * Downloads one file while a popup shows the progress and offers to cancel. The factory method
 * stores the addresses, destination and two blocks; the folder is emptied as the popup is about to
 * appear, and the transfer starts once it has appeared. From there it ends in one of three ways:
 * completion closes with the completed block, failure with the failed block, and cancelling with
 * neither. Each ending first checks isClosing, so whichever comes first decides the outcome.
 */
#include "ui/screens/logos/DownloadPopupViewController.h"

#include <QLabel>
#include <QUrl>
#include <QVBoxLayout>

#include "foundation/FileHelper.h"
#include "foundation/LanguageHelper.h"
#include "platform/Console.h"
#include "services/FileDownloadTask.h"
#include "services/SoundFactory.h"
#include "ui/framework/GameViewFactory.h"
#include "ui/framework/Colours.h"
#include "rules/common/Palette.h"
#include "ui/framework/controls/TQButton.h"
#include "ui/framework/controls/TQProgressBar.h"
#include "ui/framework/popups/PanelFrame.h"
#include "ui/framework/popups/PopupParts.h"

namespace kelvray::ui {

DownloadPopupViewController::DownloadPopupViewController(QWidget* parent) : GenericPopupViewController(parent) {}

DownloadPopupViewController::~DownloadPopupViewController() = default;

// Only prepares the popup: nothing is fetched until it is shown, because didAppear is what reads
// these values and starts the task. The blocks are moved in and handed to closePopup at the end.
DownloadPopupViewController* DownloadPopupViewController::popupDownloadWithURL(const std::string& srcUrl,
                                                                               const std::string& listUrl,
                                                                               const std::filesystem::path& destPath,
                                                                               Block completedBlock,
                                                                               Block failedBlock) {
  auto* popup = GameViewFactory::make<DownloadPopupViewController>("DownloadPopupViewController");
  popup->setSrcUrl(srcUrl);
  popup->setListUrl(listUrl);
  popup->setDestPath(destPath);
  popup->setCompletedBlock(std::move(completedBlock));
  popup->setFailedBlock(std::move(failedBlock));
  return popup;
}

// Creates the widgets without their words; languageSetup fills in the title and button, so it can
// only run after this.
void DownloadPopupViewController::viewDidLoad() {
  auto* panel = new PanelFrame(this);
  panel->setObjectName(QStringLiteral("parentPanel"));
  panel->setFixedWidth(300);
  auto* column = new QVBoxLayout(panel);
  column->setContentsMargins(20, 16, 20, 16);
  column->setSpacing(14);
  lblTitle_ = makeMessageLabel(panel, "lblTitle", 17);
  column->addWidget(lblTitle_);
  progress_ = new TQProgressBar(panel);
  progress_->setObjectName(QStringLiteral("progress"));
  progress_->setFixedHeight(14);
  progress_->setColourBar(colourFromRGBA(palette::kBarFill), QColor::fromRgbF(0.6f, 0.6f, 0.6f, 0.8f),
                          colourFromRGBA(palette::kBarUnderlay));
  column->addWidget(progress_);
  btnCancel_ = static_cast<TQButton*>(makePopupButton(panel, "btnCancel", QString()));
  column->addWidget(btnCancel_, 0, Qt::AlignHCenter);
  setParentPanel(panel);
  connect(btnCancel_, &QAbstractButton::clicked, this, &DownloadPopupViewController::btnCancelPressed);
}

void DownloadPopupViewController::languageSetup() {
  lblTitle_->setText(QString::fromStdString(LanguageHelper::get("Misc_Downloading")));
  btnCancel_->setText(QString::fromStdString(LanguageHelper::get("Misc_Cancel")));
}

// Clearing has to happen here, before didAppear starts the transfer, or it could delete the file
// being fetched.
void DownloadPopupViewController::willAppear() {
  GenericPopupViewController::willAppear();
  // A fresh folder for every download, left out of backups: what lands
  // there is deleted again once installed.
  FileHelper::deleteDownloadFolder();
  FileHelper::createDirectoryIfRequired(FileHelper::getDownloadFolder(), true);
}

void DownloadPopupViewController::didAppear() {
  progress_->setProgressBar(0);
  platform::Console::line("Downloading:" + srcUrl_);
  // Spaces and other characters a URL may not hold are encoded; escapes
  // already in the address are kept as they are, not encoded twice.
  const std::string encoded =
      QUrl(QString::fromStdString(srcUrl_), QUrl::TolerantMode).toString(QUrl::FullyEncoded).toStdString();
  // With the encoding above, "a b.zip" is requested as "a%20b.zip", and an address that already
  // says "a%20b.zip" is requested unchanged. The popup owns the task, and the task's callbacks
  // point back to the popup.
  downloadOp_ = std::make_unique<FileDownloadTask>(
      encoded, destPath_, [this] { downloadInProgress(); }, [this] { downloadPackageComplete(); });
  // The failure handler and list address are set before downloadFile, so that even a failure right
  // at the start is reported.
  downloadOp_->setFailedMethod([this] { downloadFailed(); });
  downloadOp_->setListUrl(listUrl_);
  downloadOp_->downloadFile();
}

void DownloadPopupViewController::resizeEvent(QResizeEvent* event) {
  GenericPopupViewController::resizeEvent(event);
  // Laid out afresh, the bar starts from nothing; the next progress call
  // puts it back where the download is.
  if (progress_) progress_->setProgressBar(0);
}

void DownloadPopupViewController::downloadInProgress() {
  if (downloadOp_) progress_->setProgressBarWithAnim(downloadOp_->percentage(), 0);
}

void DownloadPopupViewController::downloadPackageComplete() {
  // A report that arrives after a cancel must not close the popup a second time or run a block.
  if (isClosing()) return;
  // Finished, but the file could not be stored: a failure like any other.
  if (!downloadOp_ || !downloadOp_->success()) {
    // Goes through the shared failure path, so the folder is emptied and the failed block is used
    // here too.
    downloadFailed();
    return;
  }
  lblTitle_->setText(QString::fromStdString(LanguageHelper::get("Misc_DownloadComplete")));
  progress_->setProgressBar(1);
  // The download folder is left in place on this path, unlike the other two, because the file is
  // still to be installed.
  closePopup(completedBlock_);
}

void DownloadPopupViewController::downloadFailed() {
  if (isClosing()) return;
  // The description is optional, so a failure without one is not logged but still closes the popup
  // in the same way.
  if (downloadOp_ && downloadOp_->errorDesc())
    platform::Console::line("Download failed: " + *downloadOp_->errorDesc());
  // Whatever was partly stored is removed before the failed block is handed over, so nothing
  // incomplete remains for later code to pick up.
  FileHelper::deleteDownloadFolder();
  closePopup(failedBlock_);
}

void DownloadPopupViewController::btnCancelPressed() {
  if (isClosing()) return;
  SoundFactory::sharedInstance().playEffect(SoundEffect::Counter);
  // The transfer is stopped before its folder is deleted, so that it does not go on writing into a
  // folder that is being removed.
  if (downloadOp_) downloadOp_->cancelDownload();
  FileHelper::deleteDownloadFolder();
  // The empty block means the caller is told nothing: a cancel counts neither as completed nor as
  // failed.
  closePopup({});
}

}  // namespace kelvray::ui
