// Renders every control and popup kind of the game into PNGs for review, in
// one language: build/tools/gallery <out folder> [en|ja|...] (run with
// QT_QPA_PLATFORM=offscreen). With --window instead of a folder it opens the
// game's window on a screen whose buttons open each kind, to click through.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGridLayout>
#include <QLabel>
#include <QTimer>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "foundation/GameLanguage.h"
#include "foundation/LanguageHelper.h"
#include "platform/Paths.h"
#include "platform/Platform.h"
#include "platform/testing/ManualDispatcher.h"
#include "platform/testing/MemoryDefaultsStore.h"
#include "platform/qt/QtDispatcher.h"
#include "platform/testing/RecordingSoundBackend.h"
#include "ui/framework/Colours.h"
#include "ui/framework/GameViewFactory.h"
#include "ui/framework/GameWindow.h"
#include "ui/framework/GenericPopupViewController.h"
#include "rules/common/Palette.h"
#include "ui/framework/PopupHost.h"
#include "ui/framework/ScreenStack.h"
#include "ui/framework/TQAppearance.h"
#include "ui/framework/TQViewController.h"
#include "ui/framework/controls/CountingLabel.h"
#include "ui/framework/controls/TQButton.h"
#include "ui/framework/controls/TQProgressBar.h"
#include "ui/framework/effects/ParticleFactory.h"
#include "ui/framework/effects/ParticleLayer.h"
#include "ui/framework/popups/ProgressViewController.h"

namespace {

using namespace kelvray;
using namespace kelvray::ui;

// The manual clock that wait() and Gallery::popups move by hand. main() fills it only for a run
// into a folder, before it builds the Gallery; with --window it stays null, so nothing reachable
// from DemoScreen may call wait().
std::shared_ptr<platform::testing::ManualDispatcher> dispatcher;

// Lets Qt's own animations (slides, fades) run for a while of real time,
// and the game's clock along with them.
void wait(int milliseconds) {
  // Real time sets the pace and the game's clock follows it. The loop hands over the time passed
  // since its last turn, so the two clocks stay in step however long a round of events takes. Zero
  // or less returns at once, without handling a single event.
  QElapsedTimer timer;
  timer.start();
  qint64 moved = 0;
  while (moved < milliseconds) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    // Capped so that the steps add up to exactly the time asked for. With wait(30) and readings of
    // 12, 25 and 37 ms, the clock moves by 12, 13 and then 5 ms, not 12.
    const qint64 now = std::min<qint64>(timer.elapsed(), milliseconds);
    // The dispatcher counts in seconds, hence the division by a floating 1000.0; an integer one
    // would turn these short steps into zero.
    dispatcher->advance((now - moved) / 1000.0);
    moved = now;
  }
}

QLabel* caption(QWidget* parent, const QString& text) {
  auto* label = new QLabel(text, parent);
  // Keeps Qt from guessing at rich text, so a caption shows its characters as they are.
  label->setTextFormat(Qt::PlainText);
  label->setFont(TQAppearance::getFontAvenirRegular(12, 11));
  // A widget's palette can only be read in place, so a copy is changed and set back.
  QPalette colours = label->palette();
  colours.setColor(QPalette::WindowText, colourFromRGBA(palette::kTextDim));
  label->setPalette(colours);
  return label;
}

// A screen with something on it, so a popup's backdrop shows what it does.
class SampleScreen final : public TQViewController {
  Q_OBJECT

 public:
  SampleScreen() {
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(16, 16, 16, 16);
    const char* keys[] = {"GameMenu_Squad", "GameMenu_Messages", "GameMenu_PlayerSearch",
                          "GameMenu_Upgrades", "GameMenu_Achievements", "GameMenu_Shop"};
    for (int i = 0; i < 6; ++i) {
      auto* button = new TQButton(QString::fromStdString(LanguageHelper::get(keys[i])), this);
      button->setMinimumHeight(44);
      // Fills two columns row by row: the sixth button, i = 5, lands in row 2, column 1. That
      // leaves row 3 free for the wide button below.
      grid->addWidget(button, i / 2, i % 2);
    }
    auto* next = new TQButton(QString::fromStdString(LanguageHelper::get("GameMenu_NextMatch")), this);
    next->setMinimumHeight(56);
    next->showHighlighted();
    grid->addWidget(next, 3, 0, 1, 2);
  }
};

