/*
 * Tests the particle burst by scripting the random numbers it draws. ParticleFactory first builds
 * sprites, drawing an image and a tint for each, then explodeAtPoint turns them into flights on a
 * ParticleLayer laid over the parent. The order of draws is part of what is tested, so a script
 * must list its values in the order the code asks for them. The layer lives only as long as it has
 * flights, which the tests follow by running time forward.
 */
#include <QVBoxLayout>

#include "controls/Backdrop.h"
#include "support/UiTest.h"
#include "ui/framework/Colours.h"
#include "ui/framework/effects/ParticleFactory.h"
#include "ui/framework/effects/ParticleLayer.h"

namespace kelvray::ui {
namespace {

using testing::Backdrop;

// Gives the tests a scripted random source and a parent of 200 by 100, the size that the landing
// points are worked out from.
class ParticleTest : public testing::UiTest {
 protected:
  // The draw that makes randomFloat(a, b) give a + (b - a) * u.
  static std::uint32_t unit(double u) { return static_cast<std::uint32_t>(u * 4294967296.0); }
  // Queues draws to be taken first in, first out. Checking that none remain afterwards shows that
  // the code asked for as many as were scripted.
  void script(std::initializer_list<std::uint32_t> draws) {
    for (std::uint32_t draw : draws) platform.random->push(draw);
  }
  static QColor centreOf(const QPixmap& image) {
    const QImage pixels = image.toImage();
    return pixels.pixelColor(pixels.width() / 2, pixels.height() / 2);
  }

