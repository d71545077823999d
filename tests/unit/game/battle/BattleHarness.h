#pragma once
// The battle's components on the headless runtime's frames: a 1080 x 1920 canvas scene, input events
// stamped by the tests on the runtime clock, and small generated pictures for every note skin, hit
// effect and judgement.
#include "support/AtlasXml.h"
#include "support/FrameHarness.h"
#include "engine/anim/Animator.h"
#include "engine/input/Input.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureAtlas.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Services.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/BattleArt.h"
#include "game/core/GameConfig.h"
#include "game/rules/BattleClock.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace battle_test {

// One-frame (or n-frame) states for every skin, lane and effect a test asks for.
class GeneratedArt : public battle::BattleArt {
 public:
  // Frames per state of the hit effects (the note states have one frame each).
  int effectFrames = 3;

  std::shared_ptr<const engine::anim::AnimSet> NoteSkin(int skin) const override {
    std::vector<std::pair<std::string, int>> states;
    for (int lane = 0; lane < 4; ++lane) {
      states.push_back({fmt::format("Note{} {}", skin, lane), 1});
      states.push_back({fmt::format("Note{} {} click", skin, lane), 1});
    }
    return Set(fmt::format("notes{}", skin), states);
  }
  std::shared_ptr<const engine::render::Sprite> NoteTail(int skin, int lane) const override {
    return Picture(fmt::format("tail{}_{}", skin, lane));
  }
  std::shared_ptr<const engine::anim::AnimSet> HitEffect(int effect) const override {
    std::vector<std::pair<std::string, int>> states;
    for (int lane = 0; lane < 4; ++lane) states.push_back({fmt::format("effect{} {}", effect, lane), effectFrames});
    return Set(fmt::format("effect{}", effect), states);
  }
  std::shared_ptr<const engine::render::Sprite> EatPicture(EatType type) const override {
    return Picture(fmt::format("eat{}", static_cast<int>(type)));
  }

  // A character set: each state with its own frame count at `fps`.
  static std::shared_ptr<engine::anim::AnimSet> Set(const std::string& name,
                                                    const std::vector<std::pair<std::string, int>>& states,
                                                    float fps = 24) {
    int total = 0;
    for (auto& s : states) total += s.second;
    std::vector<uint8_t> rgba(static_cast<size_t>(8 * 8 * total) * 4, 255);
    auto tex = engine::render::Texture::FromRgba(8 * total, 8, rgba, name);
    const std::string xml = testsupport::AtlasXml(name + ".png", testsupport::FramesInARow(states, 8, 8));
    auto set = std::make_shared<engine::anim::AnimSet>();
    set->atlas = engine::render::TextureAtlas::ParseXml(xml, tex, name + ".xml");
    for (auto& s : states) set->states.push_back({s.first, set->atlas->FramesWithPrefix(s.first), fps, false, {0, 0}});
    return set;
  }
  static std::shared_ptr<const engine::render::Sprite> Picture(const std::string& name) {
    std::vector<uint8_t> rgba(4 * 4 * 4, 255);
    return std::make_shared<engine::render::Sprite>(
        engine::render::Sprite::FromTexture(engine::render::Texture::FromRgba(4, 4, rgba, name)));
  }
};

class BattleHarness : public ::testing::Test {
 protected:
  static constexpr double kDt = 1.0 / 60.0;

  void SetUp() override {
    engine::ui::Canvas::SetScreenSize(screenW, screenH);
    GameConfig::BattlePause = false;
    engine::SceneManager::Instance().Register("battle-test", [](engine::Scene& s) {
      auto* canvas = s.CreateRoot("Canvas");
      canvas->AddComponent<engine::ui::Canvas>();
      canvas->AddComponent<engine::ui::RectTransform>()->Stretch();
    });
    engine::SceneManager::Instance().LoadScene("battle-test");
    frames.Hook(testsupport::FrameHarness::Phase::Time, [this] {
      if (beforeFrame) beforeFrame(frames.Runtime().Time().dt);
    });
    frames.Frame(0);  // loads the scene; no time passes
    canvas = engine::SceneManager::Instance().ActiveScene()->Find("Canvas");
  }
  void TearDown() override {
    engine::SceneManager::Instance().Shutdown();
    GameConfig::BattlePause = false;
  }

  // The test clock on which events are stamped (the game clock's real time).
  double Now() const { return engine::Time().realTime; }

  // Wires a battle clock to this loop; trackPosition is left to the test.
  void UseFrames(battle::BattleClock& clock) const {
    clock.frameSource = [] {
      const auto& t = engine::Time();
      return battle::BattleClock::Frame{t.frameCount, t.realTime, t.deltaTime};
    };
  }

  // One frame of dt seconds, delivering `events` (stamped by the caller) first.
  void Frame(double dt = kDt, std::vector<engine::input::InputEvent> events = {}) {
    for (auto& e : events) frames.Inject(std::move(e));
    frames.Frame(dt);
  }
  void Frames(int n, double dt = kDt) {
    for (int i = 0; i < n; ++i) Frame(dt);
  }
  // Frames until `seconds` of game time have passed.
  void RunFor(double seconds, double dt = kDt) {
    const double end = engine::Time().time + seconds - 1e-9;
    while (engine::Time().time < end) Frame(dt);
  }

  static engine::input::InputEvent Key(bool down, const std::string& key, double time) {
    engine::input::InputEvent e;
    e.type = down ? engine::input::EventType::KeyDown : engine::input::EventType::KeyUp;
    e.key = key;
    e.time = time;
    return e;
  }

  testsupport::FrameHarness frames;
  int screenW = 1080, screenH = 1920;
  // After the clocks and the mixer advanced, before the events reach the interface and the updates.
  std::function<void(double)> beforeFrame;
  engine::Node* canvas = nullptr;
  GeneratedArt art;
};

}  // namespace battle_test
