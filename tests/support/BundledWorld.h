#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "model/world/CountryFactory.h"
#include "model/world/GameDataLoader.h"
#include "platform/Platform.h"
#include "support/ScopedPlatform.h"

namespace kelvray::testing {

// Points the fakes at the built bundle (its archives and name lists) and
// extracts the region archives into the test's documents, as a new career
// does. Use with ASSERT_NO_FATAL_FAILURE.
inline void extractBundledWorld(ScopedPlatform& platform) {
  auto paths = std::make_shared<platform::Paths>(platform::Platform::paths());
  paths->bundleRoot = platform::Paths::fromEnvironment().bundleRoot;
  platform::Platform::setPaths(paths);
  // Setting the paths drops the stores made for the old ones.
  platform::Platform::setDefaults(platform.defaults);
  platform::Platform::setKeychain(platform.keychain);
  CountryFactory::sharedInstance().preLoad();
  std::string failed;
  ASSERT_TRUE(GameDataLoader::extractRegionArchives(paths->bundleRoot, &failed)) << failed;
}

}  // namespace kelvray::testing
