// A zip archive as the game extracts it: the logo packages come from the
// maker's server, the region archives from the bundle. Whatever an archive
// says, nothing may be written outside the destination folder.
#include <set>

#include "FuzzSupport.h"
#include "foundation/FileHelper.h"

namespace {

std::set<std::string> namesIn(const std::filesystem::path& folder) {
  std::set<std::string> names;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) names.insert(entry.path().filename());
  return names;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kelvray;
  fuzz::setUpOnce();
  static const auto outer = fuzz::scratch() / "zip";
  static const auto archive = outer / "package.zip";
  static const auto inner = outer / "Download";
  static const auto destination = inner / "Logos";
  std::error_code ec;
  std::filesystem::remove_all(outer, ec);
  std::filesystem::create_directories(inner);
  fuzz::writeFile(archive, fuzz::asText(data, size));
  const std::set<std::string> scratchBefore = namesIn(fuzz::scratch());

  (void)FileHelper::unzipFileWithPwd(archive, std::string("FUZZPACKAGEPASSWORD"), destination);

  if (namesIn(fuzz::scratch()) != scratchBefore) __builtin_trap();
  if (namesIn(outer) != std::set<std::string>{"Download", "package.zip"}) __builtin_trap();
  const auto besideDestination = namesIn(inner);
  if (!besideDestination.empty() && besideDestination != std::set<std::string>{"Logos"}) __builtin_trap();
  return 0;
}
