// What a hostile or merely generous server costs the GUI thread: opening
// the logo-package list at 26,000 rows, opening it and pressing its row
// when the one title is a letter under 100,000 accents, applying a gift list of 5,000 grants
// for this install, and installing a package of 1,040 badges of 1024x1024.
// Each is timed on the GUI thread only, from the answer's arrival to the
// frame that shows its outcome: the work the game hands to a worker
// (fetching, parsing, extracting and checking) runs with the clock stopped.
#include <benchmark/benchmark.h>
#include <zip.h>

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QMouseEvent>
#include <filesystem>
#include <string>
#include <vector>

#include "BenchWorld.h"
#include "foundation/FileHelper.h"
#include "foundation/GameKeyFactory.h"
#include "foundation/GameOptions.h"
#include "model/world/CountryFactory.h"
#include "model/world/Team.h"
#include "platform/AtomicFile.h"
#include "platform/testing/ManualDispatcher.h"
#include "platform/testing/RecordingSoundBackend.h"
#include "platform/testing/ScriptedHttpClient.h"
#include "rules/logos/LogoPackageList.h"
#include "rules/shop/GiftRules.h"
#include "services/InAppPurchaseManager.h"
#include "support/PkwareZip.h"
#include "ui/BenchStage.h"
#include "ui/framework/GameViewFactory.h"
#include "ui/framework/GameWindow.h"
#include "ui/framework/GenericPopupViewController.h"
#include "ui/framework/PopupHost.h"
#include "ui/framework/ScreenStack.h"
#include "ui/framework/TQViewController.h"
#include "ui/screens/Screens.h"
#include "ui/screens/logos/LogoImportViewController.h"
#include "ui/screens/logos/LogoPackageTable.h"

namespace kelvray::bench {
namespace {

using namespace kelvray::ui;
using platform::Dispatcher;
using platform::testing::ManualDispatcher;

// The main queue and the virtual clock of a ManualDispatcher; its
// background tasks run on the same thread, with the benchmark's clock
// stopped while a state is given.
class GuiThreadClock final : public Dispatcher {
 public:
  explicit GuiThreadClock(std::shared_ptr<ManualDispatcher> main) : main_(std::move(main)) {}
  void postMain(Task task) override { main_->postMain(std::move(task)); }
  TimerId postMainAfter(double seconds, Task task) override { return main_->postMainAfter(seconds, std::move(task)); }
  bool cancel(TimerId id) override { return main_->cancel(id); }
  void runInBackground(Task task) override {
    main_->runInBackground([this, task = std::move(task)] {
      benchmark::State* timed = timed_;
      if (timed) timed->PauseTiming();
      task();
      if (timed) timed->ResumeTiming();
    });
  }
  // While set, background work is left out of the state's time.
  void leaveOut(benchmark::State* state) { timed_ = state; }

 private:
  std::shared_ptr<ManualDispatcher> main_;
  benchmark::State* timed_ = nullptr;
};

std::string png(int side) {
  QImage image(side, side, QImage::Format_ARGB32);
  image.fill(QColor(20, 120, 40));
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes.toStdString();
}

// A logo package as the maker's tools make one: each entry deflated and
// encrypted under the package password, stored raw.
std::string package(const std::vector<std::pair<std::string, std::string>>& entries, const std::string& password,
                    const std::filesystem::path& scratch) {
  zipFile archive = zipOpen64(scratch.c_str(), APPEND_STATUS_CREATE);
  for (const auto& [name, content] : entries) {
    zip_fileinfo info{};
    const unsigned long crc =
        crc32(0L, reinterpret_cast<const Bytef*>(content.data()), static_cast<uInt>(content.size()));
    zipOpenNewFileInZip4_64(archive, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                            Z_DEFAULT_COMPRESSION, 1, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY, nullptr, 0, 20, 1, 0);
    std::string header = "0123456789A";
    header += static_cast<char>(crc >> 24);
    const std::string payload = testing::PkwareCipher(password).encrypt(header + testing::deflateRaw(content));
    zipWriteInFileInZip(archive, payload.data(), static_cast<unsigned>(payload.size()));
    zipCloseFileInZipRaw64(archive, content.size(), crc);
  }
  zipClose(archive, nullptr);
  const auto bytes = platform::readWholeFile(scratch, nullptr);
  std::filesystem::remove(scratch);
  return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
}

struct Stage {
  Stage() {
    platform::Platform::setDispatcher(clock);
    platform::Platform::setSound(std::make_shared<platform::testing::RecordingSoundBackend>());
    platform::Platform::setHttp(http);
    world.newCareer();
    window.resize(GameWindow::kCanvasWidth, GameWindow::kCanvasHeight);
    window.screenStack()->pushController(base, false);
    window.show();
    QCoreApplication::processEvents();
  }
  // The shop's store service observes the platform's notifications, which
  // go before the service would at exit.
  ~Stage() { InAppPurchaseManager::closeFactory(); }

