/*
 * Runs the cash bonus screen as a view over CashBonusGame, which holds the board, the clock and
 * the winnings. onFirstShow creates the game and registers the screen as its listener, didAppear
 * builds one button per game tile, and closing the briefing starts play. A tap goes down through
 * rewardClaimed, and the returned Tap decides the sound, the count and the flying sign; clock
 * ticks, tile changes and the ending come up through the listener methods. Buttons and game tiles
 * share one index, so tiles_ must keep the order of game_->tiles().
 */
#include "ui/screens/bonus/RewardViewController.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QPainter>
#include <QParallelAnimationGroup>
#include <QPointer>
#include <QPropertyAnimation>

#include "foundation/HelperMaths.h"
#include "foundation/LanguageHelper.h"
#include "model/career/GameFactory.h"
#include "services/SoundFactory.h"
#include "ui/framework/LayoutCheck.h"
#include "ui/framework/Colours.h"
#include "ui/framework/Images.h"
#include "rules/common/Palette.h"
#include "ui/framework/TQAppearance.h"
#include "ui/framework/controls/CountingLabel.h"
#include "ui/framework/controls/TQButton.h"
#include "ui/framework/effects/Curves.h"
#include "ui/framework/effects/GfxHelper.h"
#include "ui/framework/effects/TransformEffect.h"
#include "ui/framework/effects/ViewAnimation.h"
#include "rules/bonus/CashBonusLook.h"

namespace kelvray::ui {

namespace {

constexpr int kHeaderHeight = 44;
constexpr int kMargin = 8;
constexpr int kTileFont = 22;
constexpr int kTileSystemFont = 20;
const QString kScaleKey = QStringLiteral("earned");
const QString kFlyKey = QStringLiteral("fly");

// A tile's sum: centred, with a grey shadow one point down and right, its
// font shrunk as far as half size when the sum is too wide for the tile.
class TileLabel final : public QLabel {
 public:
  explicit TileLabel(QWidget* parent = nullptr) : QLabel(parent) { setTextFormat(Qt::PlainText); }

