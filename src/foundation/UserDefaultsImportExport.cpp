/*
 * Moves the whole defaults store out to property-list text and back. Export turns the store's
 * dictionary into XML and writes it to a file. Import runs the other way through three gates: the
 * text must parse, its top level must be a dictionary, and the installed career check must accept
 * it; only then is the store replaced. setCareerCheck therefore has to run before any import can
 * succeed.
 */
#include "foundation/UserDefaultsImportExport.h"

#include "foundation/FileHelper.h"
#include "foundation/PropertyList.h"
#include "platform/AtomicFile.h"
#include "platform/Console.h"
#include "platform/Platform.h"

namespace kelvray {

using platform::Console;
using platform::Platform;

std::filesystem::path UserDefaultsImportExport::getExportFilePath() {
  return FileHelper::getExportFolder() / "exportFile.dtd";
}

bool UserDefaultsImportExport::exportUserDefaultsToDefaultFile() {
  return exportUserDefaultsToFile(getExportFilePath());
}

bool UserDefaultsImportExport::exportUserDefaultsToFile(const std::filesystem::path& path) {
  // This makes the export folder even when path points somewhere else.
  FileHelper::createDirectoryIfRequired(FileHelper::getExportFolder(), true);
  const std::string text = exportFromUserDefaults();
  if (!platform::writeFileAtomically(path, platform::Bytes(text.begin(), text.end()), false, nullptr)) {
    Console::line("Error exporting user defaults...");
    return false;
  }
  return true;
}

std::string UserDefaultsImportExport::exportFromUserDefaults() {
  return PropertyList::toXml(platform::Value(Platform::defaults().dictionaryRepresentation()));
}

namespace {

// Held inside a function so that it exists at first use, whatever order static objects are built
// in. It starts empty.
UserDefaultsImportExport::CareerCheck& careerCheck() {
  static UserDefaultsImportExport::CareerCheck check;
  return check;
}

}  // namespace

void UserDefaultsImportExport::setCareerCheck(CareerCheck check) { careerCheck() = std::move(check); }

bool UserDefaultsImportExport::importToUserDefaults(const std::string& plist) {
  // Weighed whole before anything is replaced: a bad file must not cost the
  // player the career already in the store.
  std::string error;
  const auto root = PropertyList::fromXml(plist, &error);
  if (!root || !root->dictionary()) {
    Console::linef("Error importing user defaults: %s", root ? "not a dictionary" : error.c_str());
    return false;
  }
  // Set beforehand because with no check installed nothing else would fill in the reason. The test
  // below stops at the empty function, as calling one throws.
  if (!careerCheck()) error = "no career check installed";
  if (!careerCheck() || !careerCheck()(*root->dictionary(), &error)) {
    Console::linef("Error importing user defaults: no career the game can load (%s)", error.c_str());
    return false;
  }
  if (Platform::defaults().replaceAll(*root->dictionary())) return true;
  // Said as it is on disk: the career is written first, so a failure after
  // it leaves the imported career in place.
  const auto failure = Platform::defaults().lastWriteFailure();
  // A failed replaceAll can still have put the career in place, and that counts as success with a
  // warning; otherwise the caller is told that nothing changed.
  if (failure.inPlace) {
    Console::linef("Imported user defaults: the career is in place, but not all was written (%s)", failure.why.c_str());
    return true;
  }
  Console::linef("Error importing user defaults: nothing was replaced (%s)", failure.why.c_str());
  return false;
}

bool UserDefaultsImportExport::importUserDefaultsFromFile(const std::filesystem::path& path) {
  const auto text = FileHelper::readFromFileSystem(path, TextEncoding::UTF8);
  if (!text) {
    Console::linef("Error importing user defaults: cannot read %s", path.c_str());
    return false;
  }
  return importToUserDefaults(*text);
}

}  // namespace kelvray
