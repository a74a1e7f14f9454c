/*
 * Shows a popup for one player or manager and reports which action was chosen. The base class
 * builds the panel in viewDidLoad and calls the virtual addButtons, through which a subclass
 * arranges the grid; languageSetup then fills everything in and needs those widgets to exist. The
 * popup stores a SquadPerson key, not a pointer, and looks the person up again through
 * currentPerson at each use. Action buttons end in finished, the cross in btnBackPressed, and the
 * shared answered_ flag lets just one of these take effect.
 */
#include "ui/screens/squad/PeoplePopups.h"

#include <QFontMetricsF>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "foundation/Helper.h"
#include "foundation/LanguageHelper.h"
#include "model/career/GameFactory.h"
#include "model/world/FootyManager.h"
#include "model/world/FootyPlayer.h"
#include "services/SoundFactory.h"
#include "ui/framework/Colours.h"
#include "ui/framework/Images.h"
#include "rules/common/Palette.h"
#include "ui/framework/PopupHost.h"
#include "ui/framework/RichText.h"
#include "ui/framework/ScreenShortcuts.h"
#include "ui/framework/TQAppearance.h"
#include "ui/framework/controls/TQButton.h"
#include "ui/framework/popups/PanelFrame.h"
#include "rules/squad/SquadActions.h"

