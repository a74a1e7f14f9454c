/*
 * Builds the club creation screen and keeps it in step with ClubCreationForm, which holds the
 * mode, names, nationality and badge. Input handlers first change the form, then call the refresh
 * methods that copy its state into the widgets. The club and nationality pickers report back
 * through completions, and Next asks the form whether to flash a missing field or start the game.
 * Refreshing is split in three, so a handler that changes the nationality or badge must call the
 * matching method besides refresh.
 */
#include "ui/screens/clubcreation/CreateClubViewController.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>
#include <cstdint>

#include "foundation/LanguageHelper.h"
#include "model/career/NewClubSetup.h"
#include "model/world/CountryFactory.h"
#include "model/world/Team.h"
#include "platform/Console.h"
#include "services/SoundFactory.h"
#include "ui/framework/Colours.h"
#include "ui/framework/GameViewFactory.h"
#include "rules/common/Palette.h"
#include "ui/framework/ScreenShortcuts.h"
#include "ui/framework/TQAppearance.h"
#include "ui/framework/controls/TQButton.h"
#include "ui/framework/effects/GfxHelper.h"
#include "ui/screens/clubcreation/ClubSelectViewController.h"
#include "ui/screens/clubcreation/CountrySelectViewController.h"
#include "ui/screens/clubcreation/IconGrid.h"
#include "ui/screens/clubcreation/NameField.h"
#include "ui/screens/clubcreation/TwoLineButton.h"
#include "rules/clubcreation/NameFieldRules.h"

namespace kelvray::ui {
namespace {

constexpr double kFlashSeconds = 0.2;

// Converted to UTF-16 because the field texts are handed to NameFieldRules in that form as well.
std::u16string placeholder(const char* key) { return NameFieldRules::fromUtf8(LanguageHelper::get(key)); }

void play(SoundEffect effect) { SoundFactory::sharedInstance().playEffect(effect); }

QLabel* makeLabel(QWidget* parent, const char* name, const QFont& font, std::uint32_t colour) {
  auto* label = new QLabel(parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setTextFormat(Qt::PlainText);
  label->setFont(font);
  QPalette colours = label->palette();
  colours.setColor(QPalette::WindowText, colourFromRGBA(colour));
  label->setPalette(colours);
  return label;
}

TQButton* makeButton(QWidget* parent, const char* name) {
  auto* button = new TQButton(parent);
  button->setObjectName(QString::fromLatin1(name));
  return button;
}

}  // namespace

// Builds the widgets from top to bottom, then connects them, then draws the form's opening state.
// The order matters: buildHeader and buildPanel create the buttons, fields and grid that the
// connections and refresh use.
CreateClubViewController::CreateClubViewController()
    : form_(placeholder("CreateTeam_TeamName"), placeholder("CreateTeam_StadiumName")) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 6);
  layout->setSpacing(5);

  auto* header = new QWidget(this);
  header->setObjectName(QStringLiteral("viewHeader"));
  buildHeader(header);
  layout->addWidget(header);

  lblDesc_ = makeLabel(this, "lblDesc", TQAppearance::getFontAvenirRegular(12, 11), palette::kTextDim);
  lblDesc_->setWordWrap(true);
  lblDesc_->setAlignment(Qt::AlignCenter);
  auto* descRow = new QHBoxLayout;
  descRow->setContentsMargins(14, 0, 14, 0);
  descRow->addWidget(lblDesc_);
  layout->addLayout(descRow);

  auto* modes = new QHBoxLayout;
  modes->setContentsMargins(10, 0, 10, 0);
  modes->setSpacing(8);
  btnNewTeam_ = makeButton(this, "btnNewTeam");
  btnExistingTeam_ = makeButton(this, "btnExistingTeam");
  for (TQButton* mode : {btnNewTeam_, btnExistingTeam_}) {
    mode->setFixedHeight(30);
    modes->addWidget(mode);
  }
  layout->addLayout(modes);

  viewTeamPanel_ = buildPanel();
  layout->addWidget(viewTeamPanel_, 1);
  // While the team panel is hidden, this stretch takes the spare height and keeps the header and
  // mode buttons at the top. With the panel shown, the panel's factor of 1 wins over the 0 here.
  layout->addStretch(0);

  connect(btnBack_, &QAbstractButton::clicked, this, [this] {
    play(SoundEffect::Counter);
    vcBack();
  });
  connect(btnNext_, &QAbstractButton::clicked, this, &CreateClubViewController::pressNext);
  connect(btnNewTeam_, &QAbstractButton::clicked, this, &CreateClubViewController::pressNewClub);
  connect(btnExistingTeam_, &QAbstractButton::clicked, this, &CreateClubViewController::pressExistingClub);
  connect(btnNationality_, &QAbstractButton::clicked, this, &CreateClubViewController::pressNationality);
  connect(collTeamLogos_, &IconGrid::picked, this, &CreateClubViewController::pickBadge);

