// Cost of the flow phases of one frame: 500 tweens (400 on their own, 100 inside 25 sequences)
// and 200 timed sequences waiting on seconds, frames and conditions, stepped by the runtime's frame
// at 60 frames per second over an empty scene (the rest of the frame adds its small fixed cost).
// "pct_of_16.7ms" is the time per frame as a percentage of a 60 fps frame.
#include "support/FrameHarness.h"
#include "engine/core/Math.h"
#include "engine/flow/Clock.h"
#include "engine/flow/Scheduler.h"
#include "engine/flow/TweenManager.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <random>
#include <vector>

namespace {

using namespace engine::flow;
using engine::Color;
using engine::Vec3;

constexpr double kFrameSec = 1.0 / 60;

// MakeTweens captures raw pointers to these elements, so the vectors must not be resized while
// tweens run. The first 100 vecs belong to standalone tweens, the last 100 to the sequences.
struct Targets {
  std::vector<float> floats = std::vector<float>(200);
  std::vector<Vec3> vecs = std::vector<Vec3>(200, Vec3(1));
  std::vector<Color> colors = std::vector<Color>(100);
};

// Never returns, so each started task stays in the scheduler's running count. The seed fixes its
// wait lengths from run to run, and flag is held by reference, so it must outlive the task.
Task Waits(int seed, bool& flag) {
  std::mt19937 rng(static_cast<unsigned>(seed));
  std::uniform_real_distribution<double> wait(0.05, 0.8);
  for (;;) {
    co_await Seconds(wait(rng));
    co_await NextFrame();
    co_await Until([&flag] { return flag; });
    co_await RealSeconds(wait(rng) / 4);
    co_await EndOfFrame();
  }
}

void MakeTweens(TweenManager& tweens, Targets& t) {
  const Ease eases[] = {Ease::OutQuad, Ease::InOutSine, Ease::OutBack, Ease::Linear, Ease::OutBounce};
  for (int i = 0; i < 200; ++i) {
    float* f = &t.floats[static_cast<size_t>(i)];
    // Durations run from 0.3 to 0.9 s (i = 6 gives 0.3 + 6 * 0.1), so the tweens don't all turn
    // back on the same frame.
    tweens.To<float>([f] { return *f; }, [f](float v) { *f = v; }, 1.0f, 0.3 + i % 7 * 0.1)
        .SetEase(eases[i % 5])
        .SetLoops(-1, LoopType::Yoyo)
        .SetTarget(f);
  }
  for (int i = 0; i < 100; ++i) {
    Vec3* v = &t.vecs[static_cast<size_t>(i)];
    tweens.To<Vec3>([v] { return *v; }, [v](Vec3 s) { *v = s; }, Vec3(1.7f), 0.5 + i % 3 * 0.25)
        .SetLoops(-1, LoopType::Restart)
        .SetTarget(v);
  }
  for (int i = 0; i < 100; ++i) {
    Color* c = &t.colors[static_cast<size_t>(i)];
    tweens.To<Color>([c] { return *c; }, [c](Color x) { *c = x; }, Color{0.5f, 0.2f, 0.9f, 0.0f}, 1.0)
        .SetLoops(-1, LoopType::Yoyo)
        .SetTarget(c);
  }
  for (int s = 0; s < 25; ++s) {
    Sequence seq = tweens.CreateSequence();
    for (int k = 0; k < 4; ++k) {
      // The index peaks at 100 + 24 * 4 + 3 = 199, the last element.
      Vec3* v = &t.vecs[static_cast<size_t>(100 + s * 4 + k)];
      Tween step = tweens.To<Vec3>([v] { return *v; }, [v](Vec3 x) { *v = x; }, Vec3(1.2f), 0.25).SetTarget(v);
      // Steps 0 and 2 are appended, 1 and 3 joined to the step before them, which makes two pairs
      // of 0.25 s ahead of the 0.1 s interval.
      if (k % 2) {
        seq.Join(step);
      } else {
        seq.Append(step);
      }
    }
    seq.AppendInterval(0.1).AppendCallback([] {}).SetLoops(-1, LoopType::Restart);
  }
}

void BM_FlowFrame(benchmark::State& state) {
  testsupport::FrameHarness frames;
  auto& services = engine::GetServices();
  Scheduler& scheduler = services.scheduler;
  TweenManager& tweens = services.tweens;
  Targets targets;
  bool flag = false;
  int owner = 0;
  MakeTweens(tweens, targets);
  for (int i = 0; i < 200; ++i) scheduler.Start(&owner, Waits(i, flag));
  for (int i = 0; i < 120; ++i) {  // settle into the steady state
    flag = !flag;
    frames.Frame(kFrameSec);
  }
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    flag = (services.clock.Now().frameCount % 3) != 0;
    frames.Frame(kFrameSec);
  }
  const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
  benchmark::DoNotOptimize(targets.floats.data());
  if (scheduler.RunningCount() != 200 || tweens.ActiveCount() != 425) state.SkipWithError("lost tweens or tasks");
  scheduler.StopAllOwnedBy(&owner);
  tweens.KillAll();  // they point into `targets`
  // Wall time of the timed loop, so the figure reads as a plain percentage.
  state.counters["pct_of_16.7ms"] = 100 * spent.count() / (static_cast<double>(state.iterations()) * 0.0167);
}
BENCHMARK(BM_FlowFrame);

}  // namespace

BENCHMARK_MAIN();
