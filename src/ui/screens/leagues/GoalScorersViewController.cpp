/*
 * Lists the goal scorers or assist makers of a chosen club or league, with two header buttons to
 * swap between the counts. languageSetup() and both of those buttons end in refreshData(), which
 * looks the club and league up afresh, turns the players into plain rows, then updates buttons,
 * title and list. The list paints by row index through paintRow(), so rows_ is the state that
 * links fetching to painting. The selection setters store a key and redraw nothing, so they have
 * to run before the refresh that should show them.
 */
#include "ui/screens/leagues/GoalScorersViewController.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>

#include "foundation/LanguageHelper.h"
#include "model/career/GameFactory.h"
#include "model/world/SuperLeague.h"
#include "model/world/Team.h"
#include "services/SoundFactory.h"
#include "ui/framework/Images.h"
#include "rules/common/Palette.h"
#include "ui/framework/ScreenShortcuts.h"
#include "ui/framework/TQAppearance.h"
#include "ui/framework/controls/TQButton.h"
#include "ui/screens/leagues/PaintedList.h"
#include "ui/screens/leagues/RowPaint.h"
#include "rules/common/SummaryCareer.h"
#include "ui/framework/controls/SummaryWidgets.h"

namespace kelvray::ui {
namespace {

constexpr int kHeadHeight = 18;
constexpr int kCountWidth = 30;
// Badge and name together: 20 for the badge and a gap of 4 leave 108 for the club's name.
constexpr int kClubWidth = 132;
// The flag starts at 66 and is 16 wide, so the name begins after a gap of 6.
constexpr int kNameLeft = 88;
// How much smaller a long name is written before it breaks or is cut.
constexpr int kNameStepDown = 2;

void play(SoundEffect effect) { SoundFactory::sharedInstance().playEffect(effect); }
GameFactory& hub() { return GameFactory::sharedInstance(); }

// The columns of a row, from the right: goals, assists, the club.
struct Columns {
  QRect rank, role, flag, name, clubLogo, clubName, assists, goals;
  // Works inwards from the right edge; the player's name gets what remains between flag and club.
  // In a row at x 0 and 400 wide, goals start at 366, assists at 336 and the club at 200, which
  // leaves the name 106 from x 88.
  explicit Columns(const QRect& r) {
    // QRect::right() is the last pixel inside the row, so 1 is added to reach the edge before the
    // margin of 4 comes off.
    const int right = r.right() + 1 - 4;
    goals = QRect(right - kCountWidth, r.top(), kCountWidth, r.height());
    assists = QRect(goals.left() - kCountWidth, r.top(), kCountWidth, r.height());
    const int clubLeft = assists.left() - 4 - kClubWidth;
    clubLogo = QRect(clubLeft, r.top(), 20, r.height());
    clubName = QRect(clubLeft + 24, r.top(), kClubWidth - 24, r.height());
    rank = QRect(r.left() + 2, r.top(), 32, r.height());
    role = QRect(r.left() + 38, r.top(), 24, r.height());
    flag = QRect(r.left() + 66, r.top(), 16, r.height());
    // In a row narrower than 294 the sum turns negative; the clamp makes the name column empty
    // instead of inverted.
    name = QRect(r.left() + kNameLeft, r.top(), std::max(0, clubLeft - 6 - r.left() - kNameLeft), r.height());
  }
};

// The two counts' columns are marked by their pictures.
class ScorersHeader final : public QWidget {
 public:
  explicit ScorersHeader(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("viewHeadPlayers"));
    setFixedHeight(kHeadHeight);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    // Built from the same Columns as the rows, so the pictures stand over their counts while
    // header and rows share a left edge and a width.
    const Columns columns(rect());
    row_paint::picture(painter, row_paint::centred(columns.assists, QSize(16, 16)), "Assist");
    row_paint::picture(painter, row_paint::centred(columns.goals, QSize(16, 16)), "Goal");
  }
};

}  // namespace

