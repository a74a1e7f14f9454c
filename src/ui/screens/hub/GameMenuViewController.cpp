/*
 * Draws the weekly hub, turns presses into screens and starts the week's match. languageSetup
 * brings the whole screen up to date: it loads weeklyFixtures_, then fills captions, badges and
 * button states from the career held by GameFactory, largely by way of HubModel. Positions come
 * from layoutViews, which runs again on a resize and after a badge changes. A press on the next
 * match button asks WeekRunner::nextStep and may reach nextWeek, where weekStarted_ is set to
 * block further presses until the week closes or turns out not to have started.
 */
#include "ui/screens/hub/GameMenuViewController.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QPointer>
#include <algorithm>
#include <array>

#include "foundation/GameOptions.h"
#include "foundation/LanguageHelper.h"
#include "foundation/RemoteSwitches.h"
#include "model/career/GameFactory.h"
#include "model/world/Team.h"
#include "platform/Console.h"
#include "platform/Platform.h"
#include "platform/Settings.h"
#include "services/SoundFactory.h"
#include "ui/framework/Colours.h"
#include "ui/framework/GameViewFactory.h"
#include "ui/framework/Images.h"
#include "rules/common/Palette.h"
#include "ui/framework/RichText.h"
#include "ui/framework/ScreenShortcuts.h"
#include "ui/framework/TQAppearance.h"
#include "ui/framework/controls/TQButton.h"
#include "ui/framework/effects/GfxHelper.h"
#include "rules/hub/HubModel.h"
#include "ui/screens/hub/NotifyBadge.h"
#include "rules/hub/ReviewReward.h"
#include "rules/hub/VaultCollector.h"
#include "rules/hub/WeekRunner.h"
#include "ui/screens/match/MatchViews.h"
#include "ui/screens/menu/MenuViews.h"

