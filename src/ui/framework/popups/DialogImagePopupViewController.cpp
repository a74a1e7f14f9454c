/*
 * Adds an image label to the base dialog through its layout hook, above the message or to its
 * left. layoutContent creates the label and languageSetup draws into it, so the layout has to run
 * first.
 */
#include "ui/framework/popups/DialogImagePopupViewController.h"

#include <QBoxLayout>
#include <QLabel>

#include "ui/framework/popups/PopupParts.h"

namespace kelvray::ui {
namespace {
constexpr int kImageSide = 64;
}  // namespace

DialogImagePopupViewController::DialogImagePopupViewController(bool horizontal, QWidget* parent)
    : DialogPopupViewController(parent), horizontal_(horizontal) {}

void DialogImagePopupViewController::layoutContent(QBoxLayout* panelLayout) {
  imgIcon_ = new QLabel(messageLabel()->parentWidget());
  imgIcon_->setObjectName(QStringLiteral("imgIcon"));
  imgIcon_->setFixedSize(kImageSide, kImageSide);
  imgIcon_->setAlignment(Qt::AlignCenter);
  auto* row = new QBoxLayout(horizontal_ ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
  row->setSpacing(14);
  row->addWidget(imgIcon_, 0, Qt::AlignCenter);
  if (horizontal_) {
    messageLabel()->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    messageLabel()->parentWidget()->setMinimumWidth(340);
  }
  row->addWidget(messageLabel(), 1);
  panelLayout->addLayout(row);
}

// The 14 repeats the row's spacing, so the two must change together: beside the message the image
// takes 64 + 14 = 78 pixels, which the base class adds when it sizes the panel.
int DialogImagePopupViewController::besideMessageWidth() const { return horizontal_ ? kImageSide + 14 : 0; }

void DialogImagePopupViewController::languageSetup() {
  DialogPopupViewController::languageSetup();
  imgIcon_->setPixmap(popupImage(image_, kImageSide));
}

}  // namespace kelvray::ui
