/*
 * Runs the main menu: its intro, two panels of buttons and what each press does. languageSetup
 * stops an earlier intro, hides the panels and sets the texts; didAppear then starts a new intro,
 * and willDisappear cancels the pending steps, which are held in intro_. Starting or continuing a
 * career first passes the lock and refusal checks, then does its work under a progress popup.
 * Callbacks from dialogs, popups and the ad request hold a QPointer where they need the screen, as
 * it may be gone when they run.
 */
#include "ui/screens/menu/MainMenuViewController.h"

#include <QLabel>
#include <QPointer>
#include <memory>
#include <vector>

#include "foundation/FileHelper.h"
#include "foundation/GameKeyFactory.h"
#include "foundation/GameOptions.h"
#include "foundation/Helper.h"
#include "foundation/HelperMaths.h"
#include "foundation/LanguageHelper.h"
#include "foundation/RemoteSwitches.h"
#include "foundation/UserDefaultsImportExport.h"
#include "model/career/GameFactory.h"
#include "platform/BundleInfo.h"
#include "platform/Platform.h"
#include "platform/Settings.h"
#include "services/RemoteAdFactory.h"
#include "services/SoundFactory.h"
#include "ui/framework/LayoutCheck.h"
#include "ui/framework/Colours.h"
#include "ui/framework/GameViewFactory.h"
#include "ui/framework/GameWindow.h"
#include "ui/framework/Images.h"
#include "ui/framework/InputBlocker.h"
#include "rules/common/Palette.h"
#include "ui/framework/ScreenShortcuts.h"
#include "ui/framework/TQAppearance.h"
#include "ui/framework/controls/TQButton.h"
#include "ui/framework/effects/Curves.h"
#include "ui/framework/effects/GfxHelper.h"
#include "ui/framework/popups/ProgressViewController.h"
#include "ui/screens/clubcreation/ClubCreationViews.h"
#include "ui/screens/menu/AboutViewController.h"
#include "ui/screens/menu/MenuBadge.h"
#include "rules/menu/MenuRules.h"
#include "rules/menu/NewCareer.h"
#include "rules/menu/SaveNotices.h"
#include "ui/screens/menu/RemoteAdPanel.h"

