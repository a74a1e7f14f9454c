/*
 * Runs the two transfer tabs, where each row holds a football role with one upgrade in the left
 * column and one in the right. The tabs differ only in the Columns they pass: the kinds of column,
 * the names of the head buttons and the language keys. Rows are made once and refilled on each
 * reload, and a press on either side ends in the same purchase path. The heads lie outside the
 * table but take their widths from TransferCell, which keeps them in line with the rows.
 */
#include "ui/screens/upgrades/UpgradeTransferViewController.h"

#include "foundation/LanguageHelper.h"
#include "model/career/GameFactory.h"
#include "model/career/GameUpgrade.h"
#include "model/career/UserUpgrades.h"
#include "services/SoundFactory.h"
#include "ui/framework/TQAppearance.h"
#include "ui/framework/controls/TQButton.h"
#include "ui/framework/controls/SummaryWidgets.h"
#include "ui/screens/upgrades/UpgradeCells.h"
#include "ui/screens/upgrades/UpgradeLook.h"

namespace kelvray::ui {
namespace {

using Kind = TransferColumnState::Kind;

QFont headFont() { return TQAppearance::getFontAvenirDemiBold(13, 12); }

TQButton* headButton(QWidget* parent, const char* name) {
  auto* button = new TQButton(parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setDefaultProperties();
  button->setIconName("Info");
  button->setIconSide(14);
  return button;
}

}  // namespace

UpgradeTransferViewController::UpgradeTransferViewController(UpgradeTab tab, Columns columns, QWidget* parent)
    : TQUpgradeViewController(tab, parent), columns_(columns) {
  btnHeadLeft_ = headButton(this, columns.leftHead);
  btnHeadRight_ = headButton(this, columns.rightHead);
  connect(btnHeadLeft_, &QAbstractButton::clicked, this, &UpgradeTransferViewController::btnHeadLeftPressed);
  connect(btnHeadRight_, &QAbstractButton::clicked, this, &UpgradeTransferViewController::btnHeadRightPressed);
  // The interest column draws stars, which stand before the value. The choice is passed to the
  // whole row, so it shapes the right column as well.
  const bool imageFirst = columns.left == Kind::Interest;
  // The left list sets the number of rows and the right list is read with the same index, so it
  // must be at least as long.
  for (std::size_t row = 0; row < tabLayout().left.size(); ++row) {
    auto* made = new TransferCell(table()->content(), static_cast<int>(row), imageFirst);
    table()->addRow(made);
    cells_.push_back(made);
    connect(made->leftButton(), &QAbstractButton::clicked, this,
            [this, row] { btnLeftPromotePressed(static_cast<int>(row)); });
    connect(made->rightButton(), &QAbstractButton::clicked, this,
            [this, row] { btnRightPromotePressed(static_cast<int>(row)); });
  }
}

TransferCell* UpgradeTransferViewController::cell(int row) const {
  if (row < 0 || static_cast<std::size_t>(row) >= cells_.size()) return nullptr;
  return cells_[static_cast<std::size_t>(row)];
}

// The captions are fitted here because their text changes and again in layoutTableHead because
// their width does. Whichever runs last leaves the right size, so neither fit can be dropped.
void UpgradeTransferViewController::languageSetup() {
  btnHeadLeft_->setText(QString::fromStdString(LanguageHelper::get(columns_.leftHeadKey)));
  btnHeadRight_->setText(QString::fromStdString(LanguageHelper::get(columns_.rightHeadKey)));
  upgrade_look::fitCaption(btnHeadLeft_, headFont(), 9);
  upgrade_look::fitCaption(btnHeadRight_, headFont(), 9);
  TQUpgradeViewController::languageSetup();
}

void UpgradeTransferViewController::reloadTable() {
  GameFactory& career = GameFactory::sharedInstance();
  const int count = getUpgradeCount();
  const std::int64_t balance = career.userFinance().getBalance();
  for (std::size_t row = 0; row < cells_.size(); ++row) {
    const GameUpgrade* left = career.userUpgrades().getUpgrade(tabLayout().left[row]);
    const GameUpgrade* right = career.userUpgrades().getUpgrade(tabLayout().right[row]);
    // A row needs both upgrades; if one is not found, the row keeps what it showed before.
    if (!left || !right) continue;
    // The role is taken from the left upgrade alone, so the two lists have to name the same role
    // at the same index.
    cells_[row]->fill(TransferRoleState::make(left->uType()),
                      TransferColumnState::make(columns_.left, *left, count, balance),
                      TransferColumnState::make(columns_.right, *right, count, balance));
  }
}

// Gets its widths from the same function as the rows, so heads and columns line up as long as the
// area is as wide as a row. For an area 482 wide starting at 0, the role takes 152 and the heads
// start at 152 and 312, each 154 wide. The 2 taken off the height leave a gap above the table.
void UpgradeTransferViewController::layoutTableHead(const QRect& area) {
  const TransferCell::Widths widths = TransferCell::widthsFor(area.width());
  const int left = area.left() + widths.role;
  btnHeadLeft_->setGeometry(left, area.top(), widths.column, area.height() - 2);
  btnHeadRight_->setGeometry(left + widths.column + TransferCell::kGap, area.top(), widths.column,
                             area.height() - 2);
  upgrade_look::fitCaption(btnHeadLeft_, headFont(), 9);
  upgrade_look::fitCaption(btnHeadRight_, headFont(), 9);
}

void UpgradeTransferViewController::btnHeadLeftPressed() {
  SoundFactory::sharedInstance().playEffect(SoundEffect::Counter);
  displayHelpPanelCustom(LanguageHelper::get(columns_.leftHelpKey));
}

void UpgradeTransferViewController::btnHeadRightPressed() {
  SoundFactory::sharedInstance().playEffect(SoundEffect::Counter);
  displayHelpPanelCustom(LanguageHelper::get(columns_.rightHelpKey));
}

// Both columns' buttons end here, with the side choosing which list the type comes from. The check
// through cell() also guards the list lookup, as there is one cell per entry of the left list.
// After a refusal nothing is reloaded or flashed from here.
void UpgradeTransferViewController::promote(int row, bool left) {
  TransferCell* pressed = cell(row);
  if (!pressed) return;
  const auto index = static_cast<std::size_t>(row);
  const UpgradeType type = left ? tabLayout().left[index] : tabLayout().right[index];
  if (!promoteUpgrade(type, getUpgradeCount())) return;
  // Only the column pressed flashes.
  afterPurchase(type, {pressed->flashView(left ? TransferCell::kFlashLeft : TransferCell::kFlashRight), nullptr});
}

// The strings go in left and right pairs: button names, then caption keys, then help keys.
// Interest on the left is what puts the pictures before the values on this tab.
UpgradeTransferInViewController::UpgradeTransferInViewController(QWidget* parent)
    : UpgradeTransferViewController(UpgradeTab::TransferIn,
                                    {Kind::Interest, Kind::Buy, "btnHeadInterest", "btnHeadBuy",
                                     "UpgXferIn_HeadInterest", "UpgXferIn_HeadBuy", "UpgXferIn_HelpInterest",
                                     "UpgXferIn_HelpBuy"},
                                    parent) {}

// With List on the left the rows put the value first, followed by a square picture.
UpgradeTransferOutViewController::UpgradeTransferOutViewController(QWidget* parent)
    : UpgradeTransferViewController(UpgradeTab::TransferOut,
                                    {Kind::List, Kind::Sell, "btnHeadList", "btnHeadSale", "UpgXferOut_HeadList",
                                     "UpgXferOut_HeadSale", "UpgXferOut_HelpList", "UpgXferOut_HelpSale"},
                                    parent) {}

}  // namespace kelvray::ui