// Builds the widgets without button captions or rows; languageSetup() supplies both.
GoalScorersViewController::GoalScorersViewController(QWidget* parent)
    : TQViewController(parent), chrome_(LeagueChrome::build(this, "lblTitle", false)) {
  btnGoals_ = LeagueChrome::textButton(chrome_.header, "btnGoals");
  btnAssists_ = LeagueChrome::textButton(chrome_.header, "btnAssists");
  for (TQButton* button : {btnGoals_, btnAssists_}) {
    button->setFixedWidth(80);
    chrome_.headerButtons->addWidget(button);
  }
  viewHead_ = new ScorersHeader(this);
  chrome_.body->addWidget(viewHead_);
  tblPlayers_ = new PaintedList(this);
  tblPlayers_->setObjectName(QStringLiteral("tblPlayers"));
  // The callback reads rows_ at the moment of painting, so refreshData() can replace the rows
  // without setting a new painter.
  tblPlayers_->setRowPainter([this](QPainter& painter, const QRect& rect, int row) { paintRow(painter, rect, row); });
  // The list and the empty message have the same stretch, and refreshData() shows one of them at a
  // time, so the visible one fills the body.
  chrome_.body->addWidget(tblPlayers_, 1);
  lblNone_ = summary_look::label(this, "lblNone", TQAppearance::getFontAvenirMedium(15, 14), palette::kTextDim);
  lblNone_->setAlignment(Qt::AlignCenter);
  lblNone_->setWordWrap(true);
  lblNone_->setContentsMargins(20, 0, 20, 20);
  chrome_.body->addWidget(lblNone_, 1);
  lblNone_->hide();

  connect(chrome_.btnBack, &QAbstractButton::clicked, this, &GoalScorersViewController::btnBackPressed);
  connect(btnGoals_, &QAbstractButton::clicked, this, &GoalScorersViewController::btnGoalsPressed);
  connect(btnAssists_, &QAbstractButton::clicked, this, &GoalScorersViewController::btnAssistsPressed);
}

// ---- What is listed ----

void GoalScorersViewController::setSelectedTeam(Team* team) { selectedTeam_ = team ? team->uuid() : -1; }

void GoalScorersViewController::setSelectedLeague(SuperLeague* league) {
  selectedLeague_ = summary_career::leagueIndex(hub(), league);
}

// Looked up at every call, so it can be null even after a club was set, when the world no longer
// has that uuid. Uuid 0 counts as a club; a negative value means none.
Team* GoalScorersViewController::selectedTeam() const {
  return selectedTeam_ >= 0 ? hub().getTeamWithUUID(selectedTeam_) : nullptr;
}

SuperLeague* GoalScorersViewController::selectedLeague() const {
  return summary_career::leagueAt(hub(), selectedLeague_);
}

// ---- Appearance ----

void GoalScorersViewController::languageSetup() {
  chrome_.languageSetup();
  LeagueChrome::setCaption(btnGoals_, qtext("Misc_GoalScorers"));
  LeagueChrome::setCaption(btnAssists_, qtext("Misc_GoalAssists"));
  lblNone_->setFont(TQAppearance::getFontAvenirMedium(15, 14));
  lblNone_->setText(qtext("GoalScore_NoneGeneric"));
  // Returns to goals even if assists were showing, and rebuilds the rows along with the captions.
  refreshData(ScorerRules::kGoals, false);
}

// An unchanged mode is not skipped: pressing the active button again recomputes the rows and goes
// back to the top.
void GoalScorersViewController::refreshData(int mode, bool animButtons) {
  displayMode_ = mode;
  const std::vector<FootyPlayer*> players =
      ScorerRules::getSuitablePlayers(mode, ScorerRules::clubs(selectedTeam(), selectedLeague()));
  rows_ = ScorerRules::rows(players, mode, hub().userTeamUuid());
  refreshButtons(mode, animButtons);
  refreshTitle(mode);
  lblNone_->setVisible(rows_.empty());
  viewHead_->setVisible(!rows_.empty());
  tblPlayers_->setVisible(!rows_.empty());
  tblPlayers_->scrollToTop();
  // One height for each entry of rows_, which must be filled by now: three players give {32, 32,
  // 32}, none an empty vector.
  tblPlayers_->setRowHeights(std::vector<int>(rows_.size(), kRowHeight));
}

