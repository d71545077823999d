// The popup host: what shows over what and swallows which touches, the download popup's minimum time
// and progress text, the error texts, and the single instance across scenes.
#include "unit/game/popups/PopupFixture.h"

#include "engine/net/Http.h"
#include "game/popups/PopupLoadDataError.h"
#include "game/popups/PopupLoading.h"
#include "game/popups/PopupViews.h"
#include "game/popups/RewardPopupController.h"
#include "game/selection/MiniGamePopup.h"

namespace {

namespace names = popupnames;

// TouchReaches asks the event system for the handler at the named node's centre, so these checks
// cover draw order and blocking layers as well as visibility.
TEST_F(PopupTest, LockAndPopupsSwallowTouchesMeantForTheScene) {
  EXPECT_EQ(TouchReaches("SceneButton"), "SceneButton");
  popups->LockInput(true);
  EXPECT_EQ(TouchReaches("SceneButton"), "") << "the input lock covers the scene";

  popups->ShowLoadError("", nullptr);
  EXPECT_FALSE(Visible(names::kLockInput)) << "the error popup releases the input lock";
  EXPECT_EQ(TouchReaches(names::kBtnErrorOk), names::kBtnErrorOk);
  EXPECT_EQ(TouchReaches("SceneButton"), "") << "the error popup's dim layer still covers the scene";
  // Tap first asserts that the button is the topmost handler at its centre, so a popup that is
  // visible but covered fails here. Closing the error must uncover the scene completely, as the
  // input lock was released when the error appeared.
  Tap(names::kBtnErrorOk);
  EXPECT_FALSE(Visible(names::kPopupLoadDataError));
  EXPECT_EQ(TouchReaches("SceneButton"), "SceneButton");
}

TEST_F(PopupTest, LaterPopupsDrawOverEarlierOnes) {
  // The no-video notice answers a claim of the reward popup, so it must be on top of it; the download
  // popup and the error popup go over both.
  popups->ShowMoreCoinPopup();
  // Availability is switched off before the claim, so the claim finds no video and raises the
  // notice instead of starting a show.
  ads->rewardedAvailable = false;
  Tap(names::kRewardBtnClaim);
  EXPECT_TRUE(Visible(names::kNoVideoPopup));
  EXPECT_TRUE(Visible(names::kRewardPopup)) << "the offer stays open under the notice";
  EXPECT_TRUE(popups->HavePopupShowing());
  EXPECT_EQ(TouchReaches(names::kRewardBtnClaim), "") << "the notice covers the offer";

  popups->ShowLoadingData();
  EXPECT_EQ(TouchReaches(names::kBtnNoVideoOk), "");
  popups->ShowLoadError("Disk full", nullptr);
  EXPECT_EQ(TouchReaches(names::kBtnErrorOk), names::kBtnErrorOk);
  EXPECT_EQ(TextOf(names::kTextLoadingError), "Disk full");

  Tap(names::kBtnErrorOk);
  // The download popup refuses to hide during its first 0.5 s. Waiting 0.6 s lets the next call
  // hide it at once; otherwise it would still cover the notice and the following Tap would fail.
  RunSeconds(0.6);
  popups->HideLoadingData();
  Tap(names::kBtnNoVideoOk);
  EXPECT_TRUE(popups->HavePopupShowing()) << "the reward popup is still up";
  Tap(names::kRewardBtnClaim);  // the notice again: still no video
  Tap(names::kBtnNoVideoOk);
  popups->rewardPopup->Hide();
  EXPECT_FALSE(popups->HavePopupShowing());
}

TEST_F(PopupTest, DownloadPopupStaysUpItsMinimumTime) {
  struct Case {
    double hideAt;        // seconds after Show
    double visibleUntil;  // the popup is hidden from here on (within one frame)
  };
  // Hides asked for at 0 s and 0.1 s wait for the 0.5 s minimum; one asked for at 0.8 s is past it
  // and takes effect straight away.
  const Case cases[] = {{0.1, 0.5}, {0.0, 0.5}, {0.8, 0.8}};
  const double dt = 1.0 / 60.0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hideAt);
    popups->ShowLoadingData();
    bool hideAsked = false;
    double hiddenAt = -1;
    // Visibility is read before the frame runs, so t is the time elapsed since Show. If the popup
    // never hides, the loop ends at 1.2 s with hiddenAt still -1 and the check below fails.
    for (double t = 0; t < 1.2 && hiddenAt < 0; t += dt) {
      // The small allowance absorbs rounding in the summed dt, which could otherwise push the
      // request one frame late.
      if (!hideAsked && t >= c.hideAt - 1e-9) {
        popups->HideLoadingData();
        hideAsked = true;
      }
      if (!Visible(names::kPopupLoading)) hiddenAt = t;
      RunFrame(dt);
    }
    EXPECT_NEAR(hiddenAt, c.visibleUntil, dt + 1e-9);
  }
  // A second Show during the minimum time forgets the pending hide.
  popups->ShowLoadingData();
  popups->HideLoadingData();
  RunSeconds(0.2);
  popups->ShowLoadingData();
  // One second is well past the 0.5 s minimum counted from either Show, so a hide that was still
  // pending would have closed the popup by now.
  RunSeconds(1.0);
  EXPECT_TRUE(Visible(names::kPopupLoading));
}

