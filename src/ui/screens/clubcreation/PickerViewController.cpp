/*
 * Lays out a header bar above a grid that scrolls down, and handles the tap that ends the screen.
 * A derived screen calls pickRow with the tapped row and a callback that takes the choice; the
 * grid then stays locked while the way back is pending. The lock is not lifted by going back, so
 * rewind has to run before the same screen can be picked from again.
 */
#include "ui/screens/clubcreation/PickerViewController.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

#include "platform/Platform.h"
#include "services/SoundFactory.h"
#include "ui/framework/Colours.h"
#include "rules/common/Palette.h"
#include "ui/framework/TQAppearance.h"
#include "ui/framework/controls/TQButton.h"
#include "ui/framework/effects/GfxHelper.h"

namespace kelvray::ui {

PickerViewController::PickerViewController(QSize cell, int imageSide, bool withBack) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 4);
  layout->setSpacing(4);

  auto* header = new QWidget(this);
  header->setObjectName(QStringLiteral("viewHeader"));
  header->setFixedHeight(40);
  GfxHelper::setBackground(header, colourFromRGBA(palette::kHeaderBar));
  auto* headerRow = new QHBoxLayout(header);
  headerRow->setContentsMargins(8, 4, 8, 4);
  title_ = new QLabel(header);
  title_->setObjectName(QStringLiteral("lblTitle"));
  title_->setTextFormat(Qt::PlainText);
  title_->setAlignment(Qt::AlignCenter);
  title_->setFont(TQAppearance::getFontAvenirBold(20, 17));
  QPalette colours = title_->palette();
  colours.setColor(QPalette::WindowText, colourFromRGBA(palette::kText));
  title_->setPalette(colours);
  if (withBack) {
    back_ = new TQButton(header);
    back_->setObjectName(QStringLiteral("btnBack"));
    back_->setFixedSize(84, 30);
    headerRow->addWidget(back_);
  }
  headerRow->addWidget(title_, 1);
  // Keeps the title centred on the screen, not in what the back button leaves.
  if (withBack) headerRow->addSpacing(84);
  layout->addWidget(header);

  grid_ = new IconGrid(IconGrid::Scroll::Down, cell, imageSide, this);
  grid_->setObjectName(QStringLiteral("collection"));
  auto* gridRow = new QHBoxLayout;
  gridRow->setContentsMargins(4, 0, 2, 0);
  gridRow->addWidget(grid_);
  layout->addLayout(gridRow, 1);
}

void PickerViewController::pickRow(int row, const std::function<void()>& complete) {
  SoundFactory::sharedInstance().playEffect(SoundEffect::Counter);
  // Runs before the highlight is set: a callback that calls setItems on this grid would otherwise
  // clear it.
  if (complete) complete();
  grid_->setHighlighted(row);
  // A second tap during the delay would run the callback again and post a second vcBack.
  grid_->setTakesTouches(false);
  QPointer<PickerViewController> self(this);
  platform::Platform::dispatcher().postMainAfter(kBackDelaySeconds, [self] {
    // The screen may be gone when the delay ends; the guarded pointer is then null.
    if (self) self->vcBack();
  });
}

void PickerViewController::rewind() {
  grid_->setHighlighted(-1);
  grid_->setTakesTouches(true);
  grid_->scrollToStart();
  grid_->reload();
}

}  // namespace kelvray::ui
