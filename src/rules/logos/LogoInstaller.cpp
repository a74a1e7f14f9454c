#include "rules/logos/LogoInstaller.h"

#include <system_error>

#include "foundation/FileHelper.h"
#include "foundation/Helper.h"
#include "model/world/GameDataLoader.h"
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

}  // namespace

LogoInstaller::Report LogoInstaller::install(const Path& extracted, const ImageCheck& acceptImage) {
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
      const Path image = source / name;
      if (!isPlainFile(image) || !acceptImage(image)) {
        platform::Console::line("Logo package: not a usable image: " + region + "/" + name);
        ++report.refused;
        continue;
      }
      if (!regionKnown || !FileHelper::createDirectoryIfRequired(logos, false)) {
        ++report.failed;
        continue;
      }
      bool copied = false;
      for (const std::string& target : {name, Helper::mixUpString(name)}) {
        FileHelper::deleteItem(logos / target);
        if (FileHelper::copyFile(image, logos / target)) copied = true;
      }
      copied ? ++report.installed : ++report.failed;
    }
  }
  return report;
}

LogoInstaller::Result LogoInstaller::installPackage(const Path& zip, const std::string& password,
                                                    const ImageCheck& acceptImage) {
  const Path extracted = FileHelper::getDownloadFolder() / "Extracted";
  Result result = Result::NotExtracted;
  // An archive that fails part-way is not installed at all: what it held
  // before the failure is not to be trusted either.
  if (FileHelper::unzipFileWithPwd(zip, password, extracted)) {
    const Report report = install(extracted, acceptImage);
    platform::Console::linef("Logo package: %d installed, %d refused, %d not copied", report.installed,
                             report.refused, report.failed);
    result = report.installed > 0 ? Result::Installed : Result::NothingInstalled;
  }
  FileHelper::deleteDownloadFolder();
  return result;
}

}  // namespace kelvray
