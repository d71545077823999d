// The small menu components: the press effect of the game's buttons, the bars moved on tall screens,
// the new-song badge and the decorative turn.
#include "support/FrameHarness.h"

#include "engine/audio/AudioSystem.h"
#include "engine/scene/Node.h"
#include "engine/sound/AudioSource.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Widgets.h"
#include "game/core/GameConfig.h"
#include "game/framework/GameSignals.h"
#include "game/selection/MenuButtonController.h"
#include "game/ui/ButtonEffect.h"
#include "game/ui/CameraScale.h"
#include "game/ui/SelfRotate.h"
#include "game/ui/UiBuild.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using engine::Node;

// Screen size and the new-song list are process-wide, so they are reset both before and after each
// test: a test that fails halfway on a tall screen leaves nothing behind for the next one. Each
// test also gets a fresh audio system, so no sound carries over.
class MenuComponents : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::ui::Canvas::SetScreenSize(1080, 1920);
    engine::sound::SetAudioSystem(std::make_unique<engine::audio::AudioSystem>(engine::audio::AudioConfig{true}));
    GameConfig::listNewSongs.clear();
  }
  void TearDown() override {
    engine::ui::Canvas::SetScreenSize(1080, 1920);
    GameConfig::listNewSongs.clear();
  }
  // A scene with one canvas; `fill` adds to it.
  Node* Open(const std::function<void(Node* canvas)>& fill) {
    // Filled in by the builder callback, which Load runs before it returns; the tests use the
    // nodes they capture there straight away.
    Node* made = nullptr;
    h.Load("Menu", [&](engine::Scene& s) {
      made = s.CreateRoot("Canvas");
      made->AddComponent<engine::ui::Canvas>();
      fill(made);
    });
    return made;
  }
  // Loudest sample of the next 10 ms of the mix.
  static float Loudest() {
    // 480 frames of two channels at 48 kHz are 10 ms. Rendering moves the mix forward, so each
    // call hears the next stretch and not the same one again.
    std::vector<float> out(480 * 2);
    engine::sound::System().GetMixer().Render(out.data(), 480);
    float peak = 0;
    for (float v : out) peak = std::max(peak, std::abs(v));
    return peak;
  }
  testsupport::FrameHarness h;
};

TEST_F(MenuComponents, AButtonTappedByThePointerClicksAndPopsToOnePointTwoAndBack) {
  engine::ui::Button* loud = nullptr;
  engine::ui::Button* quiet = nullptr;
  int clicks = 0;
  Open([&](Node* canvas) {
    loud = gameui::AddButton(canvas, "Loud", {0.5f, 0.5f}, {200, 100}, {0, 0}, nullptr, "OK");
    quiet = gameui::AddButton(canvas, "Quiet", {0.5f, 0.5f}, {200, 100}, {0, 300}, nullptr);
  });
  ASSERT_NE(loud->node().GetComponent<ButtonEffect>(), nullptr) << "the shared builder puts the effect on";
  auto tone = engine::audio::Clip::FromSamples("click", 48000,
                                               std::vector<float>(240 * 2, 0.5f));  // 5 ms: over within one Loudest()
  loud->node().GetComponent<engine::sound::AudioSource>()->SetClip(tone);
  quiet->node().GetComponent<engine::sound::AudioSource>()->SetClip(tone);
  quiet->node().GetComponent<ButtonEffect>()->daPlaySound = false;
  loud->onClick.AddListener([&] { ++clicks; });

  // The pointer's route, which runs the effect as well as onClick; Click further down runs onClick
  // alone.
  loud->OnPointerClick({});
  EXPECT_EQ(clicks, 1) << "the button still does its job";
  EXPECT_GT(Loudest(), 0.4f);
  // The three waits sample the pop at its peak (0.1 s), on the way back (0.15 s) and at rest (0.25
  // s). The middle check takes a range because the exact scale there depends on the easing.
  h.RunFor(0.1);
  EXPECT_NEAR(loud->node().localScale.x, 1.2f, 1e-3);
  h.RunFor(0.05);
  EXPECT_GT(loud->node().localScale.x, 1.02f);
  EXPECT_LT(loud->node().localScale.x, 1.18f);
  h.RunFor(0.1);
  EXPECT_FLOAT_EQ(loud->node().localScale.x, 1.f);

  // Without the sound it only pops; a tap made from code (Click) does not pop.
  quiet->OnPointerClick({});
  // Exactly zero can be asked for because the first button's 5 ms tone ended inside the earlier 10
  // ms render.
  EXPECT_EQ(Loudest(), 0.f);
  h.RunFor(0.1);
  EXPECT_NEAR(quiet->node().localScale.x, 1.2f, 1e-3);
  h.RunFor(0.2);
  loud->Click();
  h.RunFor(0.05);
  EXPECT_FLOAT_EQ(loud->node().localScale.x, 1.f);
  // One click from the pointer and one from Click, so the code route still reaches the listener.
  EXPECT_EQ(clicks, 2);
}