namespace kelvray::ui {
namespace {

constexpr int kBadgeTop = 4;
constexpr int kPanelHeight = 76;
constexpr int kMargin = 12;

std::string text(const char* key) { return LanguageHelper::get(key); }

TQButton* iconButton(QWidget* parent, const char* name, const char* icon) {
  auto* button = new TQButton(parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setDefaultProperties();
  button->setIconName(icon);
  return button;
}

}  // namespace

MainMenuViewController::MainMenuViewController(QWidget* parent) : TQViewController(parent) {
  badge_ = new MenuBadge(this);

  // The buttons are children of two panels, so hiding, fading or blocking a panel covers its
  // buttons as well.
  viewButtonsLeft_ = new QWidget(this);
  viewButtonsLeft_->setObjectName(QStringLiteral("viewButtonsLeft"));
  btnNewGame_ = new TQButton(viewButtonsLeft_);
  btnNewGame_->setObjectName(QStringLiteral("btnNewGame"));
  btnNewGame_->setDefaultProperties();
  btnContinueGame_ = new TQButton(viewButtonsLeft_);
  btnContinueGame_->setObjectName(QStringLiteral("btnContinueGame"));
  btnContinueGame_->setDefaultProperties();

  viewButtonsRight_ = new QWidget(this);
  viewButtonsRight_->setObjectName(QStringLiteral("viewButtonsRight"));
  btnSound_ = iconButton(viewButtonsRight_, "btnSound", "Sound");
  btnMusic_ = iconButton(viewButtonsRight_, "btnMusic", "Music");
  btnLanguage_ = iconButton(viewButtonsRight_, "btnLanguage", "Language");
  btnContactUs_ = iconButton(viewButtonsRight_, "btnContactUs", "Contact");
  btnAbout_ = iconButton(viewButtonsRight_, "btnAbout", "Info");

  // Created whatever the language is; refreshLangThanks decides whether it shows.
  lblLangThanks_ = new QLabel(QString::fromLatin1(kTurkishThanks), this);
  lblLangThanks_->setObjectName(QStringLiteral("lblLangThanks"));
  lblLangThanks_->setAlignment(Qt::AlignCenter);
  lblLangThanks_->setFont(TQAppearance::getFontAvenirRegular(11, 11));
  QPalette colours = lblLangThanks_->palette();
  colours.setColor(QPalette::WindowText, colourFromRGBA(palette::kTextDim));
  lblLangThanks_->setPalette(colours);

  connect(btnNewGame_, &QAbstractButton::clicked, this, &MainMenuViewController::newGamePressed);
  connect(btnContinueGame_, &QAbstractButton::clicked, this, &MainMenuViewController::continueGamePressed);
  connect(btnSound_, &QAbstractButton::clicked, this, &MainMenuViewController::soundPressed);
  connect(btnMusic_, &QAbstractButton::clicked, this, &MainMenuViewController::musicPressed);
  connect(btnLanguage_, &QAbstractButton::clicked, this, &MainMenuViewController::btnLanguagePressed);
  connect(btnContactUs_, &QAbstractButton::clicked, this, &MainMenuViewController::contactUsPressed);
  connect(btnAbout_, &QAbstractButton::clicked, this, &MainMenuViewController::aboutPressed);
}

// ---- Appearance ----

void MainMenuViewController::languageSetup() {
  // Going to the background must not save a career the player has left.
  GameOptions::setSaveOnBackground(false);
  refreshSoundBtns();
  refreshContinueBtn();
  refreshButtonsLabels();
  refreshLangThanks();
  // Must run before animateBadgeIn: it clears what an earlier visit left behind, including a block
  // on the panels.
  animateBadgeInit();
  refreshTexts();
}

void MainMenuViewController::refreshTexts() {
  btnNewGame_->setText(QString::fromStdString(text("MainMenu_NewGame")));
  btnContinueGame_->setText(QString::fromStdString(text("MainMenu_ContinueGame")));
}

void MainMenuViewController::didAppear() {
  // Both delays go through intro_, so leaving the menu early means that neither the ad nor the
  // unpacking is started from here.
  intro_.after(this, kAdDelay, [this] { showAd(); });
  // Unpacked while the intro plays, a saved career is ready when Continue is.
  intro_.after(this, kPrepareLoadDelay, [] { GameFactory::prepareLoad(); });
  animateBadgeIn();
  MenuRules::checkForceSoftwareUpgrade(RemoteSwitches::sharedInstance().minSwVersion(),
                                       platform::BundleInfo::shortVersion());
}

// Stops steps that have not begun, not motions already running. If the player leaves before
// kPanelsReady, the panels also stay blocked until animateBadgeInit releases them.
void MainMenuViewController::willDisappear() { intro_.cancelAll(); }

void MainMenuViewController::refreshSoundBtns() {
  // The disabled look stands for off. Unlike refreshContinueBtn, this makes no call to setEnabled,
  // because the player must be able to press the button to switch the sound back on.
  GameOptions::isSound() ? btnSound_->showDeselected() : btnSound_->showDisabled();
  GameOptions::isMusic() ? btnMusic_->showDeselected() : btnMusic_->showDisabled();
}

void MainMenuViewController::refreshContinueBtn() {
  // Asked once, so the look and the enabled state cannot disagree.
  const bool saved = SaveNotices::isContinueOffered();
  saved ? btnContinueGame_->showDeselected() : btnContinueGame_->showDisabled();
  btnContinueGame_->setEnabled(saved);
}

void MainMenuViewController::refreshButtonsLabels() {
  btnNewGame_->setFont(TQAppearance::getFontAvenirRegular(17, 14));
  btnContinueGame_->setFont(TQAppearance::getFontAvenirRegular(17, 14));
}

void MainMenuViewController::refreshLangThanks() {
  lblLangThanks_->setVisible(GameOptions::getLanguage() == GameLanguage::Turkish);
}

// ---- Badge intro ----

void MainMenuViewController::animateBadgeInit() {
  // An intro cut short by leaving the menu starts again from the top.
  intro_.cancelAll();
  // A flash deletes itself at the end of its fade, which it does not reach if its first step was
  // cancelled. It is found by name, as no member points to it.
  for (QWidget* flash : findChildren<QWidget*>(QStringLiteral("viewFlash"), Qt::FindDirectChildrenOnly))
    flash->deleteLater();
  badge_->hideAll();
  for (QWidget* panel : {viewButtonsLeft_, viewButtonsRight_}) {
    // Animations go first, so a fade left from the last intro does not carry on into the next.
    GfxHelper::removeAllAnimations(panel);
    panel->hide();
  }
  setPanelsBlocked(false);
}

void MainMenuViewController::setPanelsBlocked(bool blocked) {
  // Acts only on a change, so each panel's block is matched by one unblock however often this is
  // called with the same value.
  if (blocked == panelsBlocked_) return;
  panelsBlocked_ = blocked;
  for (QWidget* panel : {viewButtonsLeft_, viewButtonsRight_})
    blocked ? InputBlocker::block(panel) : InputBlocker::unblock(panel);
}

void MainMenuViewController::animateBadgeIn() {
  // The badge gets the same intro_, so the steps it schedules there are cancelled along with the
  // screen's own.
  badge_->playIntro(intro_);

  // The ball lands with a flash of the whole screen.
  auto* flash = new QWidget(this);
  flash->setObjectName(QStringLiteral("viewFlash"));
  flash->setGeometry(rect());
  flash->setAutoFillBackground(true);
  GfxHelper::setBackground(flash, Qt::white);
  // The flash lies on top of everything, even while transparent, and would otherwise take the
  // presses meant for the buttons.
  flash->setAttribute(Qt::WA_TransparentForMouseEvents);
  flash->setProperty(LayoutCheck::kLiesOver, "the ball's landing flashes the whole screen");
  // Made transparent before it is shown, or the screen would be white for the half second before
  // the flash is due.
  GfxHelper::setAlpha(flash, 0);
  flash->show();
  flash->raise();
  QPointer<QWidget> flashView(flash);
  // The white rises from 0.5 to 0.55 seconds, the ball appears beneath it at its brightest, and
  // the fade ends at about 1.0. The flash owns this step and is a child of the screen, so while
  // the flash lives the plain this is valid too.
  intro_.after(flash, 0.5, [this, flashView] {
    IntroTween::tween(flashView, QStringLiteral("flashIn"), 0, 1, 0.05, QEasingCurve(QEasingCurve::Linear),
                      [flashView](double at) { GfxHelper::setAlpha(flashView, at); }, [this, flashView] {
                        SoundFactory::sharedInstance().playEffect(SoundEffect::Flash0);
                        badge_->showBall();
                        // The sound and the ball do not need the flash; only the fade-out does, so
                        // the check comes after them.
                        if (!flashView) return;
                        IntroTween::tween(flashView, QStringLiteral("flashOut"), 1, 0, 0.45, curves::easeOut(),
                                          [flashView](double at) { GfxHelper::setAlpha(flashView, at); },
                                          [flashView] { if (flashView) flashView->deleteLater(); });
                      });
  });

  // The panels are shown at zero alpha and would take presses before they can be seen. They fade
  // in from 0.8 to 1.2 seconds, and the block is lifted at kPanelsReady.
  setPanelsBlocked(true);
  for (QWidget* panel : {viewButtonsLeft_, viewButtonsRight_}) {
    GfxHelper::setAlpha(panel, 0);
    panel->show();
    intro_.after(panel, 0.8, [panel] { GfxHelper::animateAlpha(panel, 1, 0.4); });
  }
  intro_.after(this, kPanelsReady, [this] { setPanelsBlocked(false); });
}

// ---- Layout ----

void MainMenuViewController::resizeEvent(QResizeEvent* event) {
  TQViewController::resizeEvent(event);
  layoutViews();
}

void MainMenuViewController::layoutViews() {
  // The panels hang from the bottom edge: at height 320 they start at 320 - 76 - 12 = 232. In the
  // badge's height, the inner max keeps the upper limit from falling below the lower one, which
  // std::clamp does not allow; in a low window the badge therefore keeps kHeight.
  const int panelTop = height() - kPanelHeight - kMargin;
  // A wider window grows the badge as far as the room above the thanks
  // line lets it.
  const int badgeHeight = std::clamp(MenuBadge::kHeight * width() / GameWindow::kCanvasWidth, MenuBadge::kHeight,
                                     std::max(MenuBadge::kHeight, panelTop - 18 - kBadgeTop));
  badge_->setGeometry(0, kBadgeTop, width(), badgeHeight);
  // Three margins: left, middle and right. At width 480 each panel gets (480 - 36) / 2 = 222, and
  // the right one starts at 246 and ends at 468.
  const int panelWidth = (width() - 3 * kMargin) / 2;
  viewButtonsLeft_->setGeometry(kMargin, panelTop, panelWidth, kPanelHeight);
  btnNewGame_->setGeometry(0, 0, panelWidth, 42);
  // New Game takes 42 pixels, the gap 6 and Continue the remaining 28 of the panel's 76.
  btnContinueGame_->setGeometry(0, 48, panelWidth, kPanelHeight - 48);
  viewButtonsRight_->setGeometry(2 * kMargin + panelWidth, panelTop, panelWidth, kPanelHeight);
  const std::array<TQButton*, 5> icons = {btnSound_, btnMusic_, btnLanguage_, btnContactUs_, btnAbout_};
  const int gap = 6;
  // Square, as wide as a fifth of the panel but never taller than it; in a
  // very wide window the row stands in the panel's middle.
  const int side = std::min((panelWidth - gap * 4) / 5, kPanelHeight);
  // A panel of 222 gives sides of 39, a row of 219 and a left offset of 1. A panel of 600 would
  // give sides of 115, so the height caps them at 76; the row is then 404 wide and starts at 98.
  const int rowLeft = (panelWidth - (5 * side + 4 * gap)) / 2;
  for (std::size_t i = 0; i < icons.size(); ++i)
    icons[i]->setGeometry(rowLeft + static_cast<int>(i) * (side + gap), kPanelHeight - side, side, side);
  // Sixteen pixels high, ending 2 above the panels. The 18 is the same one taken off the badge's
  // room, so the two must change together.
  lblLangThanks_->setGeometry(0, panelTop - 18, width(), 16);
  // A flash still running when the window is resized has to go on covering all of it.
  for (QWidget* flash : findChildren<QWidget*>(QStringLiteral("viewFlash"), Qt::FindDirectChildrenOnly))
    flash->setGeometry(rect());
}

// ---- Presses ----

bool MainMenuViewController::isGameLocked() {
  // More than a query: when locked it also plays the error sound and opens the upgrade popup.
  // Callers therefore ask once per press and just return on true.
  if (!GameKeyFactory::isMinSoftwareLockout()) return false;
  SoundFactory::sharedInstance().playEffect(SoundEffect::Error);
  showSoftwareUpgradePopup();
  return true;
}

void MainMenuViewController::showSoftwareUpgradePopup() {
  displayHorizontalImageQuestionDialog(text("Misc_ForceSwUpgrade"), "AppStore", [] {
    platform::Platform::urlOpener().open(platform::Platform::settings().storePageUrl());
  });
}

void MainMenuViewController::newGamePressed() {
  // The checks stop at the first that refuses, so a press leads to one dialog at most. click() is
  // called only once all of them have passed.
  if (isGameLocked() || refused(SaveNotices::newCareerRefusal()) ||
      refused(NewCareer::roomRefusal(platform::Platform::paths().bundleRoot)))
    return;
  click();
  // With no career to load there is nothing to warn about, so the new game starts at once;
  // otherwise it waits for the dialog's callback.
  if (!GameFactory::isLoadAvailable()) {
    newGame();
    return;
  }
  QPointer<MainMenuViewController> self(this);
  displayQuestionDialog(text("MainMenu_NewGameWarn"), [self] {
    if (self) self->newGame();
  });
}

void MainMenuViewController::newGame() {
  // The archives are extracted in the background; the world is built from
  // them on the main thread, where the hub lives. The adoption is queued on
  // the main queue before the popup hears the work has ended, so the popup
  // is still up while the world is built.
  auto result = std::make_shared<NewCareer::Result>();
  // Read here and copied into both lambdas, so the background work touches nothing of the screen.
  // The shared result lives until the last callback holding it is gone.
  const auto bundle = platform::Platform::paths().bundleRoot;
  auto workload = [result, bundle] {
    *result = NewCareer::prepareFiles(bundle);
    // Posted only after the result has been written, so the main thread reads a finished value.
    // Failed files are not adopted.
    platform::Platform::dispatcher().postMain([result] {
      if (result->ok) NewCareer::adopt();
    });
  };
  QPointer<MainMenuViewController> self(this);
  auto completed = [self, result, bundle] {
    // The adoption does not depend on the screen; only what is shown next does.
    if (!self) return;
    if (!result->ok) {
      self->displayDialog(NewCareer::failureText(*result, bundle));
      return;
    }
    if (TQViewController* next = GameViewFactory::createClubView()) self->vcShow(next);
  };
  displayPopup(GameViewFactory::popupProgressWithTitle(text("Misc_PleaseWait"), false, kNewCareerBarTime,
                                                       std::move(workload), std::move(completed)));
}

void MainMenuViewController::continueGamePressed() {
  if (isGameLocked() || refused(SaveNotices::continueRefusal())) return;
  click();
  // Under a popup with no minimum time: a quick load flashes by, a slow one
  // shows that the game is busy rather than frozen.
  QPointer<MainMenuViewController> self(this);
  displayPopup(GameViewFactory::popupProgressWithTitle(
      text("Misc_PleaseWait"), true, 0,
      [] {
        // The order matters: loadAll runs before continueGame, and the hub is opened only by the
        // completion callback below.
        GameFactory::sharedInstance().loadAll();
        GameFactory::sharedInstance().continueGame();
      },
      [self] {
        if (!self) return;
        // One lambda serves both paths: called directly, or passed to the notice's dialog so that
        // the hub waits for it. It checks the screen again because the dialog may stay open for a
        // while.
        auto openHub = [self] {
          if (!self) return;
          if (TQViewController* hub = GameViewFactory::gameMenuView()) self->vcShow(hub);
        };
        // A career loaded from the save before the newest is never silent.
        if (const auto notice = SaveNotices::afterContinue())
          self->displayDialog(*notice, openHub);
        else
          openHub();
      }));
}

// Returns true when there was a reason and the press has been answered with a sound and a dialog;
// an empty optional lets the press go on. The Continue button is refreshed because the check may
// have found that its state no longer holds.
bool MainMenuViewController::refused(const std::optional<std::string>& why) {
  if (!why) return false;
  SoundFactory::sharedInstance().playEffect(SoundEffect::Error);
  displayDialog(*why);
  refreshContinueBtn();
  return true;
}

void MainMenuViewController::aboutPressed() {
  click();
  if (TQViewController* about = GameViewFactory::aboutView()) vcShow(about);
}

void MainMenuViewController::soundPressed() {
  // Switched before click(), so click() already runs under the new setting.
  GameOptions::setSound(!GameOptions::isSound());
  refreshSoundBtns();
  click();
}

void MainMenuViewController::musicPressed() {
  click();
  GameOptions::setMusic(!GameOptions::isMusic());
  refreshSoundBtns();
  // Reads the value just stored, so this decides between starting and stopping by the new state.
  if (GameOptions::isMusic())
    SoundFactory::sharedInstance().playMusicPlayListShuffled(true, true);
  else
    SoundFactory::sharedInstance().stopMusic();
}

void MainMenuViewController::btnLanguagePressed() {
  click();
  // The choice is stored first, then handed to LanguageHelper, and the labels come last:
  // refreshTexts looks its strings up there and would otherwise fetch them in the old language.
  GameOptions::setLangauge(MenuRules::nextLanguage(static_cast<int>(GameOptions::getLanguage())));
  LanguageHelper::setLanguage(GameOptions::getLanguage());
  refreshButtonsLabels();
  refreshLangThanks();
  refreshTexts();
  refreshSoundBtns();
}

void MainMenuViewController::contactUsPressed() {
  click();
  QPointer<MainMenuViewController> self(this);
  // Both answers lead to a mail; the first attaches the exported data, the second attaches
  // nothing.
  displayQuestionDialog(
      text("MainMenu_ContactUsAttach"), [self] { if (self) self->emailBug(); },
      [self] { if (self) self->emailGeneral(); });
}

void MainMenuViewController::emailBug() {
  click();
  // The export must come before the mail, which attaches the file by its path.
  UserDefaultsImportExport::exportUserDefaultsToDefaultFile();
  Helper::sendEmailTo({platform::Platform::settings().supportMail()}, text("MainMenu_ContactUsBug"),
                      {UserDefaultsImportExport::getExportFilePath().string()});
}

void MainMenuViewController::emailGeneral() {
  click();
  Helper::sendEmailTo({platform::Platform::settings().supportMail()}, text("MainMenu_ContactUsComment"), {});
}

// ---- House ad ----

bool MainMenuViewController::isTopScreen() const {
  // A screen that is in no window does not count as the top one.
  const GameWindow* window = GameWindow::of(this);
  return window && window->topViewController() == this;
}

void MainMenuViewController::showAd() {
  // The random function itself is passed, not a result, so the rule decides whether to call it.
  if (!MenuRules::shouldAskForAd(GameOptions::getRunCount(), &HelperMaths::randomBoolean)) return;
  QPointer<MainMenuViewController> self(this);
  RemoteAdFactory::sharedInstance().getRemotAd([self](const std::shared_ptr<RemoteAdEntry>& entry) {
    // The entry arrives through a callback, by which time the player may have opened another
    // screen or the menu may be gone, so both are checked again.
    if (!self || !MenuRules::shouldShowAd(entry.get(), self->isTopScreen())) return;
    // The panel gets the question rather than an answer, so it can ask again later whether the
    // menu is still on top.
    RemoteAdPanel::present(self, entry, [self] { return self && self->isTopScreen(); });
  });
}

}  // namespace kelvray::ui
