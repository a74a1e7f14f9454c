// How the play-through moves about the screens and what it looks at on
// each: presses as a player makes them, popups closed as a player closes
// them, and the faults seen on the way written down once each.

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QPointer>
#include <iostream>

#include "acceptance/PlayThrough.h"
#include "model/career/GameFactory.h"
#include "ui/framework/GameWindow.h"
#include "ui/framework/GenericPopupViewController.h"
#include "ui/framework/InputBlocker.h"
#include "ui/framework/PopupHost.h"
#include "ui/framework/ScreenStack.h"
#include "ui/framework/TQViewController.h"
#include "ui/framework/controls/TQButton.h"
#include "ui/framework/popups/DialogImagePopupViewController.h"
#include "ui/framework/popups/HelpPopupViewController.h"
#include "ui/screens/hub/GameMenuViewController.h"
#include "ui/screens/leagues/PaintedList.h"
#include "rules/hub/HubModel.h"
#include "week/SeasonInvariants.h"

namespace kelvray::testing {

namespace {

using namespace ui;

// The extra 0.05 seconds carries a wait past the end of the fade, so what is read next is not
// taken halfway through it.
constexpr double kAfterFade = ScreenStack::kFadeSeconds + 0.05;
constexpr double kAfterSlide = GenericPopupViewController::kSlideOutSeconds + 0.05;

GameFactory& career() { return GameFactory::sharedInstance(); }

// KELVRAY_PLAYTHROUGH_TRACE=1 writes every popup closed and every press not
// made (a hidden or disabled control) to the output.
bool tracing() { return !qgetenv("KELVRAY_PLAYTHROUGH_TRACE").isEmpty(); }

// Visibility is asked relative to the popup. Each name is led by a space, so a popup without
// visible buttons gives an empty string.
std::string buttonsOf(const GenericPopupViewController* popup) {
  std::string names;
  for (const QAbstractButton* button : popup->findChildren<QAbstractButton*>())
    if (button->isVisibleTo(popup)) names += " " + button->objectName().toStdString();
  return names;
}

}  // namespace

// ---- Moving about ----

TQViewController* PlayThrough::top() const { return window ? window->screenStack()->top() : nullptr; }
GenericPopupViewController* PlayThrough::popup() const { return window ? window->popupHost()->current() : nullptr; }
// Null whenever another screen is on top, so a press on hub() made from the wrong place fails in
// pressAndStay.
GameMenuViewController* PlayThrough::hub() const { return qobject_cast<GameMenuViewController*>(top()); }

// Also the first part of seenState, so a popup opening or closing counts as a change after a
// press.
std::string PlayThrough::topName() const {
  std::string name = top() ? top()->screenName().toStdString() : "nothing";
  if (popup()) name += std::string(" under ") + popup()->metaObject()->className();
  return name;
}

// Returns whether the click was made, not whether it had an effect; a press that changes nothing
// is a fault but still returns true. A popup the press opens stays open for the caller to answer.
bool PlayThrough::pressAndStay(const QWidget* root, const char* name, const std::function<std::string()>& state) {
  if (!root) {
    ADD_FAILURE() << "no screen to press " << name << " on";
    return false;
  }
  auto* control = root->findChild<QWidget*>(QString::fromLatin1(name));
  if (!control) {
    fault(std::string("no control named ") + name + " on " + root->metaObject()->className(), topName());
    return false;
  }
  // A player cannot press what is hidden or disabled (a chevron at the end
  // of the leagues, say): the press is not made.
  settleStack();
  if (!control->isVisibleTo(window.get()) || !control->isEnabled()) {
    if (tracing()) std::cout << "[ not pressed ] " << name << " on " << topName() << "\n";
    return false;
  }
  // Taken only after the stack has settled, so the end of an earlier fade is not mistaken for the
  // effect of this press.
  const std::string before = seenState(state);
  click(control);
  runFor(kAfterFade);
  // A control that changes nothing a player can see is a control that is
  // not connected, or one the step did not need to press.
  if (seenState(state) == before) {
    // A list glides where a press sends it for a little longer than a fade.
    runFor(PaintedList::kScrollSeconds);
    if (seenState(state) == before) fault(std::string("pressing ") + name + " changed nothing", topName());
  }
  return true;
}

// Popups are closed even when the press was not made, so the caller goes on from the bare screen
// either way.
bool PlayThrough::press(const QWidget* root, const char* name, const std::function<std::string()>& state) {
  const bool pressed = pressAndStay(root, name, state);
  closePopups();
  return pressed;
}

// Does nothing without a popup. The wait outlasts the slide-out before the caller looks at popup()
// again.
void PlayThrough::answer(const char* button) {
  if (!popup()) return;
  click(popup(), button);
  runFor(kAfterSlide);
}

void PlayThrough::closePopups() {
  // Closing one popup can bring up the next, hence the loop. The limit of eight keeps a popup that
  // always returns from hanging the run; what is still open then is left for expectNoPopupLeft to
  // report.
  for (int guard = 0; guard < 8 && popup(); ++guard) {
    GenericPopupViewController* shown = popup();
    checkShown(std::string("popup ") + shown->metaObject()->className() + " over " + top()->screenName().toStdString());
    const auto visible = [shown](const char* name) {
      auto* button = shown->findChild<QAbstractButton*>(QString::fromLatin1(name));
      return button && button->isVisibleTo(shown);
    };
    if (tracing()) {
      auto* text = shown->findChild<QLabel*>(QStringLiteral("lblMessage"));
      std::cout << "[ popup    ] " << shown->metaObject()->className() << " over " << top()->screenName().toStdString()
                << ": " << (text ? text->text().toStdString() : std::string()) << " |" << buttonsOf(shown) << "\n";
    }
    // The order matters: help and review popups are known by type or image before any button is
    // looked at. A popup showing both btnOk and btnYes is a question, so it skips the btnOk branch
    // and is declined with btnNo.
    if (qobject_cast<HelpPopupViewController*>(shown)) {
      answer("btnDismiss");
    } else if (auto* dialog = qobject_cast<DialogImagePopupViewController*>(shown);
               dialog && dialog->image() == HubModel::kReviewImage) {
      answer("btnNo");
    } else if (visible("btnOk") && !visible("btnYes")) {
      answer("btnOk");
    } else if (visible("btnNo")) {
      // A question the step did not ask for: the player declines it.
      answer("btnNo");
    } else {
      auto* text = shown->findChild<QLabel*>(QStringLiteral("lblMessage"));
      fault(std::string("an unexpected popup ") + shown->metaObject()->className() + " (" +
                (text ? text->text().toStdString() : std::string()) + ";" + buttonsOf(shown) + ")",
            topName());
      // Dismissed through the host, as no known button closes it; the fault is already noted and
      // the walk can go on.
      window->popupHost()->dismissCurrent({});
      settle();
    }
  }
}

// The condition is asked before each step and once more after the loop, so it must bear being
// asked again once true. Whole steps are run, so the limit can be overshot: step 0.1 with limit
// 0.25 runs three steps, 0.3 seconds.
bool PlayThrough::runUntil(const std::function<bool()>& done, double step, double limit) {
  for (double t = 0; t < limit && !done(); t += step) runFor(step);
  return done();
}

void PlayThrough::backTo(TQViewController* screen, const std::string& from) {
  for (int guard = 0; guard < 6 && top() != screen; ++guard) {
    // Leaving may destroy the screen; a QPointer then turns null, so the comparison below does not
    // rest on a dangling address.
    QPointer<TQViewController> leaving = top();
    pressAndStay(leaving, "btnBack");
    if (top() == leaving) {
      fault("Back does not leave " + leaving->screenName().toStdString(), from);
      // After the fault the screen is left directly, so one dead Back button does not end the
      // whole tour.
      leaving->vcBack(false);
      settle();
    }
    closePopups();
  }
  EXPECT_EQ(top(), screen) << "Back from " << from << " ends on " << topName();
  expectNoPopupLeft(from);
}

// The hub is searched for in the whole stack because another screen usually covers it. The ASSERT
// ends only this function; a caller that must stop too has to check for the fatal failure.
void PlayThrough::backToHub(const std::string& from) {
  TQViewController* hubScreen = nullptr;
  for (TQViewController* screen : window->screenStack()->screens())
    if (qobject_cast<GameMenuViewController*>(screen)) hubScreen = screen;
  ASSERT_NE(hubScreen, nullptr) << "the hub left the stack";
  backTo(hubScreen, from);
  checkShown("the hub, back from " + from);
}

// Waits at most 3 seconds for the fade and the input blocker, and returns without a fault if they
// last longer.
void PlayThrough::settleStack() {
  runUntil([this] { return !window->screenStack()->isFading() && !InputBlocker::isBlocked(top()); }, 0.05, 3);
}

// ---- What is seen ----

std::string PlayThrough::seenState(const std::function<std::string()>& kept) const {
  // A text fingerprint of what is visible, compared before and after a press. The caller's kept
  // adds state that no widget here would show.
  std::string state = topName() + (kept ? "\n" + kept() : std::string());
  for (const QWidget* root : {static_cast<const QWidget*>(top()), static_cast<const QWidget*>(popup())}) {
    if (!root) continue;
    // The address tells apart two screens of the same class and name, so moving from one to the
    // other counts as a change.
    state += "\n" + std::to_string(reinterpret_cast<std::uintptr_t>(root));
    for (const QWidget* widget : root->findChildren<QWidget*>()) {
      if (!widget->isVisibleTo(root)) continue;
      if (const auto* label = qobject_cast<const QLabel*>(widget)) {
        state += "|" + label->text().toStdString();
      } else if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
        // An enabled, unchecked button "OK" adds "|OK+o" and its icon's cache key, which differs
        // once another icon is set.
        state += "|" + button->text().toStdString() + (button->isEnabled() ? "+" : "-") +
                 (button->isChecked() ? "x" : "o") + std::to_string(button->icon().cacheKey());
        if (const auto* look = qobject_cast<const TQButton*>(button))
          state += std::to_string(look->shownLookState()) + look->iconName();
      } else if (const auto* view = qobject_cast<const QAbstractItemView*>(widget); view && view->model()) {
        const QAbstractItemModel& model = *view->model();
        state += "|rows " + std::to_string(model.rowCount()) + " at " +
                 std::to_string(view->verticalScrollBar()->value());
        // Only the first column of the first 30 rows is read; a change further down shows only
        // through the row count or scroll position.
        for (int row = 0; row < std::min(model.rowCount(), 30); ++row)
          state += ";" + model.data(model.index(row, 0)).toString().toStdString();
      } else if (const auto* area = qobject_cast<const QScrollArea*>(widget)) {
        state += "|at " + std::to_string(area->verticalScrollBar()->value());
      }
    }
  }
  // Balance and week are read only once a career has started. They make a press that only moves
  // money count as a change.
  if (careerStarted)
    state += "\n" + std::to_string(career().userFinance().getBalance()) + " week " +
             std::to_string(career().userSeason().weekOfYearNo());
  return state;
}