// Every look of the controls on one sheet.
class ControlsSheet final : public TQViewController {
  Q_OBJECT

 public:
  ControlsSheet() {
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(12, 10, 12, 10);
    grid->setVerticalSpacing(6);
    const char* looks[] = {"0 deselected", "1 selected", "2 highlighted", "3 disabled"};
    // The loop index is the state number itself, handed to both setters, so the order of `looks`
    // has to follow the button's own numbering.
    for (int state = 0; state < 4; ++state) {
      auto* button = new TQButton(QString::fromStdString(LanguageHelper::get("Misc_Next")), this);
      // Odd states, 1 and 3, get one icon and even states the other, so both icons appear among
      // the four buttons.
      button->setIconName(state % 2 ? "Squad" : "Transfer");
      button->setMinimumHeight(38);
      button->refreshButton(state);
      button->setPressState(state);
      grid->addWidget(caption(this, looks[state]), 0, state);
      grid->addWidget(button, 1, state);
    }
    // The two ends and a point between them: empty, partly filled and full.
    const float fills[] = {0.0f, 0.3f, 1.0f};
    for (int i = 0; i < 3; ++i) {
      auto* bar = new TQProgressBar(this);
      bar->setFixedHeight(14);
      bar->setProgressBar(fills[i]);
      grid->addWidget(caption(this, QStringLiteral("bar %1").arg(fills[i])), 2, i);
      grid->addWidget(bar, 3, i);
    }
    auto* fromRight = new TQProgressBar(this);
    fromRight->setFixedHeight(14);
    fromRight->setScrollModeRightToLeft();
    fromRight->setProgressBar(0.6f);
    grid->addWidget(caption(this, QStringLiteral("bar 0.6, from the right")), 2, 3);
    grid->addWidget(fromRight, 3, 3);
    maxed = new TQProgressBar(this);
    maxed->setFixedHeight(18);
    maxed->setProgressBar(1.0f);
    grid->addWidget(caption(this, QStringLiteral("full bar, chevron sweep")), 4, 0, 1, 2);
    grid->addWidget(maxed, 5, 0, 1, 2);
    counter = new CountingLabel(this);
    counter->setFont(TQAppearance::getFontImpact(28, 24));
    QPalette colours = counter->palette();
    colours.setColor(QPalette::WindowText, colourFromRGBA(palette::kText));
    counter->setPalette(colours);
    grid->addWidget(caption(this, QStringLiteral("counting label")), 4, 2, 1, 2);
    grid->addWidget(counter, 5, 2, 1, 2);
    auto* back = new TQButton(QString::fromStdString(LanguageHelper::get("Misc_Back")), this);
    back->setObjectName(QStringLiteral("Back"));
    back->setMinimumHeight(34);
    connect(back, &QAbstractButton::clicked, this, [this] { vcBack(); });
    grid->addWidget(back, 6, 3);
    // An empty row below the content takes up the spare height, so the rows above are not pulled
    // apart on a tall window.
    grid->setRowStretch(7, 1);
  }
  // Gallery::controls reaches in for these two to set them moving once the sheet is on the stack.
  // The sheet is their Qt parent and deletes them. Opened from DemoScreen, the sheet leaves them
  // still.
  TQProgressBar* maxed;
  CountingLabel* counter;
};

// Holds one window for the whole run: each part pushes its own screen, lets time pass with wait()
// and grabs what the window then shows. The QApplication, the language and the dispatcher must be
// in place before it is built.
class Gallery {
 public:
  Gallery(QString folder, std::string language) : folder_(std::move(folder)), language_(std::move(language)) {
    window_.resize(GameWindow::kCanvasWidth, GameWindow::kCanvasHeight);
    window_.show();
  }

  // With the folder "out" and the language "ja", "controls" becomes out/ja-controls.png. A failed
  // write is reported and the run goes on to the next picture, with the exit status still 0.
  void shoot(const QString& name) {
    const QString file = folder_ + "/" + QString::fromStdString(language_) + "-" + name + ".png";
    if (!window_.grab().save(file)) std::fprintf(stderr, "gallery: cannot write %s\n", qPrintable(file));
  }

