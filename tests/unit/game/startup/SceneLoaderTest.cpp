/*
 * Drives scene changes through the loader on simulated time and checks the order of their steps:
 * overlay, half a second of waiting, advertisement, load, and finally the destination's UnLoad.
 * The fixture replaces the advertisement and the asset unloading with recorders, and the change
 * stays paused until a test calls pendingAd. Further tests cover the start-up change, a scene that
 * cannot be loaded, a second loader, and pictures read ahead. The loader lives in the persistent
 * scene, so one pointer to it serves across the changes.
 */
#include "game/startup/SceneLoader.h"

#include "engine/assets/Resources.h"
#include "engine/core/Lockstep.h"
#include "engine/render/Bitmap.h"
#include "engine/ui/Drawables.h"
#include "game/core/GameConfig.h"
#include "game/startup/SceneWarmUp.h"
#include "support/FrameHarness.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using engine::Scene;
using engine::SceneManager;

// Scenes "Start" (with the loader), "Hub" and "TestScene"; the interstitial step and the asset
// unloading are recorded.
class SceneLoaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The continuation is stored and not called, so the test decides when the advertisement ends.
    // Until then the change cannot go on.
    SceneLoader::SetInterstitialStep([this](std::function<void()> done) {
      steps.push_back("interstitial");
      pendingAd = std::move(done);
    });
    SceneLoader::SetUnloadUnusedAssets([this] { steps.push_back("unload"); });
    auto& sm = SceneManager::Instance();
    sm.Register("Hub", [](Scene& s) { s.CreateRoot("HubRoot"); });
    sm.Register("TestScene", [](Scene& s) { s.CreateRoot("TestRoot"); });
    // Loading the scene creates the loader, which sets the static instance read on the next line.
    h.Load("Start", [](Scene& s) { SceneLoader::CreateIn(s); });
    loader = SceneLoader::instance;
    ASSERT_NE(loader, nullptr);
  }
  void TearDown() override {
    // The hooks are static, and their lambdas hold the fixture or a test's locals. They must be
    // emptied before those are gone.
    SceneLoader::SetInterstitialStep({});
    SceneLoader::SetUnloadUnusedAssets({});
    SceneLoader::SetLoadErrorStep({});
  }
  bool OverlayShown() const { return loader->overlay->ActiveSelf(); }
  std::string Active() const { return SceneManager::Instance().ActiveSceneName(); }

  testsupport::FrameHarness h;
  SceneLoader* loader = nullptr;
  std::vector<std::string> steps;
  std::function<void()> pendingAd;
};

TEST_F(SceneLoaderTest, LoadSceneShowsTheOverlayWaitsOffersAnAdThenLoads) {
  loader->LoadScene("TestScene", false);
  EXPECT_TRUE(OverlayShown()) << "a full change shows the overlay whatever the flag says";
  EXPECT_TRUE(loader->isLoading);
  // 0.45 s and then 0.55 s in total stand on either side of the 0.5 s wait, which leaves room for
  // the frame step.
  h.RunFor(0.45);
  EXPECT_TRUE(steps.empty()) << "the advertisement comes 0.5 s after the overlay";
  h.RunFor(0.1);
  ASSERT_EQ(steps, (std::vector<std::string>{"interstitial"}));
  h.RunFor(1);
  EXPECT_EQ(Active(), "Start") << "nothing loads while the advertisement is up";
  // Ending the advertisement resumes the change. LastScene is set within this call, before the new
  // scene is active, so it still names the scene being left.
  pendingAd();
  EXPECT_EQ(GameConfig::LastScene, "Start");
  h.RunFor(0.2);
  EXPECT_EQ(Active(), "TestScene");
  EXPECT_TRUE(OverlayShown()) << "the destination closes the change";

  loader->UnLoad();
  EXPECT_FALSE(OverlayShown());
  EXPECT_FALSE(loader->isLoading);
  // A complete change unloads twice, and the UnLoad repeated below adds no third entry because
  // isLoading is already false.
  EXPECT_EQ(steps, (std::vector<std::string>{"interstitial", "unload", "unload"}));
  loader->UnLoad();
  EXPECT_EQ(steps.size(), 3u) << "no change under way: nothing";
}