// Call it while the screen or popup is still up: closePopups does so before it answers. Console
// faults are put down to the step given here.
void PlayThrough::checkShown(const std::string& step) {
  if (top()) {
    screensSeen.insert(top()->screenName().toStdString());
    for (const std::string& shown : keys.keysShownUnder(top())) fault("a text key shown: " + shown, step);
  }
  if (popup()) {
    screensSeen.insert(popup()->metaObject()->className());
    popupsSeen.insert(popup()->metaObject()->className());
    for (const std::string& shown : keys.keysShownUnder(popup())) fault("a text key shown: " + shown, step);
  }
  for (const std::string& line : console.newFaults()) fault("console: " + line, step);
}

void PlayThrough::fault(const std::string& what, const std::string& step) {
  const std::string where = "season " + std::to_string(season) + ", week " +
                            (careerStarted ? std::to_string(career().userSeason().weekOfYearNo()) : std::string("-")) +
                            ", " + step;
  // The map is keyed by the fault's text, so emplace keeps the first place and a repeat adds no
  // failure. Wording that varies, such as an amount within the text, makes a separate entry.
  if (faults.emplace(what, where).second) ADD_FAILURE() << what << "\n  first seen at: " << where;
}

// Reports the popup but leaves it open.
void PlayThrough::expectNoPopupLeft(const std::string& step) {
  if (popup()) fault(std::string("a popup left open: ") + popup()->metaObject()->className(), step);
}

void PlayThrough::expectCareerWhole(const std::string& when, const std::map<int, std::string>* expectedLeagues) {
  // Puts the moment checked into each failure the helpers below report.
  SCOPED_TRACE(when);
  const GameData& world = career().gameData();
  seasons::expectLeaguesWhole(world, expectedLeagues);
  seasons::expectNoNegativeCounters(world);
  seasons::expectMoneyMatchesLedger(career().userFinance(), carried);
}


}  // namespace kelvray::testing
