#pragma once
// A frame loop for flow tests: the clock, the scheduler and the tweens, stepped in frame order,
// and a listener that keeps the error lines written meanwhile.
#include "engine/core/Log.h"
#include "engine/flow/Clock.h"
#include "engine/flow/Scheduler.h"
#include "engine/flow/TweenManager.h"

#include <string>
#include <string_view>
#include <vector>

namespace flowtest {

inline constexpr double k64fps = 1.0 / 64;  // a binary fraction: frame times add up exactly

struct FlowHarness {
  engine::flow::Clock clock;
  engine::flow::Scheduler scheduler{clock};
  engine::flow::TweenManager tweens{clock};

  // One frame: time, timed sequences, tweens, end-of-frame sequences.
  void Frame(double dt = k64fps) {
    clock.Advance(dt);
    scheduler.Update();
    tweens.Update();
    scheduler.UpdateEndOfFrame();
  }
  void Frames(int n, double dt = k64fps) {
    for (int i = 0; i < n; ++i) Frame(dt);
  }
};

class ErrorLines {
 public:
  ErrorLines() {
    engine::log::SetListener([this](engine::log::Level level, std::string_view line) {
      if (level == engine::log::Level::Error) lines.emplace_back(line);
    });
  }
  ~ErrorLines() { engine::log::SetListener({}); }
  ErrorLines(const ErrorLines&) = delete;
  ErrorLines& operator=(const ErrorLines&) = delete;
  std::vector<std::string> lines;
};

}  // namespace flowtest
