/*
 * Takes a logo package from a server's list through download to installed logos. When the screen
 * appears the list is fetched and parsed, then stored on the main queue, where the table is
 * pointed at it. The table keeps no copy, so the entries may change only together with a show call
 * on it. A tapped row goes through a download popup and then a progress popup, whose blocks lead
 * back here. Those blocks hold the screen by a QPointer, since it may be gone when they run.
 */
#include "ui/screens/logos/LogoImportViewController.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

#include "foundation/FileHelper.h"
#include "foundation/LanguageHelper.h"
#include "model/career/GameFactory.h"
#include "platform/Console.h"
#include "platform/Platform.h"
#include "services/NetworkHelper.h"
#include "services/SoundFactory.h"
#include "ui/framework/Colours.h"
#include "ui/framework/GameViewFactory.h"
#include "ui/framework/Images.h"
#include "rules/common/Palette.h"
#include "ui/framework/ScreenShortcuts.h"
#include "ui/framework/TQAppearance.h"
#include "ui/framework/controls/ScreenHeader.h"
#include "ui/framework/controls/TQButton.h"
#include "ui/framework/effects/GfxHelper.h"
#include "ui/framework/popups/ProgressViewController.h"
#include "ui/screens/logos/DownloadPopupViewController.h"
#include "ui/screens/logos/LogoImageCheck.h"
#include "rules/logos/LogoPackageList.h"
#include "ui/screens/logos/LogoPackageTable.h"

namespace kelvray::ui {
namespace {

using platform::Platform;

constexpr int kHeaderHeight = 44;


}  // namespace

LogoImportViewController::LogoImportViewController(QWidget* parent) : TQViewController(parent) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  const ScreenHeader made = ScreenHeader::build(this, kHeaderHeight, {96, 32}, {6, 4, 102, 4}, 6);
  viewHeader_ = made.band;
  btnBack_ = made.btnBack;
  QHBoxLayout* header = made.row;
  lblAvailableTitle_ = new QLabel(viewHeader_);
  lblAvailableTitle_->setObjectName(QStringLiteral("lblAvailableTitle"));
  lblAvailableTitle_->setTextFormat(Qt::PlainText);
  lblAvailableTitle_->setAlignment(Qt::AlignCenter);
  QPalette colours = lblAvailableTitle_->palette();
  colours.setColor(QPalette::WindowText, colourFromRGBA(palette::kText));
  lblAvailableTitle_->setPalette(colours);
  header->addWidget(lblAvailableTitle_, 1);
  column->addWidget(viewHeader_);

  tblAvailable_ = new LogoPackageTable(this);
  tblAvailable_->setObjectName(QStringLiteral("tblAvailable"));
  // The table sends -1 for its loading row. It becomes an empty optional here, so it is never cast
  // to a huge unsigned index.
  connect(tblAvailable_, &LogoPackageTable::picked, this, [this](int row) {
    didSelectRow(row < 0 ? std::nullopt : std::optional<std::size_t>(static_cast<std::size_t>(row)));
  });
  column->addWidget(tblAvailable_, 1);

  connect(btnBack_, &QAbstractButton::clicked, this, &LogoImportViewController::btnBackPressed);
}

// ---- Appearance ----

void LogoImportViewController::languageSetup() {
  btnBack_->setText(qtext("Misc_Back"));
  btnBack_->setFont(TQAppearance::getFontAvenirRegular(16, 14));
  lblAvailableTitle_->setText(qtext("HttpRename_FileTitle"));
  lblAvailableTitle_->setFont(TQAppearance::getFontAvenirBold(20, 17));
  tblAvailable_->refreshFonts();
  GameFactory::sharedInstance().saveAll();
  // The rows let go of the entries before they go.
  tblAvailable_->showLoading(qtext("Misc_Downloading"));
  availableEntries_.reset();
}

void LogoImportViewController::didAppear() {
  QPointer<LogoImportViewController> self(this);
  const std::string listUrl = Platform::settings().serverUrlFor(LogoPackageList::kListPath);
  NetworkHelper::getFileAtURL(listUrl,
                              [self, listUrl](const platform::Bytes& data) {
                                // An empty answer, or one that cannot be read as text, ends here
                                // and leaves the loading row up.
                                if (data.empty()) return;
                                const auto text = NetworkHelper::textFromData(data);
                                if (!text) return;
                                // Parsed here, taken up on the main queue in one go.
                                Platform::dispatcher().postMain(
                                    [self, listUrl, entries = LogoPackageList::parse(*text)]() mutable {
                                      // The screen may have been destroyed while this waited in
                                      // the queue.
                                      if (!self) return;
                                      // Stored before the table is told, because the table is
                                      // given the address of this very vector. The list's url is
                                      // kept with it, as a later download passes on where its
                                      // entry came from.
                                      self->availableEntries_ = std::move(entries);
                                      self->availableListUrl_ = listUrl;
                                      self->tblAvailable_->showPackages(&*self->availableEntries_);
                                    });
                              });
}

