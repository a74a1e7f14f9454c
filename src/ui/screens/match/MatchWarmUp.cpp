#include <QCoreApplication>
#include <QEvent>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "foundation/GameOptions.h"
#include "model/career/GameFactory.h"
#include "model/world/FixtureEntry.h"
#include "model/world/Team.h"
#include "platform/Platform.h"
#include "rules/hub/WeekRunner.h"
#include "ui/framework/Images.h"
#include "ui/screens/match/MatchFonts.h"
#include "ui/screens/match/MatchViewController.h"
#include "ui/screens/match/MatchViews.h"

namespace kelvray::ui {
namespace {

// The letters names and the screen's texts are mostly made of.
const QString& sampleText() {
  static const QString sample = QStringLiteral(
      "ABCDEFGHIJKLMNOPQRSTUVWXYZ abcdefghijklmnopqrstuvwxyz 0123456789 .,:;'-()&/ "
      "\u00e0\u00e1\u00e2\u00e3\u00e4\u00e7\u00e8\u00e9\u00ea\u00ed\u00f1\u00f3\u00f4\u00f6\u00fa\u00fc");
  return sample;
}

// A face's first text at a scale loads the face and draws each letter into
// the glyph cache; done here into a scrap image at the display's ratio, in
// the window's pixel format, the screen's first frame finds them drawn.
void drawSample(const QFont& font, qreal ratio) {
  QImage scrap(QSize(32, 32) * ratio, QImage::Format_RGB32);
  scrap.setDevicePixelRatio(ratio);
  QPainter painter(&scrap);
  painter.setFont(font);
  painter.drawText(QPointF(0, 16), sampleText());
}

// The badges of the user's match this week, at the size the screen shows.
std::vector<std::string> thisWeeksBadges() {
  GameFactory& career = GameFactory::sharedInstance();
  const int club = career.userTeamUuid();
  for (const FixturePtr& fixture : WeekRunner::getWeeklyFixtures()) {
    if (fixture->getHomeTeamUUID() != club && fixture->getAwayTeamUUID() != club) continue;
    std::vector<std::string> badges;
    for (const int uuid : {fixture->getHomeTeamUUID(), fixture->getAwayTeamUUID()})
      if (const Team* team = career.getTeamWithUUID(uuid)) badges.push_back(team->getLogoPath());
    return badges;
  }
  return {};
}

using Slices = std::vector<std::function<void()>>;

// One slice per turn of the event loop, so frames and input go on between.
void runSlices(std::shared_ptr<Slices> slices, std::size_t next) {
  if (next >= slices->size()) return;
  platform::Platform::dispatcher().postMain([slices, next] {
    (*slices)[next]();
    runSlices(slices, next + 1);
  });
}

// Starts the slices once the screen it watches, or any part of it, has been
// drawn. A part counts too: a screen at rest may have only its pulsing
// button drawn again, never itself, once the stack keeps its picture.
class AfterFirstFrame final : public QObject {
 public:
  AfterFirstFrame(QWidget& screen, std::shared_ptr<Slices> slices)
      : QObject(&screen), screen_(screen), slices_(std::move(slices)) {
    setObjectName(QStringLiteral("matchWarmUp"));
    QCoreApplication::instance()->installEventFilter(this);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Paint || !slices_ || !watched->isWidgetType()) return false;
    auto* widget = static_cast<QWidget*>(watched);
    if (widget != &screen_ && !screen_.isAncestorOf(widget)) return false;
    QCoreApplication::instance()->removeEventFilter(this);
    runSlices(std::move(slices_), 0);
    deleteLater();
    return false;
  }

 private:
  QWidget& screen_;
  std::shared_ptr<Slices> slices_;
};

}  // namespace

void prepareMatchView(QWidget& hub) {
  // Already waiting for this screen's frame. Looked for by name: without a
  // meta-object of its own, a cast would take any child for the waiter.
  if (hub.findChild<QObject*>(QStringLiteral("matchWarmUp"), Qt::FindDirectChildrenOnly)) return;
  static bool filesRead = false;
  // Faces depend on the language (some use the system face) and the scale.
  static std::optional<std::pair<GameLanguage, qreal>> facesReady;

  const qreal ratio = hub.devicePixelRatioF();
  auto slices = std::make_shared<Slices>();
  if (!filesRead) {
    filesRead = true;
    slices->push_back(&WeekRunner::prepareCommentary);
    slices->push_back(&WeekRunner::prepareNameLists);
  }
  const std::pair<GameLanguage, qreal> faces(GameOptions::getLanguage(), ratio);
  if (facesReady != faces) {
    facesReady = faces;
    for (const QFont& font : match_fonts::all()) slices->push_back([font, ratio] { drawSample(font, ratio); });
  }
  // The opponent changes every week; a badge drawn before is found at once.
  slices->push_back([ratio, shown = QPointer<const QWidget>(&hub)] {
    // Only while the career that asked is still the one shown.
    if (!shown || !shown->isVisible()) return;
    const QSize side(MatchViewController::kBadgeSide, MatchViewController::kBadgeSide);
    for (const std::string& badge : thisWeeksBadges()) Images::pixmap(badge, side, ratio);
  });
  new AfterFirstFrame(hub, std::move(slices));
}

}  // namespace kelvray::ui
