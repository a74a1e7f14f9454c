/*
 * Flies sprites over a parent widget on one overlay child. Each launch pairs an eased animation
 * from 0 to 1, which drives the painting, with a landing on the game's dispatcher, which alone
 * removes the sprite. The list of running flights is shared by launching, landing, seeking and
 * painting, and the overlay deletes itself once a landing empties it.
 */
#include "ui/framework/effects/ParticleLayer.h"

#include <QEvent>
#include <QPainter>
#include <QVariantAnimation>
#include <algorithm>
#include <cmath>

#include "ui/framework/effects/Curves.h"

namespace kelvray::ui {

namespace {

const QString kLayerName = QStringLiteral("ParticleLayer");

// A turn as the shortest angle, so a sprite turning from 350 to 10 degrees
// turns 20 degrees, not 340.
double normalised(double degrees) {
  // The remainder keeps the sign of the input, so both sides need folding; the result lies above
  // -180 and up to 180. A start of 300 becomes -60, so turning to 30 sweeps 90 degrees instead of
  // 270.
  double angle = std::fmod(degrees, 360.0);
  if (angle > 180) angle -= 360;
  if (angle <= -180) angle += 360;
  return angle;
}

double lerp(double a, double b, double t) { return a + (b - a) * t; }

}  // namespace

ParticleLayer::ParticleLayer(QWidget* parent) : QWidget(parent) {
  setObjectName(kLayerName);
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAttribute(Qt::WA_NoSystemBackground);
  setFocusPolicy(Qt::NoFocus);
  setGeometry(parent->rect());
  parent->installEventFilter(this);
}

ParticleLayer::~ParticleLayer() = default;

ParticleLayer* ParticleLayer::find(const QWidget* parent) {
  // Only direct children count, so a burst running over a nested widget is not mistaken for this
  // parent's.
  return parent ? parent->findChild<ParticleLayer*>(kLayerName, Qt::FindDirectChildrenOnly) : nullptr;
}

ParticleLayer* ParticleLayer::of(QWidget* parent) {
  ParticleLayer* layer = find(parent);
  if (!layer) layer = new ParticleLayer(parent);
  // Repeated for an existing overlay too, since children added or raised after it was made could
  // cover it.
  layer->setGeometry(parent->rect());
  layer->raise();
  layer->show();
  return layer;
}

void ParticleLayer::launch(Flight flight) {
  auto running = std::make_unique<Running>();
  running->flight = std::move(flight);

  auto* motion = new QVariantAnimation(this);
  motion->setStartValue(0.0);
  motion->setEndValue(1.0);
  motion->setDuration(curves::toMilliseconds(running->flight.duration));
  motion->setEasingCurve(curves::standard());
  connect(motion, &QVariantAnimation::valueChanged, this, [this] { update(); });
  running->motion = motion;

  // The address serves as the flight's identity. It stays the same when the vector grows or erases
  // others, because each Running has its own allocation.
  const Running* key = running.get();
  // Capturing the layer is sound because the landing belongs to it: destroying the layer destroys
  // the Running, which cancels the wait.
  running->landing.start(running->flight.duration, [this, key] { land(key); });
  running_.push_back(std::move(running));
  motion->start();
  update();
}

void ParticleLayer::land(const Running* running) {
  const auto it = std::find_if(running_.begin(), running_.end(), [running](const auto& r) { return r.get() == running; });
  if (it == running_.end()) return;
  (*it)->motion->stop();
  (*it)->motion->deleteLater();
  // This destroys the landing whose task is making this call. It was marked as no longer pending
  // beforehand, so its destructor cancels nothing. The motion is a child of the layer and does not
  // go with the Running, hence its own deletion above.
  running_.erase(it);
  update();
  if (running_.empty()) {
    // Not found again while it waits to be deleted.
    setObjectName(QString());
    hide();
    deleteLater();
  }
}

std::vector<ParticleLayer::Flight> ParticleLayer::flights() const {
  std::vector<Flight> result;
  result.reserve(running_.size());
  for (const auto& running : running_) result.push_back(running->flight);
  return result;
}

void ParticleLayer::seek(double seconds) {
  for (const auto& running : running_) {
    running->motion->pause();
    // Times past the end stop at the end: seeking to 0.7 seconds puts a flight of 0.5 at its last
    // frame.
    running->motion->setCurrentTime(std::min(running->motion->duration(), curves::toMilliseconds(seconds)));
  }
  update();
}

bool ParticleLayer::eventFilter(QObject* watched, QEvent* event) {
  // Matching the parent's rect keeps the overlay's coordinates equal to the parent's, which the
  // flights' points rely on.
  if (watched == parentWidget() && event->type() == QEvent::Resize) setGeometry(parentWidget()->rect());
  return QWidget::eventFilter(watched, event);
}

void ParticleLayer::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.setRenderHint(QPainter::Antialiasing);
  for (const auto& running : running_) {
    const Flight& flight = running->flight;
    if (flight.image.isNull()) continue;
    const double t = running->motion->currentValue().toDouble();
    const QSizeF size = flight.image.deviceIndependentSize();
    painter.save();
    painter.setOpacity(1.0 - t);
    // The origin moves to the sprite's centre before turning and scaling, and the image is drawn
    // from minus half its size, so both happen about that centre. Halfway in eased progress, a
    // sprite going from scale 0.8 to 0.4 is drawn at 0.6 and half opaque.
    painter.translate(lerp(flight.from.x(), flight.to.x(), t), lerp(flight.from.y(), flight.to.y(), t));
    painter.rotate(lerp(normalised(flight.startRotation), normalised(flight.endRotation), t));
    const double scale = lerp(flight.startScale, flight.endScale, t);
    painter.scale(scale, scale);
    painter.drawPixmap(QPointF(-size.width() / 2, -size.height() / 2), flight.image);
    painter.restore();
  }
}

}  // namespace kelvray::ui
