/*
 * Draws the live match and passes presses on, while a MatchPlayback object owns the course of the
 * game. The constructor builds every widget once, and setReport then stores the reports that the
 * first show turns into a playback. From there control runs both ways: button presses go to the
 * playback or the user settings, and the playback calls back through its listener interface to
 * change text, score, rows and panels. Most refresh methods read the current state afresh, and the
 * fit methods run after each change of text or size because they measure both.
 */
#include "ui/screens/match/MatchViewController.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QPointer>
#include <string>
#include <utility>

#include "foundation/Helper.h"
#include "foundation/LanguageHelper.h"
#include "match/MatchReport.h"
#include "model/career/GameFactory.h"
#include "model/career/UpgradeType.h"
#include "model/world/FixtureEntry.h"
#include "model/world/Team.h"
#include "platform/Console.h"
#include "services/SoundFactory.h"
#include "ui/framework/Colours.h"
#include "ui/framework/GameViewFactory.h"
#include "ui/framework/Images.h"
#include "ui/framework/InputBlocker.h"
#include "rules/common/Palette.h"
#include "ui/framework/ScreenShortcuts.h"
#include "ui/framework/controls/TQButton.h"
#include "ui/framework/effects/GfxHelper.h"
#include "ui/screens/match/MatchFonts.h"
#include "ui/screens/match/TeamSheets.h"

