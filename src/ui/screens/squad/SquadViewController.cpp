/*
 * Shows a club's people as a sortable list between a header and a footer of buttons. refreshTeam
 * lists the club in the order stored in the user settings into squad_, and reloadRows turns squad_
 * into the rows the model shows, so a change of order must be stored before the list is refreshed.
 * A pressed row leads either to a popup, whose answer comes back through handlePoppupResponse, or
 * to the purchase of the person. Captions are fitted to the width of their buttons, so layoutViews
 * sets the geometry first and fits the text afterwards.
 */
#include "ui/screens/squad/SquadViewController.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QPointer>
#include <QScrollBar>
#include <algorithm>

#include "foundation/Helper.h"
#include "foundation/LanguageHelper.h"
#include "model/career/GameFactory.h"
#include "model/world/FootyManager.h"
#include "model/world/FootyPlayer.h"
#include "model/world/SuperLeague.h"
#include "model/world/Team.h"
#include "platform/Console.h"
#include "platform/Platform.h"
#include "services/SoundFactory.h"
#include "ui/framework/LayoutCheck.h"
#include "ui/framework/Colours.h"
#include "ui/framework/GameViewFactory.h"
#include "ui/framework/Images.h"
#include "rules/common/Palette.h"
#include "ui/framework/RichText.h"
#include "ui/framework/TQAppearance.h"
#include "ui/framework/controls/TQButton.h"
#include "ui/framework/effects/GfxHelper.h"
#include "ui/screens/market/MarketViews.h"
#include "ui/screens/squad/PeoplePopups.h"
#include "rules/squad/SquadActions.h"
#include "ui/screens/squad/SquadList.h"
#include "ui/screens/squad/SquadPopups.h"

