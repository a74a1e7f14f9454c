/*
 * Builds the header and the scrolling list once, then fills them from the career on each
 * languageSetup. model_ holds a copy of the career's messages, and rows_ holds their widgets at
 * the same positions, which is how a tap on a widget becomes a message index. rowTapped updates
 * the model, the career's list and rows_ at once, and only the widget lingers for its fade.
 * reloadRows uses model_ without a check, so the model has to be filled first.
 */
#include "ui/screens/hub/MessageViewController.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>

#include "foundation/LanguageHelper.h"
#include "model/career/GameFactory.h"
#include "platform/Platform.h"
#include "services/SoundFactory.h"
#include "ui/framework/Colours.h"
#include "rules/common/Palette.h"
#include "ui/framework/TQAppearance.h"
#include "ui/framework/controls/TQButton.h"
#include "ui/framework/effects/GfxHelper.h"
#include "ui/screens/hub/MessageRow.h"

namespace kelvray::ui {

namespace {

constexpr int kHeaderHeight = 44;

// Header labels show plain text, so markup characters in a title, date or amount appear as typed.
// Fonts are left to languageSetup.
QLabel* headerLabel(QWidget* parent, const char* name, Qt::Alignment alignment) {
  auto* label = new QLabel(parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setTextFormat(Qt::PlainText);
  label->setAlignment(alignment);
  QPalette colours = label->palette();
  colours.setColor(QPalette::WindowText, colourFromRGBA(palette::kText));
  label->setPalette(colours);
  return label;
}

}  // namespace

MessageViewController::MessageViewController(QWidget* parent) : TQViewController(parent) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  // A lighter band stands in for the light blur the list scrolls under.
  viewHeaderBlur_ = new QWidget(this);
  viewHeaderBlur_->setObjectName(QStringLiteral("viewHeaderBlur"));
  viewHeaderBlur_->setFixedHeight(kHeaderHeight);
  GfxHelper::setBackground(viewHeaderBlur_, colourFromRGBA(palette::kHeaderBar));
  auto* header = new QHBoxLayout(viewHeaderBlur_);
  header->setContentsMargins(6, 4, 8, 4);
  header->setSpacing(6);
  btnBack_ = new TQButton(viewHeaderBlur_);
  btnBack_->setObjectName(QStringLiteral("btnBack"));
  btnBack_->setIconName("IconLeftChevronWhite");
  btnBack_->setFixedSize(96, 32);
  header->addWidget(btnBack_);
  lblHeadTitle_ = headerLabel(viewHeaderBlur_, "lblHeadTitle", Qt::AlignCenter);
  header->addWidget(lblHeadTitle_, 1);
  auto* facts = new QVBoxLayout;
  facts->setSpacing(0);
  lblHeadDate_ = headerLabel(viewHeaderBlur_, "lblHeadDate", Qt::AlignRight | Qt::AlignVCenter);
  lblHeadMoney_ = headerLabel(viewHeaderBlur_, "lblHeadMoney", Qt::AlignRight | Qt::AlignVCenter);
  facts->addWidget(lblHeadDate_);
  facts->addWidget(lblHeadMoney_);
  header->addLayout(facts);
  column->addWidget(viewHeaderBlur_);

  tblMessages_ = new QScrollArea(this);
  tblMessages_->setObjectName(QStringLiteral("tblMessages"));
  tblMessages_->setFrameShape(QFrame::NoFrame);
  tblMessages_->setWidgetResizable(true);
  tblMessages_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  tblMessages_->setAutoFillBackground(false);
  tblMessages_->viewport()->setAutoFillBackground(false);
  // A thin bar over the backdrop, as the game's other lists scroll.
  tblMessages_->verticalScrollBar()->setStyleSheet(QStringLiteral(
      "QScrollBar:vertical { width: 6px; background: transparent; margin: 0; }"
      "QScrollBar::handle { background: rgba(255,255,255,70); border-radius: 3px; min-height: 20px; }"
      "QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; }"
      "QScrollBar::add-page, QScrollBar::sub-page { background: none; }"));
  // Made without a parent, because the scroll area takes ownership in setWidget below.
  list_ = new QWidget;
  list_->setObjectName(QStringLiteral("viewMessages"));
  listLayout_ = new QVBoxLayout(list_);
  listLayout_->setContentsMargins(8, 6, 8, 8);
  listLayout_->setSpacing(6);
  // The close button and the stretch after it stay in the layout for good. Rows are inserted above
  // them by index, and the stretch takes the spare height so that a short list stays at the top.
  btnClose_ = new TQButton(list_);
  btnClose_->setObjectName(QStringLiteral("btnClose"));
  btnClose_->setIconName("Cross");
  btnClose_->setFixedSize(160, 40);
  listLayout_->addWidget(btnClose_, 0, Qt::AlignHCenter);
  listLayout_->addStretch(1);
  // setWidget turns on the list's background fill, so the fill has to be switched off after this
  // call; doing it earlier would have no effect.
  tblMessages_->setWidget(list_);
  // The scroll area paints what it holds; the list is drawn on the screen's
  // own backdrop.
  list_->setAutoFillBackground(false);
  column->addWidget(tblMessages_, 1);

