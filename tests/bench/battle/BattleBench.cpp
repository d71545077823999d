// The player's side of a dense battle, one runtime frame per iteration at fixed 1/60 s steps: a
// chart of 15 notes per second (every fifth a long note) for 3 minutes, each note pressed by a key
// stamped on its hit-line moment, the notes stepped, judged, pooled, the judgement pictures and
// receptor tweens running, a singing character. "of_16.7ms" is the time per frame as a fraction of
// a 60 fps frame (printed with an SI prefix: "12.3u" is 0.0000123).
// Run: cmake --preset bench && cmake --build --preset bench && build/bench/tests/bench/battle/bench_battle
#include "support/AtlasXml.h"
#include "support/FrameHarness.h"
#include "engine/anim/Animator.h"
#include "engine/input/InputEvent.h"
#include "engine/platform/Runtime.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureAtlas.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Services.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Drawables.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/AnimCharacter.h"
#include "game/battle/BattleArt.h"
#include "game/battle/BattleKit.h"
#include "game/battle/GameClock.h"
#include "game/battle/LaneController.h"
#include "game/battle/NoteSpawnController.h"
#include "game/rules/BattleClock.h"
#include "game/rules/NoteGeometry.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

namespace {

using namespace engine;

// Builds a set without art files. Each state gets the same number of opaque white 8x8 cells in one
// row, so five states of 12 frames make 60 cells and a 480x8 texture. The XML written here names
// the cells after their state, and the same state names are then used as prefixes to collect each
// state's frames from the parsed atlas.
std::shared_ptr<anim::AnimSet> TinySet(const std::string& name, const std::vector<std::string>& states, int frames) {
  const int total = static_cast<int>(states.size()) * frames;
  std::vector<uint8_t> rgba(static_cast<size_t>(8 * 8 * total) * 4, 255);
  auto tex = render::Texture::FromRgba(8 * total, 8, rgba, name);
  std::vector<std::pair<std::string, int>> rows;
  for (auto& s : states) rows.push_back({s, frames});
  const std::string xml = testsupport::AtlasXml("x.png", testsupport::FramesInARow(rows, 8, 8));
  auto set = std::make_shared<anim::AnimSet>();
  set->atlas = render::TextureAtlas::ParseXml(xml, tex, name + ".xml");
  for (auto& s : states) set->states.push_back({s, set->atlas->FramesWithPrefix(s), 24, false, {0, 0}});
  return set;
}

// Every getter ignores its skin, lane or type argument and hands out a shared object made once in
// the constructor, so asking for art during the measured frames builds nothing.
class TinyArt : public battle::BattleArt {
 public:
  TinyArt() {
    std::vector<std::string> notes, effects;
    for (int lane = 0; lane < 4; ++lane) {
      notes.push_back(fmt::format("Note0 {}", lane));
      notes.push_back(fmt::format("Note0 {} click", lane));
      effects.push_back(fmt::format("effect0 {}", lane));
    }
    // Four lanes with a plain and a click state give 8 states of 3 frames, a 192x8 texture.
    skin_ = TinySet("notes", notes, 3);
    effect_ = TinySet("effects", effects, 8);
    std::vector<uint8_t> rgba(16 * 4, 255);
    picture_ =
        std::make_shared<render::Sprite>(render::Sprite::FromTexture(render::Texture::FromRgba(4, 4, rgba, "p")));
  }
  std::shared_ptr<const anim::AnimSet> NoteSkin(int) const override { return skin_; }
  std::shared_ptr<const render::Sprite> NoteTail(int, int) const override { return picture_; }
  std::shared_ptr<const anim::AnimSet> HitEffect(int) const override { return effect_; }
  std::shared_ptr<const render::Sprite> EatPicture(EatType) const override { return picture_; }