  void controls() {
    auto* sheet = new ControlsSheet;
    window_.screenStack()->pushController(sheet, false);
    sheet->maxed->startMaxAnimation(1.8);
    sheet->counter->countFrom(0, 1250000, 0.5);
    wait(700);
    shoot("controls");
    // Particles in flight over the sheet.
    auto particles = ParticleFactory::buildParticlesDefault();
    ParticleFactory::explodeAtPoint(sheet, QPointF(240, 200), particles);
    // The burst is moved to a fixed point of its course, so the picture does not depend on how
    // fast the machine is. There may be no layer to find, hence the test.
    if (auto* layer = ParticleLayer::find(sheet)) layer->seek(0.25);
    wait(30);
    shoot("particles");
    wait(1200);
  }

  void popups() {
    auto* screen = new SampleScreen;
    window_.screenStack()->pushController(screen, false);
    // The "help" entry captures this by reference, so it has to outlive the loop that opens the
    // popups.
    const std::string longText = LanguageHelper::get("Help_Finance");
    const std::map<std::string, std::function<void()>> kinds = {
        {"dialog-ok", [&] { screen->displayDialog(LanguageHelper::get("Misc_QuitDesc")); }},
        {"dialog-question", [&] { screen->displayQuestionDialog(LanguageHelper::get("Misc_QuitDesc"), {}); }},
        {"image-dialog", [&] { screen->displayImageDialog(LanguageHelper::get("Misc_QuitDesc"), "TrophyBorder"); }},
        {"image-question",
         [&] { screen->displayImageQuestionDialog(LanguageHelper::get("Misc_QuitDesc"), "Transfer", {}); }},
        {"horizontal-no-funds", [&] { screen->checkCanAfford(5000000, true, true, std::nullopt); }},
        {"horizontal-question",
         [&] { screen->displayHorizontalImageQuestionDialog(LanguageHelper::get("Misc_QuitDesc"), "Cross", {}); }},
        {"help", [&] { screen->displayHelpPanelCustom(longText); }},
        {"progress",
         [&] {
           screen->displayPopup(GameViewFactory::popupProgressWithTitle(LanguageHelper::get("Misc_PleaseWait"),
                                                                        true, 2.0f, {}, {}));
         }},
    };
    // The map is sorted by name, so the order is alphabetical and not that of the list: "help"
    // comes before "image-dialog". Each popup is dismissed before the next opens, so no picture
    // shows two kinds.
    for (const auto& [name, open] : kinds) {
      open();
      wait(400);
      shoot("popup-" + QString::fromStdString(name));
      window_.popupHost()->dismissCurrent({});
      // Moves only the game's clock, five seconds in one jump with no real waiting, so that timed
      // work left by the popup falls due now and not during the next picture. The second dismissal
      // is for a popup still up after that.
      dispatcher->advance(5);
      window_.popupHost()->dismissCurrent({});
    }
    // Set on the class and not on one popup, so it has to be on before the dialog opens and is
    // turned off again after the picture.
    GenericPopupViewController::setReduceTransparency(true);
    screen->displayDialog(LanguageHelper::get("Misc_QuitDesc"));
    wait(400);
    shoot("popup-dialog-less-transparency");
    GenericPopupViewController::setReduceTransparency(false);
    window_.popupHost()->dismissCurrent({});
  }

 private:
  GameWindow window_;
  QString folder_;
  std::string language_;
};

// The window to click through: every popup kind, and a second screen to
// go to and back from, with the cross-fade between them.
class DemoScreen final : public TQViewController {
  Q_OBJECT