  connect(btnBack_, &QAbstractButton::clicked, this, &MessageViewController::btnBackPressed);
  connect(btnClose_, &QAbstractButton::clicked, this, &MessageViewController::btnBackPressed);
}

// ---- Appearance ----

void MessageViewController::languageSetup() {
  // The copy is taken first because the close button and the rows below are worked out from it.
  // emplace also throws away the model of an earlier appearance.
  model_.emplace(InboxModel::copyMessages(GameFactory::sharedInstance().userMessages()));
  lblHeadTitle_->setText(QString::fromStdString(LanguageHelper::get("Message_WeeklyMsgs")));
  lblHeadTitle_->setFont(TQAppearance::getFontAvenirBold(20, 17));
  lblHeadDate_->setFont(TQAppearance::getFontAvenirRegular(13, 12));
  lblHeadMoney_->setFont(TQAppearance::getFontAvenirRegular(13, 12));
  btnBack_->setText(QString::fromStdString(LanguageHelper::get("Misc_Back")));
  btnBack_->setFont(TQAppearance::getFontAvenirRegular(16, 14));
  btnClose_->setText(btnBack_->text());
  refreshHeader();
  refreshCloseButton();
  reloadRows();
  // A reused screen could still be scrolled to where the player left it, so it goes back to the
  // first message.
  tblMessages_->verticalScrollBar()->setValue(0);
}

void MessageViewController::refreshHeader() {
  GameFactory& career = GameFactory::sharedInstance();
  lblHeadDate_->setText(QString::fromStdString(career.userSeason().getDateString()));
  lblHeadMoney_->setText(QString::fromStdString(InboxModel::moneyText(career.userFinance().getBalance())));
}

// Before the first languageSetup there is no model, and the button stays hidden then as well.
void MessageViewController::refreshCloseButton() { btnClose_->setVisible(model_ && model_->isEmpty()); }

// Deletes the old rows outright, which also takes them out of the layout, so this must not be
// called from a row's own mouse handler. A row that is fading has already left rows_ and is not
// touched here; its timer deletes it.
void MessageViewController::reloadRows() {
  for (MessageRow* row : rows_) delete row;
  rows_.clear();
  delete emptyRow_;
  emptyRow_ = nullptr;
  if (model_->isEmpty()) {
    addEmptyRow(false);
    return;
  }
  for (std::size_t i = 0; i < model_->messages().size(); ++i) {
    // Colours are matched to messages by index, so the two lists must be equally long. Inserting
    // at i keeps the message order: three messages take places 0, 1 and 2, and the close button
    // moves down to 3.
    auto* row = new MessageRow(list_, model_->messages()[i], model_->titleColours()[i]);
    row->setOnTap([this](MessageRow* tapped) { rowTapped(tapped); });
    listLayout_->insertWidget(static_cast<int>(i), row);
    rows_.push_back(row);
  }
}

void MessageViewController::addEmptyRow(bool fadeIn) {
  // The empty row gets no tap handler and is kept out of rows_, so the positions there still match
  // the model's messages.
  emptyRow_ = new MessageRow(list_);
  listLayout_->insertWidget(0, emptyRow_);
  if (fadeIn) {
    // Set to clear before the animation starts, so the row does not flash at full strength first.
    GfxHelper::setAlpha(emptyRow_, 0);
    GfxHelper::animateAlpha(emptyRow_, 1, kFadeSeconds);
  }
}

// ---- Presses ----

void MessageViewController::rowTapped(MessageRow* row) {
  const auto at = std::find(rows_.begin(), rows_.end(), row);
  // The empty row, or a row already on its way out.
  if (at == rows_.end() || !model_ || model_->isEmpty()) return;
  // Worked out before either list changes. Tapping the third of five rows gives 2; once both lists
  // have dropped that entry, the old fourth row and its message are both at 2.
  const auto index = static_cast<std::size_t>(at - rows_.begin());
  SoundFactory::sharedInstance().playEffect(SoundEffect::Chat1);
  model_->deleteAt(index, GameFactory::sharedInstance().userMessages());
  // Forgotten at once rather than after the fade, so a second tap on the same widget is not found
  // above and cannot delete the next message.
  rows_.erase(at);
  if (model_->isEmpty()) {
    // The last message's row becomes the empty row. The row is still in
    // its own mouse handler: it goes once that has returned.
    row->hide();
    row->deleteLater();
    addEmptyRow(true);
  } else {
    row->setAttribute(Qt::WA_TransparentForMouseEvents);
    GfxHelper::animateAlpha(row, 0, kFadeSeconds);
    // The timer may outlive the row, for example when the screen is destroyed during the 0.3
    // second fade. The QPointer is null by then, and deleting null does nothing.
    QPointer<MessageRow> leaving(row);
    platform::Platform::dispatcher().postMainAfter(kFadeSeconds, [leaving] { delete leaving.data(); });
  }
  // Deleting the last message brings up the close button in the same press.
  refreshCloseButton();
}

void MessageViewController::btnBackPressed() {
  SoundFactory::sharedInstance().playEffect(SoundEffect::Counter);
  vcBack();
}

}  // namespace kelvray::ui
