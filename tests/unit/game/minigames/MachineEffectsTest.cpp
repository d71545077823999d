// The machine scenes' small effects, frame by frame: the spawner's copies and their order, the
// smoke's puffs, a sparkle's bounds and fade, and the panel switcher.
#include "support/FrameHarness.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Services.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Drawables.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "game/minigames/Demo.h"
#include "game/minigames/Flare.h"
#include "game/minigames/Smoke.h"
#include "game/minigames/Spawner.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

// The parent takes ownership through the move, so the raw pointer handed back is good only while
// the parent keeps the child.
engine::Node* AddImageNode(engine::Node* parent, const char* name) {
  auto n = engine::Node::Create(name);
  n->AddComponent<engine::ui::RectTransform>();
  n->AddComponent<engine::ui::Image>();
  return parent->AddChild(std::move(n));
}

// Each test gets a fresh scene with one canvas. The registered builder captures the fixture and
// fills in its canvas pointer, and TearDown shuts the scene manager down before the fixture goes
// away.
class Effects : public ::testing::Test {
 protected:
  // The default is one frame of the harness; tests pass a longer dt to cross a whole delay in a
  // single frame.
  void Step(double dt = testsupport::FrameHarness::kDt) { frames.Frame(dt); }
  void SetUp() override {
    engine::ui::Canvas::SetScreenSize(1080, 1920);
    engine::SceneManager::Instance().Register("Effects", [this](engine::Scene& s) {
      canvas = s.CreateRoot("Canvas");
      canvas->AddComponent<engine::ui::Canvas>();
    });
    // The canvas pointer stays null until the builder runs, so the load and one frame come before
    // a test body uses it.
    engine::SceneManager::Instance().LoadScene("Effects");
    Step();
  }
  void TearDown() override {
    engine::SceneManager::Instance().Shutdown();
    engine::frame::DestroyPending();
    // The random sources are static and outlive a test, so they are cleared here to keep one
    // test's fixed draws out of the next.
    Flare::SetRandom(nullptr);
    Smoke::SetRandom(nullptr);
  }
  // Lists the children in sibling order and marks inactive ones, so one comparison checks place
  // and visibility together.
  std::vector<std::string> ChildNames(engine::Node* n) const {
    std::vector<std::string> out;
    for (const auto& c : n->Children()) out.push_back(c->Name() + (c->ActiveSelf() ? "" : "(hidden)"));
    return out;
  }
  testsupport::FrameHarness frames;
  engine::Node* canvas = nullptr;
};

TEST_F(Effects, SpawnerMakesItsCopiesInPlaceOneByOneAndRemakesThemOnEachEnable) {
  engine::Node* holder = canvas->AddChild(engine::Node::Create("Holder"));
  AddImageNode(holder, "Before");
  engine::Node* proto = AddImageNode(holder, "Lamp");
  AddImageNode(holder, "After");
  auto* spawner = holder->AddComponent<Spawner>();
  spawner->prototype = proto;
  spawner->spawnCount = 3;
  spawner->spawnDelay = 0.5f;
  // The fields were set after the component was added, so switching the holder off and on gives
  // the spawner an enable that sees them.
  holder->SetActive(false);
  holder->SetActive(true);
  EXPECT_TRUE(proto->ActiveSelf()) << "the prototype hides one frame later";
  Step(0.1);
  // After 0.1 s there is one copy, placed right behind the hidden prototype and ahead of "After"
  // rather than at the end.
  EXPECT_EQ(ChildNames(holder), (std::vector<std::string>{"Before", "Lamp(hidden)", "Lamp", "After"}));
  Step(0.5);
  Step(0.5);
  EXPECT_EQ(ChildNames(holder), (std::vector<std::string>{"Before", "Lamp(hidden)", "Lamp", "Lamp", "Lamp", "After"}));
  // Another full second, twice the delay, must not add a fourth copy.
  Step(1.0);
  EXPECT_EQ(spawner->Copies().size(), 3u);
  holder->SetActive(false);
  holder->SetActive(true);
  for (int i = 0; i < 4; ++i) Step(0.5);
  // Six is Before, the hidden prototype, three new copies and After; copies left from the first
  // run would make it nine.
  EXPECT_EQ(holder->ChildCount(), 6u) << "the first copies went";
}