  void drawFrame() { drawWindow(window); }
  // Every popup taken down and the screen on top closed, back to the base.
  void backToBase() {
    while (window.popupHost()->current()) {
      window.popupHost()->dismissCurrent(nullptr);
      dispatcher->advance(GenericPopupViewController::kSlideOutSeconds + 0.05);
      QCoreApplication::processEvents();
    }
    if (window.screenStack()->top() != base) window.screenStack()->top()->vcBack(false);
    dispatcher->runUntilIdle();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  // With the timing paused, and paused again at the end: `view` shown and
  // drawn, then on the clock the server's answer taken up and the screen
  // drawn again.
  void timeTheAnswer(benchmark::State& state, TQViewController* view) {
    base->vcShow(view, false);
    QCoreApplication::processEvents();
    drawFrame();
    clock->leaveOut(&state);
    state.ResumeTiming();
    dispatcher->runUntilIdle();
    drawFrame();
    state.PauseTiming();
    clock->leaveOut(nullptr);
  }

  std::shared_ptr<ManualDispatcher> dispatcher = std::make_shared<ManualDispatcher>();
  std::shared_ptr<GuiThreadClock> clock = std::make_shared<GuiThreadClock>(dispatcher);
  std::shared_ptr<platform::testing::ScriptedHttpClient> http =
      std::make_shared<platform::testing::ScriptedHttpClient>();
  BenchWorld world;
  GameWindow window;
  TQViewController* base = new TQViewController;
};

Stage& stage() { return stageOf<Stage>(); }

// The list's answer taken up and drawn: 26,000 rows, about as many as its
// size limit allows.
void BM_OpenLogoList26000(benchmark::State& state) {
  Stage& s = stage();
  std::string list;
  for (int i = 0; i < 26'000; ++i) list += "x;P;A;1;\n";
  s.http->respond(platform::Platform::settings().serverUrlFor(LogoPackageList::kListPath), 200, list);
  std::size_t rows = 0;
  for (auto _ : state) {
    state.PauseTiming();
    s.timeTheAnswer(state, GameViewFactory::logoImportView());
    rows = static_cast<LogoImportViewController*>(s.window.screenStack()->top())->availableEntries()->size();
    s.backToBase();
    state.ResumeTiming();
  }
  state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_OpenLogoList26000)->Unit(benchmark::kMillisecond);

// One package whose title is a letter under 100,000 accents, as much as
// the list's size limit allows.
std::string hostileTitleList() {
  std::string list = "http://127.0.0.1:9/packs/hostile.zip;a";
  for (int i = 0; i < 100'000; ++i) list += "\u0301";
  return list + ";Kit Maker;12 KB;\n";
}

// The list's answer taken up and drawn.
void BM_OpenLogoListHostileTitle(benchmark::State& state) {
  Stage& s = stage();
  s.http->respond(platform::Platform::settings().serverUrlFor(LogoPackageList::kListPath), 200, hostileTitleList());
  for (auto _ : state) {
    state.PauseTiming();
    s.timeTheAnswer(state, GameViewFactory::logoImportView());
    s.backToBase();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_OpenLogoListHostileTitle)->Unit(benchmark::kMillisecond);

// A press on that row, as the mouse gives it, as far as the frame that
// shows the download's popup over the list.
void BM_PressHostileRow(benchmark::State& state) {
  Stage& s = stage();
  s.http->respond(platform::Platform::settings().serverUrlFor(LogoPackageList::kListPath), 200, hostileTitleList());
  s.base->vcShow(GameViewFactory::logoImportView(), false);
  s.dispatcher->runUntilIdle();
  QCoreApplication::processEvents();
  s.drawFrame();
  LogoPackageTable* table = static_cast<LogoImportViewController*>(s.window.screenStack()->top())->table();
  for (auto _ : state) {
    const QPointF at = table->tapPoint(0);
    const QPointF global = table->viewport()->mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(table->viewport(), &press);
    QCoreApplication::sendEvent(table->viewport(), &release);
    QCoreApplication::processEvents();
    s.drawFrame();
    state.PauseTiming();
    if (!s.window.popupHost()->current()) state.SkipWithError("the press showed no popup");
    // The download fails on the stand-in server; its popups go, the list
    // stays.
    s.dispatcher->runUntilIdle();
    while (s.window.popupHost()->current()) {
      s.window.popupHost()->dismissCurrent(nullptr);
      s.dispatcher->advance(GenericPopupViewController::kSlideOutSeconds + 0.05);
      QCoreApplication::processEvents();
    }
    s.drawFrame();
    state.ResumeTiming();
  }
  s.backToBase();
}
BENCHMARK(BM_PressHostileRow)->Unit(benchmark::kMillisecond);

// The gift list's answer applied by the shop: 5,000 money grants for this
// install, booked, saved and shown.
void BM_ApplyGiftList5000(benchmark::State& state) {
  Stage& s = stage();
  const std::string id = GameKeyFactory::getGameUUID();
  std::string list;
  for (int amount = 1; amount <= 5'000; ++amount) list += id + ";" + std::to_string(amount) + "\n";
  const auto url = GiftRules::giftListUrl(platform::Platform::settings());
  if (!url) {
    state.SkipWithError("the gift list has no address");
    return;
  }
  s.http->respond(*url, 200, list);
  for (auto _ : state) {
    state.PauseTiming();
    // Not yet applied on this device.
    platform::Platform::defaults().remove(GiftRules::kAppliedKey);
    platform::Platform::defaults().remove(GameOptions::kRedeemCode);
    s.timeTheAnswer(state, GameViewFactory::shopView());
    s.backToBase();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ApplyGiftList5000)->Unit(benchmark::kMillisecond);

// A downloaded package of 1,040 badges of 1024x1024 installed: the progress
// popup up, its bar's time run on the virtual clock, the outcome's dialog.
void BM_InstallLogoPackage1040(benchmark::State& state) {
  Stage& s = stage();
  std::vector<std::pair<std::string, std::string>> entries;
  const std::string badge = png(1024);
  for (const Team* club : GameFactory::sharedInstance().gameData().getAllTeams()) {
    if (entries.size() == 1'040) break;
    const Country* country = CountryFactory::sharedInstance().getCountry(club->countryCode());
    if (country) entries.emplace_back(country->name() + "/" + Team::downloadedLogoFileName(club->name()), badge);
  }
  const std::filesystem::path zip = FileHelper::getDownloadFolder() / "temp.zip";
  const std::string bytes = package(entries, platform::Platform::settings().logoPackagePassword(),
                                    FileHelper::getDocsDirectory() / "scratch.zip");
  s.base->vcShow(GameViewFactory::logoImportView(), false);
  s.dispatcher->runUntilIdle();
  auto* screen = static_cast<LogoImportViewController*>(s.window.screenStack()->top());
  for (auto _ : state) {
    state.PauseTiming();
    FileHelper::createDirectoryIfRequired(FileHelper::getDownloadFolder(), true);
    platform::writeFileAtomically(zip, platform::Bytes(bytes.begin(), bytes.end()), false, nullptr);
    s.clock->leaveOut(&state);
    state.ResumeTiming();
    screen->processDownloadedLogos(zip);
    QCoreApplication::processEvents();
    s.dispatcher->runUntilIdle();
    s.dispatcher->advance(LogoImportViewController::kInstallBarSeconds + 0.05);
    s.dispatcher->advance(GenericPopupViewController::kSlideOutSeconds + 0.05);
    QCoreApplication::processEvents();
    s.drawFrame();
    state.PauseTiming();
    s.clock->leaveOut(nullptr);
    while (s.window.popupHost()->current()) {
      s.window.popupHost()->dismissCurrent(nullptr);
      s.dispatcher->advance(GenericPopupViewController::kSlideOutSeconds + 0.05);
      QCoreApplication::processEvents();
    }
    state.ResumeTiming();
  }
  state.counters["badges"] = static_cast<double>(entries.size());
  s.backToBase();
}
// Each install checks its badges for seconds with the clock stopped: a few
// rounds are enough.
BENCHMARK(BM_InstallLogoPackage1040)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kelvray::bench

int main(int argc, char** argv) {
  return kelvray::bench::runScreenBenchmarks<kelvray::bench::Stage>(argc, argv, kelvray::bench::Scale::Canvas);
}