namespace kelvray::ui {

namespace {

// Shared by the next match button and by the finance button when it calls for attention, so both
// pulse alike.
constexpr double kPulseScale = 0.92;
constexpr double kPulseSeconds = 1.0;
constexpr int kMargin = 6;
constexpr int kHeaderHeight = 42;
constexpr int kNextMatchWidth = 150;
constexpr int kLogoSide = 92;
constexpr int kGridIconSide = 30;
constexpr int kCaptionSize = 17;
constexpr int kSmallestCaption = 12;

std::string text(const char* key) { return LanguageHelper::get(key); }

// The caption is not set here: refreshTexts or the button's own refresh does that, so a change of
// language needs no new buttons.
TQButton* hubButton(QWidget* parent, const char* name, const char* icon) {
  auto* button = new TQButton(parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setDefaultProperties();
  button->setIconName(icon);
  return button;
}

QLabel* label(QWidget* parent, const char* name, const QFont& font, std::uint32_t colour) {
  auto* made = new QLabel(parent);
  made->setObjectName(QString::fromLatin1(name));
  // Captions are shown as written, so characters that look like markup are not read as rich text.
  made->setTextFormat(Qt::PlainText);
  // Presses on a label that lies over a button go straight to the button beneath.
  made->setAttribute(Qt::WA_TransparentForMouseEvents);
  made->setFont(font);
  // Inside a button a label would take the button's text colour.
  made->setForegroundRole(QPalette::WindowText);
  QPalette colours = made->palette();
  colours.setColor(QPalette::WindowText, colourFromRGBA(colour));
  made->setPalette(colours);
  return made;
}

// The caption's font, from the regular size down until it fits the room
// the icon leaves, so a long word in German or Italian is never cut.
void fitCaption(TQButton* button) {
  // A button 197 pixels wide with an icon leaves 197 - 16 - 36 = 145 for the text; without an icon
  // it leaves 181.
  const int room = button->width() - 16 - (button->iconName().empty() ? 0 : kGridIconSide + 6);
  QFont font = TQAppearance::getFontAvenirRegular(kCaptionSize, 14);
  for (int size = font.pixelSize(); size > kSmallestCaption; --size) {
    font.setPixelSize(size);
    if (QFontMetricsF(font).horizontalAdvance(button->text()) <= room) break;
  }
  button->setFont(font);
}

}  // namespace

// Builds the widgets and connects the presses, but shows no captions or counts yet; those wait for
// languageSetup, and the positions for layoutViews.
GameMenuViewController::GameMenuViewController(QWidget* parent) : TQViewController(parent) {
  lblTitle_ = label(this, "lblTitle", TQAppearance::getFontAvenirBold(22, 18), palette::kText);
  lblTitle_->setAlignment(Qt::AlignCenter);
  btnMainMenu_ = hubButton(this, "btnMainMenu", "Home");
  btnDataEditor_ = hubButton(this, "btnDataEditor", "Download");

  btnMessages_ = hubButton(this, "btnMessages", "Messages");
  btnSquad_ = hubButton(this, "btnSquad", "Squad");
  btnLeague_ = hubButton(this, "btnLeague", "LeagueTable");
  btnSearch_ = hubButton(this, "btnSearch", "Search");
  btnFinance_ = hubButton(this, "btnFinance", "ColourMoney");
  btnUpgrades_ = hubButton(this, "btnUpgrades", "ColourUpgrades");
  btnAchievements_ = hubButton(this, "btnAchievements", "Achievement");
  btnShop_ = hubButton(this, "btnShop", "Shop");
  // fitCaption sets aside kGridIconSide for the icon, so the icons have to be drawn at that same
  // size.
  for (TQButton* button : {btnMessages_, btnSquad_, btnLeague_, btnSearch_, btnFinance_, btnUpgrades_,
                           btnAchievements_, btnShop_})
    button->setIconSide(kGridIconSide);

  // The league caption is two sizes in one line: a label of its own.
  lblLeague_ = new QLabel;
  lblLeague_->setObjectName(QStringLiteral("lblLeague"));
  btnLeague_->setLabel(lblLeague_, true);

  // A child of the button, so layoutViews places it in the button's own coordinates and it moves
  // along with the button.
  lblCashBonusWeeks_ = label(btnFinance_, "lblCashBonusWeeks", TQAppearance::getFontAvenirRegular(11, 10),
                             palette::kTextDim);
  lblCashBonusWeeks_->setAlignment(Qt::AlignRight | Qt::AlignBottom);

  btnNextMatch_ = new TQButton(this);
  btnNextMatch_->setObjectName(QStringLiteral("btnNextMatch"));
  btnNextMatch_->setDefaultProperties();
  imgNextMatch_ = label(btnNextMatch_, "imgNextMatch", font(), palette::kText);
  imgNextMatch_->setAlignment(Qt::AlignCenter);
  lblNewGame_ = label(btnNextMatch_, "lblNewGame", TQAppearance::getFontAvenirBold(20, 16), palette::kText);
  lblNewGame_->setAlignment(Qt::AlignCenter);
  lblNewGame_->setWordWrap(true);
  lblGameCounter_ = label(btnNextMatch_, "lblGameCounter", TQAppearance::getFontAvenirDemiBold(18, 15),
                          palette::kTextFraction);
  lblGameCounter_->setAlignment(Qt::AlignCenter);

  // Children of the screen rather than of their buttons: a child widget is clipped to its parent,
  // and these hang over the button's edge.
  viewNotifyMessages_ = new NotifyBadge(this, "viewNotifyMessages", "lblNotifyMessages");
  viewNotifyBids_ = new NotifyBadge(this, "viewNotifyBids", "lblNotifyBids");
  viewNotifyAchieve_ = new NotifyBadge(this, "viewNotifyAchieve", "lblNotifyAchieve");

  connect(btnNextMatch_, &QAbstractButton::clicked, this, &GameMenuViewController::btnNextMatchPressed);
  connect(btnFinance_, &QAbstractButton::clicked, this, &GameMenuViewController::btnFinancePressed);
  connect(btnMainMenu_, &QAbstractButton::clicked, this, &GameMenuViewController::btnMainMenuPressed);
  connect(btnMessages_, &QAbstractButton::clicked, this, &GameMenuViewController::btnMessagesPressed);
  connect(btnSquad_, &QAbstractButton::clicked, this, &GameMenuViewController::btnSquadPressed);
  connect(btnLeague_, &QAbstractButton::clicked, this, &GameMenuViewController::btnLeaguePressed);
  connect(btnSearch_, &QAbstractButton::clicked, this, &GameMenuViewController::btnPlayerSearchPressed);
  connect(btnUpgrades_, &QAbstractButton::clicked, this, &GameMenuViewController::btnUpgradesPressed);
  connect(btnAchievements_, &QAbstractButton::clicked, this, &GameMenuViewController::btnAchievementsPressed);
  connect(btnShop_, &QAbstractButton::clicked, this, &GameMenuViewController::btnShopPressed);
  connect(btnDataEditor_, &QAbstractButton::clicked, this, &GameMenuViewController::btnDataEditorPressed);
}

// ---- Appearance ----

void GameMenuViewController::languageSetup() {
  showOrHideDataEditor();
  // Back on the hub the week is whole again (booked, or never started).
  GameOptions::setSaveOnBackground(true);
  weekStarted_ = false;
  // Has to come before refreshNextMatchButton, which reads these fixtures. nextWeek later hands
  // the same list to WeekRunner::startWeek, so what the button shows and what is played come from
  // one source.
  weeklyFixtures_ = WeekRunner::getWeeklyFixtures();
  refreshTexts();
  refreshNextMatchButton();
  refreshNotifications();
  refreshFinanceButton();
  refreshLeagueButton();
  // This method runs on every return to the hub, so the old pulse is taken off before a new one is
  // put on.
  GfxHelper::removeAllAnimations(btnNextMatch_);
  GfxHelper::pulse(btnNextMatch_, kPulseScale, kPulseSeconds);
  prepareMatchView(*this);
}

void GameMenuViewController::refreshTexts() {
  lblTitle_->setText(qtext("GameMenu_Title"));
  lblTitle_->setFont(TQAppearance::getFontAvenirBold(22, 18));
  btnDataEditor_->setText(qtext("GameMenu_DataEditor"));
  btnMessages_->setText(qtext("GameMenu_Messages"));
  btnSquad_->setText(qtext("GameMenu_Squad"));
  btnSearch_->setText(qtext("GameMenu_PlayerSearch"));
  btnUpgrades_->setText(qtext("GameMenu_Upgrades"));
  btnAchievements_->setText(qtext("GameMenu_Achievements"));
  btnShop_->setText(qtext("GameMenu_Shop"));
  lblNewGame_->setFont(TQAppearance::getFontAvenirBold(20, 16));
  lblGameCounter_->setFont(TQAppearance::getFontAvenirDemiBold(18, 15));
  lblCashBonusWeeks_->setFont(TQAppearance::getFontAvenirRegular(11, 10));
  // Comes last because each font size is chosen from the text just set. The finance caption is
  // fitted again in refreshFinanceButton, where its text is replaced.
  fitCaptions();
}

void GameMenuViewController::fitCaptions() {
  // btnLeague_ is left out: its caption sits in lblLeague_, with fonts set by refreshLeagueButton.
  // btnMainMenu_ has an icon and no caption.
  for (TQButton* button : {btnDataEditor_, btnMessages_, btnSquad_, btnSearch_, btnFinance_, btnUpgrades_,
                           btnAchievements_, btnShop_})
    fitCaption(button);
}

void GameMenuViewController::showOrHideDataEditor() {
  const bool offered = RemoteSwitches::sharedInstance().allowLogoImport();
  btnDataEditor_->setVisible(offered);
  // layoutViews takes this off the title's width, so it has to be set before the layout runs. It
  // changes with the editor button, which shares the header's right end.
  titleTrailing_ = HubModel::titleTrailing(offered);
  layoutViews();
}

void GameMenuViewController::refreshNextMatchButton() {
  const HubModel::NextMatchButton shown = HubModel::nextMatchButton(GameFactory::sharedInstance(), weeklyFixtures_);
  nextMatchImage_ = shown.image;
  imgNextMatch_->setPixmap(Images::pixmap(shown.image, QSize(kLogoSide, kLogoSide), *this));
  lblNewGame_->setText(QString::fromStdString(text(shown.captionKey.c_str())));
  lblGameCounter_->setVisible(shown.counterVisible);
  lblGameCounter_->setText(QString::fromStdString(shown.counter));
}

void GameMenuViewController::refreshNotifications() {
  refreshNotifyMessages();
  refreshNotifyBids();
  refreshNotifyAchieve();
}

void GameMenuViewController::refreshNotifyMessages() {
  const auto count = static_cast<int>(GameFactory::sharedInstance().userMessages().messages().size());
  // The badge is pinned by its right edge, which is worked out from its width, so the layout
  // follows the new count.
  viewNotifyMessages_->setCount(HubModel::badgeText(count));
  layoutViews();
}

void GameMenuViewController::refreshNotifyBids() {
  viewNotifyBids_->setCount(HubModel::badgeText(GameFactory::sharedInstance().userPlayer().getBidCount()));
  layoutViews();
}

void GameMenuViewController::refreshNotifyAchieve() {
  viewNotifyAchieve_->setCount(HubModel::badgeText(GameFactory::sharedInstance().userAchievements().getClaimAcount()));
  layoutViews();
}

void GameMenuViewController::refreshFinanceButton() {
  const HubModel::FinanceButton shown = HubModel::financeButton(GameFactory::sharedInstance());
  btnFinance_->setIconName(shown.image);
  btnFinance_->setText(QString::fromStdString(shown.caption));
  // Fitted after both the icon and the text are in place, since the room depends on the one and
  // the width needed on the other.
  fitCaption(btnFinance_);
  lblCashBonusWeeks_->setVisible(shown.cashBonusVisible);
  lblCashBonusWeeks_->setText(QString::fromStdString(shown.cashBonusText));
  if (shown.calling) {
    btnFinance_->showHighlighted();
    GfxHelper::pulse(btnFinance_, kPulseScale, kPulseSeconds);
  } else {
    // Needed as well as the branch above: this refresh also runs after the vault is collected and
    // after a review reward, when a button that was calling may have to fall quiet.
    btnFinance_->showDeselected();
    GfxHelper::removeAllAnimations(btnFinance_);
  }
}

void GameMenuViewController::refreshLeagueButton() {
  const StyledText caption = HubModel::leagueCaption(HubModel::userLeaguePosition(GameFactory::sharedInstance()));
  const QFont dim = TQAppearance::getFontAvenirRegular(HubModel::kLeagueCaptionSize, HubModel::kLeagueCaptionSize);
  const QFont word = TQAppearance::getFontAvenirRegular(HubModel::kLeagueWordSize, HubModel::kLeagueWordSize);
  // Fonts are passed per part of the caption, so the position and the word beside it can differ in
  // size within one line.
  RichText::show(*lblLeague_, caption, {dim, std::nullopt, word});
}

// ---- Layout ----

void GameMenuViewController::resizeEvent(QResizeEvent* event) {
  TQViewController::resizeEvent(event);
  layoutViews();
}

void GameMenuViewController::layoutViews() {
  const int w = width(), h = height();
  btnMainMenu_->setGeometry(kMargin, kMargin, 44, kHeaderHeight - 2 * kMargin + 2);
  btnDataEditor_->setGeometry(w - kMargin - 114, kMargin, 114, kHeaderHeight - 2 * kMargin + 2);
  const int titleLeft = btnMainMenu_->geometry().right() + kMargin;
  // On a very narrow screen the subtraction goes below zero; the width is then held at 0.
  lblTitle_->setGeometry(titleLeft, 0, std::max(0, w - titleTrailing_ - titleLeft), kHeaderHeight + 2);

  const int top = kHeaderHeight + 2;
  const int bottom = h - kMargin;
  const int nextLeft = w - kMargin - kNextMatchWidth;
  btnNextMatch_->setGeometry(nextLeft, top, kNextMatchWidth, bottom - top);
  const int inner = kNextMatchWidth - 12;
  // These three are measured from the button's corner. The picture runs from 28 to 120, the
  // caption from 134 to 190, and the counter hangs from the bottom edge, so extra height opens up
  // between caption and counter.
  imgNextMatch_->setGeometry(6, 28, inner, kLogoSide);
  lblNewGame_->setGeometry(6, 28 + kLogoSide + 14, inner, 56);
  lblGameCounter_->setGeometry(6, btnNextMatch_->height() - 44, inner, 30);

  const std::array<TQButton*, 8> grid = {btnMessages_, btnSquad_,   btnLeague_,       btnSearch_,
                                         btnFinance_,  btnUpgrades_, btnAchievements_, btnShop_};
  // On a screen of 568 by 320, top is 44, bottom 314 and nextLeft 412. Columns are (412 - 18) / 2
  // = 197 wide and rows (314 - 44 - 18) / 4 = 63 high, so the last row ends at 314. Division
  // rounds down, so a few spare pixels can remain at the right or the bottom.
  const int columnWidth = (nextLeft - 3 * kMargin) / 2;
  const int rowHeight = (bottom - top - 3 * kMargin) / 4;
  for (std::size_t i = 0; i < grid.size(); ++i) {
    // The array is read row by row, left then right: btnUpgrades_ at index 5 lands in column 1,
    // row 2. Reordering the array moves the buttons.
    const int column = static_cast<int>(i % 2), row = static_cast<int>(i / 2);
    grid[i]->setGeometry(kMargin + column * (columnWidth + kMargin), top + row * (rowHeight + kMargin), columnWidth,
                         rowHeight);
  }
  // Covers the button less 6 pixels at the right and 3 at the bottom; aligned bottom right, the
  // text keeps that distance from the edges.
  lblCashBonusWeeks_->setGeometry(0, 0, btnFinance_->width() - 6, btnFinance_->height() - 3);

  // Badges sit over the top right corner of their buttons.
  const auto pin = [](NotifyBadge* badge, const TQButton* button) {
    const QRect on = button->geometry();
    // A badge 20 pixels wide on a button whose right edge is at 202 starts at 188 and ends at 207,
    // with its top 6 pixels above the button.
    badge->move(on.right() - badge->width() + 6, on.top() - 6);
    badge->raise();
  };
  pin(viewNotifyMessages_, btnMessages_);
  pin(viewNotifyBids_, btnSearch_);
  pin(viewNotifyAchieve_, btnAchievements_);
  // The captions are fitted to the button widths, so this has to follow the setGeometry calls
  // above.
  fitCaptions();
}

// ---- Presses ----

void GameMenuViewController::open(QWidget* made) {
  // Takes over the widget: it is either shown or deleted. A null pointer fails the cast, deleting
  // it does nothing, and the hub stays as it is.
  auto* screen = qobject_cast<TQViewController*>(made);
  if (!screen) {
    delete made;
    return;
  }
  vcShow(screen);
}

void GameMenuViewController::open(const char* identifier) { open(GameViewFactory::build(identifier)); }

void GameMenuViewController::btnMessagesPressed() {
  click();
  open(GameViewFactory::messageView());
}

void GameMenuViewController::btnSquadPressed() {
  click();
  GameFactory& career = GameFactory::sharedInstance();
  open(GameViewFactory::squadView(career.getTeamWithUUID(career.userTeamUuid())));
}

void GameMenuViewController::btnLeaguePressed() {
  click();
  open(GameViewFactory::superLeagueView(nullptr));
}

void GameMenuViewController::btnPlayerSearchPressed() {
  click();
  open(GameViewFactory::playerSearchView());
}

void GameMenuViewController::btnUpgradesPressed() {
  click();
  // The tab kept in the user's settings decides which of the upgrade screens opens.
  open(HubModel::upgradeScreenForTab(GameFactory::sharedInstance().userSettings().upgradeTabSelected()));
}

void GameMenuViewController::btnAchievementsPressed() {
  click();
  open(GameViewFactory::achievementView());
}

void GameMenuViewController::btnShopPressed() {
  click();
  open(GameViewFactory::shopView());
}

void GameMenuViewController::btnDataEditorPressed() {
  click();
  open(GameViewFactory::logoImportView());
}

void GameMenuViewController::btnFinancePressed() {
  click();
  GameFactory& career = GameFactory::sharedInstance();
  // What the press does depends on the money waiting in the vault and on whether the cash bonus is
  // due, both read at the moment of the press.
  switch (HubModel::financePress(career.userVault().getMoneyAvailable(), career.userPlayer().isCashBonusAvailable())) {
    case HubModel::FinancePress::CollectVault:
      VaultCollector::collect(career);
      // Collecting leaves the player on the hub, so the button has to be brought up to date here.
      refreshFinanceButton();
      return;
    case HubModel::FinancePress::CashBonusGame: {
      // The countdown starts again as the game opens; a game that cannot
      // open must not cost the player the bonus.
      TQViewController* game = GameViewFactory::rewardView();
      if (!game) return;
      career.userPlayer().resetCashBonusWeeks();
      open(game);
      return;
    }
    case HubModel::FinancePress::FinanceScreen:
      open(GameViewFactory::financeView());
      return;
  }
}

void GameMenuViewController::btnMainMenuPressed() {
  click();
  // The answer comes later, when the hub may be gone. The career is saved either way, and only
  // opening the main menu needs the hub.
  QPointer<GameMenuViewController> self(this);
  displayHorizontalImageQuestionDialog(text("Misc_QuitDesc"), "ColourFloppyDisk", [self] {
    GameFactory& career = GameFactory::sharedInstance();
    // The vault earns from the moment the player leaves, so the moment goes
    // into the save.
    career.userVault().goingOffline();
    career.saveAll();
    if (self) self->open(GameViewFactory::mainMenuView());
  });
}

void GameMenuViewController::btnNextMatchPressed() {
  click();
  // A week already under way must not be started a second time by another press.
  if (weekStarted_) return;
  switch (WeekRunner::nextStep()) {
    case WeekRunner::Step::ReviewNeeded:
      // weekStarted_ is still false here, so the player can press again once the question is
      // answered.
      showReviewGamePopup();
      return;
    case WeekRunner::Step::SeasonOver:
      open(GameViewFactory::seasonSummaryView());
      return;
    case WeekRunner::Step::PlayWeek:
      nextWeek();
      return;
  }
}

void GameMenuViewController::nextWeek() {
  // Nothing is decided unless the match can be shown: a week played with
  // nowhere to watch it would be lost.
  if (!GameViewFactory::isBuilt("MatchViewController")) {
    platform::Console::line("GameMenu: no live match screen; the week is not played");
    return;
  }
  // Set before the week starts, so a press that arrives meanwhile is turned away. languageSetup
  // clears it when the hub is set up again.
  weekStarted_ = true;
  WeekRunner::Outcome outcome = WeekRunner::startWeek(weeklyFixtures_);
  switch (outcome.kind) {
    case WeekRunner::Outcome::Kind::Match:
      // The live screen holds the reports from here on; the hub keeps none.
      open(GameViewFactory::matchView(std::move(outcome.userReport), std::move(outcome.weeklyReports)));
      return;
    case WeekRunner::Outcome::Kind::NoUserMatch:
      // Nothing to watch: the week closes here and the hub shows the next.
      WeekRunner::finishWeekWithoutMatch();
      // Loads the next week's fixtures and clears weekStarted_; without it the button would show
      // the old week and refuse presses.
      languageSetup();
      return;
    case WeekRunner::Outcome::Kind::ReviewNeeded:
    case WeekRunner::Outcome::Kind::SeasonOver:
      // No week was started, so the button is freed for another press.
      weekStarted_ = false;
      return;
  }
}

void GameMenuViewController::showReviewGamePopup() {
  // The reward offered is the one the text promised.
  const bool rewardOn = RemoteSwitches::sharedInstance().reviewReward();
  QPointer<GameMenuViewController> self(this);
  // The first callback opens the store page and then books the reward; the second puts the
  // question off in the season's record.
  displayHorizontalImageQuestionDialog(
      HubModel::reviewText(rewardOn), HubModel::kReviewImage,
      [self, rewardOn] {
        platform::Platform::urlOpener().open(
            ReviewReward::reviewAddress(platform::Platform::settings().storePageUrl()));
        // When accept answers false, the finance button is left as it is.
        if (!ReviewReward::accept(GameFactory::sharedInstance().userFinance(), rewardOn)) return;
        platform::Platform::dispatcher().postMainAfter(ReviewReward::kRefreshDelay, [self] {
          // The hub may have closed during the delay, so it is checked before the refresh.
          if (self) self->refreshFinanceButton();
        });
      },
      [] { GameFactory::sharedInstance().userSeason().postponeReview(); });
}

}  // namespace kelvray::ui
