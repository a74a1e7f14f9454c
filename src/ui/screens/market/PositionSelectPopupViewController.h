#pragma once

#include <QLabel>
#include <functional>
#include <vector>

#include "ui/framework/GenericPopupViewController.h"

namespace kelvray::ui {

class TQButton;

// The role picker: nine role buttons, each with its role's colour and short
// name, and a "none" button for every role. It has no cancel: the player
// leaves it only by picking, and the completion gets the role (-1 for none).
class PositionSelectPopupViewController : public GenericPopupViewController {
  Q_OBJECT
 public:
  using Completion = std::function<void(int role)>;

  explicit PositionSelectPopupViewController(QWidget* parent = nullptr);

  // The picker as the screens ask for it: the first flag offers "none".
  static PositionSelectPopupViewController* popupPositionSelect(bool allowNone, bool allowGK, bool allowMG,
                                                                Completion completedBlock);

  void setAllowNone(bool allow) { allowNone_ = allow; }
  void setAllowGK(bool allow) { allowGK_ = allow; }
  void setAllowMG(bool allow) { allowMG_ = allow; }
  void setCompletedBlock(Completion block) { completedBlock_ = std::move(block); }

  void viewDidLoad() override;
  void languageSetup() override;

  void btnPositionPressed(const QObject* button);
  void btnNonePressed();

 private:
  void finish(int role);

  bool allowNone_ = false;
  bool allowGK_ = false;
  bool allowMG_ = false;
  Completion completedBlock_;
  std::vector<TQButton*> roleButtons_;
  TQButton* btnNone_ = nullptr;
  QLabel* lblNoneBtn_ = nullptr;
};

}  // namespace kelvray::ui
