#pragma once

#include <functional>

#include "ui/framework/GenericPopupViewController.h"
#include "rules/squad/SquadRules.h"

class QGridLayout;
class QLabel;

namespace kelvray {
class FootyManager;
class FootyPerson;
class FootyPlayer;
}  // namespace kelvray

namespace kelvray::ui {

class TQButton;

// The actions on one of the user's own people: who he is (role, name,
// stars, reputation) over a few buttons. A button slides the panel out and
// hands its answer (SquadActions::Result) to the completion once the popup
// has gone; the back button closes at once with no answer.
class PersonPopupViewController : public GenericPopupViewController {
  Q_OBJECT
 public:
  using Completion = std::function<void(int result)>;

  explicit PersonPopupViewController(QWidget* parent = nullptr);

  void setCompletedBlock(Completion completion) { completion_ = std::move(completion); }
  const SquadPerson& person() const { return person_; }

  void viewDidLoad() override;
  void languageSetup() override;
  bool canCancel() const override { return true; }
  void cancel() override { btnBackPressed(); }

  void btnBackPressed();
  void btnSearchPressed();
  void btnUpgradePressed();

 protected:
  void setPerson(const SquadPerson& person) { person_ = person; }
  // The person as the career holds him now; nullptr when he is gone.
  FootyPerson* currentPerson() const;
  // A subclass adds its own buttons to the grid, below the header.
  virtual void addButtons(QGridLayout* grid, QWidget* panel);
  // Answers with `result` after the slide out; `effect` plays first.
  void finished(int result, int effect = 1);
  TQButton* makeButton(QWidget* panel, const char* name);

  TQButton* btnSearch_ = nullptr;
  TQButton* btnUpgrade_ = nullptr;

 private:
  SquadPerson person_;
  Completion completion_;
  bool answered_ = false;
  QLabel* lblPositon_ = nullptr;
  QLabel* lblTitle_ = nullptr;
  QLabel* imgStar_ = nullptr;
  QLabel* lblRep_ = nullptr;
  TQButton* btnBack_ = nullptr;
};

class PlayerPopupViewController final : public PersonPopupViewController {
  Q_OBJECT
 public:
  explicit PlayerPopupViewController(QWidget* parent = nullptr);
  void setPlayer(const FootyPlayer& player);

  void languageSetup() override;
  void refreshBidButton();
  // The sale price his bid fetches now.
  std::int32_t getBidAmt() const;

  void btnListPressed();
  void btnSellPressed();

 protected:
  void addButtons(QGridLayout* grid, QWidget* panel) override;

 private:
  TQButton* btnList_ = nullptr;
  TQButton* btnSell_ = nullptr;
};

class ManagerPopupViewController final : public PersonPopupViewController {
  Q_OBJECT
 public:
  explicit ManagerPopupViewController(QWidget* parent = nullptr);
  void setManager(const FootyManager& manager);
};

}  // namespace kelvray::ui
