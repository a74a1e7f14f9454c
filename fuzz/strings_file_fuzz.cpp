// The bundle's string tables: every text the player reads comes through here.
#include "FuzzSupport.h"
#include "foundation/StringsFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  kelvray::fuzz::setUpOnce();
  const auto result = kelvray::StringsFile::parse(kelvray::fuzz::asText(data, size));
  // A table with a fault holds nothing, and says where the fault is.
  if (!result.ok() && (!result.entries.empty() || result.errorLine < 1)) __builtin_trap();
  if (!result.ok()) (void)kelvray::StringsFile::describeError("fuzz.strings", result);
  return 0;
}