 public:
  DemoScreen() {
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(16, 16, 16, 16);
    const std::vector<std::pair<QString, std::function<void()>>> buttons = {
        {QStringLiteral("Dialog"), [this] { displayDialog(LanguageHelper::get("Misc_QuitDesc")); }},
        {QStringLiteral("Question"),
         [this] {
           // Either answer opens a further dialog from inside the callback, which shows one popup
           // following straight on another.
           displayQuestionDialog(LanguageHelper::get("Misc_QuitDesc"),
                                 [this] { displayDialog(LanguageHelper::get("Dialog_Yes")); },
                                 [this] { displayDialog(LanguageHelper::get("Dialog_No")); });
         }},
        {QStringLiteral("Image"), [this] { displayImageDialog(LanguageHelper::get("Misc_QuitDesc"), "TrophyBorder"); }},
        {QStringLiteral("No funds"), [this] { checkCanAfford(5000000, true, true, std::nullopt); }},
        {QStringLiteral("Help"), [this] { displayHelpPanelCustom(LanguageHelper::get("Help_Finance")); }},
        {QStringLiteral("Progress"),
         [this] {
           // Unlike the gallery's progress popup, this one is given a last callback, which opens a
           // dialog.
           displayPopup(GameViewFactory::popupProgressWithTitle(
               LanguageHelper::get("Misc_PleaseWait"), true, 2.0f, {},
               [this] { displayDialog(LanguageHelper::get("Misc_DownloadComplete")); }));
         }},
        {QStringLiteral("Controls"), [this] { vcShow(new ControlsSheet); }},
    };
    int i = 0;
    for (const auto& [text, action] : buttons) {
      auto* button = new TQButton(text, this);
      button->setObjectName(text);
      button->setMinimumHeight(44);
      // The connection keeps its own copy of the action, so the local list may go when the
      // constructor ends. With the screen as context, the connection ends with the screen.
      connect(button, &QAbstractButton::clicked, this, action);
      grid->addWidget(button, i / 2, i % 2);
      ++i;
    }
  }
};

// The match is exact and in lower case: "ja" gives Japanese, while "JA" or an unknown code quietly
// gives English. Picture names still carry the code as typed.
GameLanguage languageOf(const std::string& code) {
  const std::map<std::string, GameLanguage> codes = {
      {"en", GameLanguage::English}, {"fr", GameLanguage::French},   {"es", GameLanguage::Spanish},
      {"pt", GameLanguage::Portuguese}, {"de", GameLanguage::German}, {"ru", GameLanguage::Russian},
      {"ja", GameLanguage::Japanese}, {"tr", GameLanguage::Turkish},  {"it", GameLanguage::Italian},
      {"ko", GameLanguage::Korean}};
  const auto it = codes.find(code);
  return it == codes.end() ? GameLanguage::English : it->second;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: gallery <out folder>|--window [language code]\n");
    return 2;
  }
  // Only the first argument is looked at, so --window has to come before the language code;
  // anywhere else it is not seen as the switch.
  const bool window = std::string(argv[1]) == "--window";
  const std::string language = argc > 2 ? argv[2] : "en";
  // Has to run before the QApplication exists, because Qt settles its display scale while that is
  // being built.
  if (window) GameWindow::chooseScaleBeforeStart(argc, argv);
  QApplication app(argc, argv);

  // The game's bundle, and nothing of the player's: options in memory and
  // silence.
  platform::Platform::setDefaults(std::make_shared<platform::testing::MemoryDefaultsStore>());
  platform::Platform::setSound(std::make_shared<platform::testing::RecordingSoundBackend>());
  // Comes before any screen is made, because the screens fetch their texts in their constructors.
  LanguageHelper::setLanguage(languageOf(language));

  if (window) {
    platform::Platform::setDispatcher(std::make_shared<platform::qt::QtDispatcher>());
    GameWindow game;
    game.screenStack()->pushController(new DemoScreen, false);
    game.show();
    return app.exec();
  }
  // The gallery moves the game's clock itself.
  dispatcher = std::make_shared<platform::testing::ManualDispatcher>();
  // The same object is shared with wait(), so advancing it there drives whatever the game has
  // scheduled through the platform.
  platform::Platform::setDispatcher(dispatcher);
  const QString folder = QString::fromLocal8Bit(argv[1]);
  // Makes missing parent folders too and accepts one that is already there. A failure here shows
  // up later, when shoot() cannot write.
  QDir().mkpath(folder);
  Gallery gallery(folder, language);
  gallery.controls();
  gallery.popups();
  return 0;
}

#include "gallery.moc"
