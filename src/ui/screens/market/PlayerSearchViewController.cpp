/*
 * Runs the transfer market screen: a header with the balance, two filter buttons and the list of
 * people. The filters are kept in the career's settings, so a filter press writes the setting
 * first and then calls the refresh methods, which read it back into the list and the captions.
 * languageSetup runs all four refreshes as the market comes into view. A tapped row goes through
 * rowPicked into TransferIn, whose completion block refreshes the money and the list. The widgets
 * are made in the constructor, worded in languageSetup and placed in layoutViews.
 */
#include "ui/screens/market/PlayerSearchViewController.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QPointer>
#include <algorithm>

#include "foundation/Helper.h"
#include "foundation/LanguageHelper.h"
#include "model/career/GameFactory.h"
#include "model/world/FootyPerson.h"
#include "services/SoundFactory.h"
#include "ui/framework/Colours.h"
#include "ui/framework/GameViewFactory.h"
#include "rules/common/Palette.h"
#include "ui/framework/ScreenShortcuts.h"
#include "ui/framework/TQAppearance.h"
#include "ui/framework/controls/CountingLabel.h"
#include "ui/framework/controls/TQButton.h"
#include "ui/framework/effects/GfxHelper.h"
#include "rules/market/MarketRules.h"
#include "ui/screens/market/MarketTable.h"
#include "ui/screens/market/PositionSelectPopupViewController.h"
#include "ui/screens/market/TransferIn.h"