  std::vector<IconGrid::Item> badges;
  // Badges go in without captions and in table order, so a grid row is also an index into
  // getColoursAndTeamLogos.
  for (const ClubBadges::Badge& badge : ClubBadges::getColoursAndTeamLogos()) badges.push_back({badge.right, {}});
  collTeamLogos_->setItems(std::move(badges));
  // The look of a badge is asked from the form by its logo, so the choice lives in one place and
  // the grid stores none of it.
  collTeamLogos_->setAlphaFor([this](int row) {
    return form_.badgeAlpha(ClubBadges::getColoursAndTeamLogos()[static_cast<std::size_t>(row)].right);
  });
  refresh();
}

void CreateClubViewController::buildHeader(QWidget* header) {
  header->setFixedHeight(40);
  GfxHelper::setBackground(header, colourFromRGBA(palette::kHeaderBar));
  auto* row = new QHBoxLayout(header);
  row->setContentsMargins(8, 4, 8, 4);
  btnBack_ = makeButton(header, "btnBack");
  btnNext_ = makeButton(header, "btnNext");
  lblTitle_ = makeLabel(header, "lblTitle", TQAppearance::getFontAvenirBold(20, 17), palette::kText);
  lblTitle_->setAlignment(Qt::AlignCenter);
  btnBack_->setFixedSize(84, 30);
  btnNext_->setFixedSize(84, 30);
  row->addWidget(btnBack_);
  // The title takes all the width between two buttons of equal size, which keeps it centred in the
  // header.
  row->addWidget(lblTitle_, 1);
  row->addWidget(btnNext_);
}

// Returns the field and hands its frame back through the last parameter, because flash needs the
// frame later to show a refusal.
NameField* CreateClubViewController::buildField(QWidget* parent, const char* frameName, const char* fieldName,
                                                QWidget** frame) {
  *frame = new QWidget(parent);
  (*frame)->setObjectName(QString::fromLatin1(frameName));
  (*frame)->setFixedHeight(34);
  GfxHelper::setBackground(*frame, colourFromRGBA(palette::kFieldResting));
  auto* inner = new QHBoxLayout(*frame);
  inner->setContentsMargins(8, 2, 8, 2);
  auto* field = new NameField(*frame);
  field->setObjectName(QString::fromLatin1(fieldName));
  field->setFont(TQAppearance::getFontAvenirMedium(15, 14));
  // The field lets its frame's colour through, so a refusal flash shows.
  QPalette colours = field->palette();
  colours.setColor(QPalette::Base, Qt::transparent);
  colours.setColor(QPalette::Text, colourFromRGBA(palette::kText));
  // Setting a colour without a group sets it for every group, so the dimmed text for a locked
  // field has to come after the normal one or it would be overwritten.
  colours.setColor(QPalette::Disabled, QPalette::Text, colourFromRGBA(palette::kTextDim));
  field->setPalette(colours);
  inner->addWidget(field);

  connect(field, &NameField::editingBegan, this, [this, field] {
    play(SoundEffect::Counter);
    // The comparison is made when the signal fires, not when it is connected: txtTeamName_ gets
    // its value only after buildField has returned.
    const bool isName = field == txtTeamName_;
    const auto begun = NameFieldRules::onBeginEdit(field->text().toStdU16String(),
                                                   isName ? form_.namePlaceholder() : form_.stadiumPlaceholder());
    field->setFieldText(QString::fromStdU16String(begun));
  });
  connect(field, &NameField::editingEnded, this, [this, field] {
    const bool isName = field == txtTeamName_;
    // The rule sees the current text together with the placeholder belonging to this field, and
    // its answer replaces the text, just as when editing began.
    const auto ended = NameFieldRules::onEndEdit(field->text().toStdU16String(),
                                                 isName ? form_.namePlaceholder() : form_.stadiumPlaceholder());
    field->setFieldText(QString::fromStdU16String(ended));
  });
  // textChanged also fires for text set by code, unlike textEdited, so the form can follow more
  // than typing. No text may be set in buildField after this connection: txtTeamName_ is not yet
  // assigned, and a club name would go to the stadium.
  connect(field, &QLineEdit::textChanged, this, [this, field](const QString& now) {
    if (field == txtTeamName_)
      form_.setClubName(now.toStdU16String());
    else
      form_.setStadiumName(now.toStdU16String());
  });
  return field;
}

