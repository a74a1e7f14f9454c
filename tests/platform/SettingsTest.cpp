/*
 * Checks how the program learns about its surroundings: settings from a bundle file with
 * environment overrides, folder paths from the environment, and reachability from a variable or
 * from routing tables. ScopedEnv puts each variable into a known state, set or unset, and restores
 * it when the test's scope ends, so values from the developer's shell do not leak in. File-based
 * cases write their input into a temporary folder first. The environment belongs to the whole
 * process, so these tests must not run side by side on threads.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cctype>
#include <string>

#include "platform/AtomicFile.h"
#include "platform/Console.h"
#include "platform/Paths.h"
#include "platform/Reachability.h"
#include "platform/Settings.h"
#include "support/ScopedPlatform.h"

namespace kelvray::platform {
namespace {

// Sets an environment variable for one test and restores it afterwards.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // The old value is copied into a string before the change, because the pointer from getenv may
    // not stay valid once the variable is set anew.
    if (const char* old = std::getenv(name)) old_ = old;
    // A null value removes the variable, which differs from setting it to an empty string.
    if (value) {
      ::setenv(name, value, 1);
    } else {
      ::unsetenv(name);
    }
  }
  ~ScopedEnv() {
    // A variable that did not exist before is removed again, not left behind as empty.
    if (old_) {
      ::setenv(name_.c_str(), old_->c_str(), 1);
    } else {
      ::unsetenv(name_.c_str());
    }
  }

 private:
  std::string name_;
  std::optional<std::string> old_;
};

TEST(SettingsTest, ParsesKeyValueLinesWithCommentsAndBlanks) {
  const auto settings = Settings::parse(
      "\xEF\xBB\xBF# comment\r\n"
      "\n"
      "ServerURL =  https://one.example/  \r\n"
      "   # indented comment\n"
      "no equals sign here\n"
      "LogoPackagePassword=AB=CD\n"
      "Empty =\n"
      "ServerURL = https://two.example//\n");
  // The later of two lines with the same key wins. The raw value keeps its trailing slashes, while
  // serverUrl drops them so that a path starting with a slash can be appended.
  EXPECT_EQ(settings.value("ServerURL"), "https://two.example//");
  EXPECT_EQ(settings.serverUrl(), "https://two.example");
  EXPECT_EQ(settings.serverUrlFor("/utils/datetime.php"), "https://two.example/utils/datetime.php");
  // Only the first equals sign splits the line; later ones belong to the value.
  EXPECT_EQ(settings.logoPackagePassword(), "AB=CD");
  EXPECT_EQ(settings.value("Empty"), "");
  EXPECT_FALSE(settings.value("# comment").has_value());
  EXPECT_FALSE(settings.value("no equals sign here").has_value());
  EXPECT_EQ(settings.value("Missing", "fallback"), "fallback");
}

// An underscore goes before a capital that follows a small letter or digit, and before the last
// capital of a run when a small letter comes next: HTTPTimeout splits as HTTP and Timeout, while
// the URL in ServerURL stays whole.
TEST(SettingsTest, EnvironmentNamesFollowTheKeysWords) {
  const std::pair<const char*, const char*> cases[] = {
      {"ServerURL", "KELVRAY_SERVER_URL"},
      {"StorePageURL", "KELVRAY_STORE_PAGE_URL"},
      {"SupportMail", "KELVRAY_SUPPORT_MAIL"},
      {"LogoPackagePassword", "KELVRAY_LOGO_PACKAGE_PASSWORD"},
      {"HTTPTimeout", "KELVRAY_HTTP_TIMEOUT"},
      {"Retry2Times", "KELVRAY_RETRY2_TIMES"},
  };
  for (const auto& [key, name] : cases) EXPECT_EQ(Settings::environmentName(key), name) << key;
}

TEST(SettingsTest, EnvironmentOverridesTheBundleFile) {
  ::kelvray::testing::TempFolder bundle;
  ASSERT_TRUE(writeFileAtomically(bundle.path() / "Settings.txt",
                                  Bytes{'S', 'e', 'r', 'v', 'e', 'r', 'U', 'R', 'L', '=', 'f', 'i', 'l', 'e', '\n',
                                        'E', 'x', 't', 'r', 'a', '=', 'x'},
                                  false, nullptr));
  ScopedEnv server("KELVRAY_SERVER_URL", "http://127.0.0.1:8080");
  ScopedEnv mail("KELVRAY_SUPPORT_MAIL", "");
  ScopedEnv extra("KELVRAY_EXTRA", "from env");
  // Neither the file nor the environment gives this key, so it must come out as unset instead of
  // empty.
  ScopedEnv store("KELVRAY_STORE_PAGE_URL", nullptr);

  const auto settings = Settings::fromBundle(bundle.path());
  EXPECT_EQ(settings.serverUrl(), "http://127.0.0.1:8080");
  EXPECT_EQ(settings.value("SupportMail"), "");  // an empty override counts
  EXPECT_EQ(settings.value("Extra"), "from env");
  EXPECT_FALSE(settings.value("StorePageURL").has_value());
}

TEST(SettingsTest, MissingFileLeavesKeysUnsetAndSaysSo) {
  ::kelvray::testing::TempFolder bundle;
  ScopedEnv server("KELVRAY_SERVER_URL", nullptr);
  std::vector<std::string> lines;
  auto previous = Console::setSink([&](std::string_view line) { lines.emplace_back(line); });
  const auto settings = Settings::fromBundle(bundle.path());
  // The sink holds a reference to the local list, so the earlier one has to be back in place
  // before the test returns.
  Console::setSink(previous);
  EXPECT_EQ(settings.serverUrl(), "");
  EXPECT_EQ(lines.size(), 1u);
}

// The settings the game ships with: the server speaks https, and the
// package password has the form the packages are made with.
TEST(SettingsTest, ShippedSettingsAreComplete) {
  // Overrides are removed first, so that the values checked below come from the bundle's own file.
  ScopedEnv server("KELVRAY_SERVER_URL", nullptr);
  ScopedEnv password("KELVRAY_LOGO_PACKAGE_PASSWORD", nullptr);
  ScopedEnv store("KELVRAY_STORE_PAGE_URL", nullptr);
  ScopedEnv mail("KELVRAY_SUPPORT_MAIL", nullptr);
  const auto settings = Settings::fromBundle(Paths::fromEnvironment().bundleRoot);

  // Searching backwards from position 0 can match only at the start, so a result of 0 means the
  // text has this prefix.
  EXPECT_EQ(settings.serverUrl().rfind("https://", 0), 0u) << settings.serverUrl();
  EXPECT_EQ(settings.storePageUrl().rfind("https://", 0), 0u);
  EXPECT_NE(settings.supportMail().find('@'), std::string::npos);
  const std::string key = settings.logoPackagePassword();
  EXPECT_EQ(key.size(), 54u);
  // The parameter is unsigned char because isupper and isdigit are undefined for negative values,
  // which a plain char may hold.
  EXPECT_TRUE(std::all_of(key.begin(), key.end(), [](unsigned char c) { return std::isupper(c) || std::isdigit(c); }));
}

// Folders given relative to the start folder are held absolute: the bundle's
// images are looked up by absolute path, and a relative one was taken for an
// image name and not found.
TEST(PathsTest, RelativeFoldersFromTheEnvironmentBecomeAbsolute) {
  ScopedEnv home("KELVRAY_HOME", "some/home/");
  ScopedEnv keychain("KELVRAY_KEYCHAIN", nullptr);
  ScopedEnv bundle("KELVRAY_BUNDLE", "./build/../bundle");
  const Paths paths = Paths::fromEnvironment();
  const std::filesystem::path here = std::filesystem::current_path();
  EXPECT_EQ(paths.documentsRoot, here / "some" / "home");
  // The keychain folder defaults to a sibling named after the home folder. The trailing slash in
  // "some/home/" must go before the suffix is added, or the result would be a folder inside home.
  EXPECT_EQ(paths.keychainFolder, here / "some" / "home-keychain");
  EXPECT_EQ(paths.bundleRoot, here / "bundle");
}

TEST(ReachabilityTest, EnvironmentDecidesWhenSet) {
  SystemReachability reachability;
  {
    ScopedEnv off("KELVRAY_REACHABLE", "0");
    EXPECT_FALSE(reachability.isReachable());
  }
  {
    ScopedEnv on("KELVRAY_REACHABLE", "1");
    EXPECT_TRUE(reachability.isReachable());
  }
}

TEST(ReachabilityTest, NeedsADefaultRouteOffLoopback) {
  ::kelvray::testing::TempFolder folder;
  const auto write = [&](const char* name, const std::string& text) {
    const auto path = folder.path() / name;
    EXPECT_TRUE(writeFileAtomically(path, Bytes(text.begin(), text.end()), false, nullptr));
    return path;
  };
  const std::string v4Header = "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";
  // The layout is that of Linux's /proc/net/route. A destination and mask of all zeros mark the
  // default route, as in the first row; the second row covers just the local network.
  const auto v4Default = write("v4default", v4Header +
      "eth0\t00000000\t010200C0\t0003\t0\t0\t0\t00000000\t0\t0\t0\n"
      "eth0\t000200C0\t00000000\t0001\t0\t0\t0\t00FFFFFF\t0\t0\t0\n");
  // The lo row is also all zeros, but a route over loopback leads nowhere outside and must not
  // count.
  const auto v4LocalOnly = write("v4local", v4Header +
      "eth0\t000200C0\t00000000\t0001\t0\t0\t0\t00FFFFFF\t0\t0\t0\n"
      "lo\t00000000\t00000000\t0001\t0\t0\t0\t00000000\t0\t0\t0\n");
  // An IPv6 address in the kernel's table is 32 hex digits; all zeros with prefix length 00 is the
  // default route.
  const std::string zeros(32, '0');
  const auto v6Default = write("v6default",
      zeros + " 00 " + zeros + " 00 fd000000000000000000000000000001 00000400 00000002 00000000 00000003     eth0\n");
  // What a machine without IPv6 connectivity lists: an unreachable route on lo.
  const auto v6Reject = write("v6reject",
      zeros + " 00 " + zeros + " 00 " + zeros + " ffffffff 00000001 00000000 00200200       lo\n");
  const auto missing = folder.path() / "missing";

  EXPECT_TRUE(SystemReachability::hasDefaultRoute(v4Default, missing));
  // Either table is enough: the IPv4 one has no usable default here, so the IPv6 one decides.
  EXPECT_TRUE(SystemReachability::hasDefaultRoute(v4LocalOnly, v6Default));
  EXPECT_FALSE(SystemReachability::hasDefaultRoute(v4LocalOnly, v6Reject));
  // Tables that cannot be read count as having no route.
  EXPECT_FALSE(SystemReachability::hasDefaultRoute(missing, missing));
}

}  // namespace
}  // namespace kelvray::platform
