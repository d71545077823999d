// Character animation: one-shot poses and their return to idle, held poses, offsets, hovering,
// and the character material.
#include "BattleHarness.h"

#include "engine/render/Material.h"
#include "engine/ui/Drawables.h"
#include "game/battle/AnimCharacter.h"
#include "game/battle/AnimOffset.h"
#include "game/battle/CharacterMaterial.h"
#include "game/battle/FlyCharacter.h"

namespace {

using battle_test::BattleHarness;
using battle_test::GeneratedArt;

// Drives character components in a headless scene and samples them once per frame, so measured
// times may be off by a frame of 1/60 s. The helpers build a character with known clip lengths and
// offsets, and time how a pose ends: first the animator is disabled on the last frame, then idle
// starts after a second delay. Other tests cover pose offsets, template characters, hovering and
// per-character materials. Offsets are relative to the position a character had at first, not to
// the last pose.
class CharacterTest : public BattleHarness {
 protected:
  // A character whose pose "2" lasts 0.4 s (4 frames at 10 fps) and "0" only 0.1 s.
  AnimCharacter* MakeCharacter(bool withAnimator = true) {
    engine::Node* n = engine::SceneManager::Instance().ActiveScene()->CreateRoot("character");
    // A position away from zero, so an offset that replaced the position instead of being added to
    // it would show.
    n->localPosition = {3, 4, 0};
    n->AddComponent<engine::ui::SpriteRenderer>();
    if (withAnimator)
      n->AddComponent<engine::anim::Animator>()->set =
          GeneratedArt::Set("c", {{"idle", 4}, {"0", 1}, {"1", 4}, {"2", 4}, {"3", 4}}, 10);
    auto* offset = n->AddComponent<AnimOffset>();
    offset->left = {-1, 0};
    offset->down = {0, -2};
    offset->up = {0, 2};
    offset->right = {1, 0};
    offset->idle = {0.5f, 0.5f};
    // Added last, when the renderer, the optional animator and the offsets are already on the
    // node.
    return n->AddComponent<AnimCharacter>();
  }
  // Seconds from now until the animator is disabled, and then until "idle" plays.
  std::pair<double, double> TimeToStopAndIdle(AnimCharacter* c) {
    const double t0 = engine::Time().time;
    // -1 means not seen yet, and it is also what the caller gets for a stage that never came
    // within 3 s.
    double stopped = -1;
    while (engine::Time().time - t0 < 3) {
      Frame();
      if (stopped < 0 && !c->m_anim->Enabled()) stopped = engine::Time().time - t0;
      // The second figure is counted from the stop, not from the call: a pose that stops at 0.4 s
      // and idles at 0.55 s gives 0.4 and 0.15.
      if (stopped >= 0 && c->statePlaying == "idle") return {stopped, engine::Time().time - t0 - stopped};
    }
    return {stopped, -1};
  }
};

TEST_F(CharacterTest, AOneShotPoseShowsItsWholeClipHoldsItsLastFrameThenReturnsToIdle) {
  AnimCharacter* c = MakeCharacter();
  c->Play("2", false);
  auto [stop, idle] = TimeToStopAndIdle(c);
  EXPECT_NEAR(stop, 0.4, kDt + 1e-6) << "the clip lasts 0.4 s";
  EXPECT_NEAR(idle, 0.15, kDt + 1e-6);
  EXPECT_EQ(c->m_anim->CurrentState(), "idle");
  EXPECT_TRUE(c->m_anim->Enabled());

  // A clip shorter than the sampling delay still plays for 0.15 s.
  c->Play("0", false);
  // One frame at 10 fps lasts 0.1 s, less than the 0.15 s wait before the clip length is looked
  // at. The stop therefore comes at 0.15 s and idle at about 0.3 s.
  auto [stopShort, idleShort] = TimeToStopAndIdle(c);
  EXPECT_NEAR(stopShort, 0.15, kDt + 1e-6) << "never stopped before the clip is sampled";
  EXPECT_NEAR(idleShort, 0.15, kDt + 1e-6);
}

TEST_F(CharacterTest, IdleAndHeldPosesNeverReturnByThemselvesAndPlayInterrupts) {
  AnimCharacter* c = MakeCharacter();
  c->Play("3", true);
  // Two seconds are five times the clip of 0.4 s, so a held pose that did return would have done
  // so by now.
  RunFor(2);
  EXPECT_EQ(c->statePlaying, "3");
  EXPECT_TRUE(c->m_anim->Enabled());
  // Passing false would make another pose a one-shot, but idle must not start the end check or the
  // wait that lead back to itself.
  c->Play("idle", false);
  RunFor(2);
  EXPECT_EQ(c->statePlaying, "idle");
  EXPECT_FALSE(c->checkAnim);
  EXPECT_FALSE(c->waitIdle);
  // A pose ending and waiting for idle is interrupted by the next Play.
  c->Play("0", false);
  // 0.2 s falls between the stop at 0.15 s and the return at about 0.3 s, which is the stretch
  // where the wait is pending.
  RunFor(0.2);
  ASSERT_TRUE(c->waitIdle);
  c->Play("1", true);
  // Long enough for a leftover wait to fire and replace the new pose with idle.
  RunFor(1);
  EXPECT_EQ(c->statePlaying, "1");
}

TEST_F(CharacterTest, OffsetsLineUpEachPoseFromTheOriginalPosition) {
  AnimCharacter* c = MakeCharacter();
  struct Row {
    const char* pose;
    // Each place is (3, 4) plus one offset: up gives (3, 6), and left after it gives (2, 4), not
    // (2, 6). Lane numbers and direction names share offsets, and jump, which has none of its own,
    // is expected where idle stands.
    engine::Vec3 at;
  } rows[] = {{"up", {3, 6, 0}}, {"2", {3, 6, 0}},     {"0", {2, 4, 0}},          {"left", {2, 4, 0}},
              {"1", {3, 2, 0}},  {"right", {4, 4, 0}}, {"idle", {3.5f, 4.5f, 0}}, {"jump", {3.5f, 4.5f, 0}}};
  for (const Row& r : rows) {
    c->animOffset()->UpdateOffset(r.pose);
    EXPECT_EQ(c->node().localPosition, r.at) << r.pose;
  }
  // Without an animator, Play still applies the offset and nothing else.
  AnimCharacter* still = MakeCharacter(false);
  still->Play("3", false);
  EXPECT_EQ(still->node().localPosition, (engine::Vec3{4, 4, 0}));
  EXPECT_FALSE(still->checkAnim);
  EXPECT_EQ(still->statePlaying, "");
}

TEST_F(CharacterTest, ATemplateCharacterSingsWithTheOffsetsOfItsDescription) {
  // As the character templates are made: scaled by the description, a SpriteRenderer and an Animator.
  engine::Node* n = engine::SceneManager::Instance().ActiveScene()->CreateRoot("template");
  n->localScale = {0.5f, 0.5f, 1};
  n->localPosition = {1, 1, 0};
  n->AddComponent<engine::ui::SpriteRenderer>();
  auto set = GeneratedArt::Set("t", {{"idle", 2}, {"0", 2}, {"1", 2}, {"2", 2}, {"3", 2}});
  // Entry 1 is pose 0 and entry 3 is pose 2, since idle comes first. At half scale, -6 pixels
  // become -6 / 100 * 0.5 = -0.03 units.
  set->states[1].offset = {-6, 0};  // pixels, at 100 pixels per unit
  set->states[3].offset = {0, 6};
  n->AddComponent<engine::anim::Animator>()->set = set;
  AnimCharacter* c = AnimCharacter::AddTo(*n);
  EXPECT_EQ(AnimCharacter::AddTo(*n), c) << "added once";
  ASSERT_NE(c->animOffset(), nullptr);
  c->Play("0", false);
  EXPECT_NEAR(n->localPosition.x, 1 - 0.03f, 1e-6);
  c->Play("2", false);
  EXPECT_NEAR(n->localPosition.y, 1 + 0.03f, 1e-6);
  // The sideways shift of pose 0 is gone again, so the offsets of successive poses do not add up.
  EXPECT_NEAR(n->localPosition.x, 1, 1e-6);
  EXPECT_EQ(c->m_anim->CurrentState(), "2");
}

TEST_F(CharacterTest, FlyCharacterBobsBetweenItsTurnPointsOneLegPerSecond) {
  engine::Node* n = engine::SceneManager::Instance().ActiveScene()->CreateRoot("flyer");
  n->localPosition = {0, 10, 0};
  auto* fly = n->AddComponent<FlyCharacter>();
  // Around y = 10 this gives turn points at 9 and 11, a leg of 2 units.
  fly->distance = 1;
  fly->speed = 2;
  Frame();  // Start fixes the turn points; the delay of 0.1 s begins
  // Both start outside the range of motion, so the first sample replaces them.
  float low = 100, high = -100;
  std::vector<double> turns;
  bool wasUp = fly->moveUp;
  for (int i = 0; i < 60 * 5; ++i) {
    Frame();
    low = std::min(low, n->localPosition.y);
    high = std::max(high, n->localPosition.y);
    // The remembered direction is updated along with the recorded time, so each turn is counted
    // once.
    if (fly->moveUp != wasUp) turns.push_back(engine::Time().time), wasUp = fly->moveUp;
  }
  // Exact limits show that the movement ends on the turn points. At 2 units per second a frame
  // covers about 0.03 units, so an overshoot would be noticed.
  EXPECT_FLOAT_EQ(low, 9);
  EXPECT_FLOAT_EQ(high, 11);
  ASSERT_GE(turns.size(), 3u);
  // The flyer starts midway, which makes its first leg shorter, so the time is taken between two
  // later turns.
  EXPECT_NEAR(turns[2] - turns[1], 1.0, kDt + 1e-6) << "2 units at 2 units per second";
  EXPECT_EQ(n->localPosition.x, 0);
}

TEST_F(CharacterTest, EachCharacterGetsItsOwnInstanceOfTheSharedMaterial) {
  engine::Node* host = engine::SceneManager::Instance().ActiveScene()->CreateRoot("materials");
  auto* shared = host->AddComponent<CharacterMaterial>();
  ASSERT_EQ(CharacterMaterial::Instance(), shared);
  ASSERT_TRUE(shared->m_SwagCharacter);
  EXPECT_EQ(shared->m_SwagCharacter->GetShader().name, "character");
  EXPECT_FLOAT_EQ(shared->m_SwagCharacter->GetFloat("_HsvSaturation"), 1);
  AnimCharacter* a = MakeCharacter();
  AnimCharacter* b = MakeCharacter();
  a->SetMaterial(shared->m_SwagCharacter);
  b->SetMaterial(shared->m_SwagCharacter);
  // The outline is changed on one character, and both the other character and the shared material
  // must keep 0. Assigning the material therefore has to give each renderer its own instance.
  a->m_SpriteRenderer()->material->SetFloat("_OutlineAlpha", 1);
  EXPECT_FLOAT_EQ(b->m_SpriteRenderer()->material->GetFloat("_OutlineAlpha"), 0);
  EXPECT_FLOAT_EQ(shared->m_SwagCharacter->GetFloat("_OutlineAlpha"), 0);
  EXPECT_TRUE(b->m_SpriteRenderer()->material->SameState(*shared->m_SwagCharacter)) << "still batches with the rest";
  engine::Destroy(host);
  // Destroying a node is deferred. Flushing the queue here runs it without a frame, after which
  // the shared instance must be cleared so that nobody gets a pointer to a dead component.
  engine::frame::DestroyPending();
  EXPECT_EQ(CharacterMaterial::Instance(), nullptr);
}

}  // namespace
