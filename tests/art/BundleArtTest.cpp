// Checks the art of the built bundle: every image the game names is there,
// every SVG draws with our renderer, every country has a flag and every
// badge carries its club colour where the game reads it.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QColor>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QSvgRenderer>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <sstream>
#include <set>
#include <string>
#include <vector>

#include "foundation/ImageLookup.h"
#include "model/world/CountryFactory.h"
#include "platform/Platform.h"

namespace kelvray {
namespace {

namespace fs = std::filesystem;

// Qt needs an application object for fonts; the checks draw off screen.
class QtEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    app_ = std::make_unique<QGuiApplication>(argc_, argv_);
  }
  void TearDown() override { app_.reset(); }

 private:
  int argc_ = 1;
  char name_[10] = "art_tests";
  char* argv_[2] = {name_, nullptr};
  std::unique_ptr<QGuiApplication> app_;
};

const auto* const kQt = ::testing::AddGlobalTestEnvironment(new QtEnvironment);

// What Qt's SVG code warns about while a file is read and drawn: an element
// or attribute it does not support, which then silently draws nothing.
std::vector<std::string>* svgWarnings = nullptr;

void collectSvgWarnings(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (svgWarnings && type != QtDebugMsg && QByteArray(context.category).startsWith("qt.svg"))
    svgWarnings->push_back(message.toStdString());
}

fs::path bundle() { return platform::Platform::paths().bundleRoot; }

// The words of each line of a table; "#" comments and blank lines skipped.
std::vector<std::vector<std::string>> tableRows(const fs::path& file) {
  std::vector<std::vector<std::string>> rows;
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::vector<std::string> row{std::istream_iterator<std::string>(words), std::istream_iterator<std::string>()};
    if (!row.empty() && row.front().front() != '#') rows.push_back(row);
  }
  return rows;
}

// The image drawn into a transparent width × height picture, stretched to
// fill it as the screens draw into a view.
QImage render(QSvgRenderer& renderer, int width, int height) {
  QImage image(width, height, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  renderer.render(&painter);
  painter.end();
  return image;
}

// Our renderer reads these without a word and draws as if they were not
// there, so art using them looks different in the game than in an editor.
const char* const kIgnoredByTheRenderer[] = {"<filter", "filter=", "<mask", "mask=", "<clipPath", "clip-path",
                                             "<pattern", "<image", "<foreignObject", "<style"};

std::vector<std::string> ignoredConstructs(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<std::string> found;
  for (const char* construct : kIgnoredByTheRenderer)
    if (text.find(construct) != std::string::npos) found.push_back(std::string("uses ") + construct);
  return found;
}

bool hasPaint(const QImage& image) {
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (qAlpha(image.pixel(x, y)) != 0) return true;
  return false;
}

// The codes whose flag the package lacks, drawn by us.
std::set<std::string> handDrawnFlags() {
  std::set<std::string> codes;
  for (const auto& row : tableRows(fs::path(KELVRAY_TOOLS_DIR) / "art" / "flag-codes.txt"))
    if (row.size() == 2 && row[1] == "-") codes.insert(row[0]);
  return codes;
}

TEST(BundleArtTest, EveryImageTheGameNamesIsInTheBundle) {
  const char* override = std::getenv("KELVRAY_IMAGE_LIST");
  const fs::path list = override ? fs::path(override) : fs::path(KELVRAY_TOOLS_DIR) / "art" / "images.txt";
  ASSERT_TRUE(fs::is_regular_file(list)) << list;
  const auto rows = tableRows(list);
  ASSERT_FALSE(rows.empty()) << list;
  std::vector<std::string> missing;
  for (const auto& row : rows)
    if (!ImageLookup::pathForImage(row[0])) missing.push_back(row[0]);
  EXPECT_TRUE(missing.empty()) << ::testing::PrintToString(missing);
}

TEST(BundleArtTest, EverySvgDrawsWithoutUnsupportedFeatures) {
  const std::set<std::string> handDrawn = handDrawnFlags();
  std::vector<std::string> failures;
  std::size_t files = 0;
  for (const char* folder : ImageLookup::kFolders) {
    ASSERT_TRUE(fs::is_directory(bundle() / folder)) << bundle() / folder;
    for (const fs::directory_entry& entry : fs::directory_iterator(bundle() / folder)) {
      if (entry.path().extension() != ".svg") continue;
      ++files;
      const std::string name = std::string(folder) + "/" + entry.path().filename().string();
      std::vector<std::string> warnings;
      svgWarnings = &warnings;
      const QtMessageHandler previous = qInstallMessageHandler(collectSvgWarnings);
      QSvgRenderer renderer(QString::fromStdString(entry.path().string()));
      const bool drawn = renderer.isValid() && !renderer.viewBoxF().isEmpty() && hasPaint(render(renderer, 48, 48));
      qInstallMessageHandler(previous);
      svgWarnings = nullptr;
      if (!drawn) failures.push_back(name + ": does not draw");
      // Many package flags use clip paths the renderer skips; each was looked
      // over by eye, drawn into its own rectangle. Our own art must draw in full.
      if (std::string(folder) != "flags" || handDrawn.contains(entry.path().stem().string())) {
        for (const std::string& warning : warnings) failures.push_back(name + ": " + warning);
        for (const std::string& construct : ignoredConstructs(entry.path())) failures.push_back(name + ": " + construct);
      }
    }
  }
  EXPECT_GT(files, 0u);
  EXPECT_TRUE(failures.empty()) << ::testing::PrintToString(failures);
}

TEST(BundleArtTest, EveryCountryHasAFlag) {
  CountryFactory::sharedInstance().preLoad();
  const auto countries = CountryFactory::sharedInstance().countries();
  ASSERT_EQ(countries.size(), 212u);
  std::vector<std::string> missing;
  for (const Country* country : countries) {
    const fs::path flag = CountryFactory::getFlagForCountry(country->code());
    if (!fs::is_regular_file(flag) || ImageLookup::pathForImage(country->code()) != flag)
      missing.push_back(country->code());
  }
  CountryFactory::closeFactory();
  EXPECT_TRUE(missing.empty()) << ::testing::PrintToString(missing);
}

TEST(BundleArtTest, EveryBadgeShowsItsClubColourWhereTheGameReadsIt) {
  const fs::path list = fs::path(KELVRAY_TOOLS_DIR) / "world" / "badges.txt";
  const auto rows = tableRows(list);
  std::vector<std::string> failures;
  for (const auto& row : rows) {
    ASSERT_EQ(row.size(), 2u) << list;
    const std::string& name = row[0];
    const QColor expected(QString::fromStdString("#" + row[1]));
    const std::optional<fs::path> file = ImageLookup::pathForImage(name + ".png");
    if (!file || file->parent_path().filename() != "badges") {
      failures.push_back(name + ": no badge");
      continue;
    }
    QSvgRenderer renderer(QString::fromStdString(file->string()));
    const QRgb pixel = render(renderer, 180, 180).pixel(40, 40);
    if (pixel != expected.rgba())
      failures.push_back(name + ": " + QColor::fromRgba(pixel).name(QColor::HexArgb).toStdString() + " at (40, 40)");
  }
  EXPECT_EQ(rows.size(), 128u);
  EXPECT_TRUE(failures.empty()) << ::testing::PrintToString(failures);
}

}  // namespace
}  // namespace kelvray
