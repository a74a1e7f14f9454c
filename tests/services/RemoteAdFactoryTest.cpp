/*
 * Follows an ad from the text listing to the panel: parsing lines into entries, drawing one by
 * priority, fetching its picture, and deciding where it is placed and what a tap opens. Parsing,
 * entries and panel decisions are tested as plain calls, the draw with scripted random numbers,
 * and the fetches against loopback servers. A fetch works on a background thread, but its result
 * is stored and handed over on the main queue, so tests with a SplitDispatcher look once before
 * and once after that queue runs.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "services/NetworkTestSupport.h"
#include "services/RemoteAdFactory.h"
#include "services/RemoteAdPanelModel.h"

namespace kelvray {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using kelvray::testing::reply;
using kelvray::testing::ScopedPlatform;
using kelvray::testing::SplitDispatcher;

// Picture URL, store URL and priority of each entry.
std::vector<std::string> describe(const RemoteAdFactory::Entries& entries) {
  std::vector<std::string> out;
  for (const auto& e : entries) out.push_back(e->urlImage() + " " + e->urlAppStore() + " " + std::to_string(e->priority()));
  return out;
}

TEST(RemoteAdListingTest, KeepsOnlyFourFieldLinesOfOtherApps) {
  // A comment must start in the first column, so the line with a space before its slashes counts
  // as an ad. Spaces around a priority are ignored (" 7 " gives 7), and one that is not a number
  // gives 0 without losing the line. Both line endings occur.
  const std::string listing =
      "// house ads\n"
      "http://x/a.png;https://store/app/id111;3;-\n"
      "http://x/b.png;https://store/app/id222;1\n"           // three fields
      "http://x/c.png;https://store/app/id333;1;-;extra\n"   // five fields
      "http://x/own.png;https://store/app/kelvray2;9;-\n"    // this game
      "http://x/d.png;;x;-\n"                                // coming soon, priority not a number
      "\n"
      " // not a comment;a;2;b\r\n"
      "http://x/e.png;https://store/app/id555; 7 ;-\r\n";
  EXPECT_THAT(describe(RemoteAdFactory::parseAdListing(listing, "kelvray2")),
              ElementsAre("http://x/a.png https://store/app/id111 3", "http://x/d.png  0",
                          " // not a comment a 2", "http://x/e.png https://store/app/id555 7"));
  // The game's own line now stays too: a, own, d, the one with the leading space, and e make five.
  EXPECT_EQ(RemoteAdFactory::parseAdListing(listing, "").size(), 5u) << "no own id, nothing skipped as ours";
  EXPECT_TRUE(RemoteAdFactory::parseAdListing("", "kelvray2").empty());
}

TEST(RemoteAdEntryTest, DescribesItselfAndKnowsWhenItIsStillToCome) {
  RemoteAdEntry entry("http://x/a.png", "", 4);
  EXPECT_TRUE(entry.isComingSoon());
  EXPECT_EQ(entry.toString(), "img[http://x/a.png] appStore[] priority[4] imgLoaded[N]");
  RemoteAdEntry out("http://x/b.png", "https://store/b", 1);
  // Two arbitrary bytes are enough for imgLoaded[Y]: the flag tells that bytes are there, not that
  // they form a picture.
  out.setImg(std::make_shared<const platform::Bytes>(platform::Bytes{1, 2}));
  EXPECT_FALSE(out.isComingSoon());
  EXPECT_EQ(out.toString(), "img[http://x/b.png] appStore[https://store/b] priority[1] imgLoaded[Y]");
}

// The picture URLs are numbered from 0 and the store URLs left empty; the pick tests compare
// pointers, so only the priorities and the order matter.
RemoteAdFactory::Entries withPriorities(std::vector<int> priorities) {
  RemoteAdFactory::Entries entries;
  for (std::size_t i = 0; i < priorities.size(); ++i)
    entries.push_back(std::make_shared<RemoteAdEntry>("http://x/" + std::to_string(i), "", priorities[i]));
  return entries;
}

TEST(RemoteAdPickTest, PicksByPriorityInListOrder) {
  ScopedPlatform p;
  const auto threeToOne = withPriorities({3, 1});
  // The first ad takes the lower three quarters of the draws.
  for (const std::uint32_t draw : {0x00000000u, 0xBFFFFF00u}) {
    p.random->push(draw);
    EXPECT_EQ(RemoteAdFactory::pickRandomWeighted(threeToOne), threeToOne[0]) << std::hex << draw;
  }
  // The priorities add up to 4, and 0xC0000000 is three quarters of the 32-bit range: 0.75 x 4 = 3
  // is the first value past the first ad's share. The upper draw tried above lies 256 below that
  // boundary.
  for (const std::uint32_t draw : {0xC0000000u, 0xFFFFFFFFu}) {
    p.random->push(draw);
    EXPECT_EQ(RemoteAdFactory::pickRandomWeighted(threeToOne), threeToOne[1]) << std::hex << draw;
  }

  // With no weight at all the pick still returns an ad, the last one, and uses up a draw.
  const auto allZero = withPriorities({0, 0, 0});
  p.random->push(0x80000000u);
  EXPECT_EQ(RemoteAdFactory::pickRandomWeighted(allZero), allZero[2]);

  // The highest draw must stay with the only ad that has weight and not run over to the zero
  // behind it.
  const auto zeroAround = withPriorities({0, 2, 0});
  p.random->push(0xFFFFFFFFu);
  EXPECT_EQ(RemoteAdFactory::pickRandomWeighted(zeroAround), zeroAround[1]);

  // A listing's negative priority counts as 0: it must not push every draw
  // onto a priority-0 ad while another has a positive one.
  const auto negative = withPriorities({0, 5, -10});
  // Taken as they stand, the priorities would add up to 0 + 5 - 10 = -5. With -10 counted as 0 the
  // sum is 5, and the whole range belongs to the second ad.
  for (const std::uint32_t draw : {0x00000000u, 0x80000000u, 0xFFFFFFFFu}) {
    p.random->push(draw);
    EXPECT_EQ(RemoteAdFactory::pickRandomWeighted(negative), negative[1]) << std::hex << draw;
  }

  EXPECT_EQ(RemoteAdFactory::pickRandomWeighted({}), nullptr);
  // Each of the nine draws pushed above was used, one to a pick; the empty list had none left to
  // take.
  EXPECT_EQ(p.random->remaining(), 0u);
}

class RemoteAdFactoryTest : public testing::LoopbackServiceTest {
 protected:
  RemoteAdFactoryTest() {
    RemoteAdFactory::closeFactory();
    // The game's own id comes from the end of this address, without the closing slash: "kelvray2".
    // Listing lines that lead to it are dropped.
    p.settings->set(platform::Settings::kStorePageUrl, "https://store.example/app/kelvray2/");
  }
  // Runs before the base fixture's members are destroyed, so the factory is closed while the
  // test's platform and server still exist.
  ~RemoteAdFactoryTest() override { RemoteAdFactory::closeFactory(); }

  void serveListing(const std::string& body, int status = 200) {
    net.server.on(RemoteAdFactory::kAdListingPath, reply(body, status));
  }
  // Builds a full four-field line; fewer or more fields and the parser would skip it. An empty
  // store makes an ad that is coming soon.
  std::string listingLine(const std::string& picture, const std::string& store, int priority) {
    return net.server.url(picture) + ";" + store + ";" + std::to_string(priority) + ";-\n";
  }
};

TEST_F(RemoteAdFactoryTest, TheListingIsFetchedAtCreationAndStoredOnTheMainQueue) {
  EXPECT_EQ(RemoteAdFactory::getAppStoreId(), "kelvray2");
  serveListing(listingLine("/ads/a.png", "https://store.example/app/other", 2) +
               listingLine("/ads/self.png", "https://store.example/app/kelvray2", 5));
  SplitDispatcher split(p);

  // Creating the shared instance starts the fetch by itself, so the dispatcher and the listing
  // have to be in place before this line.
  RemoteAdFactory& ads = RemoteAdFactory::sharedInstance();
  split.finishBackground();
  EXPECT_FALSE(ads.entries()) << "not stored from the worker";
  p.dispatcher->runUntilIdle();

  ASSERT_TRUE(ads.entries());
  ASSERT_EQ(ads.entries()->size(), 1u);
  EXPECT_EQ(ads.entries()->front()->urlAppStore(), "https://store.example/app/other");
  EXPECT_THAT(console.lines, Contains(ads.entries()->front()->toString()));
}

TEST_F(RemoteAdFactoryTest, OnlyANonEmptyAnswerReplacesTheList) {
  // The list has three states here: null until a usable answer has come, empty after an answer
  // without ads, and filled. The null and empty states must not be mixed up.
  auto ads = std::make_shared<RemoteAdFactory>();
  auto fetch = [&] {
    ads->getAdListing(true);
    p.dispatcher->runUntilIdle();
  };
  serveListing("", 200);
  fetch();
  EXPECT_FALSE(ads->entries());

  serveListing(listingLine("/ads/a.png", "", 1) + listingLine("/ads/b.png", "", 1));
  fetch();
  ASSERT_TRUE(ads->entries());
  EXPECT_EQ(ads->entries()->size(), 2u);

  // The error answers carry a listing of one ad, so a wrongly accepted body would show as a size
  // of 1 instead of 2.
  for (const int status : {404, 500}) {
    serveListing(listingLine("/ads/c.png", "", 1), status);
    fetch();
    EXPECT_EQ(ads->entries()->size(), 2u) << status;
  }
  serveListing("");
  fetch();
  EXPECT_EQ(ads->entries()->size(), 2u);

  // The body is not empty, though no line in it is an ad: this is how a server takes all ads down,
  // in contrast to the empty body above, which changes nothing.
  serveListing("// nothing to show this week\nbroken;line\n");
  fetch();
  ASSERT_TRUE(ads->entries());
  EXPECT_TRUE(ads->entries()->empty());
}

TEST_F(RemoteAdFactoryTest, AnAdIsHandedOverOnTheMainQueueOnlyWithItsPicture) {
  // Eight signature bytes and fourteen of text make the 22. It is no real picture, and the factory
  // hands it over byte for byte.
  const std::string png("\x89PNG\r\n\x1a\n-picture-bytes", 22);
  net.server.on("/ads/a.png", reply(png));
  serveListing(listingLine("/ads/a.png", "https://store.example/app/a", 1) +
               listingLine("/ads/missing.png", "https://store.example/app/b", 1));
  auto ads = std::make_shared<RemoteAdFactory>();
  ads->getAdListing(true);
  p.dispatcher->runUntilIdle();
  ASSERT_EQ(ads->entries()->size(), 2u);

  std::vector<std::shared_ptr<RemoteAdEntry>> shown;
  p.random->push(0);  // the first ad
  SplitDispatcher split(p);
  ads->getRemotAd([&](const std::shared_ptr<RemoteAdEntry>& entry) { shown.push_back(entry); });
  split.finishBackground();
  EXPECT_TRUE(shown.empty());
  EXPECT_FALSE(ads->entries()->at(0)->img()) << "not stored from the worker";
  p.dispatcher->runUntilIdle();
  ASSERT_EQ(shown.size(), 1u);
  // The same object as in the list, not a copy, so the picture stays with the entry after it has
  // been shown.
  EXPECT_EQ(shown[0], ads->entries()->at(0));
  ASSERT_TRUE(shown[0]->img());
  EXPECT_EQ(std::string(shown[0]->img()->begin(), shown[0]->img()->end()), png);

  p.random->push(0xFFFFFFFFu);  // the second ad, whose picture is missing
  ads->getRemotAd([&](const std::shared_ptr<RemoteAdEntry>& entry) { shown.push_back(entry); });
  split.finishBackground();
  p.dispatcher->runUntilIdle();
  // Still the one from before: when the picture cannot be fetched, the block is not called at all,
  // not even with an entry lacking its picture.
  EXPECT_EQ(shown.size(), 1u);
  EXPECT_FALSE(ads->entries()->at(1)->img());
}

// A listing read over https names its pictures: one named over plain http
// is not fetched, since anyone on the way could swap what is shown, unless
// the test setting allows plain http. The refusal is logged.
TEST_F(RemoteAdFactoryTest, AListingReadOverHttpsHasItsPicturesFetchedOverHttpsOnly) {
  testing::LoopbackServer secure(testing::LoopbackServer::Scheme::Https);
  // Replaces the fixture's client with one that is given the secure server's certificate file. The
  // fixture's own server stays up as the plain http host.
  platform::Platform::setHttp(std::make_shared<platform::CurlHttpClient>(platform::HttpLimits{}, secure.certificateFile()));
  p.settings->set(platform::Settings::kServerUrl, secure.baseUrl());
  const std::string png("\x89PNG\r\n\x1a\n-picture-bytes", 22);
  net.server.on("/ads/a.png", reply(png));
  secure.on("/ads/a.png", reply(png));
  const std::string plainUrl = net.server.url("/ads/a.png");
  struct Case {
    std::string picture;
    const char* allowPlainHttp;
    bool shown;
  };
  // The upper-case "HTTP" shows that the scheme is compared without regard to case, and "NO" that
  // a setting which is filled in need not allow anything.
  const Case cases[] = {
      {secure.url("/ads/a.png"), "", true},
      {plainUrl, "", false},
      {"HTTP" + plainUrl.substr(4), "NO", false},
      {plainUrl, "YES", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.picture + " " + c.allowPlainHttp);
    p.settings->set(platform::Settings::kAllowPlainHttp, c.allowPlainHttp);
    secure.on(RemoteAdFactory::kAdListingPath, reply(c.picture + ";;1;-\n"));
    // Requests add up over the cases, so the count is taken afresh each time. The console is
    // cleared for the same reason: an earlier refusal must not pass for this one.
    const int plainAsked = net.server.requestCount("/ads/a.png");
    console.lines.clear();
    // A new factory for each case starts with no entries, so no picture loaded by an earlier case
    // can be found in it.
    auto ads = std::make_shared<RemoteAdFactory>();
    ads->getAdListing(true);
    p.dispatcher->runUntilIdle();
    ASSERT_TRUE(ads->entries());
    ASSERT_EQ(ads->entries()->size(), 1u);

    int shown = 0;
    p.random->push(0);
    ads->getRemotAd([&](const std::shared_ptr<RemoteAdEntry>&) { ++shown; });
    p.dispatcher->runUntilIdle();
    EXPECT_EQ(shown, c.shown ? 1 : 0);
    EXPECT_EQ(ads->entries()->front()->img() != nullptr, c.shown);
    if (!c.shown) {
      EXPECT_EQ(net.server.requestCount("/ads/a.png"), plainAsked) << "not even asked";
      EXPECT_THAT(console.lines, Contains(::testing::AllOf(::testing::HasSubstr("refused"),
                                                           ::testing::HasSubstr(c.picture))));
    }
  }
}

TEST_F(RemoteAdFactoryTest, WithNoAdsTheListingIsAskedForAgainInstead) {
  serveListing("");
  auto ads = std::make_shared<RemoteAdFactory>();
  bool called = false;
  ads->getRemotAd([&](const auto&) { called = true; });
  p.dispatcher->runUntilIdle();
  EXPECT_EQ(net.server.requestCount(RemoteAdFactory::kAdListingPath), 1);

  serveListing("// none\n");
  ads->getAdListing(true);
  p.dispatcher->runUntilIdle();
  ads->getRemotAd([&](const auto&) { called = true; });
  p.dispatcher->runUntilIdle();
  // One request from getRemotAd with no list yet, one from getAdListing, and one from getRemotAd
  // with an empty list. Neither getRemotAd call goes on to draw an ad or call its block.
  EXPECT_EQ(net.server.requestCount(RemoteAdFactory::kAdListingPath), 3);
  EXPECT_FALSE(called);
  EXPECT_EQ(p.random->drawCount(), 0u);
}

TEST_F(RemoteAdFactoryTest, AnAnswerForAClosedFactoryIsDropped) {
  serveListing(listingLine("/ads/a.png", "", 1));
  SplitDispatcher split(p);
  RemoteAdFactory::sharedInstance();
  split.finishBackground();
  RemoteAdFactory::closeFactory();
  // The worker has finished and its result waits here while the factory is already closed. The
  // fetch that sharedInstance starts below cannot fill the list either, as the queue is not run
  // again.
  p.dispatcher->runUntilIdle();
  EXPECT_FALSE(RemoteAdFactory::sharedInstance().entries());
}

// ---- The panel's decisions ----

struct LayoutCase {
  double width, height;
  RemoteAdPanelModel::Rect picture;
  int radius;
  RemoteAdPanelModel::Rect close;
};

TEST(RemoteAdPanelModelTest, PlacesThePictureAndCloseButtonForTheWindow) {
  // The picture is a centred square, the window's shorter side less 25 on each edge and at most
  // 600. For 390 x 844: 390 - 50 = 340, top (844 - 340) / 2 = 252, radius a tenth, 34. The close
  // button is a sixth, 340 / 6 cut to 56, flush with the upper right corner: 25 + 340 - 56 = 309.
  // Fractions are cut off, as the last case shows.
  const LayoutCase cases[] = {
      {390, 844, {25, 252, 340, 340}, 34, {309, 252, 56, 56}},
      {1366, 768, {383, 84, 600, 600}, 60, {883, 84, 100, 100}},
      {320, 480, {25, 105, 270, 270}, 27, {250, 105, 45, 45}},
      {800.5, 600.9, {125, 25, 550, 550}, 55, {584, 25, 91, 91}},
  };
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.width << " x " << c.height);
    const auto layout = RemoteAdPanelModel::layout(c.width, c.height);
    EXPECT_EQ(layout.picture, c.picture);
    EXPECT_EQ(layout.cornerRadius, c.radius);
    EXPECT_EQ(layout.close, c.close);
  }
}

TEST(RemoteAdPanelModelTest, ATapOpensOnlyTheWebStorePageOfAnAppThatIsOut) {
  EXPECT_EQ(RemoteAdPanelModel::storeUrlToOpen(RemoteAdEntry("p", "https://store.example/app/id1", 1)),
            "https://store.example/app/id1");
  EXPECT_EQ(RemoteAdPanelModel::storeUrlToOpen(RemoteAdEntry("p", "HTTP://store.example/x", 1)),
            "HTTP://store.example/x");
  // The empty address belongs to an app still to come; the others have another scheme or none.
  // Only http and https open, in either case of letters.
  for (const char* refused : {"", "javascript:alert(1)", "file:///etc/passwd", "store.example/app", "ftp://x/y"}) {
    EXPECT_FALSE(RemoteAdPanelModel::storeUrlToOpen(RemoteAdEntry("p", refused, 1))) << refused;
  }
}

}  // namespace
}  // namespace kelvray
