/*
 * Checks the path of club logos from a published list to disk: parsing the list, vetting a PNG,
 * and installing a zip into region folders. List tests work on plain strings and image tests on a
 * temporary folder. Installer tests write an encrypted zip into the download folder, run the
 * installer and compare the folders on disk afterwards. The installer takes its image check as a
 * callback, which two tests wrap to count calls or raise the cancel flag midway. A run is expected
 * to remove the whole download folder, so a package must be written anew before the next install.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <QImage>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "foundation/FileHelper.h"
#include "foundation/Helper.h"
#include "foundation/Utf8.h"
#include "logos/PackageZip.h"
#include "model/world/GameDataLoader.h"
#include "platform/AtomicFile.h"
#include "support/UiTest.h"
#include "ui/screens/logos/LogoImageCheck.h"
#include "rules/logos/LogoInstaller.h"
#include "rules/logos/LogoPackageList.h"

namespace kelvray::ui {
namespace {

namespace fs = std::filesystem;
using Result = LogoInstaller::Result;

// An unreadable file comes back as a marker text, so a comparison fails with a telling message and
// a missing file is not mistaken for an empty one.
std::string readText(const fs::path& path) {
  const auto bytes = platform::readWholeFile(path, nullptr);
  return bytes ? std::string(bytes->begin(), bytes->end()) : std::string("<missing>");
}

void writeText(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  // The stream is a temporary that closes at the end of this statement, so the bytes are on disk
  // before the caller goes on to read the file.
  std::ofstream(path, std::ios::binary) << text;
}

// Every path under `folder`, relative to it, without following links.
std::set<std::string> tree(const fs::path& folder) {
  std::set<std::string> paths;
  // Iterating a folder that does not exist would throw; an empty set lets a test compare a folder
  // that was never made. Directories are listed too, so an empty folder left behind also shows up.
  if (!fs::exists(folder)) return paths;
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    paths.insert(fs::relative(entry.path(), folder).string());
  return paths;
}

TEST(LogoPackageListTest, OnlyLinesOfExactlyFiveFieldsArePackagesInFileOrder) {
  // The first line has five fields yet is expected to be skipped. The a.zip line has four and the
  // b.zip line six. The c.zip line counts as five because its closing semicolon leaves an empty
  // last field, the d.zip line ends in a carriage return as well as a newline, and the e.zip line
  // has no line end at all.
  const std::string list =
      "// url;desc;author;size;spare\n"
      "https://packs.example/a.zip;Four;Fields;1 MB\n"
      "https://packs.example/b.zip;Six;Fields;1 MB;x;y\n"
      "https://packs.example/c.zip;England;Kit Maker;2.5 MB;\n"
      "\n"
      "https://packs.example/d.zip;Germany;Kit Maker;1.1 MB;spare\r\n"
      "https://packs.example/e.zip;Italy;Other;900 KB;spare";
  const auto entries = LogoPackageList::parse(list);
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].urlEncrypted(), "https://packs.example/c.zip");
  EXPECT_EQ(entries[0].desc(), "England");
  EXPECT_EQ(entries[0].author(), "Kit Maker");
  EXPECT_EQ(entries[0].size(), "2.5 MB");
  EXPECT_EQ(entries[1].desc(), "Germany");
  EXPECT_EQ(entries[2].desc(), "Italy");
  EXPECT_TRUE(LogoPackageList::parse("").empty());
}

TEST(LogoPackageListTest, OnlyHttpAndHttpsAddressesWithAHostAreDownloaded) {
  // The scheme and a host decide: a port and a name without an extension are fine, while three
  // slashes in a row leave the host empty. A missing address is a valid argument and gives false.
  const std::pair<std::optional<std::string>, bool> cases[] = {
      {"https://packs.example/packs/england.zip", true},
      {"http://127.0.0.1:8080/packs/england", true},
      {"ftp://packs.example/england.zip", false},
      {"file:///home/player/.local/share/kelvray/Preferences/store", false},
      {"england.zip", false},
      {"https:///england.zip", false},
      {std::nullopt, false},
  };
  for (const auto& [url, valid] : cases) EXPECT_EQ(LogoPackageList::isValidDownloadFile(url), valid) << url.value_or("(none)");

  // A dot-less file name is the scrambled form of the real one.
  EXPECT_EQ(LogoImportEntry("https://packs.example/p/XpizABX", "", "", "").getDecryptedURL(),
            "https://packs.example/p/BAzip");
}

TEST(LogoPackageListTest, RowsShowTheDescriptionSizeAuthorAndHost) {
  // The expected author line contains the English word "By", so the language has to be set before
  // the texts are built.
  testing::UiTest::useEnglish();
  // The address carries a port to show that only the host name reaches the row, and the angle
  // brackets must come through as ordinary characters, neither escaped nor removed.
  const LogoImportEntry entry("https://packs.example:8443/p/XpizABX", "England <b>2024</b>", "Kit <1> Maker", "2.5 MB");
  EXPECT_EQ(LogoPackageList::titleText(entry), "England <b>2024</b> (2.5 MB)");
  EXPECT_EQ(LogoPackageList::authorText(entry), "By Kit <1> Maker - packs.example");
}

// A list within its size limit may still carry texts no row can show: one
// letter under 100,000 accents, a name a thousand letters long. They are
// cut where a character ends as the list is read, so a row drawing them at
// each paint has little to measure; the address is downloaded as listed.
TEST(LogoPackageListTest, ListedTextsAreKeptToWhatARowCanShow) {
  testing::UiTest::useEnglish();
  const auto repeated = [](const std::string& piece, std::size_t times) {
    std::string text;
    for (std::size_t i = 0; i < times; ++i) text += piece;
    return text;
  };
  const std::string acute = "\u0301";
  const std::string address = "https://" + repeated("h", 2'000) + ".example/p/XpizABX";
  const std::string author = repeated("Kit Maker ", 100);
  const std::string list =
      address + ";a" + repeated(acute, 100'000) + ";" + author + ";12 KB" + repeated(acute, 5'000) + ";\n";
  // An accent takes two bytes in UTF-8, so the list is about 213,000 bytes against the limit of
  // 262,144. The long texts therefore have to be cut one by one, not refused because the whole
  // list is too big.
  ASSERT_LE(list.size(), 256u * 1024);
  const auto entries = LogoPackageList::parse(list);
  ASSERT_EQ(entries.size(), 1u);
  const LogoImportEntry& entry = entries[0];
  // The limit on accents applies to one character, not to the whole text: in "12 KB" the four
  // characters before the B are untouched and only the B's pile of accents is trimmed.
  const std::string accents = repeated(acute, kMaxCharacterExtras);
  EXPECT_EQ(entry.desc(), "a" + accents);
  EXPECT_EQ(entry.author(), author.substr(0, LogoPackageList::kMaxShownCharacters));
  EXPECT_EQ(entry.size(), "12 KB" + accents);
  EXPECT_EQ(entry.urlEncrypted(), address);
  EXPECT_EQ(LogoPackageList::titleText(entry), "a" + accents + " (12 KB" + accents + ")");
  // The author is plain ASCII, so cutting by bytes with substr matches cutting by characters. The
  // host is cut to the same length, which leaves only its leading run of h and drops ".example".
  EXPECT_EQ(LogoPackageList::authorText(entry), "By " + author.substr(0, LogoPackageList::kMaxShownCharacters) + " - " +
                                                    repeated("h", LogoPackageList::kMaxShownCharacters));
}

TEST(LogoImageCheckTest, OnlyRealPngsOfSensibleSizeAreAccepted) {
  testing::TempFolder temp;
  auto save = [&temp](const std::string& name, const std::string& bytes) {
    const fs::path path = temp.path() / name;
    writeText(path, bytes);
    return path;
  };
  // Multiplying the coordinates by large odd constants scatters the pixel values so that deflate
  // finds little to shrink. 700 x 700 pixels of four bytes are 1,960,000 bytes before compression.
  QImage noise(700, 700, QImage::Format_ARGB32);
  for (int y = 0; y < noise.height(); ++y)
    for (int x = 0; x < noise.width(); ++x) noise.setPixel(x, y, static_cast<QRgb>((x * 2654435761u) ^ (y * 40503u)));
  QByteArray noisy;
  QBuffer buffer(&noisy);
  buffer.open(QIODevice::WriteOnly);
  noise.save(&buffer, "PNG", 100);
  // Guards the "heavy.png" case below: if the encoder ever made this image small enough, that case
  // would no longer test the byte limit.
  ASSERT_GT(static_cast<std::uintmax_t>(noisy.size()), LogoImageCheck::kMaxBytes);

  const std::string good = testing::pngOf(Qt::red);
  // The wide image is one pixel over the side limit. The cut file still begins with a genuine PNG
  // signature, so looking at the first bytes alone would not be enough to refuse it.
  const std::pair<fs::path, bool> cases[] = {
      {save("good.png", good), true},
      {save("wide.png", testing::pngOf(Qt::red, LogoImageCheck::kMaxSide + 1)), false},
      {save("heavy.png", noisy.toStdString()), false},
      {save("text.png", "../../../etc/passwd"), false},
      {save("cut.png", good.substr(0, good.size() / 2)), false},
      {save("empty.png", ""), false},
      {temp.path() / "missing.png", false},
  };
  for (const auto& [path, accepted] : cases) EXPECT_EQ(LogoImageCheck::isAcceptable(path), accepted) << path;
}

// Packages installed into the world data of the test's documents.
class LogoInstallerTest : public testing::UiTest {
 protected:
  // Two regions of the world; England already has logos of its own.
  void SetUp() override {
    fs::create_directories(logos("England"));
    // Only the parent is made, so Germany's logo folder has to be created by the install itself.
    // Atlantis gets no folder at all, which marks it as a region this world lacks.
    fs::create_directories(logos("Germany").parent_path());
  }

  static fs::path logos(const std::string& region) { return GameDataLoader::getPathForRegionLogos(region); }
  static fs::path zip() { return FileHelper::getDownloadFolder() / "temp.zip"; }
  // The archive is assembled in a scratch file outside the download folder, and that file is
  // deleted again before the bytes are written to zip(). Tests that compare the temporary folder
  // before and after depend on this.
  void writePackage(const std::vector<testing::PackageEntry>& entries, const std::string& password = kPassword) {
    fs::create_directories(FileHelper::getDownloadFolder());
    writeText(zip(), testing::makePackage(platform.temp.path() / "scratch.zip", entries, password));
  }
  Result install() const { return LogoInstaller::installPackage(zip(), kPassword, clubs, &LogoImageCheck::isAcceptable); }

  // The clubs' logo names of this world.
  LogoInstaller::ClubLogos clubs = {
      {"England", {"Arsenal.png", "Good.png", "Fake.png", "Notes.txt", "Upper.PNG", "Deep.png",
                   Helper::mixUpString("Bolton.png")}},
      {"Germany", {"Bayern.png"}},
      {"Atlantis", {"Nowhere.png"}},
  };

  static constexpr const char* kPassword = "PACKAGEPASSWORD0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ0123";
};

// A world's club names may be as the data files have them or letter-swapped:
// a logo lands under whichever of its name and its swapped name a club of
// its region is drawn from, and nowhere else.
TEST_F(LogoInstallerTest, EachLogoLandsUnderTheNameItsClubIsDrawnFrom) {
  const std::string red = testing::pngOf(Qt::red), blue = testing::pngOf(Qt::blue);
  writeText(logos("England") / "Arsenal.png", "old logo");
  writeText(logos("England") / "Keep.png", "untouched");
  // Notes.txt, Upper.PNG and Deep.png are all in England's club list, so they are refused for
  // their extension, its upper case and the extra folder, not for lack of a club.
  // Germany/Arsenal.png fails because that name belongs to a club of another region. Bolton.png is
  // listed only in its swapped form and must land under that form.
  writePackage({{"England/Arsenal.png", red},
                {"England/Bolton.png", blue},
                {"England/Stray.png", blue},
                {"England/Notes.txt", "not a logo"},
                {"England/Upper.PNG", red},
                {"England/sub/Deep.png", red},
                {"Germany/Bayern.png", blue},
                {"Germany/Arsenal.png", blue},
                {"Atlantis/Nowhere.png", red},
                {"England/Fake.png", "not an image"}});

  EXPECT_EQ(install(), Result::Installed);
  EXPECT_EQ(readText(logos("England") / "Arsenal.png"), red) << "replaced";
  EXPECT_EQ(readText(logos("England") / Helper::mixUpString("Bolton.png")), blue);
  EXPECT_EQ(readText(logos("Germany") / "Bayern.png"), blue);
  EXPECT_EQ(readText(logos("England") / "Keep.png"), "untouched");
  // Comparing the full set of names also catches stray or half-written files that the single
  // checks above would miss.
  EXPECT_EQ(tree(logos("England")), (std::set<std::string>{"Arsenal.png", "Keep.png", Helper::mixUpString("Bolton.png")}));
  EXPECT_EQ(tree(logos("Germany")), std::set<std::string>{"Bayern.png"});
  EXPECT_FALSE(fs::exists(logos("Atlantis").parent_path())) << "no region is made for a package";
  EXPECT_FALSE(fs::exists(FileHelper::getDownloadFolder()));
}

// A package of nothing but entries that are no club's logo writes nothing,
// not even while it is being installed: they are never taken out of it.
TEST_F(LogoInstallerTest, EntriesThatAreNoClubsLogoAreNeverWritten) {
  const std::string dot = testing::pngOf(Qt::red, 1);
  std::vector<testing::PackageEntry> entries;
  // The one wanted logo comes after 19,999 strays, so the installer has to get through the whole
  // package to find it.
  for (int i = 0; i < 19'999; ++i) entries.emplace_back("England/Stray" + std::to_string(i) + ".png", dot);
  entries.emplace_back("England/Arsenal.png", dot);
  writePackage(entries);
  int written = 0;
  // The check is called with the path of an extracted image, so counting its calls counts the
  // images taken out to be checked.
  const auto counting = [&written](const fs::path& image) {
    ++written;
    return LogoImageCheck::isAcceptable(image);
  };
  EXPECT_EQ(LogoInstaller::installPackage(zip(), kPassword, clubs, counting), Result::Installed);
  EXPECT_EQ(written, 1) << "only the club's logo was extracted to be checked";
  EXPECT_EQ(tree(logos("England")), std::set<std::string>{"Arsenal.png"});
  EXPECT_FALSE(fs::exists(FileHelper::getDownloadFolder()));
}

// A raised cancel (the screen has gone, the game may be quitting) stops the
// install at the next logo.
TEST_F(LogoInstallerTest, ACancelledInstallStopsAtTheNextLogo) {
  const std::string red = testing::pngOf(Qt::red);
  writePackage({{"England/Arsenal.png", red}, {"England/Good.png", red}, {"Germany/Bayern.png", red}});
  std::atomic<bool> cancel{false};
  // The flag goes up while the first logo is being checked. That logo is still finished, and the
  // next one is not started.
  const auto cancelAfterFirst = [&cancel](const fs::path& image) {
    cancel = true;
    return LogoImageCheck::isAcceptable(image);
  };
  EXPECT_EQ(LogoInstaller::installPackage(zip(), kPassword, clubs, cancelAfterFirst, &cancel), Result::Cancelled);
  // Both regions are added up because the test does not depend on which of the three logos comes
  // first.
  EXPECT_EQ(tree(logos("England")).size() + (fs::exists(logos("Germany")) ? tree(logos("Germany")).size() : 0), 1u);
  EXPECT_FALSE(fs::exists(FileHelper::getDownloadFolder()));
}

TEST_F(LogoInstallerTest, APackageThatCannotBeUsedInstallsNothingAndIsCleanedAway) {
  const std::string red = testing::pngOf(Qt::red);
  writeText(logos("England") / "Arsenal.png", "old logo");
  struct Case {
    const char* what;
    std::vector<testing::PackageEntry> entries;
    std::string password;
    Result result;
  };
  // A package that opens but holds nothing usable gives NothingInstalled, while one that cannot be
  // opened with the password, or has no entries, gives NotExtracted. In the second case one entry
  // is a club's logo with text for content, and the other lies in a region without a folder.
  const Case cases[] = {
      {"wrong password", {{"England/Arsenal.png", red}}, "SOMEOTHERPASSWORD", Result::NotExtracted},
      {"no usable logo", {{"England/Arsenal.png", "plain text"}, {"Atlantis/X.png", red}}, kPassword,
       Result::NothingInstalled},
      {"empty", {}, kPassword, Result::NotExtracted},
  };
  for (const Case& c : cases) {
    writePackage(c.entries, c.password);
    EXPECT_EQ(install(), c.result) << c.what;
    EXPECT_EQ(readText(logos("England") / "Arsenal.png"), "old logo") << c.what;
    EXPECT_FALSE(fs::exists(FileHelper::getDownloadFolder())) << c.what;
  }
  // The last case should already have removed the folder. Removing a path that does not exist
  // returns false and does not throw, so this line holds either way.
  fs::remove(zip());
  EXPECT_EQ(install(), Result::NotExtracted) << "no file at all";
}

// Entry names that reach outside the package's folder stop the whole
// package, even after good entries; a link entry is never made a link, and
// its text is no image.
TEST_F(LogoInstallerTest, AHostilePackageWritesNothingOutsideItsFolder) {
  const std::string red = testing::pngOf(Qt::red);
  const fs::path outside = platform.temp.path() / ("kelvray-escaped-" + std::to_string(::getpid()) + ".png");
  // Both snapshots are taken before the first package is written, so anything a run leaves behind,
  // inside the documents or around them, makes the sets differ.
  const std::set<std::string> before = tree(FileHelper::getDocsDirectory());
  const std::set<std::string> aroundBefore = tree(platform.temp.path());
  for (const std::string& hostile :
       {std::string("../../../../escaped.png"), std::string("England/../../../../../escaped.png"), outside.string(),
        std::string("..\\..\\..\\..\\escaped.png"), std::string("C:/escaped.png")}) {
    // The good entry comes first, so its absence afterwards shows that a bad name later in the
    // package stops it before any logo is installed.
    writePackage({{"England/Good.png", red}, {hostile, red}});
    EXPECT_EQ(install(), Result::NotExtracted) << hostile;
    EXPECT_FALSE(fs::exists(logos("England") / "Good.png")) << hostile;
    EXPECT_EQ(tree(FileHelper::getDocsDirectory()), before) << hostile;
    EXPECT_EQ(tree(platform.temp.path()), aroundBefore) << hostile;
  }
  EXPECT_FALSE(fs::exists(outside));

  // Unlike an escaping name, a link entry does not stop the package: the result is still Installed
  // and the logo beside it arrives.
  writePackage({{"England/Link.png", "../../../../../../etc/passwd", true}, {"England/Good.png", red}});
  EXPECT_EQ(install(), Result::Installed);
  EXPECT_EQ(readText(logos("England") / "Good.png"), red);
  EXPECT_FALSE(fs::exists(logos("England") / "Link.png"));
  for (const auto& path : tree(FileHelper::getDocsDirectory()))
    EXPECT_FALSE(fs::is_symlink(FileHelper::getDocsDirectory() / path)) << path;
}

}  // namespace
}  // namespace kelvray::ui