namespace kelvray::ui {
namespace {

constexpr int kHeaderHeight = 40;
constexpr int kFilterHeight = 32;
constexpr int kMargin = 6;
constexpr int kBackWidth = 86;
constexpr int kMoneyWidth = 132;
constexpr int kCaptionSize = 16;
constexpr int kSmallestCaption = 11;

// Asked of the career at each call, so the screen holds no copy of the filters that could fall out
// of step.
UserSettings& settings() { return GameFactory::sharedInstance().userSettings(); }

TQButton* button(QWidget* parent, const char* name) {
  auto* made = new TQButton(parent);
  made->setObjectName(QString::fromLatin1(name));
  made->setDefaultProperties();
  return made;
}

// The caption's font, from the regular size down until it fits, so a long
// role name in Russian or German is never cut.
void fitCaption(TQButton* target) {
  // Keeps 8 pixels free on each side of the text: a button 171 wide has room for 155.
  const int room = target->width() - 16;
  QFont font = TQAppearance::getFontAvenirRegular(kCaptionSize, 14);
  // The start is read back from the font, so the loop follows the size the helper returned rather
  // than assuming kCaptionSize.
  for (int size = font.pixelSize(); size > kSmallestCaption; --size) {
    font.setPixelSize(size);
    if (QFontMetricsF(font).horizontalAdvance(target->text()) <= room) break;
  }
  target->setFont(font);
}

}  // namespace

PlayerSearchViewController::PlayerSearchViewController(QWidget* parent) : TQViewController(parent) {
  viewHeader_ = new QWidget(this);
  viewHeader_->setObjectName(QStringLiteral("viewHeader"));
  GfxHelper::setBackground(viewHeader_, colourFromRGBA(palette::kHeaderBar));

  lblTitle_ = new QLabel(viewHeader_);
  lblTitle_->setObjectName(QStringLiteral("lblTitle"));
  lblTitle_->setTextFormat(Qt::PlainText);
  lblTitle_->setAlignment(Qt::AlignCenter);
  QPalette colours = lblTitle_->palette();
  colours.setColor(QPalette::WindowText, colourFromRGBA(palette::kText));
  lblTitle_->setPalette(colours);

  btnBack_ = button(viewHeader_, "btnBack");
  btnBack_->setIconName("IconLeftChevronWhite");
  btnMoney_ = button(viewHeader_, "btnMoney");
  btnMoney_->setIconName("ColourMoney");
  lblMoney_ = new CountingLabel;
  lblMoney_->setObjectName(QStringLiteral("lblMoney"));
  // The label works in doubles, and the cast drops the fraction: an in-between 1999.7 is worded
  // from 1999.
  lblMoney_->setFormatter([](double value) {
    return QString::fromStdString(Helper::commasToMoney(static_cast<std::int64_t>(value)));
  });
  btnMoney_->setLabel(lblMoney_);

  btnInterestedOnly_ = button(this, "btnInterestedOnly");
  btnPositionFilter_ = button(this, "btnPositionFilter");
  table_ = new MarketTable(this);
  table_->setObjectName(QStringLiteral("table"));

  connect(btnBack_, &QAbstractButton::clicked, this, &PlayerSearchViewController::btnBackPressed);
  connect(btnMoney_, &QAbstractButton::clicked, this, &PlayerSearchViewController::btnMoneyPressed);
  connect(btnInterestedOnly_, &QAbstractButton::clicked, this, &PlayerSearchViewController::btnInterestedOnlyPressed);
  connect(btnPositionFilter_, &QAbstractButton::clicked, this, &PlayerSearchViewController::btnFilterPressed);
  connect(table_, &MarketTable::picked, this, &PlayerSearchViewController::rowPicked);
}

// ---- Appearance ----

void PlayerSearchViewController::languageSetup() {
  lblTitle_->setText(qtext("PlayerSearch_Title"));
  lblTitle_->setFont(TQAppearance::getFontAvenirBold(20, 17));
  btnBack_->setText(qtext("Misc_Back"));
  btnBack_->setFont(TQAppearance::getFontAvenirRegular(16, 14));
  lblMoney_->setFont(TQAppearance::getFontAvenirRegular(15, 13));
  table_->refreshFonts();
  // As the market comes into view: the list afresh from the career, at the top.
  refreshPlayers();
  refreshInterestedButton();
  refreshMoney(false);
  refreshPositionFilterButton();
  // setPeople keeps the place scrolled to, so the jump to the top must be asked for, once the new
  // list is in.
  table_->scrollToStart();
  table_->viewport()->update();
}

void PlayerSearchViewController::didAppear() { displayHelpPanel(kHelpKey); }

void PlayerSearchViewController::refreshPlayers() {
  GameFactory& career = GameFactory::sharedInstance();
  // The filters are read here, so a changed setting must be stored before this call. Scrolling is
  // left to the caller.
  table_->setPeople(MarketRules::buildList(career.gameData(), career.userTeamUuid(),
                                           career.userSettings().playerSearchInterestedOnly(),
                                           career.userSettings().playerSearchPosition()));
}

void PlayerSearchViewController::refreshInterestedButton() {
  // One reading picks both the caption and the highlight, so the two agree. The fit comes last
  // because it measures the new caption.
  const bool on = settings().playerSearchInterestedOnly();
  btnInterestedOnly_->setText(qtext(on ? "PlayerSearch_InterestOnly" : "PlayerSearch_AllPlayers"));
  if (on) {
    btnInterestedOnly_->showHighlighted();
  } else {
    btnInterestedOnly_->showDeselected();
  }
  fitCaption(btnInterestedOnly_);
}

void PlayerSearchViewController::refreshPositionFilterButton() {
  // A negative role stands for all positions, so 0 counts as a role. A role without a name gets an
  // empty caption instead of failing.
  const std::int32_t role = settings().playerSearchPosition();
  if (role < 0) {
    btnPositionFilter_->setText(qtext("PlayerSearch_AllPositions"));
    btnPositionFilter_->showDeselected();
  } else {
    btnPositionFilter_->setText(QString::fromStdString(Helper::positionToString(role).value_or(std::string())));
    btnPositionFilter_->showHighlighted();
  }
  fitCaption(btnPositionFilter_);
}

void PlayerSearchViewController::refreshMoney(bool animate) {
  const auto balance = static_cast<double>(GameFactory::sharedInstance().userFinance().getBalance());
  // A purchase passes true and the balance counts over one second; on entry a duration of 0 is
  // passed.
  lblMoney_->countTo(balance, animate ? kMoneyCountSeconds : 0);
}

void PlayerSearchViewController::backToTop() {
  // A list already at the top does not move, so the repaint is asked for separately.
  table_->scrollToStart();
  table_->viewport()->update();
}

// ---- Presses ----

void PlayerSearchViewController::btnBackPressed() {
  click();
  vcBack();
}

void PlayerSearchViewController::btnMoneyPressed() {
  click();
  vcShow(GameViewFactory::shopView());
}

void PlayerSearchViewController::btnInterestedOnlyPressed() {
  click();
  // Stored before the refreshes, which read the setting back: from false it becomes true, the
  // button lights up and the list is rebuilt for interested people.
  settings().setPlayerSearchInterestedOnly(!settings().playerSearchInterestedOnly());
  refreshInterestedButton();
  refreshPlayers();
  backToTop();
}

void PlayerSearchViewController::btnFilterPressed() {
  click();
  QPointer<PlayerSearchViewController> self(this);
  // The popup is gone by the time this block runs, and the screen may be too. The check stands
  // before the setting is written, so a pick that outlives the screen changes nothing.
  displayPopup(PositionSelectPopupViewController::popupPositionSelect(true, true, true, [self](int role) {
    if (!self) return;
    settings().setPlayerSearchPosition(role);
    self->refreshPlayers();
    self->refreshPositionFilterButton();
    self->backToTop();
  }));
}

void PlayerSearchViewController::rowPicked(int row) {
  // A reference into the table's own list, which the next setPeople replaces; it must not be used
  // after a refresh.
  const auto& people = table_->people();
  if (row < 0 || static_cast<std::size_t>(row) >= people.size()) return;
  // The row holds a reference to a person, not the person himself. If the world no longer has him,
  // the tap does nothing.
  const FootyPerson* person = people[static_cast<std::size_t>(row)].resolve(GameFactory::sharedInstance().gameData());
  if (!person) return;
  QPointer<PlayerSearchViewController> self(this);
  TransferIn::transferIn(*this, *person, [self] {
    if (!self) return;
    // Runs after a purchase, possibly long after the tap, hence the guarded pointer. backToTop is
    // left out on purpose of place: the list stays where the player was buying.
    self->refreshMoney(true);
    self->refreshPlayers();
    self->table_->viewport()->update();
  });
}

// ---- Layout ----

void PlayerSearchViewController::resizeEvent(QResizeEvent* event) {
  TQViewController::resizeEvent(event);
  layoutViews();
}

void PlayerSearchViewController::layoutViews() {
  const int w = width(), h = height();
  viewHeader_->setGeometry(0, 0, w, kHeaderHeight);
  btnBack_->setGeometry(kMargin, 5, kBackWidth, kHeaderHeight - 10);
  btnMoney_->setGeometry(w - kMargin - kMoneyWidth, 5, kMoneyWidth, kHeaderHeight - 10);
  // QRect::right() is the last pixel inside, so the back button ends at 6 + 86 - 1 = 91 and the
  // title starts at 97. With a width of 360 the money button starts at 222, leaving the title 119.
  // A narrow screen gives 0, not a negative width.
  const int titleLeft = btnBack_->geometry().right() + kMargin;
  lblTitle_->setGeometry(titleLeft, 0, std::max(0, btnMoney_->geometry().left() - kMargin - titleLeft),
                         kHeaderHeight);
  const int filterTop = kHeaderHeight + 4;
  // Three margins share out the row. A width of 360 gives two halves of 171; at 361 the division
  // drops a pixel, which the position button takes up with 172.
  const int half = (w - 3 * kMargin) / 2;
  btnInterestedOnly_->setGeometry(kMargin, filterTop, half, kFilterHeight);
  btnPositionFilter_->setGeometry(2 * kMargin + half, filterTop, w - 3 * kMargin - half, kFilterHeight);
  const int tableTop = filterTop + kFilterHeight + 4;
  // The table starts at 44 + 32 + 4 = 80 and takes all the height below, or none on a screen
  // shorter than that.
  table_->setGeometry(0, tableTop, w, std::max(0, h - tableTop));
  // The captions were fitted to the old widths, so they are measured again after the buttons are
  // placed.
  fitCaption(btnInterestedOnly_);
  fitCaption(btnPositionFilter_);
}

}  // namespace kelvray::ui
