#pragma once
// A popup host on the headless runtime: a scene "PopupTest" with a scene button under the popups, the
// preference store in a fresh SQLite file, recorded analytics, a scripted ad-mediation service and a
// hand-set ad clock. RunFrame() runs one frame (no window, no sleeping).
#include "engine/scene/SceneManager.h"
#include "engine/scene/Services.h"
#include "engine/services/AdService.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Drawables.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "game/core/GameConfig.h"
#include "game/core/ModsConfig.h"
#include "game/economy/AdNetworkManager.h"
#include "game/popups/FortuneWheel.h"
#include "game/popups/PopupManager.h"
#include "unit/game/core/RecordedAnalytics.h"
#include "support/FrameHarness.h"
#include "unit/game/core/TempPrefs.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

// The ad service as a script: readiness is set by the test, shows are counted, events fired by hand.
class ScriptedAds final : public engine::services::AdMediation {
 public:
  bool interstitialReady = true;
  bool rewardedAvailable = true;
  int interstitialShows = 0;
  int rewardedShows = 0;
  engine::services::AdEvents events;

  void Initialize(std::string_view) override {}
  void ValidateIntegration() override {}
  void SetEvents(engine::services::AdEvents e) override { events = std::move(e); }
  void LoadInterstitial() override {}
  bool IsInterstitialReady() const override { return interstitialReady; }
  void ShowInterstitial(std::string_view) override { ++interstitialShows; }
  bool IsRewardedVideoAvailable() const override { return rewardedAvailable; }
  void ShowRewardedVideo(std::string_view) override { ++rewardedShows; }
  void OnApplicationPause(bool) override {}

  void CloseInterstitial() { events.onInterstitialClosed(); }
  // The rewarded video ends: watched to the end (rewarded, then closed) or closed early.
  void FinishRewarded(bool watched) {
    if (watched) events.onRewarded({});
    events.onRewardedClosed();
  }
};

class PopupTest : public ::testing::Test {
 protected:
  void RunFrame(double dt = testsupport::FrameHarness::kDt) { frames.Frame(dt); }
  void RunSeconds(double seconds, double dt = testsupport::FrameHarness::kDt) { frames.RunFor(seconds, dt); }

  void SetUp() override {
    engine::ConnectServicesToScene();
    engine::ui::Canvas::SetScreenSize(1080, 1920);
    auto ads = std::make_unique<ScriptedAds>();
    this->ads = ads.get();
    engine::services::SetAdMediation(std::move(ads));
    AdNetworkManager::SetClock([this] { return adClock; });

    GameConfig::Coin = 0;
    GameConfig::listNewBg.clear();
    GameConfig::listNewEffects.clear();
    GameConfig::listNewNotes.clear();
    GameConfig::listNewSongs.clear();
    ModsConfig::ClearActive();
    ASSERT_TRUE(ModsConfig::AddMod("Original"));  // mod 0: tutorial, bopeebo, ...
    ASSERT_TRUE(ModsConfig::AddMod("Rainbow"));   // mod 1: friends to your end blue, ...

    auto& sm = engine::SceneManager::Instance();
    sm.Register("PopupTest", [this](engine::Scene& scene) {
      engine::Node* canvas = scene.CreateRoot("SceneCanvas");
      canvas->AddComponent<engine::ui::Canvas>();
      auto n = engine::Node::Create("SceneButton");
      n->AddComponent<engine::ui::RectTransform>()->SetAnchored({0.5f, 0.5f}, {0.5f, 0.5f}, {1080, 1920}, {0, 0});
      n->AddComponent<engine::ui::Image>();
      sceneButton = n->AddComponent<engine::ui::Button>();
      canvas->AddChild(std::move(n));
    });
    sm.LoadScene("PopupTest");
    RunFrame();
    popups = &PopupManager::Ensure();
    AdNetworkManager::Instance();
    RunFrame();  // the ad manager starts and subscribes to the service
  }

  void TearDown() override {
    engine::SceneManager::Instance().Shutdown();
    engine::frame::DestroyPending();
    engine::GetServices().tweens.KillAll();
    engine::services::SetAdMediation(nullptr);
    AdNetworkManager::SetClock(nullptr);
    AdNetworkManager::SetNoVideoPopup(nullptr);
    FortuneWheel::SetRandom(nullptr);
  }

  engine::Node* Find(const std::string& name) const { return engine::SceneManager::Instance().Find(name); }
  bool Visible(const std::string& name) const {
    engine::Node* n = Find(name);
    return n && n->ActiveInHierarchy();
  }
  std::string TextOf(const std::string& name) const {
    engine::Node* n = Find(name);
    auto* t = n ? n->GetComponent<engine::ui::Text>() : nullptr;
    return t ? t->text : "<no text " + name + ">";
  }
  // What a press on the centre of the named node would reach, as a node name ("" when nothing or blocked).
  std::string TouchReaches(const std::string& name) const {
    engine::Node* target = Find(name);
    auto* rt = target ? target->GetComponent<engine::ui::RectTransform>() : nullptr;
    if (!rt) return "<no node " + name + ">";
    engine::Node* hit = nullptr;
    engine::ui::EventSystem::Instance().HandlerAt(rt->CanvasCenter(), &hit);
    return hit ? hit->Name() : "";
  }
  // Taps the named button the way a finger would (it must be the topmost handler there).
  void Tap(const std::string& name) {
    ASSERT_EQ(TouchReaches(name), name) << "the tap does not reach " << name;
    Find(name)->GetComponent<engine::ui::Button>()->Click();
  }

  TempPrefs prefs;
  testsupport::FrameHarness frames;  // after the store: the scenes go first
  RecordedAnalytics analytics;
  ScriptedAds* ads = nullptr;
  double adClock = 0;
  PopupManager* popups = nullptr;
  engine::ui::Button* sceneButton = nullptr;
};