TEST_F(PopupTest, ProgressIsClampedAndShownWithTwoDecimals) {
  // The text is rounded but the bar is not: 0.99999 reads 100.00% while the fill stays at 0.99999.
  // Values outside 0 to 1 are clamped for both, so 1.3 gives a full bar and -0.2 an empty one.
  const struct {
    float p;
    const char* text;
    float fill;
  } cases[] = {{1.3f, "100.00%", 1.f},         {-0.2f, "0.00%", 0.f},           {0.425f, "42.50%", 0.425f},
               {0.12345f, "12.35%", 0.12345f}, {0.99999f, "100.00%", 0.99999f}, {0.f, "0.00%", 0.f}};
  popups->ShowLoadingData();
  // The cases run on a single showing and go down as well as up, so progress may fall back, as
  // from 1.3 to -0.2, and the display has to follow.
  for (const auto& c : cases) {
    popups->Loading().UpdateProgress(c.p);
    EXPECT_EQ(TextOf(names::kTextPercent), c.text) << c.p;
    EXPECT_FLOAT_EQ(popups->Loading().imgProgress->fill.amount, c.fill) << c.p;
  }
  popups->Loading().UpdateFileCount(2, 5);
  EXPECT_EQ(TextOf(names::kTextCount), "2/5");
}

TEST_F(PopupTest, ErrorTextDefaultsFollowReachabilityWhenShown) {
  EXPECT_EQ(PopupLoadDataError::TextFor("", false), "Error. Check internet connection!");
  EXPECT_EQ(PopupLoadDataError::TextFor("", true), "Error. Please try again");
  EXPECT_EQ(PopupLoadDataError::TextFor("Chart broken", false), "Chart broken");

  engine::net::Http().SetOffline(true);  // --offline: the device counts as unreachable
  popups->ShowLoadError("", nullptr);
  // The text is chosen while ShowLoadError runs, so going back online here leaves it unchanged.
  // Restoring the flag at once also keeps it from affecting the checks that follow.
  engine::net::Http().SetOffline(false);
  EXPECT_EQ(TextOf(names::kTextLoadingError), "Error. Check internet connection!");

  bool reachable = true;
  // Replaces the popup's own network check. It is asked again on each show, even when the popup is
  // already up, which is why flipping the variable changes the next text.
  popups->LoadError().isReachable = [&] { return reachable; };
  popups->ShowLoadError("", nullptr);
  EXPECT_EQ(TextOf(names::kTextLoadingError), "Error. Please try again");
  reachable = false;
  popups->ShowLoadError("", nullptr);
  EXPECT_EQ(TextOf(names::kTextLoadingError), "Error. Check internet connection!");
}

