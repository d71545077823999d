// The hub drawn for real: GL on the offscreen video driver, one 1080 x 1920 frame rendered into an
// offscreen target and written as a PNG beside the test binary (selectmod-*.png), on the generated
// test content when the build has it (test-content/, or the folder BEATBOUT_HUB_CONTENT names), else
// on the small content of the tests.
#include "engine/platform/Backend.h"
#include "engine/render/Bitmap.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Drawables.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameConfig.h"
#include "unit/game/selection/HubFixture.h"

#include <cstdlib>

namespace hub_test {
namespace {

using namespace engine;

class HubRender : public HubFixture {
 protected:
  HubRender() {
    // BEATBOUT_HUB_CONTENT names another generated content folder to draw with.
    const char* other = std::getenv("BEATBOUT_HUB_CONTENT");
    const fs::path generated = other ? fs::path(other) : fs::path(BEATBOUT_BINARY_DIR) / "test-content";
    if (fs::exists(generated / "builtin/icon.lib.json")) useContent = generated;
  }
  // One GL context for the process, never torn down (the GL driver keeps allocations past it).
  static bool EnsureGl() {
    static platform::Backend* backend = nullptr;  // kept to the end of the process on purpose
    static bool ok = [] {
      setenv("SDL_VIDEODRIVER", "offscreen", 1);
      setenv("SDL_AUDIODRIVER", "dummy", 1);
      backend = platform::CreateHeadlessBackend().release();
      platform::BackendConfig config;
      config.width = 270;
      config.height = 480;
      config.wantGl = true;
      return backend->Init(config) && backend->HasGl();
    }();
    return ok;
  }
  void SetUp() override {
    if (!EnsureGl()) GTEST_SKIP() << "no GL context here";
    // One renderer and target for the process, like the application's: pictures drawn in code are
    // cached for the whole process with their textures.
    static render::Renderer renderer(render::Renderer::Backend::Gl);
    static std::unique_ptr<render::RenderTarget> target = render::RenderTarget::Create(1080, 1920);
    renderer_ = &renderer;
    target_ = target.get();
    HubFixture::SetUp();
  }
  void TearDown() override {
    if (renderer_) HubFixture::TearDown();
  }

  render::Bitmap Shot(const std::string& name) {
    ui::Canvas::SetScreenSize(1080, 1920);
    Frame();
    render::Camera camera;
    const Color clear = ui::FindWorldCamera(camera);
    renderer_->BeginFrame(*target_, clear);
    renderer_->SetWorldCamera(camera);
    ui::DrawScene(*renderer_);
    renderer_->Flush();
    render::Bitmap bitmap;
    EXPECT_TRUE(renderer_->Capture(bitmap));
    bitmap.WritePng((fs::path(BEATBOUT_BINARY_DIR_HERE) / ("selectmod-" + name + ".png")).string());
    return bitmap;
  }

  render::Renderer* renderer_ = nullptr;
  render::RenderTarget* target_ = nullptr;
};

// The panel behind the button, left of the button (canvas x 110, 125 above the bottom edge).
render::Rgba8 PanelPixel(const render::Bitmap& b) { return b.At(110, b.height - 1 - 125); }

TEST_F(HubRender, PlayPanelIsYellowForAnUnlockedSongAndGreenForALockedOne) {
  StartHub();
  Run(0.8);  // the opponent sings its first note
  const render::Rgba8 yellow = PanelPixel(Shot("preview"));
  EXPECT_GT(yellow.r, 200);
  EXPECT_GT(yellow.g, 150);
  EXPECT_LT(yellow.b, 60);
  ASSERT_TRUE(Tap("Song_friend"));
  Frame();
  ASSERT_TRUE(Settle());
  const render::Rgba8 green = PanelPixel(Shot("locked"));
  EXPECT_LT(green.r, 120);
  EXPECT_GT(green.g, 200);
  EXPECT_LT(green.b, 60);
}

TEST_F(HubRender, LockedModCardsCarryTheirUnlockButton) {
  GameConfig::SelectingSongId = {3, 0};  // Sonic: the strip of POPULAR
  StartHub({"Sonic", "Tabi", "Tails"});
  Tap("BtnErrorOk");  // the generated test content may not have Sonic's first song
  Run(0.5);
  const render::Bitmap shot = Shot("locked-mods");
  // The unlock buttons across the foot of the locked cards are drawn: mostly the ad button's orange.
  for (const char* mod : {"Tabi", "Sonic"}) {
    Node* button = Find(std::string("ModUnlock_") + mod);
    ASSERT_NE(button, nullptr) << mod;
    const Vec2 c = button->GetComponent<ui::RectTransform>()->CanvasCenter();
    int orange = 0, all = 0;
    for (int y = static_cast<int>(c.y) - 25; y <= static_cast<int>(c.y) + 25; y += 2)
      for (int x = static_cast<int>(c.x) - 85; x <= static_cast<int>(c.x) + 85; x += 2, ++all) {
        const render::Rgba8 px = shot.At(x, shot.height - 1 - y);
        orange += px.r > 200 && px.g > 110 && px.g < 235 && px.b < 110 ? 1 : 0;
      }
    EXPECT_GT(orange * 4, all) << mod << ": " << orange << " of " << all << " pixels orange";
  }
}

}  // namespace
}  // namespace hub_test
