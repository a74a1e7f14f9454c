#include "rules/logos/LogoInstaller.h"

#include <system_error>

#include "foundation/FileHelper.h"
#include "foundation/Helper.h"
#include "model/world/CountryFactory.h"
#include "model/world/GameDataLoader.h"
#include "model/world/Team.h"
#include "platform/Console.h"

namespace kelvray {
namespace {

namespace fs = std::filesystem;

bool isPlainFile(const fs::path& path) {
  std::error_code ec;
  return fs::symlink_status(path, ec).type() == fs::file_type::regular;
}

bool isPlainFolder(const fs::path& path) {
  std::error_code ec;
  return fs::symlink_status(path, ec).type() == fs::file_type::directory;
}

bool raised(const std::atomic<bool>* cancel) { return cancel && cancel->load(std::memory_order_relaxed); }

// Puts a copy of `source` at `target` in one step: a logo is never seen half
// written, nor missing while it is replaced.
bool replaceWithCopy(const fs::path& source, const fs::path& target) {
  const fs::path temporary = target.parent_path() / ("." + target.filename().string() + ".installing");
  std::error_code ec;
  fs::copy_file(source, temporary, fs::copy_options::overwrite_existing, ec);
  if (!ec) fs::rename(temporary, target, ec);
  if (ec) fs::remove(temporary, ec);
  return !ec;
}

}  // namespace

LogoInstaller::ClubLogos LogoInstaller::clubLogos(const std::vector<Team*>& clubs) {
  ClubLogos logos;
  for (const Team* club : clubs) {
    if (const Country* country = CountryFactory::sharedInstance().getCountry(club->countryCode()))
      logos[country->name()].insert(Team::downloadedLogoFileName(club->name()));
  }
  return logos;
}

std::vector<std::string> LogoInstaller::targetsFor(const ClubLogos& clubs, const std::string& region,
                                                   const std::string& name) {
  std::vector<std::string> targets;
  const auto names = clubs.find(region);
  if (names == clubs.end()) return targets;
  for (const std::string& target : {name, Helper::mixUpString(name)}) {
    if (names->second.contains(target) && (targets.empty() || targets.front() != target)) targets.push_back(target);
  }
  return targets;
}

LogoInstaller::Report LogoInstaller::install(const Path& extracted, const ClubLogos& clubs,
                                             const ImageCheck& acceptImage, const std::atomic<bool>* cancel) {
  Report report;
  for (const std::string& region : FileHelper::getDirectoriesAtPath(extracted).value_or(std::vector<std::string>{})) {
    const Path source = extracted / region;
    const Path logos = GameDataLoader::getPathForRegionLogos(region);
    // A folder that names no region of the world has nowhere to go; no
    // region is ever made for it. A region's Logos folder is made with its
    // first logo: the world's own badges are drawn from the bundle, so the
    // folder exists only once a package has filled it.
    std::error_code ec;
    const bool regionKnown = isPlainFolder(logos.parent_path()) && (isPlainFolder(logos) || !fs::exists(logos, ec));
    for (const std::string& name : FileHelper::getFilesWithExtension(source, "png")) {
      if (raised(cancel)) return report;
      const Path image = source / name;
      const std::vector<std::string> targets = targetsFor(clubs, region, name);
      if (targets.empty() || !isPlainFile(image) || !acceptImage(image)) {
        platform::Console::line("Logo package: not a usable image: " + region + "/" + name);
        ++report.refused;
        continue;
      }
      if (!regionKnown || !FileHelper::createDirectoryIfRequired(logos, false)) {
        ++report.failed;
        continue;
      }
      bool copied = false;
      for (const std::string& target : targets) copied = replaceWithCopy(image, logos / target) || copied;
      copied ? ++report.installed : ++report.failed;
    }
  }
  return report;
}

LogoInstaller::Result LogoInstaller::installPackage(const Path& zip, const std::string& password,
                                                    const ClubLogos& clubs, const ImageCheck& acceptImage,
                                                    const std::atomic<bool>* cancel) {
  const Path extracted = FileHelper::getDownloadFolder() / "Extracted";
  // Only a region's own logos are taken out of the archive: a package of
  // thousands of stray entries costs a pass over its index, not thousands
  // of files. A raised cancel passes over whatever is left.
  int passedOver = 0;
  const auto clubLogo = [&](const Path& relative) {
    const bool keep = !raised(cancel) && std::distance(relative.begin(), relative.end()) == 2 &&
                      relative.filename().string().ends_with("png") &&
                      !targetsFor(clubs, relative.begin()->string(), relative.filename().string()).empty();
    if (!keep) ++passedOver;
    return keep;
  };
  Result result = Result::NotExtracted;
  // An archive that fails part-way is not installed at all: what it held
  // before the failure is not to be trusted either.
  if (FileHelper::unzipFileWithPwd(zip, password, extracted, clubLogo)) {
    const Report report = install(extracted, clubs, acceptImage, cancel);
    platform::Console::linef("Logo package: %d installed, %d refused, %d not copied", report.installed,
                             report.refused, report.failed);
    if (passedOver > 0) platform::Console::linef("Logo package: %d entries that are no club's logo left out", passedOver);
    result = report.installed > 0 ? Result::Installed : Result::NothingInstalled;
  }
  if (raised(cancel)) result = Result::Cancelled;
  FileHelper::deleteDownloadFolder();
  return result;
}

}  // namespace kelvray
