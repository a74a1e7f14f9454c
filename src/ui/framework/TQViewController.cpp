/*
 * Gives a full screen its navigation, popups, purchase check and backdrop. Navigation works
 * through the stack that holds the screen: a request is turned into a step by comparing Qt
 * meta-objects, and the stack then pushes or pops. The dialog helpers build a popup through the
 * factory and hand it to displayPopup, which passes it to the host of the surrounding game window.
 * A screen therefore needs to be on a stack to navigate and inside a game window to show popups.
 */
#include "ui/framework/TQViewController.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPalette>
#include <algorithm>
#include <typeinfo>

#include "foundation/GameOptions.h"
#include "model/career/GameFactory.h"
#include "platform/Console.h"
#include "services/SoundFactory.h"
#include "ui/framework/Colours.h"
#include "rules/common/Palette.h"
#include "ui/framework/GameViewFactory.h"
#include "ui/framework/GameWindow.h"
#include "ui/framework/GenericPopupViewController.h"
#include "ui/framework/PopupHost.h"
#include "ui/framework/ScreenStack.h"
#include "ui/framework/popups/DialogImagePopupViewController.h"
#include "ui/framework/popups/HelpPopupViewController.h"
#include "rules/common/Affordability.h"
#include "rules/common/HelpPanels.h"
#include "rules/common/NavigationRules.h"

