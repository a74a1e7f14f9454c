/*
 * Resolves an image name to a file on disk: an absolute path is checked as given, any other name
 * is reduced to a stem and tried in kFolders order, and each failure leaves through missing(),
 * which logs it.
 */
#include "foundation/ImageLookup.h"

#include <system_error>

#include "platform/Console.h"
#include "platform/Platform.h"

namespace kelvray {

namespace {

// The error_code overload keeps an unreadable path from throwing; it just counts as no file.
bool isFile(const std::filesystem::path& path) {
  std::error_code ignored;
  return std::filesystem::is_regular_file(path, ignored);
}

std::optional<std::filesystem::path> missing(const std::string& name) {
  platform::Console::linef("Image not found: %s", name.c_str());
  return std::nullopt;
}

}  // namespace

std::optional<std::filesystem::path> ImageLookup::pathForImage(const std::string& name) {
  const std::filesystem::path given(name);
  if (given.is_absolute()) return isFile(given) ? std::optional(given) : missing(name);

  std::string stem = name;
  if (stem.ends_with(".png")) stem.resize(stem.size() - 4);
  if (stem.empty() || stem.find('/') != std::string::npos) return missing(name);

  const std::filesystem::path& bundle = platform::Platform::paths().bundleRoot;
  for (const char* folder : kFolders) {
    std::filesystem::path candidate = bundle / folder / (stem + kExtension);
    if (isFile(candidate)) return candidate;
  }
  return missing(name);
}

}  // namespace kelvray
