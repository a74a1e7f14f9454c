/*
 * Builds the sprites of a burst and later turns each into a flight on the parent's overlay.
 * Building picks and renders the images; exploding draws the motion, moves the images out and
 * hands the flights to ParticleLayer, which animates, paints and drops them. Both stages draw from
 * HelperMaths, so reordering or adding a draw changes every burst that a seeded source gives.
 */
#include "ui/framework/effects/ParticleFactory.h"

#include <QGuiApplication>
#include <QWidget>

#include "foundation/HelperMaths.h"
#include "ui/framework/Colours.h"
#include "ui/framework/Images.h"
#include "rules/common/Palette.h"
#include "ui/framework/effects/ParticleLayer.h"

namespace kelvray::ui {

std::vector<std::string> ParticleFactory::getDefaultImages() {
  return {"Particle_Triangle", "Particle_Star", "Particle_Diamond"};
}

std::vector<std::uint32_t> ParticleFactory::getDefaultColours() {
  return {palette::kParticleColours.begin(), palette::kParticleColours.end()};
}

Particles ParticleFactory::buildParticlesDefault() {
  return buildImages(kDefaultCount, getDefaultImages(), getDefaultColours());
}

Particles ParticleFactory::buildParticles(int count, const std::vector<std::string>& imageNames,
                                          const std::vector<std::uint32_t>& colours) {
  return buildImages(count, imageNames, colours);
}

Particles ParticleFactory::buildImages(int n, const std::vector<std::string>& imageNames,
                                       const std::vector<std::uint32_t>& colours) {
  Particles particles;
  // Leaving here also keeps a negative count from becoming a huge size in the cast below.
  if (n <= 0) return particles;
  particles.reserve(static_cast<std::size_t>(n));
  const QSize side(kParticleSide, kParticleSide);
  const qreal ratio = qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
  for (int i = 0; i < n; ++i) {
    // Name first, then colour: the order of the draws is part of the burst.
    const auto name = HelperMaths::pickRandomFromArray(imageNames);
    const auto colour = colours.empty() ? std::nullopt : HelperMaths::pickRandomFromArray(colours);
    Particle particle;
    // A sprite without a name keeps a null image but still counts towards n: it flies and lands
    // like the others, and the overlay skips it when painting.
    if (name) {
      particle.image = colour ? Images::tinted(*name, side, ratio, colourFromRGBA(*colour))
                              : Images::pixmap(*name, side, ratio);
    }
    particles.push_back(std::move(particle));
  }
  return particles;
}

void ParticleFactory::explodeAtPoint(QWidget* parent, QPointF point, Particles& particles) {
  if (!parent) return;
  // The overlay is fetched only when there is something to launch, because it deletes itself when
  // its last flight lands and an unused one would stay.
  ParticleLayer* layer = particles.empty() ? nullptr : ParticleLayer::of(parent);
  const HelperMaths::Size area{static_cast<double>(parent->width()), static_cast<double>(parent->height())};
  for (Particle& particle : particles) {
    // The draws, in this order: start scale, start turn, end turn, landing
    // point (x then y), flight time.
    ParticleLayer::Flight flight;
    flight.image = std::move(particle.image);
    flight.from = point;
    const float scale = HelperMaths::randomFloat(0.5f, 1.0f);
    flight.startScale = scale;
    flight.startRotation = HelperMaths::randomInt(0, 360);
    // The sprite ends at half its own start scale: one drawn at 0.8 shrinks from 32 to 16 across.
    flight.endScale = scale * 0.5f;
    flight.endRotation = HelperMaths::randomInt(0, 45);
    const HelperMaths::Point landing = HelperMaths::randomPointInSize(area);
    flight.to = QPointF(landing.x, landing.y);
    flight.duration = HelperMaths::randomFloat(0.5f, 1.0f);
    layer->launch(std::move(flight));
  }
  particles.clear();
}

}  // namespace kelvray::ui
