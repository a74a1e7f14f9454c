#pragma once

#include <string>
#include <vector>

#include "model/world/FixtureEntry.h"
#include "ui/framework/TQViewController.h"
#include "rules/leagues/FixtureListRules.h"
#include "ui/screens/leagues/LeagueChrome.h"

class QPainter;

namespace kelvray::ui {

class PaintedList;
class TQButton;

// A list of fixtures (a league's season, or one club's) in play order,
// headed by competition and matchday, the results in, the beaten sides
// faded. It opens at the next fixtures to play; up, home and down jump to
// the first, the next and the last.
class FixturesViewController : public TQViewController {
  Q_OBJECT
 public:
  static constexpr int kHeaderRowHeight = 50;
  static constexpr int kRowHeight = 32;

  explicit FixturesViewController(QWidget* parent = nullptr);

  // Fixtures are shared with the league that plays them and stay valid
  // whatever happens to the career.
  void setFixtures(FixtureList fixtures) { fixtures_ = std::move(fixtures); }
  void setHeaderTitle(std::string title) { headerTitle_ = std::move(title); }

  void languageSetup() override;
  void didAppear() override;

  void jumpToNextFixtures();
  void scrollToRow(int row);

  void btnBackPressed();
  void btnUpPressed();
  void btnHomePressed();
  void btnDownPressed();

  const FixtureList& sortedFixtures() const { return sortedFixtures_; }
  const std::vector<FixtureListRules::Row>& rows() const { return rows_; }
  PaintedList* table() const { return tblFixtures_; }

 private:
  void reload();
  void paintRow(QPainter& painter, const QRect& rect, int row) const;

  FixtureList fixtures_;
  std::string headerTitle_;
  FixtureList sortedFixtures_;
  std::vector<FixtureListRules::Row> rows_;

  LeagueChrome chrome_;
  PaintedList* tblFixtures_ = nullptr;
};

}  // namespace kelvray::ui