  Backdrop parent{200, 100};
};

TEST_F(ParticleTest, EachSpriteDrawsItsImageThenItsTint) {
  // Sprite 0: image 2 (the diamond) in colour 1; sprite 1: image 1 (the
  // star) in colour 4.
  script({2, 1, 1, 4});
  const Particles particles =
      ParticleFactory::buildImages(2, ParticleFactory::getDefaultImages(), ParticleFactory::getDefaultColours());
  ASSERT_EQ(particles.size(), 2u);
  EXPECT_EQ(platform.random->remaining(), 0u);
  // Measured in device-independent units, so the expected size does not depend on the screen's
  // pixel ratio.
  EXPECT_EQ(particles[0].image.deviceIndependentSize(), QSizeF(40, 40));
  EXPECT_EQ(centreOf(particles[0].image).rgba(), colourFromRGBA(0x957DADFF).rgba());
  EXPECT_EQ(centreOf(particles[1].image).rgba(), colourFromRGBA(0xFFDFD3FF).rgba());

  // Without colours the art keeps its own (white) and no colour is drawn.
  script({0});
  const Particles plain = ParticleFactory::buildImages(1, {"Particle_Star"}, {});
  EXPECT_EQ(platform.random->remaining(), 0u);
  EXPECT_EQ(centreOf(plain[0].image).rgba(), QColor(Qt::white).rgba());
}

TEST_F(ParticleTest, ExplodeDrawsScaleTurnEndTurnLandingAndTimeInOrderAndDrawsLaterSpritesOnTop) {
  // Two draws for each of the two sprites: even a list with a single entry costs a draw.
  script({0, 0, 0, 0});
  Particles particles = ParticleFactory::buildImages(2, {"Particle_Star"}, {0xFF0000FF});
  // Sprite 0: scale 0.75, turn 100, end turn 50 % 45, lands at (130, 70),
  // flies 0.5 s. Sprite 1: scale 0.5, turn 359, end turn 44, lands at
  // (10, 20), flies 0.875 s.
  script({unit(0.5), 100, 50, 130, 70, unit(0), unit(0), 359, 44, 210, 20, unit(0.75)});
  ParticleFactory::explodeAtPoint(&parent, QPointF(100, 50), particles);
  EXPECT_EQ(platform.random->remaining(), 0u);
  EXPECT_TRUE(particles.empty());

  ParticleLayer* layer = ParticleLayer::find(&parent);
  ASSERT_NE(layer, nullptr);
  const auto flights = layer->flights();
  // Stops the test on a wrong count, since the checks below index both flights.
  ASSERT_EQ(flights.size(), 2u);
  EXPECT_EQ(flights[0].from, QPointF(100, 50));
  EXPECT_DOUBLE_EQ(flights[0].startScale, 0.75);
  EXPECT_DOUBLE_EQ(flights[0].startRotation, 100);
  // The end scale takes no draw of its own; it is half the start scale, 0.75 / 2.
  EXPECT_DOUBLE_EQ(flights[0].endScale, 0.375);
  EXPECT_DOUBLE_EQ(flights[0].endRotation, 5);
  EXPECT_EQ(flights[0].to, QPointF(130, 70));
  EXPECT_DOUBLE_EQ(flights[0].duration, 0.5);
  EXPECT_DOUBLE_EQ(flights[1].startScale, 0.5);
  EXPECT_DOUBLE_EQ(flights[1].startRotation, 359);
  EXPECT_DOUBLE_EQ(flights[1].endRotation, 44);
  EXPECT_EQ(flights[1].to, QPointF(10, 20));
  EXPECT_DOUBLE_EQ(flights[1].duration, 0.875);

  // The overlay is on top of the parent's children and lets presses through.
  EXPECT_EQ(parent.children().last(), layer);
  EXPECT_TRUE(layer->testAttribute(Qt::WA_TransparentForMouseEvents));
}

TEST_F(ParticleTest, EachSpriteLeavesWhenItsFlightEndsAndTheSpritesAreUsedUp) {
  script({0, 0, 0, 0});
  Particles particles = ParticleFactory::buildImages(2, {"Particle_Star"}, {0xFF0000FF});
  // The last draw of each six sets the times: 0.5 seconds for the first sprite and 0.875 for the
  // second.
  script({unit(0), 0, 0, 0, 0, unit(0), unit(0), 0, 0, 0, 0, unit(0.75)});
  ParticleFactory::explodeAtPoint(&parent, QPointF(100, 50), particles);

  runFor(0.49);
  EXPECT_EQ(ParticleLayer::find(&parent)->count(), 2);
  // Now at 0.51 seconds, past the first flight's end only.
  runFor(0.02);
  ASSERT_NE(ParticleLayer::find(&parent), nullptr);
  EXPECT_EQ(ParticleLayer::find(&parent)->count(), 1);
  EXPECT_DOUBLE_EQ(ParticleLayer::find(&parent)->flights()[0].duration, 0.875);
  // Now at 0.91 seconds, past both ends, so the layer goes as well.
  runFor(0.4);
  EXPECT_EQ(ParticleLayer::find(&parent), nullptr);
  // Looks among the parent's children too, which shows the layer was deleted and not merely left
  // out by find.
  EXPECT_TRUE(parent.findChildren<ParticleLayer*>().isEmpty());

  // A second burst of the same list has nothing left to send or draw.
  const auto drawn = platform.random->drawCount();
  ParticleFactory::explodeAtPoint(&parent, QPointF(100, 50), particles);
  EXPECT_EQ(platform.random->drawCount(), drawn);
  EXPECT_EQ(ParticleLayer::find(&parent), nullptr);
}

TEST_F(ParticleTest, Pictures) {
  // A fixed seed makes the burst, and so the pictures, the same on each run.
  platform.useSeededRandom(7);
  Backdrop screen(360, 240);
  screen.show();
  Particles particles = ParticleFactory::buildParticlesDefault();
  ParticleFactory::explodeAtPoint(&screen, QPointF(180, 120), particles);
  ParticleLayer* layer = ParticleLayer::find(&screen);
  ASSERT_NE(layer, nullptr);
  EXPECT_EQ(layer->count(), ParticleFactory::kDefaultCount);
  // Places the flights at a chosen time, so the pictures do not depend on how fast frames arrive.
  layer->seek(0);
  EXPECT_TRUE(std::filesystem::exists(shoot(&screen, "controls_particles_start")));
  layer->seek(0.3);
  EXPECT_TRUE(std::filesystem::exists(shoot(&screen, "controls_particles_flying")));
  // A flight lasts 0.5 + 0.5 * u seconds with u below 1, so one second outlasts the longest
  // possible.
  runFor(1.0);
  EXPECT_EQ(ParticleLayer::find(&screen), nullptr);
}

}  // namespace
}  // namespace kelvray::ui
