#pragma once

#include <QPixmap>
#include <QPointF>
#include <cstdint>
#include <string>
#include <vector>

class QWidget;

namespace kelvray::ui {

// One sprite of a burst, its image already sized and tinted.
struct Particle {
  QPixmap image;
};
using Particles = std::vector<Particle>;

// Bursts of small tinted images flying out from a point (the cash bonus's
// payout). Every random choice goes through HelperMaths in a fixed order, so
// a seeded source gives the same burst every time.
class ParticleFactory {
 public:
  static constexpr int kParticleSide = 40;
  static constexpr int kDefaultCount = 30;

  // 30 sprites of the default images in the default colours.
  static Particles buildParticlesDefault();
  static Particles buildParticles(int count, const std::vector<std::string>& imageNames,
                                  const std::vector<std::uint32_t>& colours);
  // n sprites of 40 by 40: for each in turn, an image name picked from the
  // list and then, when colours are given (0xRRGGBBAA), a colour picked to
  // tint it. With no colours the images keep their own.
  static Particles buildImages(int n, const std::vector<std::string>& imageNames,
                               const std::vector<std::uint32_t>& colours);

  // Sends each sprite from `point` (in the parent's coordinates) to a random
  // point of the parent, shrinking, turning and fading, and drops it when it
  // lands. The sprites are used up: the list is empty afterwards.
  static void explodeAtPoint(QWidget* parent, QPointF point, Particles& particles);

  static std::vector<std::string> getDefaultImages();
  static std::vector<std::uint32_t> getDefaultColours();
};

}  // namespace kelvray::ui
