// Frame overhead: 2,000 active nodes with an updating component, 500 running tweens and 200 timed
// sequences, stepped by the runtime's frame with the engine's frame hooks (headless, nothing drawn). "of_16.7ms" is the
// time per frame as a fraction of a 60 fps frame (printed with an SI prefix: "2.8m" is 0.0028). Run: cmake --preset
// bench && cmake --build --preset bench
// && build/bench/tests/bench/engine/bench_frame
#include "support/FrameHarness.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Services.h"
#include "engine/ui/Tweens.h"

#include <benchmark/benchmark.h>

namespace {

using namespace engine;

struct Spinner : Component {
  void Update() override { node().localEulerDegrees.z += 90.f * DeltaTime(); }
};

struct Waiter : Component {
  void Start() override {
    StartCoroutine(*this, [this]() -> flow::Task {
      for (int i = 0;; ++i) {
        co_await flow::Seconds(0.05 + 0.01 * (i % 7));
        node().localPosition.y += 0.01f;
        co_await flow::NextFrame();
      }
    });
  }
};

void BuildBusyScene(Scene& s) {
  Node* root = s.CreateRoot("root");
  for (int i = 0; i < 2000; ++i) {
    auto n = Node::Create("n" + std::to_string(i));
    n->AddComponent<Spinner>();
    if (i < 200) n->AddComponent<Waiter>();
    Node* raw = root->AddChild(n);
    if (i < 500) ui::DOLocalMove(raw, {1.f * (i % 10), 2, 0}, 1.0 + (i % 5) * 0.1).SetLoops(-1, flow::LoopType::Yoyo);
  }
}

void BM_Frame(benchmark::State& state) {
  testsupport::FrameHarness frames;
  auto& sv = GetServices();
  SceneManager::Instance().Register("busy", BuildBusyScene);
  SceneManager::Instance().LoadScene("busy");
  frames.Frames(2);
  for (auto _ : state) frames.Frame();
  state.counters["components"] = static_cast<double>(frame::LiveComponentCount());
  state.counters["tweens"] = static_cast<double>(sv.tweens.ActiveCount());
  state.counters["sequences"] = static_cast<double>(sv.scheduler.RunningCount());
  state.counters["of_16.7ms"] = benchmark::Counter(static_cast<double>(state.iterations()) / 60.0,
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Frame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
