// The loaders' popups on the real popup host: what the player sees of a preload.
#include "unit/game/content/LoaderHarness.h"

#include "engine/net/Http.h"
#include "engine/scene/Node.h"
#include "engine/ui/Drawables.h"
#include "game/content/ContentPopups.h"
#include "game/popups/PopupLoadDataError.h"
#include "game/popups/PopupLoading.h"
#include "game/popups/PopupManager.h"

#include <set>

namespace content_test {
namespace {

// Runs the loaders against the real popup host instead of the recorder. The base setup has to come
// first: it installs the recorder that the host then replaces, and it fills characters_.
// Reachability follows the HTTP client's offline switch, so the test decides it and not the
// machine's network.
class ContentPopupHost : public LoaderTest {
 protected:
  void SetUp() override {
    LoaderTest::SetUp();
    host_ = &PopupManager::Ensure();
    UsePopupHostForContent();
    characters_->isReachable = [] { return !engine::net::Http().IsOffline(); };
  }
  PopupManager* host_ = nullptr;
};

TEST_F(ContentPopupHost, DownloadPopupShowsFileCountsAndPercentages) {
  pack_.AddCharacter("Knuckles", 160, true);
  pack_.Write(2);
  if (!ServePack(64 * 1024)) return;
  bool answered = false, ok = false;
  characters_->PreLoadData({"Knuckles"}, "bopeebo", [&](bool result) {
    answered = true;
    ok = result;
  });
  std::set<std::string> counts, percents;
  engine::Node& popup = host_->Loading().node();
  // The texts are sampled between frames and only while the popup is active, so text left in a
  // hidden popup doesn't count; the sets fold repeats.
  ASSERT_TRUE(RunUntil([&] {
    if (popup.ActiveSelf()) {
      counts.insert(host_->Loading().m_textCount->text);
      percents.insert(host_->Loading().textPercent->text);
    }
    return answered;
  }));
  EXPECT_TRUE(ok);
  // Four files: the character, the song's two tracks and its chart.
  EXPECT_EQ(counts, (std::set<std::string>{"1/4", "2/4", "3/4", "4/4"}));
  EXPECT_TRUE(percents.count("0.00%"));
  EXPECT_GE(percents.size(), 3u) << "the slow first file shows steps on its way";
  for (const auto& p : percents) EXPECT_TRUE(p.ends_with("%")) << p;
  Settle(40);  // past the popup's minimum time
  EXPECT_FALSE(popup.ActiveSelf());
  EXPECT_FALSE(host_->lockInputObject->ActiveSelf());
}

TEST_F(ContentPopupHost, OfflinePreloadShowsTheConnectionError) {
  if (!ServePack()) return;
  // Asking for a size while still online brings the catalog's index onto the device, so the
  // preload below fails on the character file it would have to fetch, not on the index. "coward"
  // is built in and needs no download.
  auto earlier = engine::assets::Catalog().GetDownloadSize(Pack::CharacterKey("Sonic"));
  ASSERT_TRUE(engine::assets::Catalog().WaitFor(*earlier, 10));
  engine::net::Http().SetOffline(true);
  bool answered = false, ok = true;
  characters_->PreLoadData({"Sonic"}, "coward", [&](bool result) {
    answered = true;
    ok = result;
  });
  ASSERT_TRUE(RunUntil([&] { return answered; }));
  EXPECT_FALSE(ok);
  EXPECT_TRUE(host_->LoadError().node().ActiveSelf());
  EXPECT_EQ(host_->LoadError().textLoadingError->text, PopupLoadDataError::kNoNetworkText);
  EXPECT_FALSE(host_->Loading().node().ActiveSelf());
}

}  // namespace
}  // namespace content_test