TEST_F(PopupTest, ErrorPopupRunsItsCallbackOnceThenHides) {
  int calls = 0;
  popups->ShowLoadError("", [&] {
    ++calls;
    EXPECT_TRUE(Visible(names::kPopupLoadDataError)) << "the callback runs before the popup hides";
  });
  Tap(names::kBtnErrorOk);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(Visible(names::kPopupLoadDataError));

  // A callback that reports a second error keeps the popup up with the new text.
  popups->ShowLoadError("first", [&] { popups->ShowLoadError("second", nullptr); });
  Tap(names::kBtnErrorOk);
  // The callback runs inside the tap and shows the popup again before the hiding step is reached,
  // so that step must not close it; otherwise the second error would vanish unseen.
  EXPECT_TRUE(Visible(names::kPopupLoadDataError));
  EXPECT_EQ(TextOf(names::kTextLoadingError), "second");
}

TEST_F(PopupTest, OneHostAcrossScenesAndASecondDestroysItself) {
  PopupManager* first = PopupManager::Instance;
  ASSERT_EQ(first, popups);
  auto& sm = engine::SceneManager::Instance();
  // This scene brings a host of its own while the first one is still alive, having outlasted the
  // scene it was made in.
  sm.Register("AnotherWithPopups", [](engine::Scene& s) { PopupManager::CreateIn(s); });
  sm.LoadScene("AnotherWithPopups");
  RunFrame();
  RunFrame();
  EXPECT_EQ(PopupManager::Instance, first);
  int hosts = 0;
  // Both the active scene and the persistent one are searched, as a host could sit in either. One
  // already marked destroyed but not yet freed doesn't count.
  for (auto* scene : {sm.ActiveScene(), &sm.Persistent()})
    for (auto& root : scene->Roots()) hosts += root->GetComponent<PopupManager>() && !root->IsDestroyed() ? 1 : 0;
  EXPECT_EQ(hosts, 1);
  popups->LockInput(true);
  EXPECT_TRUE(Visible(names::kLockInput)) << "the kept host still works after the scene change";
}

TEST_F(PopupTest, NoVideoRequestsOfTheAdManagerReachTheNotice) {
  ads->rewardedAvailable = false;
  bool granted = false;
  // The request goes straight to the ad manager, with no reward popup involved, so the notice can
  // only come from the link between manager and popup host.
  AdNetworkManager::Instance()->ShowRewardedAds([&] { granted = true; }, "unlock_song_x");
  EXPECT_TRUE(Visible(names::kNoVideoPopup));
  // A video becoming available later must not revive the refused request: the reward callback
  // stays uncalled.
  ads->rewardedAvailable = true;
  RunSeconds(1);
  EXPECT_FALSE(granted);
}

}  // namespace

namespace {

TEST_F(PopupTest, MiniGameMenuSlidesUpWhenShownAndParksWhenHidden) {
  std::vector<std::string> opened;
  MiniGamePopup* menu =
      BuildMiniGamePopup(Find("SceneCanvas"), [&](const std::string& scene) { opened.push_back(scene); });
  engine::Node* group = menu->btnMiniGameGroup;
  // The resting height has to be read before the first activation, because activating the menu
  // moves the group to -2000.
  const float resting = group->localPosition.y;
  menu->node().SetActive(true);
  EXPECT_EQ(menu->y, resting);
  EXPECT_EQ(group->localPosition.y, -2000.f) << "parked when created";
  // The slide is still under way after 0.25 s and has finished by 0.55 s, where the group must sit
  // exactly at its resting height.
  RunSeconds(0.25);
  EXPECT_GT(group->localPosition.y, -2000.f);
  EXPECT_LT(group->localPosition.y, resting);
  RunSeconds(0.3);
  EXPECT_EQ(group->localPosition.y, resting);

  Tap("BtnClawCrane");
  EXPECT_EQ(opened, (std::vector<std::string>{"GachaScene"}));
  EXPECT_FALSE(Visible(names::kMiniGamePopup));
  EXPECT_EQ(group->localPosition.y, -2000.f) << "parked again when hidden";
  // The second showing starts from the parked position, yet it must slide to the original height;
  // taking the current y as the target again would leave the menu at -2000.
  menu->node().SetActive(true);
  RunSeconds(0.6);
  EXPECT_EQ(group->localPosition.y, resting);
}

}  // namespace