namespace kelvray::ui {

namespace {

constexpr int kMargin = 6;
constexpr int kHeaderHeight = 42;
constexpr int kFooterHeight = 42;
constexpr int kLogoSide = 30;
constexpr int kSortWidth = 128;
constexpr int kCaptionSize = 16;
constexpr int kSmallestCaption = 10;
constexpr int kFooterIconSide = 18;
// What a button's caption has beside its padding and icon.
constexpr int kButtonPadding = 16;
constexpr int kIconGap = 6;

GameFactory& career() { return GameFactory::sharedInstance(); }
std::string text(const char* key) { return LanguageHelper::get(key); }
void play(SoundEffect effect) { SoundFactory::sharedInstance().playEffect(effect); }
// Null for no club, for a club without a league and for a league that is not a SuperLeague, so
// callers pass the result on as "no league".
SuperLeague* leagueOf(const Team* club) { return club ? dynamic_cast<SuperLeague*>(club->league()) : nullptr; }

TQButton* button(QWidget* parent, const char* name) {
  auto* made = new TQButton(parent);
  made->setObjectName(QString::fromLatin1(name));
  made->setDefaultProperties();
  return made;
}

// The caption's font from the usual size down until the caption fits, so a
// long word in Russian or German is never cut.
int captionRoom(const TQButton* target) {
  // The sort button, 128 wide and without an icon, leaves 112 for its caption; an icon takes
  // another 18 + 6 = 24.
  return target->width() - kButtonPadding - (target->iconName().empty() ? 0 : kFooterIconSide + kIconGap);
}

void fitCaption(TQButton* target, const QString& caption) {
  // Starts from the usual size at each call instead of the button's present font, so a caption
  // that was shrunk grows back when the button widens or the text gets shorter.
  QFont font = TQAppearance::getFontAvenirRegular(kCaptionSize, 14);
  for (int size = font.pixelSize(); size > kSmallestCaption; --size) {
    font.setPixelSize(size);
    if (QFontMetricsF(font).horizontalAdvance(caption) <= captionRoom(target)) break;
  }
  target->setFont(font);
}

}  // namespace

SquadViewController::SquadViewController(QWidget* parent) : TQViewController(parent) {
  viewHeader_ = new QWidget(this);
  viewHeader_->setObjectName(QStringLiteral("viewHeader"));
  GfxHelper::setBackground(viewHeader_, colourFromRGBA(palette::kHeaderBar));
  btnBack_ = button(viewHeader_, "btnBack");
  btnBack_->setIconName("IconLeftChevronWhite");
  btnBack_->setIconSide(18);
  imgTitle_ = new QLabel(viewHeader_);
  imgTitle_->setObjectName(QStringLiteral("imgTitle"));
  imgTitle_->setAlignment(Qt::AlignCenter);
  lblTitle_ = new QLabel(viewHeader_);
  lblTitle_->setObjectName(QStringLiteral("lblTitle"));
  RichText::forOutsideText(*lblTitle_);
  {
    QPalette colours = lblTitle_->palette();
    colours.setColor(QPalette::WindowText, colourFromRGBA(palette::kText));
    lblTitle_->setPalette(colours);
  }
  btnSort_ = button(viewHeader_, "btnSort");

  table_ = new SquadTableView(this);
  // A Qt view owns neither its model nor its delegate, so both get the table as parent and go when
  // it goes.
  model_ = new SquadListModel(table_);
  table_->setModel(model_);
  table_->setItemDelegate(new SquadRowDelegate(table_));

  btnTopScorers_ = button(this, "btnTopScorers");
  btnTopScorers_->setIconName("Goal");
  btnFixtures_ = button(this, "btnFixtures");
  btnFixtures_->setIconName("Time");
  btnLeague_ = button(this, "btnLeague");
  btnLeague_->setIconName("LeagueTable");
  for (TQButton* footer : {btnTopScorers_, btnFixtures_, btnLeague_}) footer->setIconSide(kFooterIconSide);
  // Two sizes in one caption: a label of its own.
  lblLeague_ = new QLabel;
  lblLeague_->setObjectName(QStringLiteral("lblLeague"));
  btnLeague_->setLabel(lblLeague_, true);

  connect(btnBack_, &QAbstractButton::clicked, this, &SquadViewController::btnBackPressed);
  connect(btnSort_, &QAbstractButton::clicked, this, &SquadViewController::btnSortPressed);
  connect(btnFixtures_, &QAbstractButton::clicked, this, &SquadViewController::btnFixturePressed);
  connect(btnTopScorers_, &QAbstractButton::clicked, this, &SquadViewController::btnTopScoreresPressed);
  connect(btnLeague_, &QAbstractButton::clicked, this, &SquadViewController::btnLeaguePressed);
  connect(table_, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) { rowPressed(index.row()); });
}

SquadViewController::~SquadViewController() {
  // The dispatcher runs the row move, not a child object of the screen, so a move still under way
  // has to be cancelled by its id.
  if (rowMoveTimer_) platform::Platform::dispatcher().cancel(*rowMoveTimer_);
}

// ---- The club ----

void SquadViewController::setTeam(Team* team) { teamUuid_ = team ? team->uuid() : -1; }

Team* SquadViewController::team() const {
  GameFactory& game = career();
  // The user's club is looked up at each call, so a screen never given a club follows the user to
  // a new one. The -1 stored for "no club" is a set value, so it does not fall back to the user's
  // club.
  const int uuid = teamUuid_.value_or(game.userTeamUuid());
  return uuid < 0 ? nullptr : game.getTeamWithUUID(uuid);
}

bool SquadViewController::isUserTeam() const {
  const Team* club = team();
  // With no club at all the answer is false, although both uuids could then be negative.
  return club && club->uuid() == career().userTeamUuid();
}

const std::vector<SquadRules::Row>& SquadViewController::rows() const { return model_->rows(); }

// ---- Appearance ----

void SquadViewController::languageSetup() {
  btnTopScorers_->setText(QString::fromStdString(text("Misc_GoalScorers") + "/" + text("Misc_GoalAssists")));
  btnFixtures_->setText(QString::fromStdString(text("Misc_TeamFixtures")));
  // Set before refreshTitle, which measures the name in the label's font to shorten it.
  lblTitle_->setFont(TQAppearance::getFontAvenirBold(18, 16));
  // Writes the stored order back unchanged; the call is made for the button's caption in the
  // current language.
  setSort(career().userSettings().teamSquadSort());
  refreshTitle();
  refreshLeagueButton();
  refreshTeam(false, true);
  // Comes last, because it fits the captions set above to the buttons' widths.
  layoutViews();
}