TEST_F(SceneLoaderTest, StartUpChangeHasNoAdvertisementAndLoadRunsItsCallbackLater) {
  SceneManager::Instance().Register("SelectMod", [](Scene& s) { s.CreateRoot("ModList"); });
  loader->StartSceneToSelectMod();
  h.RunFor(0.6);
  EXPECT_TRUE(steps.empty());
  EXPECT_EQ(Active(), "SelectMod");
  EXPECT_EQ(GameConfig::LastScene, "Start");

  int ran = 0;
  // The change to SelectMod has to be ended first, so that Load begins with the overlay down and
  // the flag cleared.
  loader->UnLoad();
  // Unlike LoadScene, Load respects the false flag: the overlay stays hidden while isLoading is
  // still set.
  loader->Load([&] { ++ran; }, false);
  EXPECT_FALSE(OverlayShown());
  EXPECT_TRUE(loader->isLoading);
  h.RunFor(0.45);
  EXPECT_EQ(ran, 0);
  h.RunFor(0.1);
  EXPECT_EQ(ran, 1);
  // With no callback there is nothing to close the change, so the overlay is still up a second
  // later.
  loader->Load(nullptr, true);  // no callback: only the overlay and the flag
  h.RunFor(1);
  EXPECT_TRUE(OverlayShown());
}

TEST_F(SceneLoaderTest, AChangeToAnUnregisteredSceneShowsTheErrorDropsTheOverlayAndGoesBack) {
  std::function<void()> ok;
  SceneLoader::SetLoadErrorStep([&](std::function<void()> dismiss) {
    steps.push_back("error");
    ok = std::move(dismiss);
  });
  // The builder is replaced under the same name with a different root, so finding StartAgain later
  // proves a real reload and not just that the old scene stayed.
  SceneManager::Instance().Register("Start", [](Scene& s) { s.CreateRoot("StartAgain"); });
  loader->LoadScene("NoSuchScene", true);
  h.RunFor(0.6);
  ASSERT_TRUE(pendingAd);
  pendingAd();
  h.RunFor(0.2);
  // No unload is recorded: the change gives up before it reaches that step.
  EXPECT_EQ(steps, (std::vector<std::string>{"interstitial", "error"}));
  EXPECT_FALSE(OverlayShown()) << "the overlay never stays up over a change that cannot happen";
  EXPECT_FALSE(loader->isLoading);
  EXPECT_EQ(Active(), "Start");

  ASSERT_TRUE(ok);
  // Dismissing the error starts the way back. The scene arrives without pendingAd being called, so
  // this change does not wait for an advertisement.
  ok();
  h.RunFor(0.7);
  EXPECT_NE(SceneManager::Instance().Find("StartAgain"), nullptr) << "the scene that asked is loaded afresh";
  loader->UnLoad();
  EXPECT_FALSE(OverlayShown());

  // A later change still works.
  loader->LoadScene("TestScene", true);
  h.RunFor(0.6);
  pendingAd();
  h.RunFor(0.2);
  EXPECT_EQ(Active(), "TestScene");
}

TEST_F(SceneLoaderTest, ASecondLoaderArrivingLaterDestroysItselfAndTheFirstKeepsItsOverlay) {
  loader->ShowLoadingOverlay(true);
  h.Load("Later", [](Scene& s) { SceneLoader::CreateIn(s); });
  EXPECT_EQ(SceneLoader::instance, loader);
  EXPECT_TRUE(OverlayShown());
  int loaders = 0;
  // The second loader would sit in the active scene and the first in the persistent one, so the
  // roots of both are counted.
  for (Scene* s : {SceneManager::Instance().ActiveScene(), &SceneManager::Instance().Persistent()})
    for (auto& r : s->Roots()) loaders += r->GetComponent<SceneLoader>() ? 1 : 0;
  EXPECT_EQ(loaders, 1);
  EXPECT_EQ(loader->node().GetScene(), &SceneManager::Instance().Persistent());
}

}  // namespace