 protected:
  // Replaces QLabel's own painting completely, so the label's alignment and margins have no effect
  // here; only its font, text and palette are used.
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    QFont shrunk = font();
    // A font sized in points reports a pixel size of -1, and setPixelSize needs a value above
    // zero. The floor of 2 keeps the smallest size tried, full / 2, at 1 or more. With a 22 pixel
    // font the loop steps through 21, 20 and so on, and stops at 11 even if the text is still too
    // wide.
    const int full = std::max(2, font().pixelSize());
    int size = full;
    shrunk.setPixelSize(size);
    while (size > full / 2 && QFontMetricsF(shrunk).horizontalAdvance(text()) > width()) shrunk.setPixelSize(--size);
    painter.setFont(shrunk);
    const QRectF area = rect();
    // The shadow goes first so that the sum, drawn second, covers it where the two overlap.
    painter.setPen(QColor(102, 102, 102));
    painter.drawText(area.translated(1, 1), Qt::AlignCenter | Qt::TextSingleLine, text());
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(area, Qt::AlignCenter | Qt::TextSingleLine, text());
  }
};

QLabel* headerLabel(QWidget* parent, const char* name, Qt::Alignment alignment) {
  auto* label = new QLabel(parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setTextFormat(Qt::PlainText);
  label->setAlignment(alignment);
  return label;
}

// Changes the one role in a copy of the label's palette, so its other colours stay as they were.
void setTextColour(QLabel* label, std::uint32_t rgba) {
  QPalette colours = label->palette();
  colours.setColor(QPalette::WindowText, colourFromRGBA(rgba));
  label->setPalette(colours);
}

QString qt(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

RewardViewController::RewardViewController(QWidget* parent) : TQViewController(parent) {
  viewHeader_ = new QWidget(this);
  viewHeader_->setObjectName(QStringLiteral("viewHeader"));
  GfxHelper::setBackground(viewHeader_, colourFromRGBA(palette::kHeaderBar));

  lblTime_ = headerLabel(viewHeader_, "lblTime", Qt::AlignLeft | Qt::AlignVCenter);
  setTextColour(lblTime_, palette::kText);

  // On the screen itself rather than the header, so its pulse and the burst
  // are drawn over everything.
  lblMoneyTotal_ = new CountingLabel(this);
  lblMoneyTotal_->setObjectName(QStringLiteral("lblMoneyTotal"));
  lblMoneyTotal_->setAlignment(Qt::AlignCenter);
  lblMoneyTotal_->setAttribute(Qt::WA_TransparentForMouseEvents);
  lblMoneyTotal_->setProperty(LayoutCheck::kLiesOver, "drawn over the header so its pulse and burst show whole");
  // The label counts in doubles; the formatter turns each value it shows into money text, so the
  // steps of a count look like the final sum.
  lblMoneyTotal_->setFormatter([](double value) { return qt(CashBonusLook::moneyText(value)); });

  rewardView_ = new QWidget(this);
  rewardView_->setObjectName(QStringLiteral("rewardView"));
}

RewardViewController::~RewardViewController() {
  // The game's waits and frames call back into this screen: they go first.
  game_.reset();
}

// ---- Appearance ----

void RewardViewController::onFirstShow() {
  // The game is created here and not in the constructor, so refreshTime and refreshMoney have to
  // cope with a null game_.
  particles_ = ParticleFactory::buildParticlesDefault();
  GameFactory& career = GameFactory::sharedInstance();
  game_ = std::make_unique<CashBonusGame>(CashBonusGame::Settings::fromUpgrades(career.userUpgrades()),
                                          career.userFinance(), career.userStats());
  game_->setListener(this);
}

void RewardViewController::languageSetup() {
  lblTime_->setFont(TQAppearance::getFontAvenirMedium(18, 15));
  lblMoneyTotal_->setFont(TQAppearance::getFontAvenirBold(22, 18));
  for (TQButton* tile : tiles_) tile->setFont(TQAppearance::getFontAvenirMedium(kTileFont, kTileSystemFont));
  // No count here: a change of language or font should not replay the winnings.
  refreshMoney(false);
  refreshTime();
}

void RewardViewController::didAppear() {
  // The board is drawn once; the screen is never covered by another, so
  // this runs once per opening.
  if (!tiles_.empty()) return;
  buildRewardViews();
  CashBonusGame::countOpening(GameFactory::sharedInstance().userStats());
  // The panel's callback can outlive the screen, so it holds a guarded pointer and does nothing
  // once the screen or its game is gone.
  QPointer<RewardViewController> self(this);
  displayHelpPanelCustom(LanguageHelper::get("Reward_Start"), [self] {
    if (self && self->game_) self->game_->start();
  });
}

// Makes the buttons from the game's tiles. The board has to be built first, because its size sets
// the number of buttons and its sums their texts.
void RewardViewController::buildRewardViews() {
  game_->buildBoard();
  const QFont font = TQAppearance::getFontAvenirMedium(kTileFont, kTileSystemFont);
  for (int i = 0; i < static_cast<int>(game_->tiles().size()); ++i) {
    auto* tile = new TQButton(rewardView_);
    tile->setObjectName(QStringLiteral("btnReward%1").arg(i));
    tile->setFont(font);
    auto* label = new TileLabel;
    label->setObjectName(QStringLiteral("lblReward%1").arg(i));
    tile->setLabel(label);
    // Tiles start invisible, so the board stays hidden behind the briefing until gameStarted pops
    // them in.
    GfxHelper::setAlpha(tile, 0);
    connect(tile, &QAbstractButton::clicked, this, [this, i] { rewardClaimed(i); });
    // The button must be in the list before showTileSum(i), which finds it there by index.
    tiles_.push_back(tile);
    showTileSum(i);
    tile->show();
  }
  // Resizes that came before this point found no tiles to place, so the new ones are laid out now.
  layoutViews();
}

// Copies the sum from the game to the button's label; the screen keeps no sums of its own.
void RewardViewController::showTileSum(int tile) {
  const std::int32_t sum = game_->tiles()[static_cast<std::size_t>(tile)].sum;
  tiles_[static_cast<std::size_t>(tile)]->getLabel()->setText(qt(CashBonusLook::tileText(sum)));
}

// ---- Layout ----

void RewardViewController::resizeEvent(QResizeEvent* event) {
  TQViewController::resizeEvent(event);
  layoutViews();
}

void RewardViewController::layoutViews() {
  viewHeader_->setGeometry(0, 0, width(), kHeaderHeight);
  // At a width of 480 the third is 160: the total starts at x = 160 and is 480 - 160 - 12 = 308
  // wide, so it ends at 468, 12 short of the right edge.
  const int third = width() / 3;
  lblTime_->setGeometry(12, 0, third, kHeaderHeight);
  lblMoneyTotal_->setGeometry(third, 0, width() - third - 12, kHeaderHeight);
  rewardView_->setGeometry(kMargin, kHeaderHeight + kMargin, width() - 2 * kMargin,
                           height() - kHeaderHeight - 2 * kMargin);
  for (int i = 0; i < static_cast<int>(tiles_.size()); ++i) {
    // The board fills row by row: the remainder gives the column and the quotient the row. With 4
    // columns, tile 6 would sit in column 2 of row 1, both counted from zero. Positions are
    // relative to rewardView_, the tiles' parent.
    const auto at = CashBonusLook::getRewardPos(i % CashBonusGame::kColumns, i / CashBonusGame::kColumns,
                                                rewardView_->width(), rewardView_->height());
    tiles_[static_cast<std::size_t>(i)]->setGeometry(QRectF(at.x, at.y, at.width, at.height).toRect());
  }
}

// ---- Texts ----

void RewardViewController::refreshTime() {
  const float time = game_ ? game_->time() : 0;
  lblTime_->setText(qt(CashBonusLook::timeText(time)));
}

void RewardViewController::refreshMoney(bool animated) {
  const std::int32_t total = game_ ? game_->moneyClaimed() : 0;
  if (animated)
    lblMoneyTotal_->countTo(total, kCountSeconds);
  else
    lblMoneyTotal_->setValue(total);
  // The colour follows the final total at once, even while the number is still counting towards
  // it.
  setTextColour(lblMoneyTotal_, CashBonusLook::totalColour(total));
}

// ---- Play ----

void RewardViewController::rewardClaimed(int tile) {
  if (!game_) return;
  const CashBonusGame::Tap tap = game_->rewardClaimed(tile);
  // The game decides whether a tap counts. A refused one leaves the sound, the total and the tile
  // untouched.
  if (!tap.taken) return;
  SoundFactory::sharedInstance().playEffect(SoundEffect::Header2);
  refreshMoney(true);
  TQButton* button = tiles_[static_cast<std::size_t>(tile)];
  button->animPopOutDuration(CashBonusGame::kPopOutSeconds);
  // A sum of exactly zero takes the same sign as a loss, since only sums above zero are positive.
  animateMoneySign(tap.sum > 0, button, kSignSeconds);
}

void RewardViewController::gameStarted() { animateInButtons(); }

void RewardViewController::clockChanged() { refreshTime(); }

void RewardViewController::tileOut(int tile, double seconds) {
  tiles_[static_cast<std::size_t>(tile)]->animPopOutDuration(seconds);
}

void RewardViewController::tileIn(int tile, double seconds) {
  // The new sum is written before the tile pops in, so the old one is not seen on its return.
  showTileSum(tile);
  tiles_[static_cast<std::size_t>(tile)]->animPopInDuration(seconds, 1);
}

void RewardViewController::animateInButtons() {
  // Each tile draws its own duration, so the board fills unevenly instead of in one beat.
  for (TQButton* tile : tiles_) tile->animPopInDuration(HelperMaths::randomFloat(kPopInMin, kPopInMax), 1);
}

void RewardViewController::animateOutButtons() {
  for (TQButton* tile : tiles_) tile->animPopOutDuration(HelperMaths::randomFloat(kPopOutMin, kPopOutMax));
}

// ---- Effects ----

QPointF RewardViewController::centreOf(const QWidget* view) const {
  // mapTo needs the view to be a descendant of this screen. The centre is taken in floating point:
  // a view 50 wide gives 25, where an integer QRect would give 24.
  return QPointF(view->mapTo(this, QPoint(0, 0))) + QRectF(view->rect()).center();
}

// Flies a sign picture from the tile's centre to the total's while it shrinks to half size and
// fades out. The label belongs to the screen, not the board, so it can cross from the board into
// the header.
void RewardViewController::animateMoneySign(bool positive, const TQButton* tile, double duration) {
  const int side = CashBonusLook::kSignSide;
  auto* sign = new QLabel(this);
  sign->setObjectName(QStringLiteral("imgMoneySign"));
  sign->setAttribute(Qt::WA_TransparentForMouseEvents);
  sign->setProperty(LayoutCheck::kLiesOver, "flies from the tile to the total over the board");
  sign->setPixmap(Images::pixmap(CashBonusLook::signImage(positive), QSize(side, side), *this));
  sign->setProperty("image", QString::fromLatin1(CashBonusLook::signImage(positive)));
  // Geometry is set by the top left corner, so half the side is taken off both centres.
  const QPointF half(side / 2.0, side / 2.0);
  const QPoint from = (centreOf(tile) - half).toPoint();
  const QPoint to = (centreOf(lblMoneyTotal_) - half).toPoint();
  sign->setGeometry(QRect(from, QSize(side, side)));
  sign->show();
  sign->raise();

  TransformEffect* effect = TransformEffect::of(sign);
  auto* flight = new QParallelAnimationGroup;
  // Every step gets the same duration and curve, so moving, shrinking and fading stay in time and
  // finish together.
  const auto motion = [&](QObject* target, const char* property, const QVariant& start, const QVariant& end) {
    auto* step = new QPropertyAnimation(target, property);
    step->setStartValue(start);
    step->setEndValue(end);
    step->setDuration(curves::toMilliseconds(duration));
    step->setEasingCurve(curves::standard());
    flight->addAnimation(step);
  };
  motion(sign, "pos", from, to);
  motion(effect, "scale", 1.0, 0.5);
  motion(effect, "opacity", 1.0, 0.0);
  ViewAnimation* animation = ViewAnimation::add(sign, kFlyKey);
  animation->setEndState([sign] { sign->hide(); });
  animation->play(flight);
  // The animation is attached to the label it ends, so the label is left to the event loop to
  // delete rather than destroyed inside the callback.
  animation->endAfter(duration, [sign] { sign->deleteLater(); });
}

void RewardViewController::scaleTotal(double scale, double seconds) {
  TransformEffect* effect = TransformEffect::of(lblMoneyTotal_);
  auto* motion = new QPropertyAnimation(effect, "scale");
  // Starting from the current scale lets a new motion take over without a jump, as when endPeak
  // shrinks the total from wherever the growth left it.
  motion->setStartValue(effect->scale());
  motion->setEndValue(scale);
  motion->setDuration(curves::toMilliseconds(seconds));
  motion->setEasingCurve(curves::standard());
  ViewAnimation* animation = ViewAnimation::add(lblMoneyTotal_, kScaleKey);
  QPointer<TransformEffect> target(effect);
  animation->setEndState([target, scale] {
    if (target) target->setScale(scale);
  });
  animation->play(motion);
  animation->endAfter(seconds);
}

// Clears animations still running on the total, then grows it during the first half of the ending;
// endPeak uses the second half to bring it back to 1.0.
void RewardViewController::animMoneyEarned(double seconds) {
  ViewAnimation::removeAll(lblMoneyTotal_);
  scaleTotal(kEndScale, seconds / 2);
}

// ---- The end ----

void RewardViewController::gameEnded() {
  // The attribute covers the children too, so tiles that are still popping out can no longer be
  // tapped.
  rewardView_->setAttribute(Qt::WA_TransparentForMouseEvents);
  animateOutButtons();
  animMoneyEarned(CashBonusGame::kEndSeconds);
}

void RewardViewController::endPeak() {
  SoundFactory::sharedInstance().playEffect(SoundEffect::CashRegister);
  ParticleFactory::explodeAtPoint(this, centreOf(lblMoneyTotal_), particles_);
  scaleTotal(1.0, CashBonusGame::kEndSeconds / 2);
}

void RewardViewController::endDone() { vcBack(); }

}  // namespace kelvray::ui