void SquadViewController::didAppear() {
  if (isUserTeam()) displayHelpPanel("HELP_POPUP_USER_TEAM");
}

void SquadViewController::setSort(int order) {
  // The order lives in the career's settings, so it holds for every club's list. Storing it does
  // not sort the rows again: that takes a refreshTeam afterwards.
  career().userSettings().setTeamSquadSort(order);
  btnSort_->setText(QString::fromStdString(text(SquadRules::sortKey(order))));
  fitCaption(btnSort_, btnSort_->text());
}

void SquadViewController::refreshTitle() {
  const Team* club = team();
  const QString name = club ? QString::fromStdString(club->name()) : QString();
  lblTitle_->setProperty(LayoutCheck::kFullText, name);
  // The shortened text depends on the label's width, so layoutViews calls this again after each
  // new geometry. The full name stays in the property and the tooltip, and the next call shortens
  // from the club's name, not from text already cut.
  lblTitle_->setText(QFontMetrics(lblTitle_->font()).elidedText(name, Qt::ElideRight, std::max(0, lblTitle_->width())));
  lblTitle_->setToolTip(name);
  imgTitle_->setPixmap(club ? Images::pixmap(club->getLogoPath(), QSize(kLogoSide, kLogoSide), *this) : QPixmap());
}

void SquadViewController::refreshLeagueButton() {
  const Team* club = team();
  const StyledText caption = SquadRules::leagueCaption(club ? SquadRules::leaguePosition(*club) : std::nullopt);
  // Both sizes step down together until a long word ("Classifica") and the
  // place fit beside the icon.
  const std::string word = LanguageHelper::get("Misc_League");
  // The part after the league word is measured apart because it is drawn in the smaller font. The
  // caption is taken to begin with that word; the min keeps substr from throwing should the
  // caption be shorter than the word.
  const QString rest = QString::fromStdString(caption.text.substr(std::min(caption.text.size(), word.size())));
  QFont dim = TQAppearance::getFontAvenirRegular(SquadRules::kLeagueCaptionSize, SquadRules::kLeagueCaptionSize);
  QFont large = TQAppearance::getFontAvenirRegular(SquadRules::kLeagueWordSize, SquadRules::kLeagueWordSize);
  // Stops when both parts fit or when the smaller font is down to 10 pixels, whichever comes
  // first. Each step takes one pixel from both fonts, so the difference between them stays the
  // same.
  while (dim.pixelSize() > kSmallestCaption && QFontMetricsF(large).horizontalAdvance(QString::fromStdString(word)) +
                                                       QFontMetricsF(dim).horizontalAdvance(rest) >
                                                   captionRoom(btnLeague_)) {
    dim.setPixelSize(dim.pixelSize() - 1);
    large.setPixelSize(large.pixelSize() - 1);
  }
  RichText::show(*lblLeague_, caption, {dim, std::nullopt, large});
}

void SquadViewController::refreshTeam(bool animateRows, bool setToTop) {
  const Team* club = team();
  // The old places come from the model, not from squad_, because the rows must start from where
  // they stand on screen, even when a new press interrupts a move.
  const std::vector<RowMoves::ObjectId> before = model_->rowIds();
  squad_ = club ? SquadRules::list(*club, career().userSettings().teamSquadSort()) : std::vector<SquadRules::Entry>{};
  // An earlier move must end before a new list is shown: its steps were planned for the old order,
  // and its completion would clear the id of the new timer.
  if (rowMoveTimer_) {
    platform::Platform::dispatcher().cancel(*rowMoveTimer_);
    rowMoveTimer_.reset();
  }
  if (!animateRows) {
    // Goes first because reloadRows saves the scroll value and puts it back; the value it saves is
    // then the top.
    if (setToTop) table_->scrollToTop();
    reloadRows();
    return;
  }
  std::vector<RowMoves::ObjectId> after;
  // These rows are built for their ids alone. The model keeps its old rows while they slide and
  // gets fresh ones from reloadRows when the move is done.
  for (const SquadRules::Row& row : SquadRules::rows(squad_, career())) after.push_back(row.person.rowId());
  QPointer<SquadViewController> self(this);
  rowMoveTimer_ = RowMoves::animate(*table_, *model_, before, after, kRowMoveSeconds, std::nullopt, [self] {
    if (!self) return;
    // The timer has run out, so its id is dropped before a later refresh or the destructor could
    // cancel it.
    self->rowMoveTimer_.reset();
    self->reloadRows();
  });
}