// A change reads ahead what its destination names, holds it past the destination's UnLoad (which
// drops what only the cache holds) and lets go of it when the next change begins.
TEST_F(SceneLoaderTest, AChangeReadsAheadTheDestinationsPicturesAndHoldsThemUntilTheNextChange) {
  testsupport::TempDir dir("warmup");
  std::filesystem::create_directories(dir.Path() / "Pics");
  ASSERT_TRUE(engine::render::Bitmap(4, 2, {255, 0, 0, 255}).WritePng(dir.Path() / "Pics" / "Red.png"));
  ASSERT_TRUE(engine::render::Bitmap(2, 2, {0, 0, 255, 255}).WritePng(dir.Path() / "Pics" / "Blue.png"));
  {  // a stage: its layers' pictures are read ahead, not the stage itself
    std::ofstream(dir.Path() / "Yard.stage.json")
        << R"({"size": [4, 4], "layers": [{"sprite": "Pics/Blue", "position": [0, 0], "size": [4, 4]},
                                          {"sprite": "Pics/Red", "position": [0, 0], "size": [4, 2]}]})";
  }
  auto& res = engine::assets::Resources::Instance();
  const std::filesystem::path oldRoot = res.Root();
  res.SetRoot(dir.Path());
  // Makes the moment of the answer predictable: the picture is not there right after LoadScene but
  // is there after the next frames.
  engine::SetLockstep(true);  // a background job answers at the next frame
  int asked = 0;
  // The provider holds a reference to the local counter, so it is removed again at the end of the
  // test.
  SceneWarmUp::Set("TestScene", [&] {
    ++asked;
    return SceneWarmUp::List{{SceneWarmUp::Kind::Picture, "Pics/Red"},
                             {SceneWarmUp::Kind::Picture, "Pics/Red"},      // named twice: read once
                             {SceneWarmUp::Kind::Picture, "Pics/Missing"},  // left to the scene's own load
                             {SceneWarmUp::Kind::Character, "Pics/None"},
                             {SceneWarmUp::Kind::Stage, "Yard"}};
  });

  loader->LoadScene("TestScene", true);
  EXPECT_EQ(asked, 1);
  EXPECT_FALSE(res.CachedTexture("Pics/Red")) << "decoded off the frame thread, answered at the next frame";
  h.RunFor(0.1);
  auto red = res.CachedTexture("Pics/Red");
  ASSERT_TRUE(red);
  EXPECT_EQ(red->Width(), 4);
  EXPECT_TRUE(res.CachedTexture("Pics/Blue")) << "a layer of the stage";
  // Red is named twice in the list and once more by the stage, and Blue by the stage alone, so two
  // pictures are held. The names without files add nothing.
  EXPECT_EQ(SceneWarmUp::HeldCount(), 2u);
  EXPECT_EQ(res.LoadTexture("Pics/Red"), red) << "the scene's own load finds it";
  // The test's own reference would keep the picture alive through UnloadUnused and hide whether
  // the read-ahead is holding it.
  red.reset();

  // Together with the 0.1 s above this makes 0.6 s, past the wait before the advertisement.
  h.RunFor(0.5);
  pendingAd();
  h.RunFor(0.2);
  ASSERT_EQ(Active(), "TestScene");
  loader->UnLoad();
  // The fixture's unload step merely records, so the real unloading has to be called here.
  res.UnloadUnused();
  EXPECT_TRUE(res.CachedTexture("Pics/Red")) << "a load a frame after UnLoad still finds it";

  loader->LoadScene("Hub", true);  // names nothing: the previous read-ahead is let go
  EXPECT_EQ(SceneWarmUp::HeldCount(), 0u);
  res.UnloadUnused();
  EXPECT_FALSE(res.CachedTexture("Pics/Red"));
  EXPECT_FALSE(res.CachedTexture("Pics/Blue"));

  // Provider, lockstep and resource root are shared by the whole process, so they are put back for
  // the tests that follow.
  SceneWarmUp::Set("TestScene", {});
  engine::SetLockstep(false);
  res.SetRoot(oldRoot);
}
