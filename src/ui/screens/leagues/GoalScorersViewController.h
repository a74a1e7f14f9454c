#pragma once

#include <vector>

#include "ui/framework/TQViewController.h"
#include "ui/screens/leagues/LeagueChrome.h"
#include "rules/leagues/ScorerRules.h"

class QLabel;

namespace kelvray {
class SuperLeague;
class Team;
}  // namespace kelvray

class QPainter;

namespace kelvray::ui {

class PaintedList;
class TQButton;

// The league scorers, or the league assists, of one club or of a whole
// league: best first, each with his role, country, club and both counts.
// Every appearance starts on goals.
class GoalScorersViewController : public TQViewController {
  Q_OBJECT
 public:
  static constexpr int kRowHeight = 32;

  explicit GoalScorersViewController(QWidget* parent = nullptr);

  // The club to list; none lists the whole league.
  void setSelectedTeam(Team* team);
  void setSelectedLeague(SuperLeague* league);
  Team* selectedTeam() const;
  SuperLeague* selectedLeague() const;

  void languageSetup() override;

  void refreshData(int mode, bool animButtons);
  void refreshTitle(int mode);
  void refreshButtons(int mode, bool anim);

  void btnBackPressed();
  void btnGoalsPressed();
  void btnAssistsPressed();

  int displayMode() const { return displayMode_; }
  const std::vector<ScorerRules::Row>& rows() const { return rows_; }
  PaintedList* table() const { return tblPlayers_; }

 private:
  void paintRow(QPainter& painter, const QRect& rect, int row) const;

  // The club by uuid and the league by its place among the world's
  // leagues: never pointers into a world that a load could replace.
  int selectedTeam_ = -1;
  int selectedLeague_ = -1;
  int displayMode_ = ScorerRules::kGoals;
  // What the list shows; the players themselves are not kept.
  std::vector<ScorerRules::Row> rows_;

  LeagueChrome chrome_;
  QWidget* viewHead_ = nullptr;
  QLabel* lblNone_ = nullptr;
  PaintedList* tblPlayers_ = nullptr;
  TQButton* btnGoals_ = nullptr;
  TQButton* btnAssists_ = nullptr;
};

}  // namespace kelvray::ui
