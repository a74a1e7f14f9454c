#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "platform/Dispatcher.h"
#include "ui/framework/TQViewController.h"
#include "rules/squad/SquadRules.h"

class QLabel;

namespace kelvray {
class Team;
}

namespace kelvray::ui {

class SquadListModel;
class SquadTableView;
class TQButton;

// The players and manager of one club, any club of the world, in the
// career's shared order. For the user's own club a row opens the person's
// popup and the screen carries out what was chosen there (a replacement
// search, the transfer list, the sale for a bid, the upgrades); for another
// club a row offers to buy the person. The buttons lead to the club's
// fixtures, scorers and league.
//
// The screen keeps the club's uuid and the people's uuids only, and reads
// everything else from the career at each refresh.
class SquadViewController : public TQViewController {
  Q_OBJECT
 public:
  static constexpr double kRowMoveSeconds = 0.5;

  explicit SquadViewController(QWidget* parent = nullptr);
  ~SquadViewController() override;

  // The club to show; null shows no club (an empty list). A screen never
  // given a club shows the user's.
  void setTeam(Team* team);
  // The club shown, from the career; nullptr when there is none.
  Team* team() const;
  bool isUserTeam() const;

  void languageSetup() override;
  void didAppear() override;

  // ---- Presses ----
  void btnBackPressed();
  void btnSortPressed();
  void btnFixturePressed();
  void btnTopScoreresPressed();
  void btnLeaguePressed();
  void rowPressed(int row);

  // ---- Refreshes ----
  // Stores the order and shows its name on the sort button.
  void setSort(int order);
  void refreshTitle();
  void refreshLeagueButton();
  // The list afresh in the stored order: with `animateRows` each row moves
  // from its old place to its new one, then the list reloads; otherwise it
  // reloads at once, first going to the top with `setToTop`.
  void refreshTeam(bool animateRows, bool setToTop);
  // Carries out a popup's answer for the person.
  void handlePoppupResponse(int result, const SquadPerson& person);
  // Buying a person of another club: the refusals, or the question and the
  // purchase, after which `complete` runs.
  void transferIn(const SquadPerson& person, std::function<void()> complete);

  const std::vector<SquadRules::Row>& rows() const;
  SquadTableView* table() const { return table_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  // The rows shown afresh for the people listed, keeping the scroll.
  void reloadRows();
  void open(QWidget* made);
  void fitButtonCaptions();
  void layoutViews();

  // Unset: the user's club; -1: no club.
  std::optional<int> teamUuid_;
  std::vector<SquadRules::Entry> squad_;
  std::optional<platform::Dispatcher::TimerId> rowMoveTimer_;

  QWidget* viewHeader_ = nullptr;
  TQButton* btnBack_ = nullptr;
  QLabel* imgTitle_ = nullptr;
  QLabel* lblTitle_ = nullptr;
  TQButton* btnSort_ = nullptr;
  SquadTableView* table_ = nullptr;
  SquadListModel* model_ = nullptr;
  TQButton* btnTopScorers_ = nullptr;
  TQButton* btnFixtures_ = nullptr;
  TQButton* btnLeague_ = nullptr;
  QLabel* lblLeague_ = nullptr;
};

}  // namespace kelvray::ui
