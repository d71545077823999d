// The heard-position clock on a simulated sound card: 48 kHz nominal, 512-frame periods, callbacks
// a little late (0..0.5 ms, as a woken thread is), read at frame moments between the callbacks.
#include "engine/audio/HeardClock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <vector>

using engine::audio::HeardClock;

namespace {

constexpr int kRate = 48000, kPeriod = 512;

struct Device {
  const char* name;
  double ppm = 0;
  bool pairs = false;  // the driver asks for two periods at once
  int missAt = -1;     // this period is never asked for (the card played silence)
  int stopAt = -1;     // no callback from this period on
};

struct Callback {
  double t;
  std::int64_t framesAfter;
};

struct SimRun {
  double settledWorstMs = 0;  // after 3 s, and 3 s after a missed period
  bool backwards = false;
  double lastAnswer = 0, lastFramesMixed = 0;
  double steppedMeanLagMs = 0;  // what reading the last callback's frames would lag by
};

SimRun Simulate(const Device& d, double seconds = 20) {
  const double rate = kRate * (1 + d.ppm * 1e-6), periodSec = kPeriod / rate;
  std::mt19937 rng(5);
  std::uniform_real_distribution<double> late(0, 0.0005);
  std::vector<Callback> calls;
  const int periods = static_cast<int>(seconds / periodSec);
  std::int64_t mixed = 0;
  for (int k = 0; k < periods && (d.stopAt < 0 || k < d.stopAt); ++k) {
    if (k == d.missAt) continue;
    // With pairs, an odd period is asked for right after the even one before it.
    const double due = d.pairs && k % 2 ? calls.back().t - late(rng) + 0.0001 : k * periodSec;
    mixed += kPeriod;
    calls.push_back({due + late(rng), mixed});
  }
  // Frames mixed by moment t on an exact line through the periods' due moments.
  auto truth = [&](double t) {
    double f = t * rate + kPeriod;
    if (d.missAt >= 0 && t >= d.missAt * periodSec) f -= kPeriod;
    return f;
  };
  HeardClock clock;
  clock.Reset(kRate, kPeriod);
  SimRun run;
  size_t next = 0;
  double previous = -1e300, lagSum = 0;
  int lagCount = 0;
  for (double t = 0.001; t < seconds; t += 1.0 / 60 + 0.0007 * std::sin(t * 13)) {
    while (next < calls.size() && calls[next].t <= t) {
      clock.OnCallback(calls[next].t, calls[next].framesAfter);
      ++next;
    }
    const std::optional<double> f = clock.FramesAt(t);
    if (!f) continue;
    if (*f < previous) run.backwards = true;
    previous = *f;
    run.lastAnswer = *f;
    run.lastFramesMixed = static_cast<double>(calls[next - 1].framesAfter);
    const bool stopped = d.stopAt >= 0 && t >= d.stopAt * periodSec;
    const bool settling = t < 3 || (d.missAt >= 0 && t >= d.missAt * periodSec && t < d.missAt * periodSec + 3);
    if (!settling && !stopped) {
      run.settledWorstMs = std::max(run.settledWorstMs, std::fabs(*f - truth(t)) / rate * 1000);
      lagSum += (truth(t) - run.lastFramesMixed) / rate * 1000;
      ++lagCount;
    }
  }
  run.steppedMeanLagMs = lagCount ? lagSum / lagCount : 0;
  return run;
}

TEST(HeardClock, FollowsTheCardBetweenCallbacksWithinHalfAMillisecondAndNeverBackwards) {
  for (const Device& d :
       {Device{"exact rate", 0}, Device{"+250 ppm", 250}, Device{"-250 ppm", -250},
        Device{"callbacks in pairs", 0, true}, Device{"pairs at +250 ppm", 250, true},
        Device{"a missed period", 0, false, 600}, Device{"a missed period at -250 ppm", -250, false, 600}}) {
    const SimRun run = Simulate(d);
    EXPECT_LE(run.settledWorstMs, 0.5) << d.name;
    EXPECT_FALSE(run.backwards) << d.name;
    std::printf("%-28s settled worst %.3f ms (the last callback's frames lag %.2f ms on average)\n", d.name,
                run.settledWorstMs, run.steppedMeanLagMs);
  }
}

TEST(HeardClock, ACardThatStopsStopsThePositionWithinAPeriodOfWhatWasMixed) {
  const SimRun run = Simulate({"stops", 0, false, -1, 500}, 12);
  EXPECT_FALSE(run.backwards);
  EXPECT_LE(run.lastAnswer, run.lastFramesMixed + kPeriod);
  EXPECT_GE(run.lastAnswer, run.lastFramesMixed) << "it got as far as the card did";
}

TEST(HeardClock, ACardThatStartsAgainIsFollowedAgainWithoutStepsBack) {
  HeardClock clock;
  clock.Reset(kRate, kPeriod);
  const double periodSec = double(kPeriod) / kRate;
  std::int64_t mixed = 0;
  double previous = -1, t = 0;
  for (int k = 0; k < 400; ++k, t += periodSec) clock.OnCallback(t, mixed += kPeriod);
  t += 2.0;  // two seconds without a callback, then the card runs on from where it stopped
  for (int k = 0; k < 400; ++k, t += periodSec) {
    clock.OnCallback(t, mixed += kPeriod);
    const double f = *clock.FramesAt(t + periodSec / 2);
    EXPECT_GE(f, previous);
    previous = f;
  }
  EXPECT_NEAR(previous, double(mixed) + kPeriod / 2.0, 1.0) << "back on the card's line";
  EXPECT_FALSE(HeardClock{}.FramesAt(0)) << "nothing before the first callback";
}

}  // namespace
