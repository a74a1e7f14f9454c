/*
 * Lists the open achievements, lets the player claim their rewards and reports a score to the
 * leaderboard. achievements_ holds the types in display order, and a row's index in the table is
 * its index in that vector, so the two must be changed together: refill the vector, then call
 * reloadRows. The career data lives in GameFactory; the labels hold copies that are refreshed
 * after a claim. languageSetup fills the whole screen, and a claim then updates either one row or
 * the full list.
 */
#include "ui/screens/office/AchievementViewController.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "foundation/Helper.h"
#include "foundation/LanguageHelper.h"
#include "model/career/GameFactory.h"
#include "model/career/UserAchievements.h"
#include "platform/Console.h"
#include "platform/NotificationCenter.h"
#include "platform/Platform.h"
#include "services/GameCenterHelper.h"
#include "services/NetworkHelper.h"
#include "services/SoundFactory.h"
#include "ui/framework/GameViewFactory.h"
#include "rules/common/Palette.h"
#include "ui/framework/ScreenShortcuts.h"
#include "ui/framework/TQAppearance.h"
#include "ui/framework/controls/CountingLabel.h"
#include "ui/framework/controls/TQButton.h"
#include "ui/screens/office/AchievementRow.h"
#include "rules/office/AchievementRules.h"
#include "ui/framework/controls/SummaryWidgets.h"

