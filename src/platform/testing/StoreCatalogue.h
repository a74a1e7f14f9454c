#pragma once

#include <vector>

#include "platform/StoreBackend.h"

namespace kelvray::platform::testing {

// The six coin packs at round prices, so tests need no bundle.
inline std::vector<StoreProduct> coinPackCatalogue() {
  return {{"kelvray2.small", "Small", "small pack", {100}, "USD"},
          {"kelvray2.medium", "Medium", "medium pack", {200}, "USD"},
          {"kelvray2.large", "Large", "large pack", {400}, "USD"},
          {"kelvray2.xlarge", "XLarge", "xlarge pack", {700}, "USD"},
          {"kelvray2.huge", "Huge", "huge pack", {1300}, "USD"},
          {"kelvray2.mega", "Mega", "mega pack", {2500}, "USD"}};
}

}  // namespace kelvray::platform::testing