// Lays out the inputs on the left and the badge grid on the right, and sets the members that the
// constructor connects afterwards.
QWidget* CreateClubViewController::buildPanel() {
  auto* panel = new QWidget(this);
  panel->setObjectName(QStringLiteral("viewTeamPanel"));
  auto* row = new QHBoxLayout(panel);
  row->setContentsMargins(10, 0, 10, 0);
  row->setSpacing(8);

  auto* inputs = new QVBoxLayout;
  inputs->setSpacing(6);
  txtTeamName_ = buildField(panel, "viewTeamName", "txtTeamName", &viewTeamName_);
  txtStadiumName_ = buildField(panel, "viewStadiumName", "txtStadiumName", &viewStadiumName_);
  btnNationality_ = new TwoLineButton(panel);
  btnNationality_->setObjectName(QStringLiteral("btnNationality"));
  btnNationality_->setFixedHeight(40);
  btnNationality_->setIconSide(26);
  // Square like the fields beside it, and resting in their colour, so its
  // refusal flash looks like theirs.
  btnNationality_->setPanelMode();
  // A button fills from its button role; the flash colours the window role.
  btnNationality_->setBackgroundRole(QPalette::Window);
  GfxHelper::setBackground(btnNationality_, colourFromRGBA(palette::kFieldResting));
  inputs->addWidget(viewTeamName_);
  inputs->addWidget(viewStadiumName_);
  inputs->addWidget(btnNationality_);
  // Spare height collects under the nationality button, so the three inputs stay together at the
  // top.
  inputs->addStretch(1);
  row->addLayout(inputs, 5);

  viewTeamLogos_ = new QWidget(panel);
  viewTeamLogos_->setObjectName(QStringLiteral("viewTeamLogos"));
  GfxHelper::setBackground(viewTeamLogos_, colourFromRGBA(palette::kFieldResting));
  auto* logos = new QVBoxLayout(viewTeamLogos_);
  logos->setContentsMargins(2, 2, 2, 0);
  collTeamLogos_ = new IconGrid(IconGrid::Scroll::Sideways, QSize(50, 50), 42, viewTeamLogos_);
  collTeamLogos_->setObjectName(QStringLiteral("collTeamLogos"));
  logos->addWidget(collTeamLogos_);
  // The columns share the width 5 to 6 as far as their minimum sizes allow: of 440 pixels the
  // inputs get 200 and the badges 240.
  row->addWidget(viewTeamLogos_, 6);
  return panel;
}

void CreateClubViewController::languageSetup() {
  lblTitle_->setText(qtext("CreateTeam_GameHead"));
  lblDesc_->setText(qtext("CreateTeam_GameDesc"));
  btnNewTeam_->setText(qtext("CreateTeam_NewTeam"));
  btnExistingTeam_->setText(qtext("CreateTeam_ExistingTeam"));
  btnBack_->setText(qtext("Misc_Back"));
  btnNext_->setText(qtext("Misc_Next"));
  // The button's caption is either a country name or a translated prompt, so it is left to the
  // method that knows which applies.
  refreshNationality();
  refreshSelectedLogo();
}

// The help concerns taking over a club, so it is asked for only when the form holds a club's uuid;
// -1 means there is none.
void CreateClubViewController::didAppear() {
  // Asked once the screen is up, so the one-time panel is never recorded as
  // shown while the fade still hides it.
  if (form_.existingTeamUUID() != -1) displayHelpPanel("HELP_POPUP_CREATE_EXISTING");
}

// Copies the form's panel, texts, lock and mode into the widgets. Nationality and badge are left
// out, so callers that change those refresh them separately.
void CreateClubViewController::refresh() {
  viewTeamPanel_->setVisible(form_.panelShown());
  txtTeamName_->setFieldText(QString::fromStdU16String(form_.clubName()));
  txtStadiumName_->setFieldText(QString::fromStdU16String(form_.stadiumName()));
  // One lock governs the fields, the nationality button and the badge grid, so they open and close
  // together.
  const bool open = !form_.inputsLocked();
  txtTeamName_->setEnabled(open);
  txtStadiumName_->setEnabled(open);
  btnNationality_->setEnabled(open);
  if (open)
    btnNationality_->showDeselected();
  else
    btnNationality_->showDisabled();
  collTeamLogos_->setTakesTouches(open);
  refreshModeButtons();
}

// Each button is tested on its own, so a mode that is neither of the two leaves both deselected.
void CreateClubViewController::refreshModeButtons() {
  using Mode = ClubCreationForm::Mode;
  if (form_.mode() == Mode::NewClub)
    btnNewTeam_->showHighlighted();
  else
    btnNewTeam_->showDeselected();
  if (form_.mode() == Mode::TakeOver)
    btnExistingTeam_->showHighlighted();
  else
    btnExistingTeam_->showDeselected();
}