void SquadViewController::reloadRows() {
  // Read before the rows are replaced and put back after, so a reload leaves the user at the same
  // place. QScrollBar cuts a value beyond its range to the nearest end.
  const int scrolled = table_->verticalScrollBar()->value();
  // Works from the people already in squad_: their figures are read anew, but nobody joins, leaves
  // or changes place until refreshTeam lists the club again.
  model_->setRows(SquadRules::rows(squad_, career()));
  table_->verticalScrollBar()->setValue(scrolled);
}

// ---- Presses ----

void SquadViewController::open(QWidget* made) {
  // A widget that is not a TQViewController cannot be shown as a screen and is deleted here, as
  // nothing else takes it. For null the cast gives null and the delete does nothing.
  if (auto* screen = qobject_cast<TQViewController*>(made)) {
    vcShow(screen);
    return;
  }
  delete made;
}

void SquadViewController::btnBackPressed() {
  play(SoundEffect::Counter);
  vcBack();
}

void SquadViewController::btnSortPressed() {
  play(SoundEffect::Counter);
  // Stored first, because refreshTeam reads the order from the settings. The list keeps its scroll
  // and slides into the new order.
  setSort(SquadRules::nextOrder(career().userSettings().teamSquadSort()));
  refreshTeam(true, false);
}

void SquadViewController::btnFixturePressed() {
  play(SoundEffect::Counter);
  Team* club = team();
  // The string returned by text lives until the end of the whole statement, so its c_str stays
  // valid during the formatting. Without a club the name is empty and the fixture list below is
  // empty too.
  const std::string title = platform::format("%s %s", club ? club->name().c_str() : "", text("Misc_Fixtures").c_str());
  open(GameViewFactory::fixturesView(club ? career().gameData().getFixturesForTeam(*club) : FixtureList{}, title));
}

void SquadViewController::btnTopScoreresPressed() {
  play(SoundEffect::Counter);
  Team* club = team();
  open(GameViewFactory::goalScorersView(club, leagueOf(club)));
}

void SquadViewController::btnLeaguePressed() {
  play(SoundEffect::Counter);
  // A club in no league shows an empty table.
  open(GameViewFactory::superLeagueView(leagueOf(team())));
}

void SquadViewController::rowPressed(int row) {
  const SquadRules::Row* pressed = model_->rowAt(row);
  if (!pressed) return;
  // A copy, since the pressed row belongs to the model and the next reload replaces it, while the
  // popup or the purchase may answer later.
  const SquadPerson person = pressed->person;
  QPointer<SquadViewController> self(this);
  if (!isUserTeam()) {
    transferIn(person, [self] {
      // A purchase changes who is in the other club, so the people are listed anew and not merely
      // redrawn; the scroll stays.
      if (self) self->refreshTeam(false, false);
    });
    return;
  }
  FootyPerson* found = person.find(career());
  if (!found) return;
  play(SoundEffect::Counter);
  // Holds the person by value and the screen through a QPointer: the popup answers after this
  // method has returned, when the screen may already be gone.
  const auto answer = [self, person](int result) {
    if (self) self->handlePoppupResponse(result, person);
  };
  // The two popups take different types, so the person's real type picks between them.
  if (auto* manager = dynamic_cast<FootyManager*>(found)) {
    displayPopup(SquadPopups::popupManager(*manager, answer));
  } else if (auto* player = dynamic_cast<FootyPlayer*>(found)) {
    displayPopup(SquadPopups::popupPlayer(*player, answer));
  }
}

