// The playground drawn for real (GL on the offscreen driver, into a 1080 x 1920 target): the stage
// behind the interface, the opponent on the floor line above the deck. Pictures are written to
// BEATBOUT_SHOT_DIR when it is set; BEATBOUT_SHOT_CONTENT names a generated content folder
// (content/builtin) to draw instead of the small test content.
#include "unit/game/playground/PlaygroundHarness.h"

#include "engine/platform/Backend.h"
#include "engine/render/Bitmap.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"
#include "game/playground/PlaygroundNames.h"
#include "game/playground/TestSceneParts.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using namespace engine;

class Shot : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    backend = platform::CreateSdlBackend().release();
    platform::BackendConfig c;
    c.width = 270;
    c.height = 480;
    c.wantGl = true;
    if (!backend->Init(c) || !backend->HasGl()) {
      delete backend;
      backend = nullptr;
    }
  }
  // The window and its context stay for the rest of the process (the GL driver keeps memory of
  // its own past a context's end).
  void SetUp() override {
    if (!backend) GTEST_SKIP() << "no GL context here";
    renderer = std::make_unique<render::Renderer>(render::Renderer::Backend::Gl);
    target_ = render::RenderTarget::Create(1080, 1920);
  }
  void TearDown() override {
    target_.reset();
    ui::Canvas::SetScreenSize(1080, 1920);
    renderer.reset();
  }

  // Draws the frame on a screen `height` canvas units tall (1080 wide), after one more frame there.
  render::Bitmap Draw(const std::string& name, PlaygroundHarness& h, int height = 1920) {
    render::Bitmap b;
    if (height != target_->Height()) target_ = render::RenderTarget::Create(1080, height);
    EXPECT_TRUE(target_);
    if (!target_) return b;
    render::RenderTarget& target = *target_;
    render::Renderer& r = *renderer;
    ui::Canvas::SetScreenSize(1080, height);
    h.Frame();
    render::Camera cam;
    const Color clear = ui::FindWorldCamera(cam);
    r.BeginFrame(target, clear);
    r.SetWorldCamera(cam);
    ui::DrawScene(r);
    r.Flush();
    EXPECT_TRUE(r.Capture(b));
    if (const char* dir = std::getenv("BEATBOUT_SHOT_DIR"))
      b.WritePng(std::string(dir) + "/playground-" + name + ".png");
    return b;
  }

  static platform::Backend* backend;
  std::unique_ptr<render::Renderer> renderer;
  std::unique_ptr<render::RenderTarget> target_;
};
platform::Backend* Shot::backend = nullptr;

std::filesystem::path ShotContent() {
  const char* dir = std::getenv("BEATBOUT_SHOT_CONTENT");
  return dir ? std::filesystem::path(dir) : std::filesystem::path();
}

// Pixel at canvas point (x, y), y from the bottom.
render::Rgba8 At(const render::Bitmap& b, int x, int y) { return b.At(x, b.height - 1 - y); }

TEST_F(Shot, TheOpponentStandsOnTheFloorAboveTheDeck) {
  const auto content = ShotContent();
  PlaygroundHarness h(content);
  h.Open(1.6);
  const render::Bitmap first = Draw("test1", h);
  ASSERT_FALSE(first.Empty());
  if (content.empty()) {
    // The small content's opponent is a red figure 56 units tall at the centre of the floor line.
    const render::Rgba8 body = At(first, 540, static_cast<int>(playground::kFloorHeight) + 28);
    EXPECT_GT(body.r, 180) << int(body.r) << "," << int(body.g) << "," << int(body.b);
    EXPECT_LT(body.g, 100);
    const render::Rgba8 deck = At(first, 540, 420);
    EXPECT_LT(deck.r + deck.g + deck.b, 3 * 120) << "the deck is dark";
  }

  // Five copies, the swap unlocked and shown, the note panel open.
  Pelm::PelmPlayerPrefs::SetInt(Pelm::IntPrefs::CHAR_NUMBER, 5, GameConfig::GetCurrentSong());
  h.Test1().OnUnlockBgm();
  h.Run(0.1);
  PopupManager::Instance->rewardPopup->Hide();
  h.Find(playgroundnames::kBtnNotes)->GetComponent<ui::Button>()->Click();
  h.Stage().OnChangeCharNumber(5);
  h.Stage().OnChangeCharEffect(4);
  h.Sing(2, 0.05);
  Draw("crowd", h);
  h.Test1().OnUnlockPlayClick();
  h.Run(0.4);
  Draw("hint", h);
  // A phone taller than 16:9: the backdrop copy fills what the lifted stage leaves open.
  const render::Bitmap tall = Draw("tall", h, 2340);
  ASSERT_FALSE(tall.Empty());
  const render::Rgba8 top = tall.At(540, 40);
  const int clear[3] = {26, 15, 51};  // the camera's background
  EXPECT_GT(std::abs(top.r - clear[0]) + std::abs(top.g - clear[1]) + std::abs(top.b - clear[2]), 12)
      << int(top.r) << "," << int(top.g) << "," << int(top.b);
}

}  // namespace
