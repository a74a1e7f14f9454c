#pragma once

#include <QPixmap>
#include <QPointF>
#include <QWidget>
#include <memory>
#include <vector>

#include "ui/framework/effects/PendingCompletion.h"

#include <QVariantAnimation>

namespace kelvray::ui {

// The sprites of particle bursts in flight over one widget, all painted by
// one transparent overlay rather than a widget (and an effect) per sprite.
// Sprites are painted in launch order, so each lies over the ones launched
// before it, and each leaves when its flight ends on the game's dispatcher.
// The overlay lets every press through and goes when its last sprite has
// landed.
class ParticleLayer final : public QWidget {
  Q_OBJECT

 public:
  // One sprite's path: it starts centred on `from` at `startScale`, turned by
  // `startRotation` degrees and fully opaque, and ends centred on `to` at
  // `endScale`, turned by `endRotation`, transparent, `duration` seconds
  // later.
  struct Flight {
    QPixmap image;
    QPointF from;
    QPointF to;
    double startScale = 1;
    double startRotation = 0;
    double endScale = 1;
    double endRotation = 0;
    double duration = 0;
  };

  // The overlay over `parent`, made on first use and raised over the
  // parent's other children.
  static ParticleLayer* of(QWidget* parent);
  static ParticleLayer* find(const QWidget* parent);

  void launch(Flight flight);

  // The sprites still flying, bottom to top.
  std::vector<Flight> flights() const;
  int count() const { return static_cast<int>(running_.size()); }

  // Shows every flight as it is `seconds` after launch (still, for
  // pictures of a burst); landings stay on the dispatcher.
  void seek(double seconds);

  ~ParticleLayer() override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Running {
    Flight flight;
    QVariantAnimation* motion = nullptr;  // child of the layer
    PendingCompletion landing;
  };

  explicit ParticleLayer(QWidget* parent);
  void land(const Running* running);

  std::vector<std::unique_ptr<Running>> running_;
};

}  // namespace kelvray::ui
