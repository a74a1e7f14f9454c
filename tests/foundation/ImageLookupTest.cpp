/*
 * Checks how ImageLookup::pathForImage turns an image name into a file path. The tests build small
 * file trees under a ScopedPlatform root, then compare the path returned, or nullopt, with the one
 * expected. Plain names resolve inside the bundle's image folders, and absolute paths stand for
 * themselves. ConsoleLog shows that only failed lookups print.
 */
#include "foundation/ImageLookup.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>

#include "support/ConsoleLog.h"
#include "support/ScopedPlatform.h"

namespace kelvray {
namespace {

namespace fs = std::filesystem;

// Creates the parent folders first, because an ofstream can't and would fail without a sign. The
// content doesn't matter, since only paths are compared.
void touch(const fs::path& file) {
  fs::create_directories(file.parent_path());
  std::ofstream(file) << "<svg/>";
}

TEST(ImageLookupTest, BundleNamesResolveToTheirSvgWithOrWithoutPng) {
  testing::ScopedPlatform scoped;
  const fs::path bundle = scoped.root / "bundle";
  touch(bundle / "images" / "Goal.svg");
  touch(bundle / "badges" / "BadgeRedWhite.svg");
  touch(bundle / "flags" / "ENG.svg");
  // A name in two folders is the screen image, not the badge or the flag.
  touch(bundle / "images" / "Shared.svg");
  touch(bundle / "flags" / "Shared.svg");

  const struct {
    std::string name;
    fs::path expected;
  } cases[] = {
      {"Goal", bundle / "images" / "Goal.svg"},
      {"Goal.png", bundle / "images" / "Goal.svg"},
      {"BadgeRedWhite.png", bundle / "badges" / "BadgeRedWhite.svg"},
      {"BadgeRedWhite", bundle / "badges" / "BadgeRedWhite.svg"},
      {"ENG", bundle / "flags" / "ENG.svg"},
      {"Shared", bundle / "images" / "Shared.svg"},
  };
  testing::ConsoleLog log;
  for (const auto& c : cases) EXPECT_EQ(ImageLookup::pathForImage(c.name), c.expected) << c.name;
  // "ENG" is missing from images and badges, yet nothing is printed: a miss in one folder is not
  // an error while another has the file.
  EXPECT_TRUE(log.lines.empty());
}

TEST(ImageLookupTest, AnImportedLogoIsItsOwnAbsolutePath) {
  testing::ScopedPlatform scoped;
  const fs::path logo = scoped.root / "home" / "GameData" / "England" / "Logos" / "Hartwell Rovers.png";
  // The file must exist: an absolute path to nothing gives nullopt, as missingLogo shows below.
  touch(logo);
  EXPECT_EQ(ImageLookup::pathForImage(logo.string()), logo);
}

TEST(ImageLookupTest, WhatCannotBeFoundIsNamedOnTheConsole) {
  testing::ScopedPlatform scoped;
  const fs::path bundle = scoped.root / "bundle";
  touch(bundle / "images" / "Goal.svg");
  // A file outside the image folders that a relative name could point at.
  touch(bundle / "settings.svg");

  const std::string missingLogo = (scoped.root / "Logos" / "Gone.png").string();
  // "../settings" and "images/Goal" would both reach real files if joined to a bundle folder, so
  // they show that a name can't carry a path of its own.
  for (const std::string& name : {std::string("NoSuchImage.png"), std::string(""), std::string("../settings"),
                                  std::string("images/Goal"), missingLogo}) {
    // A new log for each name lets the comparison demand exactly one line.
    testing::ConsoleLog log;
    EXPECT_EQ(ImageLookup::pathForImage(name), std::nullopt) << name;
    EXPECT_EQ(log.lines, std::vector<std::string>{"Image not found: " + name}) << name;
  }
}

}  // namespace
}  // namespace kelvray