 private:
  std::shared_ptr<anim::AnimSet> skin_, effect_;
  std::shared_ptr<render::Sprite> picture_;
};

std::vector<Note> DenseChart() {
  std::vector<Note> notes;
  for (int i = 0; i < 15 * 180; ++i) {
    Note n;
    // Notes start one second in and follow every 66.7 ms, in time order, which the press loop
    // relies on as it walks the chart with a single index. The last of the 2,700 falls at about
    // 180.9 s.
    n.time = 1000.f + static_cast<float>(i) * (1000.f / 15.f);
    // Each group of four notes uses every lane once, and the pattern shifts by one per group:
    // notes 0 to 3 take lanes 0, 3, 2, 1 and notes 4 to 7 take 1, 0, 3, 2.
    n.direct = (i * 7 + i / 4) % 4;
    n.length = i % 5 == 0 ? 250.f : 0.f;
    notes.push_back(n);
  }
  return notes;
}

void BM_BattleFrame(benchmark::State& state) {
  testsupport::FrameHarness harness;
  auto& rt = harness.Runtime();
  ui::Canvas::SetScreenSize(1080, 1920);

  TinyArt art;
  battle::GameClock clock;
  battle::PlayerLanes lanes;
  SceneManager::Instance().Register("battle-bench", [&](Scene& s) {
    Node* canvas = s.CreateRoot("Canvas");
    canvas->AddComponent<ui::Canvas>();
    canvas->AddComponent<ui::RectTransform>()->Stretch();
    // Fills the outer lanes, so the scene must be built before restart() uses lanes.spawner.
    lanes = battle::BuildPlayerLanes(canvas, art, 0, 0, battle::ScreenMetrics::ForHeight(1920), &clock);
    Node* bf = s.CreateRoot("bf");
    bf->AddComponent<ui::SpriteRenderer>();
    bf->AddComponent<anim::Animator>()->set = TinySet("bf", {"idle", "0", "1", "2", "3"}, 12);
    lanes.controller->bfCharacter = bf->AddComponent<AnimCharacter>();
  });
  SceneManager::Instance().LoadScene("battle-bench");
  harness.Frame();

  const std::vector<Note> chart = DenseChart();
  const auto m = battle::ScreenMetrics::ForHeight(1920);
  // Distance over speed in milliseconds: how long after its chart time a note reaches the hit
  // line. The height must match the one the lanes were built with, or the presses drift off the
  // notes.
  const double hitMs = battle::HitLineDepth(m) / m.v;
  // Indexed by a note's direct, 0 to 3.
  static const char* keys[] = {"A", "S", "W", "D"};
  size_t next = 0;
  double startReal = 0;
  // Sets the spawner, the time origin of the presses and the chart index together; they must stay
  // in step.
  auto restart = [&] {
    lanes.spawner->StartSpawn(chart, 0);
    startReal = rt.Time().realTime;
    next = 0;
  };
  restart();
  int64_t frames = 0;
  for (auto _ : state) {
    // Presses of the coming frame, stamped on their notes' hit-line moments (holds kept 300 ms).
    const double frameEnd = rt.Time().realTime + harness.kDt;
    // A loop rather than a single check, so that all notes due by the end of the coming frame are
    // pressed even if several fall into it.
    while (next < chart.size() && startReal + (chart[next].time + hitMs) / 1000 <= frameEnd) {
      const double at = startReal + (chart[next].time + hitMs) / 1000;
      input::InputEvent e;
      e.type = input::EventType::KeyDown;
      e.key = keys[chart[next].direct];
      e.time = at;
      harness.Inject(e);
      e.type = input::EventType::KeyUp;
      // The release goes in along with its press but carries a later stamp, 30 ms for a tap, which
      // is already past the coming frame.
      e.time = at + (chart[next].length > 0 ? 0.3 : 0.03);
      harness.Inject(e);
      ++next;
    }
    harness.Frame();
    ++frames;
    // Waits for the last notes to leave before starting over. At 10,800 frames (180 s) the last
    // note is not yet due, so this matters only for longer runs.
    if (next == chart.size() && lanes.spawner->LiveNotes().empty()) restart();
  }
  state.counters["notes_on_screen"] = static_cast<double>(lanes.spawner->LiveNotes().size());
  // Iterations / 60 is the run's length at 60 fps; the rate divides it by the measured time and
  // the inversion flips that. If 10,800 frames take 1.8 s, 180 / 1.8 = 100 becomes 0.01 of a
  // frame.
  state.counters["of_16.7ms"] = benchmark::Counter(static_cast<double>(state.iterations()) / 60.0,
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["judged"] = static_cast<double>(lanes.controller->tally.Judged());
  state.counters["missed"] = static_cast<double>(lanes.controller->tally.miss);
}
// The fixed count keeps the library from choosing its own, so each run covers the same stretch of
// the chart and the judged and missed counts stay comparable.
BENCHMARK(BM_BattleFrame)->Unit(benchmark::kMicrosecond)->Iterations(60 * 180);

}  // namespace

BENCHMARK_MAIN();
