// The logo packages' entry point of the view factory.

#include "ui/framework/GameViewFactory.h"
#include "ui/screens/logos/LogoImportViewController.h"

namespace kelvray::ui {

TQViewController* GameViewFactory::logoImportView() { return make<LogoImportViewController>("LogoImportViewController"); }

}  // namespace kelvray::ui