namespace kelvray::ui {

namespace {

constexpr QSize kStarSize(60, 20);
constexpr int kButtonWidth = 140;
constexpr int kButtonHeight = 38;
constexpr int kButtonFont = 15;
// setCaption stops shrinking here, even if the caption is still wider than its room.
constexpr int kSmallestButtonFont = 10;
// A button's caption has its width less the padding either side.
constexpr int kButtonRoom = kButtonWidth - 16;

void play(SoundEffect effect) { SoundFactory::sharedInstance().playEffect(effect); }

// The caption in the usual font, or smaller until it fits ("Trouver un
// remplaçant").
void setCaption(TQButton* button, const QString& caption) {
  // Each call starts again from the usual font, so a short caption set after a long one gets its
  // full size back.
  QFont font = TQAppearance::getFontAvenirRegular(kButtonFont, 14);
  while (font.pixelSize() > kSmallestButtonFont && QFontMetricsF(font).horizontalAdvance(caption) > kButtonRoom)
    font.setPixelSize(font.pixelSize() - 1);
  button->setFont(font);
  button->setText(caption);
}

// Also used for the star picture, where the label merely holds a pixmap and the font does not
// matter.
QLabel* plainLabel(QWidget* parent, const char* name, const QFont& font) {
  auto* label = new QLabel(parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setFont(font);
  label->setTextFormat(Qt::PlainText);
  QPalette colours = label->palette();
  colours.setColor(QPalette::WindowText, colourFromRGBA(palette::kText));
  label->setPalette(colours);
  return label;
}

// The role box: the short role name in white on the role's colour.
void showRoleBox(QLabel& label, const SquadRules::RoleBox& box) {
  // The style sheet's text colour takes precedence over the palette colour plainLabel has set,
  // which is how the role comes out white.
  const QColor colour = colourFromRGBA(box.colour);
  label.setStyleSheet(QStringLiteral("background: rgba(%1,%2,%3,%4); color: white; border-radius: 4px;")
                          .arg(colour.red())
                          .arg(colour.green())
                          .arg(colour.blue())
                          .arg(colour.alpha()));
  label.setText(QString::fromStdString(box.text));
}

}  // namespace

// ---- PersonPopupViewController ----

PersonPopupViewController::PersonPopupViewController(QWidget* parent) : GenericPopupViewController(parent) {}

// A negative uuid counts as nobody and skips the lookup. The result is meant for immediate use: a
// pointer kept across a career reload could outlive its person.
FootyPerson* PersonPopupViewController::currentPerson() const {
  return person_.uuid < 0 ? nullptr : person_.find(GameFactory::sharedInstance());
}

// The button belongs to the panel but is not placed yet; the caller has to add it to a layout and
// connect it.
TQButton* PersonPopupViewController::makeButton(QWidget* panel, const char* name) {
  auto* button = new TQButton(panel);
  button->setObjectName(QString::fromLatin1(name));
  button->setDefaultProperties();
  button->setFixedSize(kButtonWidth, kButtonHeight);
  return button;
}

// Built here and not in the constructor because a virtual call made while the base is being
// constructed would not reach a subclass's addButtons.
void PersonPopupViewController::viewDidLoad() {
  auto* panel = new PanelFrame(this);
  panel->setMinimumWidth(300);
  panel->setMaximumWidth(340);
  auto* column = new QVBoxLayout(panel);
  column->setContentsMargins(14, 10, 10, 14);
  column->setSpacing(8);

  auto* header = new QHBoxLayout;
  header->setSpacing(8);
  lblPositon_ = plainLabel(panel, "lblPositon", TQAppearance::getFontAvenirBold(14, 13));
  lblPositon_->setAlignment(Qt::AlignCenter);
  lblPositon_->setFixedSize(40, 26);
  lblTitle_ = plainLabel(panel, "lblTitle", TQAppearance::getFontAvenirBold(18, 16));
  lblTitle_->setWordWrap(true);
  btnBack_ = new TQButton(panel);
  btnBack_->setObjectName(QStringLiteral("btnBack"));
  btnBack_->setDefaultProperties();
  btnBack_->setIconName("Cross");
  btnBack_->setIconSide(14);
  btnBack_->setFixedSize(30, 30);
  header->addWidget(lblPositon_);
  // The title takes the spare width, which keeps the cross at the right edge; top alignment holds
  // the cross in its corner when a long name wraps.
  header->addWidget(lblTitle_, 1);
  header->addWidget(btnBack_, 0, Qt::AlignTop);
  column->addLayout(header);

  auto* standing = new QHBoxLayout;
  standing->setSpacing(8);
  imgStar_ = plainLabel(panel, "imgStar", font());
  imgStar_->setFixedSize(kStarSize);
  lblRep_ = plainLabel(panel, "lblRep", TQAppearance::getFontAvenirDemiBold(18, 16));
  standing->addWidget(imgStar_);
  standing->addWidget(lblRep_);
  standing->addStretch(1);
  column->addLayout(standing);

  auto* grid = new QGridLayout;
  grid->setSpacing(8);
  // These two must exist before addButtons runs, since each version of it places them in the grid.
  btnSearch_ = makeButton(panel, "btnSearch");
  btnUpgrade_ = makeButton(panel, "btnUpgrade");
  addButtons(grid, panel);
  column->addLayout(grid);

  connect(btnBack_, &QAbstractButton::clicked, this, &PersonPopupViewController::btnBackPressed);
  connect(btnSearch_, &QAbstractButton::clicked, this, &PersonPopupViewController::btnSearchPressed);
  connect(btnUpgrade_, &QAbstractButton::clicked, this, &PersonPopupViewController::btnUpgradePressed);
  setParentPanel(panel);
}

void PersonPopupViewController::addButtons(QGridLayout* grid, QWidget*) {
  grid->addWidget(btnSearch_, 0, 0);
  grid->addWidget(btnUpgrade_, 0, 1);
}

void PersonPopupViewController::languageSetup() {
  const FootyPerson* person = currentPerson();
  // Someone gone from the world (a career reloaded under the popup) shows
  // as nobody.
  lblTitle_->setText(person ? QString::fromStdString(person->getName()) : QString());
  // With nobody to show, the box stays empty on the reserve colour, and the stars and reputation
  // below are cleared as well.
  showRoleBox(*lblPositon_,
              person ? SquadRules::ownRoleBox(*person) : SquadRules::RoleBox{"", SquadRules::kReserveColour});
  // The stars are chosen from the whole part of the reputation, while the text beside them gets
  // the value uncut.
  imgStar_->setPixmap(
      person ? Images::pixmap(Helper::getStarImage(static_cast<int>(person->getReputation())), kStarSize, *this)
             : QPixmap());
  const QFont repFont = TQAppearance::getFontAvenirDemiBold(18, 16);
  RichText::show(*lblRep_, person ? Helper::getReputationAttributedString(person->getReputation()) : StyledText{},
                 {repFont, std::nullopt, std::nullopt});
  setCaption(btnSearch_, qtext("PlrPop_FindReplace"));
  setCaption(btnUpgrade_, qtext("GameMenu_Upgrades"));
}

// The first answer wins: a second press, or one made while the popup is closing, returns before
// any sound or callback.
void PersonPopupViewController::finished(int result, int effect) {
  if (answered_ || isClosing()) return;
  answered_ = true;
  play(static_cast<SoundEffect>(effect));
  // The completion is copied into the closing callback, which therefore needs nothing from the
  // popup by the time it runs. An unset completion is skipped.
  Completion completion = completion_;
  closePopup([completion, result] {
    if (completion) completion(result);
  });
}

// Also reached through cancel. It sets the same flag as finished, so no answer can follow it, and
// it does nothing once an answer has been given.
void PersonPopupViewController::btnBackPressed() {
  if (answered_ || isClosing()) return;
  answered_ = true;
  play(SoundEffect::Counter);
  // Straight off the screen, and no answer.
  if (auto* host = qobject_cast<PopupHost*>(parentWidget())) {
    host->dismissCurrent({});
  } else {
    // Without a host the popup removes itself; deleteLater waits for the event loop, so the click
    // handler still running can return first.
    deleteLater();
  }
}

void PersonPopupViewController::btnSearchPressed() { finished(SquadActions::kFindReplacement); }
void PersonPopupViewController::btnUpgradePressed() { finished(SquadActions::kUpgrades); }

// ---- PlayerPopupViewController ----

PlayerPopupViewController::PlayerPopupViewController(QWidget* parent) : PersonPopupViewController(parent) {}

void PlayerPopupViewController::setPlayer(const FootyPlayer& player) { setPerson(SquadPerson::of(player)); }

// Replaces the base arrangement without calling it, so the two inherited buttons are placed here
// too, in a grid of two by two. Only the new buttons are connected, because viewDidLoad connects
// the inherited ones.
void PlayerPopupViewController::addButtons(QGridLayout* grid, QWidget* panel) {
  btnList_ = makeButton(panel, "btnList");
  btnSell_ = makeButton(panel, "btnSell");
  grid->addWidget(btnSearch_, 0, 0);
  grid->addWidget(btnList_, 0, 1);
  grid->addWidget(btnSell_, 1, 0);
  grid->addWidget(btnUpgrade_, 1, 1);
  connect(btnList_, &QAbstractButton::clicked, this, &PlayerPopupViewController::btnListPressed);
  connect(btnSell_, &QAbstractButton::clicked, this, &PlayerPopupViewController::btnSellPressed);
}

void PlayerPopupViewController::languageSetup() {
  PersonPopupViewController::languageSetup();
  setCaption(btnList_, qtext("PlrPop_AddList"));
  refreshBidButton();
  // dynamic_cast on a null pointer gives null, so a player who has gone simply shows the list
  // button as not highlighted.
  const auto* player = dynamic_cast<const FootyPlayer*>(currentPerson());
  if (player && GameFactory::sharedInstance().userPlayer().isPlayerXferListed(*player)) {
    btnList_->showHighlighted();
  } else {
    btnList_->showDeselected();
  }
}

// Worked out afresh at each call and 0 when the player has gone.
std::int32_t PlayerPopupViewController::getBidAmt() const {
  const auto* player = dynamic_cast<const FootyPlayer*>(currentPerson());
  return player ? SquadActions::salePrice(*player) : 0;
}

void PlayerPopupViewController::refreshBidButton() {
  const auto* player = dynamic_cast<const FootyPlayer*>(currentPerson());
  const SquadActions::SellButton shown =
      player ? SquadActions::sellButton(*player, GameFactory::sharedInstance().userPlayer())
             : SquadActions::SellButton{false, LanguageHelper::get("PlrPop_SellFor")};
  // The look and the enabled state are set separately; setEnabled is what makes Qt ignore clicks.
  shown.enabled ? btnSell_->showDeselected() : btnSell_->showDisabled();
  btnSell_->setEnabled(shown.enabled);
  setCaption(btnSell_, QString::fromStdString(shown.text));
}

void PlayerPopupViewController::btnListPressed() { finished(SquadActions::kTransferList); }

// The answer says only that he is to be sold and carries no price.
void PlayerPopupViewController::btnSellPressed() {
  // Money changes hands: the till rings.
  finished(SquadActions::kSellForBid, static_cast<int>(SoundEffect::CashRegister));
}

// ---- ManagerPopupViewController ----

ManagerPopupViewController::ManagerPopupViewController(QWidget* parent) : PersonPopupViewController(parent) {}

// A manager has no buttons of his own, so the base class's single row of search and upgrade is
// used.
void ManagerPopupViewController::setManager(const FootyManager& manager) { setPerson(SquadPerson::of(manager)); }

}  // namespace kelvray::ui