TEST_F(Effects, SmokePuffsRiseBehindTheirSiblingsAndStartAgain) {
  // Every draw is the middle of its range, and where minimum and maximum are equal that is the set
  // value itself.
  Smoke::SetRandom([](float lo, float hi) { return lo + (hi - lo) * 0.5f; });
  engine::Node* holder = canvas->AddChild(engine::Node::Create("Holder"));
  AddImageNode(holder, "Front");
  engine::Node* proto = AddImageNode(holder, "Puff");
  proto->localPosition = {10, 20, 0};
  auto* smoke = holder->AddComponent<Smoke>();
  smoke->prototype = proto;
  smoke->smokeParticlesCount = 4;
  smoke->spawnShift = 0;
  smoke->minHeight = smoke->maxHeight = 100;
  smoke->minSpeed = smoke->maxSpeed = 0.5f;  // a rise lasts 2 s
  holder->SetActive(false);
  holder->SetActive(true);
  // An assertion that stops the test, because the first puff is indexed below.
  ASSERT_EQ(smoke->Puffs().size(), 4u);
  EXPECT_FALSE(proto->ActiveSelf());
  // The four puffs take places 0 to 3, which pushes "Front" to place 4.
  EXPECT_EQ(holder->Child(0)->Name(), "Puff");
  EXPECT_EQ(holder->Child(4)->Name(), "Front") << "puffs are drawn behind";
  engine::Node* puff = smoke->Puffs()[0];
  Step();
  const float y0 = puff->localPosition.y;
  for (int i = 0; i < 60; ++i) Step();  // one second: half-way up
  // Half of the 2 s rise over a height of 100 is 50 above the anchor's y of 20. The tolerance of 2
  // covers the extra frame stepped before y0 was read, worth about 0.8.
  EXPECT_NEAR(puff->localPosition.y - 20, 50, 2);
  EXPECT_GT(puff->localPosition.y, y0);
  for (int i = 0; i < 62; ++i) Step();  // past the top: back near the anchor
  // By now 123 frames have passed and a rise takes 120, so the puff is about three frames into its
  // next rise, some 2.5 above the anchor.
  EXPECT_LT(puff->localPosition.y - 20, 10);
  // With a spawn shift of 0, the restarted puff keeps the prototype's x of 10.
  EXPECT_NEAR(puff->localPosition.x, 10, 1e-3);
}

TEST_F(Effects, ASparkleStaysInsideItsCircleAndIsPlacedAnewWhenItFades) {
  // Draws: the disc points come from the middle of each range shifted, so every run heads right.
  Flare::SetRandom([](float lo, float hi) { return lo + (hi - lo) * 0.75f; });
  engine::Node* n = AddImageNode(canvas, "Sparkle");
  auto* flare = n->AddComponent<Flare>();
  flare->maxPositionRadiusVectorLength = 100;
  // At 600 units a second a frame covers 10 units, so the 120 frames below add up to 1200, far
  // more than the circle's width of 200. A sparkle that was not held back would leave it.
  flare->minMovementSpeed = flare->maxMovementSpeed = 600;
  bool faded = false;
  // The flag is captured by reference, so setting it later changes the alpha from the next frame
  // on, whatever life time is passed in.
  flare->alphaOverLifeTime = [&faded](float) { return faded ? 0.f : 0.8f; };
  Step();
  for (int i = 0; i < 120; ++i) {
    Step();
    const float r = std::hypot(n->localPosition.x, n->localPosition.y);
    // The limit allows one frame of travel, 600 / 60 = 10, beyond the radius of 100, plus a little
    // for rounding.
    ASSERT_LE(r, 100 + 600 / 60.f + 1e-3) << "frame " << i;
  }
  EXPECT_FLOAT_EQ(n->GetComponent<engine::ui::Image>()->color.a, 0.8f);
  EXPECT_NE(flare->movementDirection, (engine::Vec2{0, 0}));
  faded = true;
  Step();
  // Placed anew: a point of the disc at 0.75 of the radius along the drawn direction.
  EXPECT_LE(std::hypot(n->localPosition.x, n->localPosition.y), 100.f);
  EXPECT_FLOAT_EQ(n->GetComponent<engine::ui::Image>()->color.a, 0.f);
}

TEST_F(Effects, DemoShowsThePanelOfThePressedEntryOnly) {
  auto detached = engine::Node::Create("Demo");  // wired before it wakes, as scenes build it
  // The raw pointer stays good after the move below, since only ownership passes to the canvas and
  // the node itself stays put.
  engine::Node* root = detached.get();
  auto* demo = root->AddComponent<Demo>();
  std::vector<engine::Node*> panels;
  for (int i = 0; i < 3; ++i) {
    engine::Node* b = AddImageNode(root, "Button");
    panels.push_back(AddImageNode(root, "Panel"));
    // Each entry pairs a button with the panel made just after it, and all three are in place
    // before the node joins the canvas.
    demo->entries.push_back({b->AddComponent<engine::ui::Button>(), panels.back()});
  }
  canvas->AddChild(std::move(detached));
  demo->entries[1].button->Click();
  EXPECT_EQ((std::vector<bool>{panels[0]->ActiveSelf(), panels[1]->ActiveSelf(), panels[2]->ActiveSelf()}),
            (std::vector<bool>{false, true, false}));
  // A second press must also hide the panel that the first one showed.
  demo->entries[2].button->Click();
  EXPECT_EQ((std::vector<bool>{panels[0]->ActiveSelf(), panels[1]->ActiveSelf(), panels[2]->ActiveSelf()}),
            (std::vector<bool>{false, false, true}));
}

}  // namespace
