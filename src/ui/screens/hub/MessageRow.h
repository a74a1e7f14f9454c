#pragma once

#include <QWidget>
#include <cstdint>
#include <functional>

#include "rules/hub/InboxModel.h"

class QLabel;

namespace kelvray::ui {

// One row of the inbox: a message (sender and title in the row's colour,
// the week, the text and its icon), or the single row of an empty inbox.
// The row's kind sets the least height it takes; a long text makes it
// taller. A tap calls back; the inbox decides what it means.
class MessageRow final : public QWidget {
  Q_OBJECT
 public:
  // A message row.
  MessageRow(QWidget* parent, const TextMessage& message, std::uint32_t titleColour);
  // The empty inbox's row.
  explicit MessageRow(QWidget* parent);

  InboxModel::RowKind kind() const { return kind_; }
  static int minimumHeightFor(InboxModel::RowKind kind);
  void setOnTap(std::function<void(MessageRow*)> onTap) { onTap_ = std::move(onTap); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  InboxModel::RowKind kind_;
  std::function<void(MessageRow*)> onTap_;
};

}  // namespace kelvray::ui
