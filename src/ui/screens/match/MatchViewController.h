#pragma once

#include <QLabel>
#include <QWidget>
#include <array>
#include <memory>
#include <vector>

#include "match/MatchPlayback.h"
#include "ui/framework/TQViewController.h"
#include "rules/match/SpeedPanelModel.h"

namespace kelvray {
class MatchReport;
}

namespace kelvray::ui {

class TeamSheets;
class TQButton;

// The user's match of the week, played out live: a header with the round,
// competition, ground and crowd; both clubs with badge, name and live
// score; the two team sheets with the ratings column between them that
// opens at full time; the one-line event area for the clock and the
// commentary; and at the bottom the kick-off (later next) button or the
// speed buttons. The replay itself is the playback's; this draws it and
// forwards the presses.
class MatchViewController final : public TQViewController, private MatchPlaybackListener {
  Q_OBJECT
 public:
  static constexpr int kBadgeSide = 24;

  explicit MatchViewController(QWidget* parent = nullptr);
  ~MatchViewController() override;

  // The user's report, and every report of the week for the summary.
  void setReport(std::shared_ptr<MatchReport> report, std::vector<std::shared_ptr<MatchReport>> weeklyReports);

  // Prepares the match once: a screen shown again never replays it.
  void onFirstShow() override;
  void languageSetup() override;
  void didAppear() override;

  void btnStartEndPressed();
  // The speed buttons, 1x to 25x by index.
  void btnGameSpeedPressed(std::size_t index);

  MatchPlayback* playback() const { return playback_.get(); }
  TeamSheets* sheets() const { return sheets_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  // ---- What the playback asks for ----
  void showEventText(const std::string& text, std::uint32_t background, std::uint32_t textColour) override;
  void refreshScore() override;
  void reloadRows() override;
  void showStartPanel() override { showStartEndPanel(); }
  void showGameSpeedPanel() override;
  void revealRatings(std::function<void()> done) override;
  void pressStart() override { btnStartEndPressed(); }
  void toNextScreen() override;

  void buildHeader();
  void buildTeamPanel(bool home);
  void buildBottomPanels();
  void layoutViews();
  void fitHeader();
  void fitEventText();
  void fitTeamNames();
  void refreshHeader();
  void refreshTeamHeader();
  void showStartEndPanel();
  void refreshStartEndPanel();
  void refreshGameSpeedPanel();
  void refreshGameSpeedSelected();

  std::shared_ptr<MatchReport> report_;
  std::vector<std::shared_ptr<MatchReport>> weeklyReports_;
  std::unique_ptr<MatchPlayback> playback_;

  QWidget* viewHeader_ = nullptr;
  QLabel* lblHeaderDate_ = nullptr;
  QLabel* lblHeaderCompetition_ = nullptr;
  QLabel* lblHeaderStadium_ = nullptr;
  std::array<QWidget*, 2> viewTeam_{};
  std::array<QLabel*, 2> lblTeamName_{};
  std::array<QLabel*, 2> lblScore_{};
  std::array<QLabel*, 2> imgBadge_{};
  TeamSheets* sheets_ = nullptr;
  QWidget* viewEventDesc_ = nullptr;
  QLabel* lblEventDesc_ = nullptr;
  QWidget* viewGameSpeed_ = nullptr;
  std::array<TQButton*, SpeedPanelModel::kButtons> btnMatchSpeed_{};
  QWidget* viewStartEndPanel_ = nullptr;
  TQButton* btnStartEndMatch_ = nullptr;
};

}  // namespace kelvray::ui
