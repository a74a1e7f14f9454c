/*
 * Shows the boot logo, starts the services and moves on to the main menu. onFirstShow prepares a
 * transparent logo, then didAppear starts the fade, the growth, the delayed frame loop and the
 * loading side by side. The current frame and the logo width change independently, and showFrame
 * draws from both.
 */
#include "ui/screens/menu/LoadViewController.h"

#include <QLabel>
#include <array>

#include "platform/BundleInfo.h"
#include "platform/Console.h"
#include "platform/Platform.h"
#include "services/RemoteConfigFactory.h"
#include "services/SoundFactory.h"
#include "ui/framework/GameViewFactory.h"
#include "ui/framework/Images.h"
#include "ui/framework/effects/Curves.h"
#include "ui/framework/effects/GfxHelper.h"
#include "ui/screens/menu/MainMenuViewController.h"
#include "rules/menu/MenuRules.h"

namespace kelvray::ui {
namespace {

// The logo winds up and back down again: 0 1 2 3 4 3 2 1 0.
constexpr std::array<const char*, 9> kAnimationImages = {"Logo-0", "Logo-1", "Logo-2", "Logo-3", "Logo-4",
                                                         "Logo-3", "Logo-2", "Logo-1", "Logo-0"};
// One pass over the nine images takes 0.3 seconds, so each stays for about 0.033.
constexpr double kFrameCycle = 0.3;
constexpr int kFrameRepeats = 2;
// The logo art is 600 x 180.
constexpr double kLogoAspect = 180.0 / 600.0;

// A static inside a function is created on first use, so the hook can be set before any screen
// exists.
std::function<void()>& signInHook() {
  static std::function<void()> hook;
  return hook;
}

}  // namespace

LoadViewController::LoadViewController(QWidget* parent) : TQViewController(parent) {
  imgLogo_ = new QLabel(this);
  imgLogo_->setObjectName(QStringLiteral("imgLogo"));
  imgLogo_->setAlignment(Qt::AlignCenter);
}

void LoadViewController::setSignInHook(std::function<void()> hook) { signInHook() = std::move(hook); }

void LoadViewController::onFirstShow() {
  showFrame(0);
  GfxHelper::setAlpha(imgLogo_, 0);
}

void LoadViewController::didAppear() {
  GfxHelper::animateAlpha(imgLogo_, 1, 0.6);
  intro_.after(this, 0.6, [this] { playFrames(0); });
  // The growth lasts 2.0 seconds, as long as kMenuDelay, while the frames start at 0.6, when the
  // fade ends.
  IntroTween::tween(imgLogo_, QStringLiteral("logoWidth"), logoWidth_, kLogoEndWidth, 2.0, curves::easeOut(),
                    [this](double width) { setLogoWidth(static_cast<int>(width + 0.5)); });
  load();
}

void LoadViewController::load() {
  platform::Console::line("Loading...");
  // Posted, so didAppear can return before the sounds are loaded. The menu's timer below is set
  // right away and does not wait for this work to finish.
  platform::Platform::dispatcher().postMain([] {
    SoundFactory::sharedInstance().preLoadAll();
    SoundFactory::sharedInstance().playMusicPlayListShuffled(true, false);
    MenuRules::handleVersionIncrement(platform::BundleInfo::buildVersion());
    RemoteConfigFactory::sharedInstance().readConfigInBackgroundThread();
    if (signInHook()) signInHook()();
  });
  intro_.after(this, kMenuDelay, [this] {
    // Without a menu view the boot screen simply stays.
    if (TQViewController* menu = GameViewFactory::mainMenuView()) vcShow(menu);
  });
}

void LoadViewController::playFrames(int step) {
  // Steps run from 0 to 17 for two passes of nine. Step 9 wraps to frame 0, and step 17 is frame
  // 8, which leaves Logo-0 showing.
  showFrame(step % static_cast<int>(kAnimationImages.size()));
  const int last = static_cast<int>(kAnimationImages.size()) * kFrameRepeats - 1;
  if (step >= last) return;
  intro_.after(this, kFrameCycle / kAnimationImages.size(), [this, step] { playFrames(step + 1); });
}

void LoadViewController::showFrame(int frame) {
  frame_ = frame;
  // The height follows the width: 200 gives 60, and 350 gives 105.
  const QSize box(logoWidth_, static_cast<int>(logoWidth_ * kLogoAspect + 0.5));
  imgLogo_->setPixmap(Images::pixmap(kAnimationImages[static_cast<std::size_t>(frame)], box, *this));
  imgLogo_->setGeometry((width() - box.width()) / 2, (height() - box.height()) / 2, box.width(), box.height());
}

void LoadViewController::setLogoWidth(int width) {
  logoWidth_ = width;
  // Redraws the current frame, so growing does not disturb the frame loop.
  showFrame(frame_);
}

void LoadViewController::resizeEvent(QResizeEvent* event) {
  TQViewController::resizeEvent(event);
  showFrame(frame_);
}

}  // namespace kelvray::ui