namespace kelvray::ui {
namespace {

constexpr const char* kInProgressView = "inProgressView";

}  // namespace

TQViewController::TQViewController(QWidget* parent) : QWidget(parent) {}

TQViewController::~TQViewController() = default;

void TQViewController::runWillAppear() {
  // First-time setup runs before the texts are set, so languageSetup can fill widgets that
  // onFirstShow creates. A screen uncovered by a pop comes through here again and runs
  // languageSetup alone, which picks up a language changed in the meantime.
  if (firstShow_) {
    onFirstShow();
    firstShow_ = false;
  }
  languageSetup();
}

QString TQViewController::screenName() const {
  const QString full = QString::fromLatin1(metaObject()->className());
  // Keeps what follows the last colon: in kelvray::ui::TQViewController that colon is at index 12,
  // so the name starts at 13. Without a colon lastIndexOf gives -1 and the whole name is kept.
  return full.mid(full.lastIndexOf(':') + 1);
}

TQViewController* TQViewController::vcShow(TQViewController* screen, bool animated) {
  if (!screen) return stack_ ? stack_->top() : this;
  // The stack clears this pointer on leaving screens as soon as a pop begins, so a call made
  // during the fade also ends here.
  if (!stack_) {
    // Only a screen on the stack navigates; a stray call must not leak.
    platform::Console::line("vcShow: " + screenName().toStdString() + " is not on the screen stack");
    screen->deleteLater();
    return this;
  }
  // Screens are told apart by their meta-object; a class without its own
  // would be taken for its base, and showing it would quietly do nothing.
  if (typeid(*screen) != typeid(TQViewController) && screen->metaObject() == &TQViewController::staticMetaObject)
    platform::Console::line(std::string("vcShow: ") + typeid(*screen).name() + " declares no Q_OBJECT");
  // The two tests differ for subclasses: the first accepts identical meta-objects only, the second
  // also accepts a class derived from the other.
  const NavigationStep step = decideShow(
      stack_->screens(), screen,
      [](const TQViewController* a, const TQViewController* b) { return a->metaObject() == b->metaObject(); },
      [](const TQViewController* a, const TQViewController* b) { return a->metaObject()->inherits(b->metaObject()); });
  // A pop that removes this screen sets stack_ to null, so the stack is held in a local for the
  // calls that follow.
  ScreenStack* stack = stack_;
  switch (step.kind) {
    case NavigationStep::Kind::Nothing:
      // The screen passed in may already be on this stack, which then owns it; only one from
      // elsewhere is deleted.
      if (screen->stack_ != stack) screen->deleteLater();
      return this;
    case NavigationStep::Kind::PopTo:
      // Whatever the caller set on a new screen never reaches the one shown;
      // a screen the factory took from the stack is that one, and stays.
      if (screen->stack_ != stack) screen->deleteLater();
      // With index 0 on a stack of three screens, the bottom one stays and the two above it leave.
      stack->popToController(stack->screens()[step.index], animated);
      break;
    case NavigationStep::Kind::Push:
      stack->pushController(screen, animated);
      break;
  }
  logViewControllerStack();
  // The list of screens changes at once even when the change is animated, so this is already the
  // new top while the fade runs.
  return stack->top();
}

void TQViewController::vcBack(bool animated) {
  // Pops whichever screen is on top, even when called on one further down.
  if (stack_) stack_->popController(animated);
}

TQViewController* TQViewController::backViewController() const {
  if (!stack_ || stack_->screens().size() < 2) return nullptr;
  // Counted from the top of the stack, not from this screen: with three screens the result is
  // index 1, whichever of them asks.
  return stack_->screens()[stack_->screens().size() - 2];
}

// The template overload casts the result to T without a check, relying on this match. T needs its
// own Q_OBJECT: otherwise its meta-object is its base's, and a screen of another class could
// match.
TQViewController* TQViewController::getViewControllerIfOnStack(const QMetaObject& kind) const {
  if (!stack_) return nullptr;
  for (TQViewController* screen : stack_->screens())
    if (screen->metaObject()->inherits(&kind)) return screen;
  return nullptr;
}

void TQViewController::logViewControllerStack() const {
  const std::string line(28, '-');
  platform::Console::line(line);
  if (stack_)
    for (const TQViewController* screen : stack_->screens()) platform::Console::line(screen->screenName().toStdString());
  platform::Console::line(line);
}

bool TQViewController::hasShownHelpPanel(const std::string& helpKey) const {
  return GameOptions::hasShowHelp(helpKey);
}

bool TQViewController::displayHelpPanel(const std::string& helpKey, Block closeBlock) {
  const HelpPanels::Decision decision = HelpPanels::request(helpKey);
  // When the panel is not shown, closeBlock is dropped without running, so a caller that continues
  // from it must go on by itself on false.
  if (!decision.show) return false;
  displayPopup(GameViewFactory::popupHelpMessage(decision.text, std::move(closeBlock)));
  return true;
}

// Does not ask HelpPanels, so the panel shows at every call.
void TQViewController::displayHelpPanelCustom(const std::string& text, Block closeBlock) {
  displayPopup(GameViewFactory::popupCustomHelpMessage(text, std::move(closeBlock)));
}

void TQViewController::displayDialog(const std::string& text, Block okBlock) {
  displayPopup(GameViewFactory::popupDialogWithMessage(text, std::move(okBlock)));
}

void TQViewController::displayImageDialog(const std::string& text, const std::string& image, Block okBlock) {
  displayPopup(GameViewFactory::popupImageDialogWithMessage(text, image, std::move(okBlock)));
}

void TQViewController::displayQuestionDialog(const std::string& text, Block yesBlock, Block noBlock) {
  displayPopup(GameViewFactory::popupQuestionWithMessage(text, std::move(yesBlock), std::move(noBlock)));
}

void TQViewController::displayImageQuestionDialog(const std::string& text, const std::string& image, Block yesBlock,
                                                  Block noBlock) {
  displayPopup(
      GameViewFactory::popupQuestionImageWithMessage(text, image, std::move(yesBlock), std::move(noBlock)));
}

void TQViewController::displayHorizontalImageDialog(const std::string& text, const std::string& image,
                                                    Block okBlock) {
  displayPopup(GameViewFactory::popupHorizontalImageDialogWithMessage(text, image, std::move(okBlock)));
}

void TQViewController::displayHorizontalImageQuestionDialog(const std::string& text, const std::string& image,
                                                            Block yesBlock, Block noBlock) {
  displayPopup(GameViewFactory::popupHorizontalQuestionImageWithMessage(text, image, std::move(yesBlock),
                                                                        std::move(noBlock)));
}

// Takes over the popup: it goes to the window's host or, outside a game window, is deleted without
// being presented. Null is ignored.
void TQViewController::displayPopup(GenericPopupViewController* popup, bool animated) {
  if (!popup) return;
  if (GameWindow* window = GameWindow::of(this)) {
    window->popupHost()->present(popup, animated);
    return;
  }
  platform::Console::line("displayPopup: " + screenName().toStdString() + " is in no game window");
  popup->deleteLater();
}

bool TQViewController::checkCanAfford(std::int64_t cost, bool showPopup, bool showAmount,
                                      const std::optional<std::string>& description) {
  const std::int64_t balance = GameFactory::sharedInstance().userFinance().getBalance();
  const Affordability verdict = Affordability::check(balance, cost, showPopup, showAmount, description);
  // The presence of a message, not the verdict, decides whether the sound and dialog come. No
  // money is taken here; paying is left to the caller.
  if (verdict.message) {
    SoundFactory::sharedInstance().playEffect(SoundEffect::Error);
    displayHorizontalImageDialog(*verdict.message, "Money");
  }
  return verdict.affordable;
}

void TQViewController::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // The gradient spans the full height rather than the area being repainted, so a partial repaint
  // matches the pixels around it.
  QLinearGradient backdrop(0, 0, 0, height());
  backdrop.setColorAt(0, colourFromRGBA(palette::kScreenBackgroundTop));
  backdrop.setColorAt(1, colourFromRGBA(palette::kScreenBackgroundBottom));
  painter.fillRect(rect(), backdrop);
}

void TQViewController::addInProgressView() {
  // Repeated calls keep a single veil, so one removal is enough however often it was added.
  if (findChild<QWidget*>(QString::fromLatin1(kInProgressView), Qt::FindDirectChildrenOnly)) return;
  auto* veil = new QWidget(this);
  veil->setObjectName(QString::fromLatin1(kInProgressView));
  // A plain child widget paints no background of its own; without this the palette colour below
  // would not show. Alpha 64 of 255 darkens the screen by about a quarter.
  veil->setAutoFillBackground(true);
  QPalette palette = veil->palette();
  palette.setColor(QPalette::Window, QColor(0, 0, 0, 64));
  veil->setPalette(palette);
  veil->setGeometry(rect());
  veil->show();
  veil->raise();
}

void TQViewController::removeInProgressView() {
  // With no veil the search gives null, and deleting null does nothing.
  delete findChild<QWidget*>(QString::fromLatin1(kInProgressView), Qt::FindDirectChildrenOnly);
}

}  // namespace kelvray::ui
