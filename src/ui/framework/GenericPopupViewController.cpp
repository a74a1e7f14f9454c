#include "ui/framework/GenericPopupViewController.h"

#include <QCoreApplication>
#include <QGraphicsBlurEffect>
#include <QGraphicsOpacityEffect>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QPainter>
#include <QPropertyAnimation>
#include <QVariantAnimation>
#include <algorithm>
#include <cmath>

#include "platform/Platform.h"
#include "ui/framework/Colours.h"
#include "rules/common/Palette.h"
#include "ui/framework/GameWindow.h"
#include "ui/framework/PopupHost.h"
#include "ui/framework/ScreenStack.h"
#include "ui/framework/TQViewController.h"

namespace kelvray::ui {
namespace {

bool& reduceTransparencyFlag() {
  static bool reduce = qEnvironmentVariableIntValue("KELVRAY_REDUCE_TRANSPARENCY") != 0;
  return reduce;
}

// A blurred picture holds no detail a quarter of its pixels cannot: the
// screen beneath is blurred at half its size in each direction and drawn
// scaled up, which costs a quarter of the memory and time of a full-size
// blur and looks the same.
constexpr qreal kBlurShrink = 0.5;
// In the device's pixels, as the blur effect takes it.
constexpr qreal kBlurRadius = 12;

// `rgb` under `over` (0xRRGGBBAA) laid at its alpha times `strength`.
std::uint32_t blended(std::uint32_t rgb, std::uint32_t over, double strength) {
  const double alpha = strength * static_cast<double>(over & 0xFF) / 255;
  std::uint32_t result = 0;
  for (const int shift : {16, 8, 0}) {
    const double below = (rgb >> shift) & 0xFF;
    const double above = (over >> (shift + 8)) & 0xFF;
    result |= static_cast<std::uint32_t>(std::lround(below + (above - below) * alpha)) << shift;
  }
  return result;
}

// A dark blur of the screen beneath, as the panel's backdrop.
QImage blurredCopy(const QPixmap& source) {
  const QSizeF shown = source.deviceIndependentSize();
  const QSize small = (QSizeF(source.size()) * kBlurShrink).toSize().expandedTo(QSize(1, 1));
  // Worked on in the small picture's own pixels.
  QPixmap shrunk = source.scaled(small, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  shrunk.setDevicePixelRatio(1);
  QImage result(small, QImage::Format_ARGB32_Premultiplied);
  result.fill(Qt::black);
  QGraphicsScene scene;
  auto* item = new QGraphicsPixmapItem(shrunk);
  auto* blur = new QGraphicsBlurEffect;
  blur->setBlurRadius(kBlurRadius * kBlurShrink);
  blur->setBlurHints(QGraphicsBlurEffect::QualityHint);
  item->setGraphicsEffect(blur);
  scene.addItem(item);
  QPainter painter(&result);
  const QRectF area(QPointF(0, 0), QSizeF(small));
  scene.render(&painter, area, area);
  painter.fillRect(area, QColor(0, 0, 0, 110));
  painter.end();
  // Drawn over the popup's whole area, at the size of the screen it blurs.
  result.setDevicePixelRatio(small.width() / std::max<qreal>(1, shown.width()));
  return result;
}

// 0xRRGGBB of an opaque picture.
std::uint32_t meanOfLastRow(const QImage& image) {
  if (image.isNull()) return 0;
  double red = 0, green = 0, blue = 0;
  for (int x = 0; x < image.width(); ++x) {
    const QRgb pixel = image.pixel(x, image.height() - 1);
    red += qRed(pixel), green += qGreen(pixel), blue += qBlue(pixel);
  }
  const auto mean = [&](double sum) { return static_cast<std::uint32_t>(std::lround(sum / image.width())); };
  return mean(red) << 16 | mean(green) << 8 | mean(blue);
}

}  // namespace

GenericPopupViewController::GenericPopupViewController(QWidget* parent) : QWidget(parent) {
  setFocusPolicy(Qt::StrongFocus);
}

GenericPopupViewController::~GenericPopupViewController() = default;

void GenericPopupViewController::setReduceTransparency(bool reduce) { reduceTransparencyFlag() = reduce; }
bool GenericPopupViewController::reduceTransparency() { return reduceTransparencyFlag(); }

void GenericPopupViewController::setParentPanel(QWidget* panel) {
  panel_ = panel;
  placePanel();
}

void GenericPopupViewController::present(bool animated) {
  if (!loaded_) {
    loaded_ = true;
    viewDidLoad();
  }
  willAppear();
  if (!animated) setBlurOpacity(1);
  show();
  raise();
  setFocus(Qt::OtherFocusReason);
  didAppear();
}

void GenericPopupViewController::willAppear() {
  addBlurBackground();
  languageSetup();
  if (panel_) animateIn(panel_);
}

void GenericPopupViewController::addBlurBackground() {
  blurred_ = QImage();
  veil_ = reduceTransparency();
  if (!veil_) {
    GameWindow* window = GameWindow::of(this);
    // The top screen rather than the whole stack: while a screen change is
    // fading, the stack still shows the screen being left.
    if (window) {
      // A popup asked for as its screen appears comes in the same turn:
      // layouts that wait for the event loop (a list taking its rows'
      // heights) are done first, or the picture holds them half-made.
      for (int pass = 0; pass < 3; ++pass) QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
      ScreenStack* stack = window->screenStack();
      QWidget* beneath = stack->top() ? static_cast<QWidget*>(stack->top()) : stack;
      // Without a fade the stack shows the top screen alone, and the stack
      // may have its picture at hand.
      blurred_ = blurredCopy(stack->isFading() ? beneath->grab() : stack->picture());
      blurredFoot_ = meanOfLastRow(blurred_);
    }
  }
  // The backdrop dissolves in with the popup.
  setBlurOpacity(0);
  auto* fadeIn = new QVariantAnimation(this);
  fadeIn->setDuration(static_cast<int>(kSlideOutSeconds * 1000));
  fadeIn->setStartValue(0.0);
  fadeIn->setEndValue(1.0);
  connect(fadeIn, &QVariantAnimation::valueChanged, this,
          [this](const QVariant& value) { setBlurOpacity(value.toDouble()); });
  blurFade_ = fadeIn;
  connect(fadeIn, &QAbstractAnimation::finished, this, [this] {
    // Only the blurred picture hides the screens: the veil lets them show
    // through.
    if (!veil_ && !blurred_.isNull() && blurOpacity_ >= 1 && !closing_)
      if (PopupHost* popups = host()) popups->coverScreens(this);
  });
  fadeIn->start(QAbstractAnimation::DeleteWhenStopped);
}

void GenericPopupViewController::removeBlurBackground(double seconds) {
  if (PopupHost* popups = host()) popups->uncoverScreens(this);
  if (veil_ || blurred_.isNull()) return;
  if (blurFade_) blurFade_->stop();
  auto* fadeOut = new QVariantAnimation(this);
  fadeOut->setDuration(static_cast<int>(seconds * 1000));
  fadeOut->setStartValue(blurOpacity_);
  fadeOut->setEndValue(0.0);
  connect(fadeOut, &QVariantAnimation::valueChanged, this,
          [this](const QVariant& value) { setBlurOpacity(value.toDouble()); });
  blurFade_ = fadeOut;
  fadeOut->start(QAbstractAnimation::DeleteWhenStopped);
}

void GenericPopupViewController::animateIn(QWidget* panel) {
  placePanel();
  const QPoint rest = panel->pos();
  auto* opacity = new QGraphicsOpacityEffect(panel);
  panel->setGraphicsEffect(opacity);
  auto* slide = new QPropertyAnimation(panel, "pos", panel);
  slide->setDuration(static_cast<int>(kSlideInSeconds * 1000));
  slide->setStartValue(rest + QPoint(0, kSlideDistance));
  slide->setEndValue(rest);
  auto* fade = new QPropertyAnimation(opacity, "opacity", panel);
  fade->setDuration(slide->duration());
  fade->setStartValue(0.0);
  fade->setEndValue(1.0);
  slide->start(QAbstractAnimation::DeleteWhenStopped);
  fade->start(QAbstractAnimation::DeleteWhenStopped);
}

void GenericPopupViewController::animateOut(QWidget* panel, Block completion) {
  removeBlurBackground(kSlideOutSeconds);
  if (panel) {
    auto* opacity = qobject_cast<QGraphicsOpacityEffect*>(panel->graphicsEffect());
    if (!opacity) {
      opacity = new QGraphicsOpacityEffect(panel);
      panel->setGraphicsEffect(opacity);
    }
    auto* slide = new QPropertyAnimation(panel, "pos", panel);
    slide->setDuration(static_cast<int>(kSlideOutSeconds * 1000));
    slide->setEndValue(panel->pos() - QPoint(0, kSlideDistance));
    auto* fade = new QPropertyAnimation(opacity, "opacity", panel);
    fade->setDuration(slide->duration());
    fade->setEndValue(0.0);
    slide->start(QAbstractAnimation::DeleteWhenStopped);
    fade->start(QAbstractAnimation::DeleteWhenStopped);
  }
  // The slide's end is kept by the game's clock, not the animation's own
  // signal: an animation cut short would otherwise leave the popup up.
  QPointer<GenericPopupViewController> self(this);
  platform::Platform::dispatcher().postMainAfter(kSlideOutSeconds, [self, completion = std::move(completion)] {
    if (self && completion) completion();
  });
}

void GenericPopupViewController::closePopup(Block after) {
  if (closing_) return;
  closing_ = true;
  animateOut(panel_, [this, after = std::move(after)]() mutable {
    if (PopupHost* popups = host()) {
      popups->dismissCurrent(std::move(after));
    } else {
      deleteLater();
      if (after) after();
    }
  });
}

PopupHost* GenericPopupViewController::host() const { return qobject_cast<PopupHost*>(parentWidget()); }

void GenericPopupViewController::setBlurOpacity(double opacity) {
  blurOpacity_ = opacity;
  update();
  if (PopupHost* popups = host()) popups->backdropChanged(this);
}

std::uint32_t GenericPopupViewController::shownAtFoot(std::uint32_t foot) const {
  // As paintEvent lays it. The blur reaches past the screen's edges into
  // nothing, so the blurred picture is darker along them than the foot it
  // was made from: its own last row is what the window's foot shows.
  if (veil_) return blended(foot, palette::kPopupVeilOpaque, 1);
  if (blurred_.isNull()) return blended(foot, palette::kPopupVeil, blurOpacity_);
  return blended(foot, blurredFoot_ << 8 | 0xFF, blurOpacity_);
}

void GenericPopupViewController::placePanel() {
  if (!panel_) return;
  // As wide as the panel likes within its limits, then as tall as its
  // wrapped texts need at that width.
  const QSize room = (size() - QSize(16, 16)).expandedTo(QSize(1, 1));
  const int width = std::clamp(panel_->sizeHint().width(), std::min(panel_->minimumWidth(), room.width()),
                               std::min(panel_->maximumWidth(), room.width()));
  int height = panel_->hasHeightForWidth() ? panel_->heightForWidth(width) : panel_->sizeHint().height();
  height = std::min(std::max(height, panel_->minimumHeight()), room.height());
  panel_->resize(width, height);
  // A wrapped text beside a picture is asked for at the panel's width, not
  // its own: once laid out, the panel grows by what such a text still lacks.
  if (panel_->layout()) panel_->layout()->activate();
  int lacking = 0;
  for (const QLabel* label : panel_->findChildren<QLabel*>())
    if (label->wordWrap() && !label->isHidden()) lacking = std::max(lacking, label->heightForWidth(label->width()) - label->height());
  if (lacking > 0) {
    height = std::min(height + lacking, room.height());
    panel_->resize(width, height);
  }
  panel_->move((this->width() - width) / 2, (this->height() - height) / 2);
}

void GenericPopupViewController::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  placePanel();
}

void GenericPopupViewController::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (veil_) {
    painter.fillRect(rect(), colourFromRGBA(palette::kPopupVeilOpaque));
    return;
  }
  painter.setOpacity(blurOpacity_);
  if (blurred_.isNull()) {
    painter.fillRect(rect(), colourFromRGBA(palette::kPopupVeil));
  } else {
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(rect(), blurred_);
  }
}

void GenericPopupViewController::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    if (canCancel() && !closing_) cancel();
    event->accept();
    return;
  }
  QWidget::keyPressEvent(event);
}

}  // namespace kelvray::ui
