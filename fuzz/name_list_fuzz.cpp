// A name list of the bundle: the first names and surnames new people get.
#include "FuzzSupport.h"
#include "foundation/FileHelper.h"
#include "foundation/Helper.h"
#include "model/world/NameBuilder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kelvray;
  fuzz::setUpOnce();
  static const auto file = fuzz::scratch() / "bundle" / "ENG_Surnames.txt";
  fuzz::writeFile(file, fuzz::asText(data, size));
  const auto lines = FileHelper::readFileFromFileSystemStringLines(file, TextEncoding::UTF8, "\n");
  if (!lines) return 0;
  for (const std::string& name : NameBuilder::readNames(*lines)) {
    if (name.empty()) __builtin_trap();
    // Disguised names are made from these when real names are off.
    (void)Helper::mixUpString(name);
  }
  return 0;
}