// ---- Presses ----

void LogoImportViewController::btnBackPressed() {
  click();
  vcBack();
}

void LogoImportViewController::didSelectRow(std::optional<std::size_t> row) {
  click();
  std::optional<std::string> url;
  // The url stays empty for the loading row, before the list has arrived, and for an index past
  // the end. With three entries, rows 0 to 2 give a url and row 3 gives none.
  if (row && availableEntries_ && *row < availableEntries_->size()) url = (*availableEntries_)[*row].getDecryptedURL();
  // Checked before anything is deleted or fetched. The dereference of the url further down relies
  // on an empty one being refused here.
  if (!LogoPackageList::isValidDownloadFile(url)) {
    displayDialog(LanguageHelper::get("HttpRename_InvalidUrl"));
    return;
  }
  // Every package is stored under the same name, so what an earlier attempt left goes first.
  FileHelper::deleteDownloadFolder();
  const std::filesystem::path destination = FileHelper::getDownloadFolder() / "temp.zip";
  QPointer<LogoImportViewController> self(this);
  displayPopup(DownloadPopupViewController::popupDownloadWithURL(
      *url, availableListUrl_, destination,
      [self, destination] {
        platform::Console::line("download complete");
        if (self) self->processDownloadedLogos(destination);
      },
      [self] {
        if (self) self->showFailure();
      }));
}

// ---- Installing ----

void LogoImportViewController::processDownloadedLogos(const std::filesystem::path& zip) {
  // The world is the main thread's: the clubs' names are read here, and the
  // files and pictures are dealt with on a worker while the bar moves.
  auto clubs = std::make_shared<const LogoInstaller::ClubLogos>(
      LogoInstaller::clubLogos(GameFactory::sharedInstance().gameData().getAllTeams()));
  // Shared by the worker, which writes it, and the finishing block, which reads it, since this
  // method returns before either runs. It starts as a failure, so an install that reports nothing
  // is not taken for a success.
  auto result = std::make_shared<LogoInstaller::Result>(LogoInstaller::Result::NotExtracted);
  QPointer<LogoImportViewController> self(this);
  // The work block captures shared or copied values and no pointer to the screen, so it can go on
  // after the screen is destroyed. The cancel flag is held by its shared pointer for the same
  // reason: the destructor raises it, and the worker still reads it afterwards.
  ProgressViewController* progress = GameViewFactory::popupProgressWithTitle(
      LanguageHelper::get("Misc_PleaseWait"), false, kInstallBarSeconds,
      [result, zip, clubs, cancel = installCancel_] {
        *result = LogoInstaller::installPackage(zip, Platform::settings().logoPackagePassword(), *clubs,
                                                &LogoImageCheck::isAcceptable, cancel.get());
      },
      [self, result] {
        // Outside the check on the screen: the downloaded files go whatever the result was, and
        // also when nobody is left to be told.
        FileHelper::deleteDownloadFolder();
        if (self) self->installFinished(*result);
      });
  // A quit waiting for the install stops it at its next logo: it ends as a
  // cancelled install does, without the custom-logo setting.
  progress->setStopBlock([cancel = installCancel_] { cancel->store(true); });
  displayPopup(progress);
}

LogoImportViewController::~LogoImportViewController() {
  // An install still running stops at its next logo: the game may be
  // quitting, and a worker must not hold it up.
  installCancel_->store(true);
}

void LogoImportViewController::installFinished(LogoInstaller::Result result) {
  if (result != LogoInstaller::Result::Installed) {
    showFailure();
    return;
  }
  // Reached by a completed install alone, so a failed or cancelled one leaves the setting as it
  // was.
  GameFactory::sharedInstance().userSettings().setCustomFileLoaded(true);
  // Logos were replaced under the names they are drawn from.
  Images::clearCache();
  // The dialog's block goes back, and by then the screen may already have gone another way.
  QPointer<LogoImportViewController> self(this);
  displayHorizontalImageDialog(LanguageHelper::get("HttpRename_Complete"), "Download", [self] {
    if (self) self->vcBack();
  });
}

void LogoImportViewController::showFailure() { displayDialog(LanguageHelper::get("HttpRename_Failed")); }

}  // namespace kelvray::ui