namespace kelvray::ui {
namespace {

constexpr int kMargin = 4;
constexpr int kHeaderHeight = 20;
constexpr int kTeamHeight = 30;
constexpr int kScoreWidth = 34;
constexpr int kEventHeight = 24;
constexpr int kBottomHeight = 34;

QString qs(const std::string& text) { return QString::fromStdString(text); }
std::string text(const char* key) { return LanguageHelper::get(key); }

QLabel* makeLabel(QWidget* parent, const char* name, Qt::Alignment alignment, const QFont& font) {
  auto* label = new QLabel(parent);
  label->setObjectName(QString::fromLatin1(name));
  // Club, ground and player names are typed or downloaded: never markup.
  label->setTextFormat(Qt::PlainText);
  label->setAlignment(alignment);
  label->setFont(font);
  return label;
}

// Long names make long lines: the text shrinks to stay whole on its one
// line rather than lose its end.
void shrinkToFit(QLabel* label, QFont font, int room) {
  // Shrinking stops at 10 pixels, so a text still too long at that size is cut by the label after
  // all.
  constexpr int kMinFontSize = 10;
  while (font.pixelSize() > kMinFontSize && QFontMetrics(font).horizontalAdvance(label->text()) > room)
    font.setPixelSize(font.pixelSize() - 1);
  // The font comes in by value at its full size on each call, so a label shrunk for a narrow
  // window or a long text grows back when there is room again.
  label->setFont(font);
}

void setTextColour(QLabel* label, const QColor& colour) {
  QPalette colours = label->palette();
  colours.setColor(QPalette::WindowText, colour);
  label->setPalette(colours);
}

}  // namespace

MatchViewController::MatchViewController(QWidget* parent) : TQViewController(parent) {
  buildHeader();
  buildTeamPanel(true);
  buildTeamPanel(false);
  sheets_ = new TeamSheets(this);
  viewEventDesc_ = new QWidget(this);
  viewEventDesc_->setObjectName(QStringLiteral("viewEventDesc"));
  viewEventDesc_->setAutoFillBackground(true);
  lblEventDesc_ = makeLabel(viewEventDesc_, "lblEventDesc", Qt::AlignCenter, match_fonts::eventText());
  auto* eventLayout = new QHBoxLayout(viewEventDesc_);
  eventLayout->setContentsMargins(6, 0, 6, 0);
  eventLayout->addWidget(lblEventDesc_);
  buildBottomPanels();
}

MatchViewController::~MatchViewController() {
  // The clock and the goal flash go first: nothing may call back into a
  // screen that is half torn down.
  playback_.reset();
}

// Must come before the first show, which builds the playback from both members; the summary screen
// later gets the weekly list as well.
void MatchViewController::setReport(std::shared_ptr<MatchReport> report,
                                    std::vector<std::shared_ptr<MatchReport>> weeklyReports) {
  report_ = std::move(report);
  weeklyReports_ = std::move(weeklyReports);
}

// ---- Building ----

void MatchViewController::buildHeader() {
  viewHeader_ = new QWidget(this);
  viewHeader_->setObjectName(QStringLiteral("viewHeader"));
  viewHeader_->setAutoFillBackground(true);
  GfxHelper::setBackground(viewHeader_, colourFromRGBA(palette::kHeaderBar));
  const QFont font = match_fonts::header();
  lblHeaderDate_ = makeLabel(viewHeader_, "lblHeaderDate", Qt::AlignLeft | Qt::AlignVCenter, font);
  lblHeaderCompetition_ = makeLabel(viewHeader_, "lblHeaderCompetition", Qt::AlignCenter, font);
  lblHeaderStadium_ = makeLabel(viewHeader_, "lblHeaderStadium", Qt::AlignRight | Qt::AlignVCenter, font);
  for (QLabel* label : {lblHeaderDate_, lblHeaderCompetition_, lblHeaderStadium_}) {
    setTextColour(label, colourFromRGBA(palette::kText));
    // An ignored width keeps a long text from claiming space, so the stretch factors 2, 3 and 4
    // below decide the shares and fitHeader shrinks the text into them.
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  }
  auto* layout = new QHBoxLayout(viewHeader_);
  layout->setContentsMargins(6, 0, 6, 0);
  layout->addWidget(lblHeaderDate_, 2);
  layout->addWidget(lblHeaderCompetition_, 3);
  layout->addWidget(lblHeaderStadium_, 4);
}

void MatchViewController::buildTeamPanel(bool home) {
  // Index 0 is home and 1 is away in all the paired arrays of this screen.
  const std::size_t side = home ? 0 : 1;
  auto* panel = new QWidget(this);
  panel->setObjectName(home ? QStringLiteral("viewHomeTeam") : QStringLiteral("viewAwayTeam"));
  panel->setAutoFillBackground(true);
  auto* badge = new QLabel(panel);
  badge->setObjectName(home ? QStringLiteral("imgHomeBadge") : QStringLiteral("imgAwayBadge"));
  badge->setFixedSize(kBadgeSide, kBadgeSide);
  auto* name = makeLabel(panel, home ? "lblHomeTeam" : "lblAwayTeam",
                         (home ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter | Qt::AlignAbsolute,
                         match_fonts::teamName());
  // The name takes what is left over instead of pushing the score or badge out of the panel;
  // fitTeamNames then fits its font.
  name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  auto* score = makeLabel(panel, home ? "lblHomeScore" : "lblAwayScore", Qt::AlignCenter, match_fonts::score());
  score->setFixedWidth(kScoreWidth);
  auto* layout = new QHBoxLayout(panel);
  // These margins (4 + 4) and the two gaps of 6 reappear as 8 and 12 in fitTeamNames, so change
  // them together.
  layout->setContentsMargins(4, 0, 4, 0);
  layout->setSpacing(6);
  // The scores face each other across the middle of the screen.
  if (home) {
    layout->addWidget(badge);
    layout->addWidget(name, 1);
    layout->addWidget(score);
  } else {
    layout->addWidget(score);
    layout->addWidget(name, 1);
    layout->addWidget(badge);
  }
  viewTeam_[side] = panel;
  lblTeamName_[side] = name;
  lblScore_[side] = score;
  imgBadge_[side] = badge;
}

void MatchViewController::buildBottomPanels() {
  viewStartEndPanel_ = new QWidget(this);
  viewStartEndPanel_->setObjectName(QStringLiteral("viewStartEndPanel"));
  btnStartEndMatch_ = new TQButton(viewStartEndPanel_);
  btnStartEndMatch_->setObjectName(QStringLiteral("btnStartEndMatch"));
  btnStartEndMatch_->setDefaultProperties();
  connect(btnStartEndMatch_, &QAbstractButton::clicked, this, &MatchViewController::btnStartEndPressed);

  viewGameSpeed_ = new QWidget(this);
  viewGameSpeed_->setObjectName(QStringLiteral("viewGameSpeed"));
  auto* speeds = new QHBoxLayout(viewGameSpeed_);
  speeds->setContentsMargins(0, 0, 0, 0);
  speeds->setSpacing(6);
  // The index ties a button to its name, its title, its entry in the model's list and the speed it
  // stores, so the order here must stay that of SpeedPanelModel.
  for (std::size_t i = 0; i < btnMatchSpeed_.size(); ++i) {
    auto* button = new TQButton(viewGameSpeed_);
    button->setObjectName(QString::fromLatin1(SpeedPanelModel::kNames[i]));
    button->setDefaultProperties();
    connect(button, &QAbstractButton::clicked, this, [this, i] { btnGameSpeedPressed(i); });
    speeds->addWidget(button);
    btnMatchSpeed_[i] = button;
  }
  // The two bottom panels share one rectangle, so only one may be visible at a time; the start
  // panel goes first.
  viewGameSpeed_->hide();
}

// ---- Layout ----

void MatchViewController::resizeEvent(QResizeEvent* event) {
  TQViewController::resizeEvent(event);
  layoutViews();
}

// Stacks the bands from the top and the bottom, and the team sheets take what remains. At 480 x
// 320 the team panels are (480 - 12) / 2 = 234 wide at x 4 and x 242, the event line starts at 320
// - 34 - 26 = 260, and the sheets run from 54 for 204 pixels.
void MatchViewController::layoutViews() {
  const int w = width();
  const int h = height();
  viewHeader_->setGeometry(0, 0, w, kHeaderHeight);
  const int teamTop = kHeaderHeight + 2;
  const int half = (w - 3 * kMargin) / 2;
  viewTeam_[0]->setGeometry(kMargin, teamTop, half, kTeamHeight);
  viewTeam_[1]->setGeometry(w - kMargin - half, teamTop, half, kTeamHeight);
  const int bottomTop = h - kBottomHeight;
  const int eventTop = bottomTop - kEventHeight - 2;
  const int sheetsTop = teamTop + kTeamHeight + 2;
  sheets_->setGeometry(kMargin, sheetsTop, w - 2 * kMargin, eventTop - 2 - sheetsTop);
  viewEventDesc_->setGeometry(kMargin, eventTop, w - 2 * kMargin, kEventHeight);
  // The fitting reads widths, so it has to follow the geometry set above.
  fitHeader();
  fitEventText();
  fitTeamNames();
  // The panel starts 2 pixels into its band and is 28 high, which leaves 4 free at the window's
  // lower edge.
  const QRect bottom(kMargin, bottomTop + 2, w - 2 * kMargin, kBottomHeight - 6);
  viewStartEndPanel_->setGeometry(bottom);
  // Coordinates are relative to the panel: in one 472 wide, the 200 wide button starts at 136.
  btnStartEndMatch_->setGeometry((bottom.width() - 200) / 2, 0, 200, bottom.height());
  viewGameSpeed_->setGeometry(bottom);
}

// ---- Appearance ----

void MatchViewController::onFirstShow() {
  // With no report playback_ stays null, and the methods that can run in that state test for it.
  if (!report_) {
    platform::Console::line("MatchViewController: shown without a match report");
    return;
  }
  // The listener base is private, so the conversion has to be made here inside the class;
  // make_unique could not do it itself.
  playback_ = std::make_unique<MatchPlayback>(report_, weeklyReports_, static_cast<MatchPlaybackListener&>(*this));
  sheets_->hideRatings();
  // Preparation comes before the rows, headers and score below, which all read from the playback.
  playback_->prepare();
  refreshGameSpeedPanel();
  refreshGameSpeedSelected();
  reloadRows();
  sheets_->scrollToTop();
  refreshHeader();
  refreshTeamHeader();
  refreshScore();
  showStartEndPanel();
}

void MatchViewController::languageSetup() {
  for (std::size_t i = 0; i < btnMatchSpeed_.size(); ++i) {
    btnMatchSpeed_[i]->setText(QString::fromLatin1(SpeedPanelModel::kTitles[i]));
    btnMatchSpeed_[i]->setFont(match_fonts::speedButton());
  }
  btnStartEndMatch_->setFont(match_fonts::startButton());
  // This can run before there is a playback, and refreshHeader uses both it and the report without
  // testing them.
  if (!playback_) return;
  refreshHeader();
  refreshStartEndPanel();
}

void MatchViewController::didAppear() {
  if (playback_) playback_->didAppear();
}

void MatchViewController::refreshHeader() {
  const FixtureEntry& fixture = *report_->fixture();
  // Weeks count from zero, so week 0 is shown as 1.
  lblHeaderDate_->setText(qs(text("Misc_Game") + " " + std::to_string(fixture.getWeekNo() + 1)));
  lblHeaderCompetition_->setText(qs(fixture.getFixtureTitle().value_or("")));
  const Team* home = playback_->homeTeam();
  lblHeaderStadium_->setText(qs((home ? home->stadium() : std::string()) + ", " + text("Match_AttShort") + " " +
                                Helper::commasToLongLongNumber(report_->attendance())));
  fitHeader();
}

void MatchViewController::refreshTeamHeader() {
  const std::array<const Team*, 2> clubs = {playback_->homeTeam(), playback_->awayTeam()};
  for (std::size_t side = 0; side < clubs.size(); ++side) {
    const Team* club = clubs[side];
    // A club that cannot be found leaves its side of the header as it was.
    if (!club) continue;
    // The club's fore colour fills the panel, and its back colour serves for the name and score on
    // top.
    GfxHelper::setBackground(viewTeam_[side], colourFromRGB(static_cast<std::uint32_t>(club->foreColour())));
    lblTeamName_[side]->setText(qs(club->name()));
    const QColor back = colourFromRGB(club->getBackColour());
    setTextColour(lblTeamName_[side], back);
    setTextColour(lblScore_[side], back);
    imgBadge_[side]->setPixmap(Images::pixmap(club->getLogoPath(), imgBadge_[side]->size(), *this));
  }
  fitTeamNames();
}

// ---- What the playback asks for ----

void MatchViewController::showEventText(const std::string& shown, std::uint32_t background, std::uint32_t colour) {
  GfxHelper::setBackground(viewEventDesc_, colourFromRGBA(background));
  setTextColour(lblEventDesc_, colourFromRGBA(colour));
  lblEventDesc_->setText(qs(shown));
  fitEventText();
}

void MatchViewController::fitHeader() {
  // Applies any pending layout now, so that the label widths read below are the current ones.
  viewHeader_->layout()->activate();
  for (QLabel* label : {lblHeaderDate_, lblHeaderCompetition_, lblHeaderStadium_})
    shrinkToFit(label, match_fonts::header(), label->width());
}

void MatchViewController::fitTeamNames() {
  // A panel 234 wide leaves 234 - 8 - 24 - 34 - 12 = 156 pixels for the name.
  for (QLabel* name : lblTeamName_) {
    // The panel's layout gives the name what the badge and score leave.
    const int room = name->parentWidget()->width() - 8 - kBadgeSide - kScoreWidth - 12;
    shrinkToFit(name, match_fonts::teamName(), room);
  }
}

void MatchViewController::fitEventText() {
  // The 12 is the event line's left and right margins of 6 each.
  shrinkToFit(lblEventDesc_, match_fonts::eventText(), viewEventDesc_->width() - 12);
}

void MatchViewController::refreshScore() {
  // The playback is assigned only once its constructor returns, so a callback made during
  // construction finds null here and does nothing.
  if (!playback_) return;
  lblScore_[0]->setText(QString::number(playback_->homeGoals()));
  lblScore_[1]->setText(QString::number(playback_->awayGoals()));
}

void MatchViewController::reloadRows() {
  if (playback_) sheets_->reload(playback_->getSquadForTable(true), playback_->getSquadForTable(false));
}

void MatchViewController::revealRatings(std::function<void()> done) {
  // Nothing is pressed while the column opens; the playback's completion
  // may press the next button itself, so the screen takes input first.
  InputBlocker::block(this);
  // The guarded pointer turns null if the screen is destroyed while the column is opening; the
  // completion is then dropped instead of reaching a dead screen.
  QPointer<MatchViewController> self(this);
  sheets_->showRatings(TeamSheets::kRevealSeconds, [self, done = std::move(done)] {
    if (!self) return;
    InputBlocker::unblock(self);
    done();
  });
}

void MatchViewController::toNextScreen() { vcShow(GameViewFactory::matchSummaryView(weeklyReports_)); }

// ---- Panels ----

void MatchViewController::showStartEndPanel() {
  viewGameSpeed_->hide();
  viewStartEndPanel_->show();
  refreshStartEndPanel();
}

void MatchViewController::refreshStartEndPanel() {
  // Without a playback the match counts as not finished, so the button offers the kick-off.
  const bool finished = playback_ && playback_->matchState() == MatchPlayback::kFinished;
  btnStartEndMatch_->setText(qs(text(finished ? "Misc_Next" : "Match_KickOff")));
  btnStartEndMatch_->setIconName(finished ? "NextArrow" : "KickOff");
}

void MatchViewController::showGameSpeedPanel() {
  viewStartEndPanel_->hide();
  viewGameSpeed_->show();
  refreshGameSpeedPanel();
  refreshGameSpeedSelected();
}

void MatchViewController::refreshGameSpeedPanel() {
  // The enabled flags; the looks follow in refreshGameSpeedSelected.
  const auto buttons = SpeedPanelModel::buttons(
      GameFactory::sharedInstance().userUpgrades().getUpgrade(upgrade_type::kMatchSpeed)->getCurrentValueAsInt(),
      GameFactory::sharedInstance().userSettings().matchSpeed());
  for (std::size_t i = 0; i < buttons.size(); ++i) btnMatchSpeed_[i]->setEnabled(buttons[i].enabled);
}

// Works the looks out from the stored speed and upgrade each time, so a speed just saved shows as
// soon as this is called. Any look other than highlighted or disabled is drawn as deselected.
void MatchViewController::refreshGameSpeedSelected() {
  const auto buttons = SpeedPanelModel::buttons(
      GameFactory::sharedInstance().userUpgrades().getUpgrade(upgrade_type::kMatchSpeed)->getCurrentValueAsInt(),
      GameFactory::sharedInstance().userSettings().matchSpeed());
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    TQButton* button = btnMatchSpeed_[i];
    switch (buttons[i].look) {
      case ButtonLook::Highlighted:
        button->showHighlighted();
        break;
      case ButtonLook::Disabled:
        button->showDisabled();
        break;
      default:
        button->showDeselected();
        break;
    }
  }
}

// ---- Presses ----

void MatchViewController::btnStartEndPressed() {
  // The playback's own pressStart also comes through here, so an automatic press acts exactly like
  // the user's. Whether it starts the match or moves on is left to the playback.
  click();
  if (playback_) playback_->btnStartEndPressed();
}

void MatchViewController::btnGameSpeedPressed(std::size_t index) {
  click();
  // The speed is saved before the redraw, which reads it back from the settings; nothing here
  // tells the playback directly.
  GameFactory::sharedInstance().userSettings().setMatchSpeed(SpeedPanelModel::speedForButton(index));
  refreshGameSpeedSelected();
}

}  // namespace kelvray::ui
