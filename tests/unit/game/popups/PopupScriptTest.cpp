// The popups played by a headless script on the runtime, as a scenario would: taps reach the buttons
// through the event system, the house-ads provider plays real rewarded videos on the virtual clock.
#include "engine/input/Input.h"
#include "engine/loop/ScriptProbes.h"
#include "engine/net/Http.h"
#include "engine/platform/Runtime.h"
#include "engine/platform/ScriptRunner.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Services.h"
#include "engine/services/AdService.h"
#include "engine/services/HouseAds.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Drawables.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "game/core/GameConfig.h"
#include "game/economy/AdNetworkManager.h"
#include "game/framework/GameSignals.h"
#include "game/popups/FortuneWheel.h"
#include "game/popups/PopupManager.h"
#include "game/ui/UiBuild.h"
#include "support/FrameHarness.h"
#include "unit/game/core/TempPrefs.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

using namespace engine;
using engine::platform::Phase;
using engine::platform::Runtime;

// Shows the balance; a scene's coin counter.
class CoinText : public Component {
 public:
  // Filled in by the scene builder after AddComponent has returned. Refresh dereferences it
  // without a null check, so Awake has to run later than that assignment.
  ui::Text* text = nullptr;
  void Awake() override {
    // The signal reports changes only, so the direct Refresh that follows puts the starting
    // balance on screen.
    Signals::Get<UpdateCoinSignal>().Listen(this, &CoinText::Refresh, engine::Until::Destroyed);
    Refresh();
  }
  void Refresh() { text->text = std::to_string(GameConfig::Coin); }
};

class PopupScript : public ::testing::Test {
 protected:
  void SetUp() override {
    // The balance is a static that outlives a test; the script's 15 and 40 hold only when counting
    // starts from 0.
    GameConfig::Coin = 0;
    auto& sm = SceneManager::Instance();
    // Registering just stores the builder. It runs on LoadScene, by which time the screen size and
    // the advertisement provider are in place.
    sm.Register("PopupScript", [](Scene& s) {
      Node* canvas = s.CreateRoot("Canvas");
      canvas->AddComponent<ui::Canvas>();
      auto* coins = canvas->AddComponent<CoinText>();
      coins->text = gameui::AddText(canvas, "CoinText", {0.5f, 0.9f}, {400, 100}, {0, 0}, "", 60);
      const struct {
        const char* name;
        float y;
        std::function<void()> open;
      } buttons[] = {
          {"OpenMoreCoin", 0.6f, [] { PopupManager::Ensure().ShowMoreCoinPopup(); }},
          {"OpenSpin", 0.45f, [] { PopupManager::Ensure().ShowSpinPopup(nullptr); }},
          {"OpenError", 0.3f, [] { PopupManager::Ensure().ShowLoadError("", nullptr); }},
      };
      for (const auto& b : buttons)
        gameui::AddButton(canvas, b.name, {0.5f, b.y}, {400, 150}, {0, 0}, nullptr, b.name, 40)
            ->onClick.AddListener(b.open);
      PopupManager::CreateIn(s);
      AdNetworkManager::Instance();
    });

    ui::Canvas::SetScreenSize(1080, 1920);
    // Installed before the load because the scene builder brings up AdNetworkManager, whose videos
    // come from this provider.
    services::SetAdMediation(std::make_unique<services::HouseAds>());
    sm.LoadScene("PopupScript");
  }
  void TearDown() override {
    // The runtime stops first, while the provider and the hooks it may call are still set. The
    // rest is process-wide state that the next test would otherwise inherit: tweens, provider,
    // popup hook, random source and offline flag.
    Runtime::Instance().Shutdown();
    GetServices().tweens.KillAll();
    services::SetAdMediation(nullptr);
    AdNetworkManager::SetNoVideoPopup(nullptr);
    FortuneWheel::SetRandom(nullptr);
    net::Http().SetOffline(false);
  }

  // Loads the script, attaches the runner and plays frames until the script quits; the result is
  // the run's exit status. The load check is an EXPECT because ASSERT needs a function returning
  // void.
  int Run(const std::string& script) {
    std::string error;
    EXPECT_TRUE(runner.LoadText(script, "popups.txt", error)) << error;
    runner.SetProbes(loop::MakeScriptProbes());  // the application's probes
    runner.Attach();
    return frames.RunToQuit();
  }

  // Declared first, so the temporary store exists before the harness and the runner and is
  // destroyed after both.
  TempPrefs prefs;
  // The script's waits add up to 13.8 s, well under the 120 s limit.
  testsupport::FrameHarness frames{{.maxSeconds = 120}, false};  // the run starts at the runtime's first frame
  platform::ScriptRunner runner;
};

// The balance goes 0, 0 after the video closed early, 15 after the watched one, then 40 once the
// wheel adds 25.
TEST_F(PopupScript, RewardedVideoWatchedPaysClosedEarlyDoesNotThenSpinAndError) {
  // Only a request for exactly 0 to 100 gets the 3, a roll that pays 25 coins. Other ranges get
  // their midpoint. If the wheel's roll used different bounds it would miss the 3 and the "+ 25"
  // step would fail.
  FortuneWheel::SetRandom([](float lo, float hi) { return lo == 0 && hi == 100 ? 3.f : (lo + hi) / 2; });
  net::Http().SetOffline(true);
  // A tap presses now and releases a moment later: "wait 0.2" lets the click land before the next step.
  const int status = Run(R"(
wait 2.5                              # the first rewarded video has loaded
tap OpenMoreCoin
wait 0.2
expect-text RewardTitle NEED MORE COIN?
tap RewardBtnClaim
wait 1
tap AdClose                           # closed early: no reward, the offer stays
wait 0.2
expect-text CoinText 0
expect-text RewardTitle NEED MORE COIN?
wait 2.5                              # the next video loads after the close
tap RewardBtnClaim
wait 5.5
tap AdClose                           # watched to the end
wait 0.2
expect-text CoinText 15
expect-pref COIN 15
tap OpenSpin
wait 0.7
tap BtnSkip
wait 0.2
expect-text RewardTitle UNLOCK BATTLE REWARD
expect-text TxtTokenReward + 25
tap RewardBtnOk
wait 0.2
expect-text CoinText 40
expect-pref COIN 40
tap OpenError
wait 0.2
expect-text TextLoadingError Error. Check internet connection!
tap BtnErrorOk
wait 0.2
tap OpenMoreCoin                      # the popups are closed: the scene's buttons take taps again
wait 0.2
expect-text RewardTitle NEED MORE COIN?
quit
)");
  EXPECT_EQ(status, 0) << runner.FailureMessage();
}

}  // namespace