// A club takes precedence over a league. With neither found, the title is made from an empty name.
void GoalScorersViewController::refreshTitle(int mode) {
  const Team* club = selectedTeam();
  const SuperLeague* league = selectedLeague();
  const std::string name = club ? club->name() : league ? league->name() : std::string();
  chrome_.lblTitle->setFullText(QString::fromStdString(ScorerRules::title(name, mode)));
}

// Sets both buttons, so that the earlier choice loses its highlight. A mode other than these two
// leaves them as they were.
void GoalScorersViewController::refreshButtons(int mode, bool) {
  if (mode == ScorerRules::kGoals) {
    btnGoals_->showHighlighted();
    btnAssists_->showDeselected();
  } else if (mode == ScorerRules::kAssists) {
    btnGoals_->showDeselected();
    btnAssists_->showHighlighted();
  }
}

// ---- Rows ----

void GoalScorersViewController::paintRow(QPainter& painter, const QRect& rect, int index) const {
  // The negative test has to come before the cast, which would turn -1 into a huge index.
  if (index < 0 || index >= static_cast<int>(rows_.size())) return;
  const ScorerRules::Row& row = rows_[static_cast<std::size_t>(index)];
  const Columns columns(rect);
  // The shade goes down first, since later drawing covers earlier drawing.
  row_paint::shade(painter, rect, row.background);
  const QFont font = TQAppearance::getFontAvenirMedium(13, 12);
  // A hidden rank leaves its column blank; the other columns are fixed and do not move.
  if (row.rankVisible)
    row_paint::ordinal(painter, columns.rank, row.rank, font, TQAppearance::getFontAvenirMedium(12, 11),
                       row.textColour);
  row_paint::box(painter, "scorers.role", row_paint::centred(columns.role, QSize(24, 16)), row.role,
                 TQAppearance::getFontAvenirDemiBold(10, 9), row.roleColour, 0xFFFFFFFF);
  row_paint::picture(painter, row_paint::centred(columns.flag, QSize(16, 11)), row.flag);
  // The club's column is narrow beside the counts: a long club name takes
  // two lines before it is cut, and a long player's name a smaller size.
  row_paint::name(painter, "scorers.name", columns.name, row.name, font, row.textColour, Qt::AlignLeft, kNameStepDown);
  row_paint::picture(painter, row_paint::centred(columns.clubLogo, QSize(20, 20)), row.clubLogo);
  row_paint::name(painter, "scorers.clubName", columns.clubName, row.clubName, TQAppearance::getFontAvenirRegular(12, 11),
                  row.clubColour, Qt::AlignLeft, kNameStepDown);
  const QFont count = TQAppearance::getFontAvenirDemiBold(13, 12);
  // The two counts carry separate alphas, so one can be fainter than the other in the same row.
  row_paint::text(painter, "scorers.assists", columns.assists, row.assists, count, row.textColour, Qt::AlignCenter, row.assistsAlpha);
  row_paint::text(painter, "scorers.goals", columns.goals, row.goals, count, row.textColour, Qt::AlignCenter, row.goalsAlpha);
}

// ---- Presses ----

void GoalScorersViewController::btnBackPressed() {
  play(SoundEffect::Counter);
  vcBack();
}

void GoalScorersViewController::btnGoalsPressed() {
  play(SoundEffect::Counter);
  refreshData(ScorerRules::kGoals, true);
}

void GoalScorersViewController::btnAssistsPressed() {
  play(SoundEffect::Counter);
  refreshData(ScorerRules::kAssists, true);
}

}  // namespace kelvray::ui
