#pragma once

#include <QString>

#include "ui/framework/controls/SummaryWidgets.h"
#include "rules/upgrades/UpgradeRows.h"

class QLabel;

namespace kelvray::ui {

class TQButton;

// A row of a one-column upgrade screen: picture, name, the value now, an
// arrow and the value a press would reach, and the buy button. The two
// value boxes are what a purchase flashes (201 now, 202 next).
class UpgradeCell final : public ShadedRow {
  Q_OBJECT
 public:
  static constexpr int kHeight = 32;
  static constexpr int kFlashNow = 201;
  static constexpr int kFlashNext = 202;

  UpgradeCell(QWidget* parent, int row);
  void fill(const UpgradeRowState& state);

  TQButton* button() const { return btnPromote_; }
  QWidget* flashView(int tag) const;
  const UpgradeRowState& state() const { return state_; }
  // Every row of a list writes its name at one size, the largest at which
  // every name of the list fits, so a long name does not set its row apart.
  void fitName();

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void layoutViews();
  void fitTexts();
  // The size this row's name fits at in a label of `box`, kept for the last
  // box asked of.
  int nameSizeIn(QSize box) const;

  UpgradeRowState state_;
  mutable QSize nameBox_;
  mutable int nameSize_ = 0;
  QLabel* imgUpgrade_;
  QLabel* lblName_;
  QWidget* viewCurrent_;
  QLabel* lblCurrent_;
  QLabel* imgMarker_;
  QWidget* viewNext_;
  QLabel* lblNext_;
  TQButton* btnPromote_;
};

// A row of a transfer screen: the football role, then one upgrade of that
// role in each column (value picture, value, price button). Which picture
// and value come first differs between the two screens.
class TransferCell final : public ShadedRow {
  Q_OBJECT
 public:
  static constexpr int kHeight = 32;
  static constexpr int kFlashLeft = 201;
  static constexpr int kFlashRight = 202;
  // Widths at the smallest window, which the column heads line up with.
  static constexpr int kRoleWidth = 132;
  static constexpr int kColumnWidth = 134;
  static constexpr int kGap = 6;
  struct Widths {
    int role;
    int column;
  };
  // A wider window widens the role and both columns alike, so the table
  // spans the screen rather than leaving a band empty on its right.
  static Widths widthsFor(int rowWidth);

  // `imageFirst`: the picture before the value (the transfers-in screen).
  TransferCell(QWidget* parent, int row, bool imageFirst);
  void fill(const TransferRoleState& role, const TransferColumnState& left, const TransferColumnState& right);

  TQButton* leftButton() const { return left_.button; }
  TQButton* rightButton() const { return right_.button; }
  QWidget* flashView(int tag) const;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  struct Column {
    QWidget* box = nullptr;
    QLabel* image = nullptr;
    QLabel* value = nullptr;
    TQButton* button = nullptr;
  };
  Column makeColumn(const char* side, int flashTag);
  void showColumn(Column& column, const TransferColumnState& state);
  void layoutViews();
  void layoutColumn(const Column& column, int left, int width);

  bool imageFirst_;
  QLabel* lblRoleShort_;
  QLabel* lblRoleLong_;
  Column left_;
  Column right_;
  QString roleLong_;
};

}  // namespace kelvray::ui