TEST_F(MenuComponents, BarsMoveApartOnlyOnScreensTallerThanTheLayout) {
  struct Case {
    int w, h;
    float extra;
  };
  // Layout 1080 x 1920, half-height 960 units.
  const Case cases[] = {{1080, 1920, 0},   {1440, 2560, 0},  {720, 1280, 0},   {1080, 1600, 0},
                        {1080, 2400, 240}, {720, 1600, 240}, {1080, 2160, 120}};
  // The extra is how far the visible half-height exceeds the layout's. For 1080 x 2400 it is 960 *
  // 0.5625 / 0.45 = 1200, so 240. For 1080 x 1600 it would be 800, less than 960, and the bars
  // stay put with 0.
  for (const Case& c : cases)
    EXPECT_NEAR(CameraScale::Extra(1080.f / 1920.f, 960, float(c.w) / float(c.h)), c.extra, 1e-2) << c.w << "x" << c.h;

  // On a scene: moved when it starts, and again when the window changes shape.
  engine::ui::Canvas::SetScreenSize(1080, 2400);
  Node* top = nullptr;
  Node* bottom = nullptr;
  Open([&](Node* canvas) {
    top = gameui::AddRect(canvas, "Top", {0.5f, 0.5f}, {1080, 100}, {0, 900});
    bottom = gameui::AddRect(canvas, "Bottom", {0.5f, 0.5f}, {1080, 100}, {0, -900});
    auto* fit = canvas->AddComponent<CameraScale>();
    fit->topObject = top;
    fit->botObject = bottom;
  });
  // 900 + 240, already in place after loading, with no further frame run.
  EXPECT_FLOAT_EQ(top->localPosition.y, 1140);
  EXPECT_FLOAT_EQ(bottom->localPosition.y, -1140);
  engine::ui::Canvas::SetScreenSize(1080, 1920);  // exactly the layout's shape: where they were made
  h.Frame();
  // Back at exactly 900, so the offset is taken from the original position and does not add up
  // over shape changes.
  EXPECT_FLOAT_EQ(top->localPosition.y, 900);
  EXPECT_FLOAT_EQ(bottom->localPosition.y, -900);
}

TEST_F(MenuComponents, NewSongBadgeShowsWhileASongWaitsAndGoesWithTheLastOne) {
  GameConfig::listNewSongs = {"bopeebo"};
  engine::ui::Button* menu = nullptr;
  Open([&](Node* canvas) {
    AddNewSongBadge(menu = gameui::AddButton(canvas, "Menu", {0.5f, 0.5f}, {140, 140}, {0, 0}, nullptr));
  });
  h.Frame();
  Node* badge = menu->node().GetComponent<MenuButtonController>()->newSongNotiImg;
  EXPECT_TRUE(badge->ActiveInHierarchy());
  GameConfig::listNewSongs.push_back("fresh");
  // The list is a plain static that tells nobody when it changes; the badge reads it again on this
  // signal. The checks run no frame in between, so the update has to happen within Dispatch.
  Signals::Get<UpdateListNewItemSignal>().Dispatch();
  EXPECT_TRUE(badge->ActiveInHierarchy());
  GameConfig::listNewSongs = {};
  Signals::Get<UpdateListNewItemSignal>().Dispatch();
  EXPECT_FALSE(badge->ActiveInHierarchy());
}

TEST_F(MenuComponents, SelfRotateTurnsByFixedStepsWhateverTheFrameLength) {
  // The lengths cover frames shorter than a 0.02 s step, where some frames turn nothing, and
  // longer ones: 0.05 s holds two and a half steps, so the remainder must carry over to the next
  // frame.
  for (double dt : {1.0 / 60, 1.0 / 30, 0.05, 0.013}) {
    SelfRotate* spin = nullptr;
    Open([&](Node* canvas) {
      spin = gameui::AddRect(canvas, "Rays", {0.5f, 0.5f}, {100, 100}, {0, 0})->AddComponent<SelfRotate>();
      spin->radius = -2;
    });
    h.RunFor(1.0, dt);                                                // 50 steps of 0.02 s
    // 50 steps of -2 degrees make -100. A remainder not yet used up can leave the count one step
    // off, hence 2 degrees of tolerance and a little for rounding.
    EXPECT_NEAR(spin->node().localEulerDegrees.z, -100, 2.01) << dt;  // within one step
  }
}

}  // namespace