namespace kelvray::ui {

namespace {
constexpr int kMoneyWidth = 150;
constexpr int kStatsWidth = 56;
constexpr int kGameCenterWidth = 130;
}  // namespace

AchievementViewController::AchievementViewController(QWidget* parent) : TQViewController(parent) {
  chrome_ = OfficeChrome::build(this);
  lblMoneyTotal_ = new CountingLabel(chrome_.header);
  lblMoneyTotal_->setObjectName(QStringLiteral("lblMoneyTotal"));
  lblMoneyTotal_->setFont(TQAppearance::getFontAvenirDemiBold(15, 13));
  OfficeChrome::setTextColour(lblMoneyTotal_, palette::kText);
  lblMoneyTotal_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  lblMoneyTotal_->setFixedWidth(kMoneyWidth);
  lblMoneyTotal_->setFormatter([](double value) {
    // While the label counts it passes through fractions; truncation shows whole money, so 1999.7
    // reads as 1999.
    return QString::fromStdString(Helper::commasToMoney(static_cast<std::int64_t>(std::trunc(value))));
  });
  chrome_.headerTrailing->addWidget(lblMoneyTotal_);

  tblAchievements_ = new RowList(this);
  tblAchievements_->setObjectName(QStringLiteral("tblAchievements"));
  chrome_.column->addWidget(tblAchievements_, 1);

  QHBoxLayout* footer = OfficeChrome::addFooter(this, chrome_.column);
  btnStats_ = OfficeChrome::button(this, "btnStats", "LeagueTable");
  btnStats_->setFixedSize(kStatsWidth, OfficeChrome::kButtonHeight);
  btnStats_->setIconSide(20);
  footer->addWidget(btnStats_);
  footer->addStretch(1);
  btnGameCenter_ = OfficeChrome::button(this, "btnGameCenter", "TrophyBorder");
  btnGameCenter_->setFixedSize(kGameCenterWidth, OfficeChrome::kButtonHeight);
  btnGameCenter_->setIconSide(20);
  footer->addWidget(btnGameCenter_);

  connect(chrome_.btnBack, &QAbstractButton::clicked, this, &AchievementViewController::btnBackPressed);
  connect(btnStats_, &QAbstractButton::clicked, this, &AchievementViewController::btnStatsPressed);
  connect(btnGameCenter_, &QAbstractButton::clicked, this, &AchievementViewController::gameCenterPressed);
}

// ---- Appearance ----

void AchievementViewController::languageSetup() {
  chrome_.languageSetup();
  chrome_.lblTitle->setText(qtext("Achieve_Title"));
  lblMoneyTotal_->setFont(TQAppearance::getFontAvenirDemiBold(15, 13));
  btnGameCenter_->setFont(TQAppearance::getFontAvenirDemiBold(15, 13));

  // Must come before reloadRows below, which builds one row for each type in this vector.
  achievements_ = getAchievements();
  // Zero seconds, as there is no change to show here; after a claim refreshMoneyLabel counts over
  // kMoneyCountSeconds instead.
  lblMoneyTotal_->countTo(static_cast<double>(GameFactory::sharedInstance().userFinance().getBalance()), 0);
  refreshLeaderboardScore();
  reloadRows();
}

void AchievementViewController::didAppear() { displayHelpPanel("HELP_POPUP_ACHIEVEMENTS"); }

std::vector<AchieveType> AchievementViewController::getAchievements() const {
  return AchievementRules::getAchievements(GameFactory::sharedInstance().userAchievements());
}

void AchievementViewController::refreshMoneyLabel(CountingLabel* label, bool anim) {
  // A double holds whole amounts exactly up to 2^53, so the balance loses nothing below that.
  const auto balance = static_cast<double>(GameFactory::sharedInstance().userFinance().getBalance());
  label->countTo(balance, anim ? kMoneyCountSeconds : 0);
}

void AchievementViewController::refreshLeaderboardScore() {
  const std::int32_t score = AchievementRules::leaderboardScore(GameFactory::sharedInstance());
  btnGameCenter_->setText(QString::fromStdString(Helper::commasToLongLongNumber(score)));
}

// ---- The list ----

int AchievementViewController::rowCount() const { return tblAchievements_->rowCount(); }

AchievementRow* AchievementViewController::rowAt(int index) const {
  // The unchecked cast holds because reloadRows is the one place that adds rows to this table, and
  // it adds AchievementRow objects. Another kind of row would break it.
  return static_cast<AchievementRow*>(tblAchievements_->rowAt(index));
}

void AchievementViewController::reloadRows() {
  tblAchievements_->scrollToTop();
  tblAchievements_->clearRows();
  for (std::size_t i = 0; i < achievements_.size(); ++i) {
    auto* row = new AchievementRow(tblAchievements_->content(), static_cast<int>(i));
    // The callback passes the type and not the index, so btnClaimPressed looks up the position
    // that is valid at the time of the press.
    row->setOnClaim([this](AchieveType type) { btnClaimPressed(type); });
    tblAchievements_->addRow(row);
    // The row has to be in the table already, because reloadRow finds it there by its index.
    reloadRow(static_cast<int>(i));
  }
}

void AchievementViewController::reloadRow(int index) {
  AchievementRow* row = rowAt(index);
  // The index must lie within achievements_. The track is looked up afresh on each call, so a row
  // filled after a claim shows the new state.
  const Achievement* track =
      GameFactory::sharedInstance().userAchievements().get(achievements_[static_cast<std::size_t>(index)]);
  if (!row || !track) return;
  row->fill(AchievementRules::row(GameFactory::sharedInstance(), *track, index));
}

// ---- Presses ----

void AchievementViewController::btnBackPressed() {
  click();
  vcBack();
}

void AchievementViewController::btnStatsPressed() {
  click();
  // Without a stats view the press makes its click and the screen stays.
  if (TQViewController* stats = GameViewFactory::statsView()) vcShow(stats);
}

void AchievementViewController::btnClaimPressed(AchieveType type) {
  SoundFactory::sharedInstance().playEffect(SoundEffect::CashRegister);
  const auto at = std::find(achievements_.begin(), achievements_.end(), type);
  // A type that is not in the list claims nothing and leaves the money label alone.
  if (at == achievements_.end()) return;
  const auto index = static_cast<int>(at - achievements_.begin());
  const AchievementRules::Claim claim = AchievementRules::claim(GameFactory::sharedInstance(), type);
  if (claim.trackComplete) {
    // The track leaves the list; the rows after it move up.
    achievements_ = getAchievements();
    // Rebuilding keeps the indexes in step: if the track at index 2 of 5 leaves, the one at 3
    // becomes 2, and its row needs the new number for its object name and its fill.
    reloadRows();
    // A complete track adds to the score the button shows.
    refreshLeaderboardScore();
  } else {
    // The track stays in its place with a further target, so one row is refilled, and it slides in
    // to mark the change.
    reloadRow(index);
    if (AchievementRow* row = rowAt(index)) row->slideIn();
  }
  // Comes after the claim, so the balance read here includes what the claim changed, and the label
  // counts up to it.
  refreshMoneyLabel(lblMoneyTotal_, true);
}

void AchievementViewController::gameCenterPressed() {
  click();
  GameCenterHelper& gameCenter = GameCenterHelper::sharedInstance();
  // The connection test is passed as a function and not as a result, which leaves it to the rule
  // whether and when to run it.
  const auto action = AchievementRules::leaderboardAction(
      hasShownHelpPanel(AchievementRules::kLeaderboardHelp), gameCenter.gameCenterEnabled(),
      gameCenter.leaderboardIdentifier().has_value(), [] { return NetworkHelper::isInternetConnectionAvailable(); });
  switch (action) {
    case AchievementRules::LeaderboardAction::ShowHelp:
      // This press ends with the help panel; no score is sent until a press leads to ReportScore.
      displayHelpPanel(AchievementRules::kLeaderboardHelp);
      return;
    case AchievementRules::LeaderboardAction::Unavailable:
      displayDialog(LanguageHelper::get("Achieve_GameCentreProbDesc"));
      return;
    case AchievementRules::LeaderboardAction::ReportScore:
      break;
  }
  const std::int32_t score = AchievementRules::leaderboardScore(GameFactory::sharedInstance());
  // The answer may come after the screen has gone: it only asks the shell
  // to show the leaderboard, naming the screen that sent the score.
  const std::string sender = screenName().toStdString();
  // Reading the identifier relies on ReportScore being chosen only when there is one. The score
  // travels as a float, exact for whole numbers up to 16,777,216; one more would be rounded back
  // to that.
  gameCenter.reportScoreToLeaderboard(*gameCenter.leaderboardIdentifier(), static_cast<float>(score),
                                      [sender](const std::string& error) {
                                        // An error is logged and nothing more: the leaderboard is
                                        // still asked for, even when the score was not accepted.
                                        if (!error.empty()) platform::Console::line(error);
                                        platform::Platform::notificationCenter().post(kShowGameCenter, sender);
                                      });
}

}  // namespace kelvray::ui
