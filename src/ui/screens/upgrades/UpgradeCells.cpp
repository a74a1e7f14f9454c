/*
 * Builds and fills the two kinds of table row the upgrade screens show. The child widgets are made
 * once in the constructor; after that fill writes a prepared row state into them, and a resize
 * places them again and refits texts the row has kept. Geometry comes before text, because fitting
 * reads the size of the label. The one-column rows also agree on a shared name size, so each of
 * them measures its siblings. Nothing is priced or bought here: the controllers connect the
 * buttons and ask flashView which box to flash.
 */
#include "ui/screens/upgrades/UpgradeCells.h"

#include <QLabel>
#include <algorithm>

#include "ui/framework/Colours.h"
#include "rules/common/Palette.h"
#include "ui/framework/RichText.h"
#include "ui/framework/TQAppearance.h"
#include "ui/framework/controls/TQButton.h"
#include "ui/framework/effects/GfxHelper.h"
#include "ui/screens/upgrades/UpgradeLook.h"

namespace kelvray::ui {
namespace {

namespace c = upgrade_colours;
using upgrade_look::fitText;

constexpr int kMargin = 4;
constexpr int kInnerHeight = 24;
constexpr int kImageSide = 24;
constexpr int kValueWidth = 80;
constexpr int kMarkerSide = 12;
constexpr int kButtonWidth = 64;
constexpr int kColumnImageSide = 18;
constexpr int kColumnValueWidth = 40;
// The interest column's stars are a row of three.
constexpr int kStarsWidth = 36;
constexpr int kStarsHeight = 14;
constexpr int kSmallestText = 9;

QFont nameFont() { return TQAppearance::getFontAvenirMedium(13, 12); }
QFont valueFont() { return TQAppearance::getFontAvenirDemiBold(12, 11); }
QFont captionFont() { return TQAppearance::getFontAvenirDemiBold(13, 12); }

// A box with the resting look the purchase flash fades back to.
QWidget* valueBox(QWidget* parent, const char* name, int flashTag) {
  auto* box = new QWidget(parent);
  box->setObjectName(QString::fromLatin1(name));
  // flashView compares against its own constants and does not read this property, so the tag given
  // here and the box returned there have to agree.
  box->setProperty("tag", flashTag);
  // Applies to the children as well, so the picture and value inside let a click through to the
  // row. A button placed in such a box would get no clicks, which is why the price buttons are
  // children of the row itself.
  box->setAttribute(Qt::WA_TransparentForMouseEvents);
  GfxHelper::setBackground(box, colourFromRGBA(c::kFlashResting));
  return box;
}

TQButton* priceButton(QWidget* parent, const char* name) {
  auto* button = new TQButton(parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setDefaultProperties();
  button->setIconSide(18);
  return button;
}

// The icon and text go in before the fit, because fitCaption reads both back from the button. A
// missing icon becomes an empty name, which fitCaption counts as no icon and so leaves the caption
// more room.
void showCaption(TQButton* button, const std::string& caption, std::uint32_t colour,
                 const std::optional<std::string>& icon) {
  button->setIconName(icon.value_or(""));
  button->setText(QString::fromStdString(caption));
  button->setTextColour(colourFromRGBA(colour));
  upgrade_look::fitCaption(button, captionFont(), kSmallestText);
}

}  // namespace

// ---- UpgradeCell ----

UpgradeCell::UpgradeCell(QWidget* parent, int row) : ShadedRow(parent, kHeight) {
  setObjectName(QStringLiteral("upgradeCell%1").arg(row));
  imgUpgrade_ = upgrade_look::picture(this, "imgUpgrade", kImageSide);
  lblName_ = upgrade_look::label(this, "lblName", nameFont(), c::kLight);
  lblName_->setWordWrap(true);
  viewCurrent_ = valueBox(this, "viewCurrent", kFlashNow);
  // The value labels are children of their boxes: their positions count from the box's corner, and
  // hiding the box hides the value too.
  lblCurrent_ = upgrade_look::label(viewCurrent_, "lblCurrent", valueFont(), c::kLight, Qt::AlignCenter);
  imgMarker_ = upgrade_look::picture(this, "imgMarker", kMarkerSide);
  viewNext_ = valueBox(this, "viewNext", kFlashNext);
  lblNext_ = upgrade_look::label(viewNext_, "lblNext", valueFont(), c::kDim, Qt::AlignCenter);
  btnPromote_ = priceButton(this, "btnPromote");
}

// Keeps a copy of the state so that a later resize can refit the texts without going back to the
// career. The button is never disabled here, so a press on a row at its top still reaches the
// controller, which may give it another use.
void UpgradeCell::fill(const UpgradeRowState& state) {
  state_ = state;
  // The remembered size belongs to the old name. A default QSize is invalid (-1 by -1) and matches
  // no label's size, so the next nameSizeIn measures again; without this the new name would keep
  // the old name's size.
  nameBox_ = QSize();
  setShade(state.shade);
  upgrade_look::showPicture(imgUpgrade_, QString::fromStdString(state.image.value_or("")));
  upgrade_look::showPicture(imgMarker_, QStringLiteral("NextArrow"));
  upgrade_look::setColour(lblCurrent_, state.currentColour);
  upgrade_look::setColour(lblNext_, state.nextColour);
  viewCurrent_->setVisible(state.currentVisible);
  imgMarker_->setVisible(state.markerVisible);
  showCaption(btnPromote_, state.caption, state.captionColour, state.buttonIcon);
  fitTexts();
}

QWidget* UpgradeCell::flashView(int tag) const {
  if (tag == kFlashNow) return viewCurrent_;
  if (tag == kFlashNext) return viewNext_;
  return nullptr;
}

void UpgradeCell::resizeEvent(QResizeEvent* event) {
  ShadedRow::resizeEvent(event);
  // The labels take their new sizes first, since fitTexts measures against them.
  layoutViews();
  fitTexts();
}

// Placed from the right edge inwards, with the name taking what is left: the row's width less 286.
// In a row 400 wide the button starts at 332, the next box at 248, the arrow at 234 and the
// current box at 152, so the name runs from 34 and is 114 wide. In a very narrow row its width
// stops at 0 rather than going negative.
void UpgradeCell::layoutViews() {
  const int w = width();
  const int top = (kHeight - kInnerHeight) / 2;
  imgUpgrade_->move(kMargin, (kHeight - kImageSide) / 2);
  const int buttonLeft = w - kMargin - kButtonWidth;
  btnPromote_->setGeometry(buttonLeft, top, kButtonWidth, kInnerHeight);
  const int nextLeft = buttonLeft - kMargin - kValueWidth;
  viewNext_->setGeometry(nextLeft, top, kValueWidth, kInnerHeight);
  const int markerLeft = nextLeft - 2 - kMarkerSide;
  imgMarker_->move(markerLeft, (kHeight - kMarkerSide) / 2);
  const int currentLeft = markerLeft - 2 - kValueWidth;
  viewCurrent_->setGeometry(currentLeft, top, kValueWidth, kInnerHeight);
  const int nameLeft = kMargin + kImageSide + 6;
  lblName_->setGeometry(nameLeft, 0, std::max(0, currentLeft - kMargin - nameLeft), kHeight);
  lblCurrent_->setGeometry(2, 0, kValueWidth - 4, kInnerHeight);
  lblNext_->setGeometry(2, 0, kValueWidth - 4, kInnerHeight);
}

// Remembers one measurement per row, keyed by the box alone, so a change of name must clear
// nameBox_. When every row of a list of six runs fitName with the same box, that is 36 questions
// but only six measurements.
int UpgradeCell::nameSizeIn(QSize box) const {
  if (box != nameBox_) {
    nameBox_ = box;
    nameSize_ = upgrade_look::fittedSize(QString::fromStdString(state_.name), nameFont(), box, true, kSmallestText);
  }
  return nameSize_;
}

// Takes the smallest of the sizes at which the sibling rows' names fit, all measured in this row's
// label: names fitting at 13, 11 and 12 give 11. Only this row's font is changed, so after one
// name changes the other rows have to call this too.
void UpgradeCell::fitName() {
  int size = nameSizeIn(lblName_->size());
  if (QWidget* list = parentWidget())
    for (const UpgradeCell* row : list->findChildren<UpgradeCell*>(Qt::FindDirectChildrenOnly))
      size = std::min(size, row->nameSizeIn(lblName_->size()));
  QFont font = nameFont();
  font.setPixelSize(size);
  lblName_->setFont(font);
  lblName_->setText(QString::fromStdString(state_.name));
}

void UpgradeCell::fitTexts() {
  fitName();
  fitText(lblCurrent_, QString::fromStdString(state_.currentValue), valueFont(), kSmallestText);
  fitText(lblNext_, QString::fromStdString(state_.nextValue), valueFont(), kSmallestText);
  upgrade_look::fitCaption(btnPromote_, captionFont(), kSmallestText);
}

// ---- TransferCell ----

TransferCell::TransferCell(QWidget* parent, int row, bool imageFirst)
    : ShadedRow(parent, kHeight), imageFirst_(imageFirst) {
  setObjectName(QStringLiteral("transferCell%1").arg(row));
  lblRoleShort_ = upgrade_look::label(this, "lblRoleShort", TQAppearance::getFontAvenirBold(12, 11), c::kLight,
                                      Qt::AlignCenter);
  // A label paints no palette background by default; this lets the role's colour show behind the
  // short name.
  lblRoleShort_->setAutoFillBackground(true);
  lblRoleLong_ = upgrade_look::label(this, "lblRoleLong", nameFont(), c::kLight);
  lblRoleLong_->setWordWrap(true);
  left_ = makeColumn("Left", kFlashLeft);
  right_ = makeColumn("Right", kFlashRight);
}

// Names the widgets after the side, so "Left" gives viewLeft, imgLeft, lblLeft and btnLeft. The
// temporary byte arrays live only until the end of each statement, which is enough because the
// helpers copy the name into a QString. It reads imageFirst_, so that must be set before the
// constructor calls this.
TransferCell::Column TransferCell::makeColumn(const char* side, int flashTag) {
  const QByteArray name = QByteArray(side);
  Column column;
  column.box = valueBox(this, QByteArray("view" + name).constData(), flashTag);
  column.image = upgrade_look::picture(column.box, QByteArray("img" + name).constData(), kColumnImageSide);
  // The stars need a wide picture instead of the square one. The size has to be set before the
  // first showPicture, which fits the image to the label's size.
  if (imageFirst_) column.image->setFixedSize(kStarsWidth, kStarsHeight);
  column.value = upgrade_look::label(column.box, QByteArray("lbl" + name).constData(), valueFont(), c::kLight,
                                     Qt::AlignCenter);
  column.button = priceButton(this, QByteArray("btn" + name).constData());
  return column;
}

void TransferCell::fill(const TransferRoleState& role, const TransferColumnState& left,
                        const TransferColumnState& right) {
  lblRoleShort_->setText(QString::fromStdString(role.shortName));
  GfxHelper::setBackground(lblRoleShort_, colourFromRGBA(role.colour));
  // Kept because resizeEvent fits the long name again from it.
  roleLong_ = QString::fromStdString(role.longName);
  fitText(lblRoleLong_, roleLong_, nameFont(), kSmallestText);
  showColumn(left_, left);
  showColumn(right_, right);
}

// Hiding the value leaves its box and the button in place, so the columns stay aligned from row to
// row. The button's look is set on every fill along with its enabled state, so a row that changes
// between the two does not keep the earlier look.
void TransferCell::showColumn(Column& column, const TransferColumnState& state) {
  column.image->setVisible(state.valueVisible);
  column.value->setVisible(state.valueVisible);
  upgrade_look::showPicture(column.image, QString::fromStdString(state.image.value_or("")));
  RichText::show(*column.value, state.value, {valueFont(), std::nullopt, std::nullopt});
  column.button->setEnabled(state.enabled);
  if (state.enabled)
    column.button->showDeselected();
  else
    column.button->showDisabled();
  showCaption(column.button, state.caption, state.captionColour, std::nullopt);
}

QWidget* TransferCell::flashView(int tag) const {
  if (tag == kFlashLeft) return left_.box;
  if (tag == kFlashRight) return right_.box;
  return nullptr;
}

void TransferCell::resizeEvent(QResizeEvent* event) {
  ShadedRow::resizeEvent(event);
  layoutViews();
  fitText(lblRoleLong_, roleLong_, nameFont(), kSmallestText);
}

// Shares the width beyond 422 (132 + 2 * 134 + 6 + 16) equally between the role and the two
// columns. A row 482 wide has 60 to spare, so each part gains 20: the role is 152 and a column
// 154, and 16 stay free on the right. Narrower rows keep the base widths. The column heads call
// this too, so a change here moves both.
TransferCell::Widths TransferCell::widthsFor(int rowWidth) {
  // What the row has to spare on its right at the smallest window.
  constexpr int kNarrowRoom = 16;
  const int extra = std::max(0, rowWidth - (kRoleWidth + 2 * kColumnWidth + kGap + kNarrowRoom)) / 3;
  return {kRoleWidth + extra, kColumnWidth + extra};
}

void TransferCell::layoutViews() {
  const int top = (kHeight - 22) / 2;
  const Widths widths = widthsFor(width());
  lblRoleShort_->setGeometry(kMargin, top, 30, 22);
  lblRoleLong_->setGeometry(kMargin + 30 + 6, 0, widths.role - (kMargin + 30 + 6) - 2, kHeight);
  layoutColumn(left_, widths.role, widths.column);
  layoutColumn(right_, widths.role + widths.column + kGap, widths.column);
}

// The box takes the column's width less the button and a gap of 2. At the base width of 134 the
// box is 68: with the picture first, the stars start at 3 and the value at 40 with 26 to itself;
// otherwise the value takes 3 to 43 and the picture starts at 45. Only the value beside the stars
// grows with the column.
void TransferCell::layoutColumn(const Column& column, int left, int width) {
  const int top = (kHeight - kInnerHeight) / 2;
  const int boxWidth = width - kButtonWidth - 2;
  column.box->setGeometry(left, top, boxWidth, kInnerHeight);
  const int imageTop = (kInnerHeight - column.image->height()) / 2;
  if (imageFirst_) {
    column.image->move(3, imageTop);
    const int valueLeft = 3 + kStarsWidth + 1;
    column.value->setGeometry(valueLeft, 0, boxWidth - valueLeft - 2, kInnerHeight);
  } else {
    column.value->setGeometry(3, 0, kColumnValueWidth, kInnerHeight);
    column.image->move(3 + kColumnValueWidth + 2, imageTop);
  }
  column.button->setGeometry(left + boxWidth + 2, top, kButtonWidth, kInnerHeight);
}

}  // namespace kelvray::ui