void CreateClubViewController::refreshNationality() {
  const Country* country =
      form_.selectedNat() ? CountryFactory::sharedInstance().getCountry(*form_.selectedNat()) : nullptr;
  if (form_.selectedNat()) {
    btnNationality_->setIconName(*form_.selectedNat());
    // A code the country table does not know is shown as it is, so a chosen nationality never
    // looks unchosen.
    btnNationality_->setCaption(QString::fromStdString(country ? country->name() : *form_.selectedNat()));
  } else {
    btnNationality_->setIconName({});
    btnNationality_->setCaption(qtext("CreateTeam_Nationality"));
  }
}

void CreateClubViewController::refreshSelectedLogo() {
  if (const auto& logo = form_.selectedLogo()) {
    const auto index = ClubBadges::indexOf(logo->right);
    // A logo missing from the badge table has no row to centre on.
    if (!index) return;
    collTeamLogos_->centreOn(static_cast<int>(*index));
  } else {
    collTeamLogos_->scrollToStart();
  }
  // Moving the grid does not by itself change which badge is marked, so the badges are drawn again
  // from the form.
  collTeamLogos_->reload();
}

// The form judges the inputs and this method only carries out its verdict. The sound and the
// missing field are optional, so each is tested before it is read.
void CreateClubViewController::pressNext() {
  const ClubCreationForm::NextOutcome outcome = form_.pressNext();
  if (outcome.sound) play(*outcome.sound);
  if (outcome.kind == ClubCreationForm::NextOutcome::Kind::Refused && outcome.missing) flash(*outcome.missing);
  if (outcome.kind == ClubCreationForm::NextOutcome::Kind::Start) startGame();
}

// Picks the widget that stands for the missing input: the frame behind a text field or the badges,
// but the nationality button itself, which has no frame. A Field added to the form needs a case
// here, since view would otherwise stay null.
void CreateClubViewController::flash(ClubCreationForm::Field field) {
  QWidget* view = nullptr;
  switch (field) {
    case ClubCreationForm::Field::Name:
      view = viewTeamName_;
      break;
    case ClubCreationForm::Field::Nationality:
      view = btnNationality_;
      break;
    case ClubCreationForm::Field::Stadium:
      view = viewStadiumName_;
      break;
    case ClubCreationForm::Field::Badge:
      view = viewTeamLogos_;
      break;
  }
  // The flash ends in the resting colour, which must stay the one given to these widgets when they
  // were built, or a refusal would leave a lasting mark.
  GfxHelper::flash(view, kFlashSeconds, colourFromRGBA(palette::kFieldRefused),
                   colourFromRGBA(palette::kFieldResting));
}

void CreateClubViewController::startGame() {
  if (!NewClubSetup(form_.inputs()).startGame()) {
    // Nothing changed: the player may pick again.
    form_.setupFailed();
    return;
  }
  // Reached only when the setup succeeded, so the menu opens on a game that has been started.
  vcShow(GameViewFactory::gameMenuView());
}

void CreateClubViewController::pressNewClub() {
  play(SoundEffect::Counter);
  // Both changes to the form come before the refreshes, which read nothing but the form. All three
  // follow, since a change of mode can affect every input.
  form_.showPanel();
  form_.setNewMode();
  refresh();
  refreshNationality();
  refreshSelectedLogo();
}

// Shows the panel and opens the club picker, but leaves the mode alone: that changes in takeOver,
// once a club is picked. Going back without a choice therefore keeps the previous mode.
void CreateClubViewController::pressExistingClub() {
  play(SoundEffect::Counter);
  form_.showPanel();
  refresh();
  // The picker holds the completion and might outlast this screen, so the pointer is guarded and
  // tested before use.
  QPointer<CreateClubViewController> self(this);
  vcShow(GameViewFactory::clubSelectView([self](const Team& club) {
    if (self) self->takeOver(club);
  }));
}

void CreateClubViewController::takeOver(const Team& club) {
  // The braces fill the form's argument by position, so the order of uuid, name, country code,
  // stadium and logo has to be kept.
  form_.setExitingMode({club.uuid(), club.name(), club.countryCode(), club.stadium(), club.logoFilename()});
  refresh();
  refreshNationality();
  refreshSelectedLogo();
}

void CreateClubViewController::pressNationality() {
  play(SoundEffect::Counter);
  QPointer<CreateClubViewController> self(this);
  vcShow(GameViewFactory::countrySelectView([self](const std::string& code) {
    if (!self) return;
    self->form_.setSelectedNat(code);
    // Only the nationality changed, so the names and the badge grid's scroll position are left
    // alone.
    self->refreshNationality();
  }));
}

void CreateClubViewController::pickBadge(int row) {
  // The form may turn the badge down; then there is no sound and nothing is redrawn.
  if (!form_.pickBadge(static_cast<std::size_t>(row))) return;
  play(SoundEffect::Counter);
  collTeamLogos_->reload();
}

}  // namespace kelvray::ui
