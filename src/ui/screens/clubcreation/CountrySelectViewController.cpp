/*
 * Lists the flags once, at construction, and reports the tapped row's country code to the
 * completion. The grid items follow sortedCountryCodes_ one for one, so that list must not be
 * reordered without refilling the grid.
 */
#include "ui/screens/clubcreation/CountrySelectViewController.h"

#include "foundation/LanguageHelper.h"
#include "model/world/CountryFactory.h"

namespace kelvray::ui {

CountrySelectViewController::CountrySelectViewController() : PickerViewController(QSize(92, 62), 34, false) {
  grid_->setObjectName(QStringLiteral("collNat"));
  const CountryFactory& countries = CountryFactory::sharedInstance();
  sortedCountryCodes_ = countries.getAllFlagsFilenames(true);
  std::vector<IconGrid::Item> items;
  items.reserve(sortedCountryCodes_.size());
  for (const std::string& code : sortedCountryCodes_) {
    const Country* country = countries.getCountry(code);
    // A code without a country still gets a row, captioned with the code itself, so the rows and
    // codes stay aligned.
    items.push_back({code, QString::fromStdString(country ? country->name() : code)});
  }
  grid_->setItems(std::move(items));
  connect(grid_, &IconGrid::picked, this, [this](int row) {
    pickRow(row, [this, row] {
      if (completeBlock_) completeBlock_(sortedCountryCodes_[static_cast<std::size_t>(row)]);
    });
  });
}

void CountrySelectViewController::languageSetup() {
  title_->setText(QString::fromStdString(LanguageHelper::get("Nat_Title")));
  rewind();
}

}  // namespace kelvray::ui