void SquadViewController::handlePoppupResponse(int result, const SquadPerson& person) {
  // Looked up again instead of kept from the press, because the career may have changed while the
  // popup was open. A person no longer found ends the matter quietly.
  FootyPerson* found = person.find(career());
  if (!found) return;
  switch (SquadActions::respond(career(), result, *found)) {
    case SquadActions::Next::ShowMarket:
      open(GameViewFactory::playerSearchView());
      return;
    case SquadActions::Next::ShowUpgrades:
      open(GameViewFactory::upgradeTransferInView());
      return;
    // Reload suits an answer that changes what a row shows; Rebuild below is for one that changes
    // who is listed or in which order.
    case SquadActions::Next::Reload:
      reloadRows();
      return;
    case SquadActions::Next::Rebuild:
      refreshTeam(false, false);
      return;
    case SquadActions::Next::Nothing:
      return;
  }
}

void SquadViewController::transferIn(const SquadPerson& person, std::function<void()> complete) {
  // If the person is no longer in the career, complete is never run.
  if (const FootyPerson* found = person.find(career())) TransferIn::transferIn(*this, *found, std::move(complete));
}

// ---- Layout ----

void SquadViewController::resizeEvent(QResizeEvent* event) {
  TQViewController::resizeEvent(event);
  layoutViews();
}

void SquadViewController::layoutViews() {
  const int w = width(), h = height();
  viewHeader_->setGeometry(0, 0, w, kHeaderHeight);
  const int buttonHeight = kHeaderHeight - 2 * kMargin;
  btnBack_->setGeometry(kMargin, kMargin, 44, buttonHeight);
  imgTitle_->setGeometry(btnBack_->geometry().right() + kMargin, (kHeaderHeight - kLogoSide) / 2, kLogoSide, kLogoSide);
  btnSort_->setGeometry(w - kMargin - kSortWidth, kMargin, kSortWidth, buttonHeight);
  // QRect's right() is the last pixel inside, so the back button ends at 49, the logo runs from 55
  // to 84 and the title starts at 90. At a width of 390 the sort button starts at 256, leaving the
  // title 160. A narrow window would make this negative, hence the max.
  const int titleLeft = imgTitle_->geometry().right() + kMargin;
  lblTitle_->setGeometry(titleLeft, 0, std::max(0, btnSort_->x() - kMargin - titleLeft), kHeaderHeight);

  const int footerTop = h - kFooterHeight;
  table_->setGeometry(0, kHeaderHeight + 2, w, std::max(0, footerTop - kHeaderHeight - 2));
  // The scorers' two words need the most room, the fixtures' one the least.
  const int room = w - 4 * kMargin;
  // League takes what is left, so the pixels lost in the divisions are not left as a gap. At a
  // width of 390 the room is 366: 153 for the scorers, 95 for the fixtures and 118 for the league.
  const int scorers = room * 42 / 100, fixtures = room * 26 / 100, league = room - scorers - fixtures;
  // 34 high: placed 2 below the footer's top, the buttons leave a margin of 6 under them.
  const int footerButton = kFooterHeight - kMargin - 2;
  btnTopScorers_->setGeometry(kMargin, footerTop + 2, scorers, footerButton);
  btnFixtures_->setGeometry(2 * kMargin + scorers, footerTop + 2, fixtures, footerButton);
  btnLeague_->setGeometry(3 * kMargin + scorers + fixtures, footerTop + 2, league, footerButton);
  // These three measure against the widths set above, so they must stay after the setGeometry
  // calls.
  fitButtonCaptions();
  refreshTitle();
  refreshLeagueButton();
}

void SquadViewController::fitButtonCaptions() {
  // The league button is missing here because its caption has two sizes, which refreshLeagueButton
  // fits itself.
  fitCaption(btnSort_, btnSort_->text());
  fitCaption(btnTopScorers_, btnTopScorers_->text());
  fitCaption(btnFixtures_, btnFixtures_->text());
}

}  // namespace kelvray::ui
