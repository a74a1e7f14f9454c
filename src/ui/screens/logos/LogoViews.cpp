// The logo packages' entry point of the view factory.

#include "ui/screens/logos/LogoViews.h"

#include "ui/framework/GameViewFactory.h"
#include "ui/screens/logos/DownloadPopupViewController.h"
#include "ui/screens/logos/LogoImportViewController.h"

namespace kelvray::ui {

TQViewController* GameViewFactory::logoImportView() { return make<LogoImportViewController>("LogoImportViewController"); }

void addLogoViews() {
  GameViewFactory::add<LogoImportViewController>("LogoImportViewController");
  GameViewFactory::add<DownloadPopupViewController>("DownloadPopupViewController");
}

}  // namespace kelvray::ui
