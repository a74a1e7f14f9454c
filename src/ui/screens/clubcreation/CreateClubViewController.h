#pragma once

#include <QLabel>
#include <QWidget>

#include "ui/framework/TQViewController.h"
#include "rules/clubcreation/ClubCreationForm.h"

namespace kelvray {
class Team;
}

namespace kelvray::ui {

class IconGrid;
class NameField;
class TQButton;
class TwoLineButton;

// The screen after a new career is built: found a new club (typed name and
// stadium, a nationality, one of the badges) or take over a club of the
// world, then Next sets the career up and opens the weekly hub. What it may
// do is the form's to say; this shows it.
class CreateClubViewController final : public TQViewController {
  Q_OBJECT
 public:
  CreateClubViewController();

  void languageSetup() override;
  void didAppear() override;

  const ClubCreationForm& form() const { return form_; }

  void refreshNationality();
  void refreshSelectedLogo();

  // The club chosen in the club picker: its details fill the locked form.
  void takeOver(const Team& club);

 private:
  void buildHeader(QWidget* header);
  QWidget* buildPanel();
  NameField* buildField(QWidget* parent, const char* frameName, const char* fieldName, QWidget** frame);
  void refresh();
  void refreshModeButtons();
  void pressNext();
  void pressNewClub();
  void pressExistingClub();
  void pressNationality();
  void pickBadge(int row);
  void flash(ClubCreationForm::Field field);
  // The club setup, then the weekly hub.
  void startGame();

  ClubCreationForm form_;
  QLabel* lblTitle_;
  QLabel* lblDesc_;
  TQButton* btnBack_;
  TQButton* btnNext_;
  TQButton* btnNewTeam_;
  TQButton* btnExistingTeam_;
  QWidget* viewTeamPanel_;
  QWidget* viewTeamName_;
  QWidget* viewStadiumName_;
  NameField* txtTeamName_;
  NameField* txtStadiumName_;
  TwoLineButton* btnNationality_;
  QWidget* viewTeamLogos_;
  IconGrid* collTeamLogos_;
};

}  // namespace kelvray::ui
