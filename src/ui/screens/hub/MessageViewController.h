#pragma once

#include <optional>
#include <vector>

#include "ui/framework/TQViewController.h"
#include "rules/hub/InboxModel.h"

class QLabel;
class QScrollArea;
class QVBoxLayout;

namespace kelvray::ui {

class MessageRow;
class TQButton;

// The inbox: the career's messages, newest last as they were posted, each
// title in one of three colours in turn. A tap on a message deletes it from
// the career at once; deleting the last leaves the empty row and the close
// button. The back button is always there, so the player never has to empty
// the inbox to leave it.
class MessageViewController : public TQViewController {
  Q_OBJECT
 public:
  static constexpr double kFadeSeconds = 0.3;

  explicit MessageViewController(QWidget* parent = nullptr);

  void languageSetup() override;

  void btnBackPressed();
  void refreshHeader();
  void refreshCloseButton();

  const InboxModel* model() const { return model_ ? &*model_ : nullptr; }
  // The message rows in order; the empty row is apart.
  const std::vector<MessageRow*>& rows() const { return rows_; }
  MessageRow* emptyRow() const { return emptyRow_; }

 private:
  void reloadRows();
  void addEmptyRow(bool fadeIn);
  void rowTapped(MessageRow* row);

  std::optional<InboxModel> model_;
  std::vector<MessageRow*> rows_;
  MessageRow* emptyRow_ = nullptr;

  QWidget* viewHeaderBlur_ = nullptr;
  QLabel* lblHeadTitle_ = nullptr;
  QLabel* lblHeadDate_ = nullptr;
  QLabel* lblHeadMoney_ = nullptr;
  TQButton* btnBack_ = nullptr;
  TQButton* btnClose_ = nullptr;
  QScrollArea* tblMessages_ = nullptr;
  QWidget* list_ = nullptr;
  QVBoxLayout* listLayout_ = nullptr;
};

}  // namespace kelvray::ui
