/*
 * Builds the role picker and hands the picked role to its completion block. popupPositionSelect
 * makes the popup and stores the flags and the block, viewDidLoad builds every button, and
 * languageSetup words and colours them and hides those the flags rule out. languageSetup uses the
 * widgets directly, so viewDidLoad must have run before it. A button carries its role in its
 * object name, which MarketRules turns back into a role. Both kinds of press end in finish, which
 * closes the popup before the block runs.
 */
#include "ui/screens/market/PositionSelectPopupViewController.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "foundation/Helper.h"
#include "foundation/LanguageHelper.h"
#include "model/world/FootyRole.h"
#include "services/SoundFactory.h"
#include "ui/framework/GameViewFactory.h"
#include "ui/framework/Colours.h"
#include "rules/common/Palette.h"
#include "ui/framework/RichText.h"
#include "ui/framework/TQAppearance.h"
#include "ui/framework/controls/TQButton.h"
#include "ui/framework/effects/GfxHelper.h"
#include "ui/framework/popups/PanelFrame.h"
#include "rules/market/MarketRules.h"

namespace kelvray::ui {
namespace {

// The fixed sizes set the grid: three columns need 3 * 92 + 2 * 10 + 2 * 14 = 324 pixels across,
// four rows 4 * 36 + 3 * 8 + 2 * 14 = 196 down.
constexpr int kButtonWidth = 92;
constexpr int kButtonHeight = 36;
constexpr int kSwatchSide = 14;

// Where each role stands on the panel: a pitch seen from the stand, the
// attack at the top, the manager beside his goalkeeper.
QPoint cellFor(int role) {
  // x is the column and y the row. Cell {2, 3} is left out because the "none" button stands there.
  // A role without a case lands on the manager's cell, so a new one needs its own.
  switch (role) {
    case kRoleAT: return {1, 0};
    case kRoleML: return {0, 1};
    case kRoleMC: return {1, 1};
    case kRoleMR: return {2, 1};
    case kRoleDL: return {0, 2};
    case kRoleDC: return {1, 2};
    case kRoleDR: return {2, 2};
    case kRoleGK: return {1, 3};
    default: return {0, 3};  // the manager
  }
}

// Its font follows the language, set with the texts.
QLabel* caption(QWidget* parent, const char* name) {
  QLabel* label = RichText::labelOnButton(parent, name, parent->font(), palette::kText);
  label->setAlignment(Qt::AlignCenter);
  return label;
}

}  // namespace

PositionSelectPopupViewController::PositionSelectPopupViewController(QWidget* parent)
    : GenericPopupViewController(parent) {}

PositionSelectPopupViewController* PositionSelectPopupViewController::popupPositionSelect(bool allowNone, bool allowGK,
                                                                                        bool allowMG,
                                                                                        Completion completedBlock) {
  auto* picker = GameViewFactory::make<PositionSelectPopupViewController>("PositionSelectPopupViewController");
  // The flags start as false, so a picker made without these calls offers no "none", goalkeeper or
  // manager. They are read in languageSetup and must be set before it.
  picker->setAllowNone(allowNone);
  picker->setAllowGK(allowGK);
  picker->setAllowMG(allowMG);
  picker->setCompletedBlock(std::move(completedBlock));
  return picker;
}

void PositionSelectPopupViewController::viewDidLoad() {
  auto* panel = new PanelFrame(this);
  auto* grid = new QGridLayout(panel);
  grid->setContentsMargins(14, 14, 14, 14);
  grid->setHorizontalSpacing(10);
  grid->setVerticalSpacing(8);
  for (const MarketRules::RoleButton& role : MarketRules::roleButtons()) {
    auto* button = new TQButton(panel);
    // More than a label: languageSetup and btnPositionPressed find the role by this name, so it
    // must stay one that roleForButton knows.
    button->setObjectName(QString::fromLatin1(role.name));
    button->setDefaultProperties();
    button->setFixedSize(kButtonWidth, kButtonHeight);
    auto* inside = new QHBoxLayout(button);
    inside->setContentsMargins(10, 0, 10, 0);
    inside->setSpacing(6);
    auto* swatch = new QWidget(button);
    swatch->setObjectName(QStringLiteral("viewSwatch"));
    swatch->setFixedSize(kSwatchSide, kSwatchSide);
    // Lets a press on the swatch reach the button beneath it.
    swatch->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Inside a button a child would fill with the button's colour role.
    swatch->setBackgroundRole(QPalette::Window);
    inside->addWidget(swatch);
    inside->addWidget(caption(button, "lblRole"), 1);
    const QPoint cell = cellFor(role.role);
    // addWidget takes the row before the column, so y goes first: the attacker's {1, 0} stands in
    // row 0, column 1.
    grid->addWidget(button, cell.y(), cell.x());
    connect(button, &QAbstractButton::clicked, this, [this, button] { btnPositionPressed(button); });
    roleButtons_.push_back(button);
  }
  btnNone_ = new TQButton(panel);
  btnNone_->setObjectName(QStringLiteral("btnNone"));
  btnNone_->setDefaultProperties();
  btnNone_->setFixedSize(kButtonWidth, kButtonHeight);
  lblNoneBtn_ = caption(btnNone_, "lblNoneBtn");
  btnNone_->setLabel(lblNoneBtn_);
  // Bottom right, across the goalkeeper from the manager.
  grid->addWidget(btnNone_, 3, 2);
  connect(btnNone_, &QAbstractButton::clicked, this, &PositionSelectPopupViewController::btnNonePressed);
  setParentPanel(panel);
}

void PositionSelectPopupViewController::languageSetup() {
  const QFont font = TQAppearance::getFontAvenirDemiBold(16, 14);
  for (TQButton* button : roleButtons_) {
    const int role = MarketRules::roleForButton(button->objectName().toStdString());
    // The names searched for here and below must match those given in viewDidLoad, as the results
    // are used without a null check.
    auto* text = button->findChild<QLabel*>(QStringLiteral("lblRole"));
    text->setFont(font);
    text->setText(QString::fromStdString(Helper::positionToStringShort(role).value_or(std::string())));
    GfxHelper::setBackground(button->findChild<QWidget*>(QStringLiteral("viewSwatch")),
                             colourFromRGBA(Helper::getColourForRole(role).value_or(palette::kText)));
    // The other seven roles stay visible whatever the flags say. With the manager hidden, the
    // buttons above him still hold his column open, so the pitch keeps its shape.
    if (role == kRoleGK) button->setVisible(allowGK_);
    if (role == kRoleMG) button->setVisible(allowMG_);
  }
  lblNoneBtn_->setFont(font);
  lblNoneBtn_->setText(QString::fromStdString(LanguageHelper::get("Misc_None")));
  btnNone_->setVisible(allowNone_);
}

void PositionSelectPopupViewController::btnPositionPressed(const QObject* button) {
  // A second tap while the popup closes is dropped, so the block does not get two answers.
  if (isClosing()) return;
  SoundFactory::sharedInstance().playEffect(SoundEffect::Counter);
  finish(MarketRules::roleForButton(button ? button->objectName().toStdString() : std::string()));
}

void PositionSelectPopupViewController::btnNonePressed() {
  if (isClosing()) return;
  SoundFactory::sharedInstance().playEffect(SoundEffect::Counter);
  // Goes to the block like a role; the market stores it, and a negative value there means no role
  // filter.
  finish(MarketRules::kAllRoles);
}

void PositionSelectPopupViewController::finish(int role) {
  // The block is taken now: the popup is gone by the time it runs.
  closePopup([completed = completedBlock_, role] {
    // The block may be unset, and calling an empty std::function throws.
    if (completed) completed(role);
  });
}

}  // namespace kelvray::ui
