#include "ui/screens/logos/LogoImportViewController.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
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
#include "ui/screens/logos/LogoPackageRow.h"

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

  tblAvailable_ = new QScrollArea(this);
  tblAvailable_->setObjectName(QStringLiteral("tblAvailable"));
  tblAvailable_->setFrameShape(QFrame::NoFrame);
  tblAvailable_->setWidgetResizable(true);
  tblAvailable_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  tblAvailable_->setAutoFillBackground(false);
  tblAvailable_->viewport()->setAutoFillBackground(false);
  tblAvailable_->verticalScrollBar()->setStyleSheet(QStringLiteral(
      "QScrollBar:vertical { width: 6px; background: transparent; margin: 0; }"
      "QScrollBar::handle { background: rgba(255,255,255,70); border-radius: 3px; min-height: 20px; }"
      "QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; }"
      "QScrollBar::add-page, QScrollBar::sub-page { background: none; }"));
  list_ = new QWidget;
  list_->setObjectName(QStringLiteral("viewAvailable"));
  listLayout_ = new QVBoxLayout(list_);
  listLayout_->setContentsMargins(0, 0, 0, 0);
  listLayout_->setSpacing(0);
  listLayout_->addStretch(1);
  tblAvailable_->setWidget(list_);
  // The list is drawn on the screen's own backdrop (the scroll area would
  // fill it).
  list_->setAutoFillBackground(false);
  column->addWidget(tblAvailable_, 1);

  connect(btnBack_, &QAbstractButton::clicked, this, &LogoImportViewController::btnBackPressed);
}

// ---- Appearance ----

void LogoImportViewController::languageSetup() {
  btnBack_->setText(qtext("Misc_Back"));
  btnBack_->setFont(TQAppearance::getFontAvenirRegular(16, 14));
  lblAvailableTitle_->setText(qtext("HttpRename_FileTitle"));
  lblAvailableTitle_->setFont(TQAppearance::getFontAvenirBold(20, 17));
  GameFactory::sharedInstance().saveAll();
  availableEntries_.reset();
  reloadTable();
}

void LogoImportViewController::didAppear() {
  QPointer<LogoImportViewController> self(this);
  NetworkHelper::getFileAtURL(Platform::settings().serverUrlFor(LogoPackageList::kListPath),
                              [self](const platform::Bytes& data) {
                                if (data.empty()) return;
                                const auto text = NetworkHelper::textFromData(data);
                                if (!text) return;
                                // Parsed here, taken up on the main queue in one go.
                                Platform::dispatcher().postMain([self, entries = LogoPackageList::parse(*text)] {
                                  if (!self) return;
                                  self->availableEntries_ = entries;
                                  self->reloadTable();
                                });
                              });
}

void LogoImportViewController::reloadTable() {
  for (LogoPackageRow* row : rows_) delete row;
  rows_.clear();
  if (!availableEntries_) {
    auto* loading = new LogoPackageRow(list_, qtext("Misc_Downloading"));
    loading->setObjectName(QStringLiteral("rowLoading"));
    connect(loading, &QAbstractButton::clicked, this, [this] { didSelectRow(std::nullopt); });
    listLayout_->insertWidget(0, loading);
    rows_.push_back(loading);
    return;
  }
  for (std::size_t i = 0; i < availableEntries_->size(); ++i) {
    const LogoImportEntry& entry = (*availableEntries_)[i];
    const std::uint32_t band = i % 2 == 1 ? palette::kRowOdd : palette::kRowEven;
    auto* row = new LogoPackageRow(list_, QString::fromStdString(LogoPackageList::titleText(entry)),
                                   QString::fromStdString(LogoPackageList::authorText(entry)), colourFromRGBA(band));
    row->setObjectName(QStringLiteral("rowPackage%1").arg(i));
    connect(row, &QAbstractButton::clicked, this, [this, i] { didSelectRow(i); });
    listLayout_->insertWidget(static_cast<int>(i), row);
    rows_.push_back(row);
  }
  tblAvailable_->verticalScrollBar()->setValue(0);
}

// ---- Presses ----

void LogoImportViewController::btnBackPressed() {
  click();
  vcBack();
}

void LogoImportViewController::didSelectRow(std::optional<std::size_t> row) {
  click();
  std::optional<std::string> url;
  if (row && availableEntries_ && *row < availableEntries_->size()) url = (*availableEntries_)[*row].getDecryptedURL();
  if (!LogoPackageList::isValidDownloadFile(url)) {
    displayDialog(LanguageHelper::get("HttpRename_InvalidUrl"));
    return;
  }
  FileHelper::deleteDownloadFolder();
  const std::filesystem::path destination = FileHelper::getDownloadFolder() / "temp.zip";
  QPointer<LogoImportViewController> self(this);
  displayPopup(DownloadPopupViewController::popupDownloadWithURL(
      *url, destination,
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
  auto result = std::make_shared<LogoInstaller::Result>(LogoInstaller::Result::NotExtracted);
  QPointer<LogoImportViewController> self(this);
  displayPopup(GameViewFactory::popupProgressWithTitle(
      LanguageHelper::get("Misc_PleaseWait"), true, kInstallBarSeconds,
      [result, zip] {
        *result = LogoInstaller::installPackage(zip, Platform::settings().logoPackagePassword(),
                                                &LogoImageCheck::isAcceptable);
      },
      [self, result] {
        FileHelper::deleteDownloadFolder();
        if (self) self->installFinished(*result);
      }));
}

void LogoImportViewController::installFinished(LogoInstaller::Result result) {
  if (result != LogoInstaller::Result::Installed) {
    showFailure();
    return;
  }
  GameFactory::sharedInstance().userSettings().setCustomFileLoaded(true);
  // Logos were replaced under the names they are drawn from.
  Images::clearCache();
  QPointer<LogoImportViewController> self(this);
  displayHorizontalImageDialog(LanguageHelper::get("HttpRename_Complete"), "Download", [self] {
    if (self) self->vcBack();
  });
}

void LogoImportViewController::showFailure() { displayDialog(LanguageHelper::get("HttpRename_Failed")); }

}  // namespace kelvray::ui
