/*
 * Runs the program as a sequence of frames over one shared Runtime. Run repeats Step and waits on
 * the backend between frames, while Step wraps one Frame in the quit and time-limit checks. Events
 * pumped late in a frame or during that wait collect in pending_ and are merged by time into the
 * next frame. Init has to come first, since Frame uses the backend without a null test.
 */
#include "engine/platform/Runtime.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneManager.h"

#include <algorithm>

namespace engine::platform {

Runtime& Runtime::Instance() {
  static Runtime runtime;
  return runtime;
}

void Runtime::Init(std::unique_ptr<Backend> backend, const Options& options) {
  backend_ = std::move(backend);
  options_ = options;
  // A xorshift state of zero stays zero for good, so seed 0 runs as seed 1.
  rng_ = options.seed ? options.seed : 1;
  quit_ = false;
  time_ = {};
  lastFrameStart_ = backend_->RealTime();
}

void Runtime::AddHook(Phase phase, std::function<void()> hook) {
  hooks_[static_cast<int>(phase)].push_back(std::move(hook));
}

void Runtime::InjectEvent(input::InputEvent event) { pending_.push_back(std::move(event)); }

void Runtime::RunPhase(Phase p) {
  auto& list = hooks_[static_cast<int>(p)];
  for (size_t i = 0; i < list.size(); ++i) list[i]();
}

void Runtime::PumpInto(std::vector<input::InputEvent>& out) {
  if (!options_.headless) backend_->PumpEvents(out);
}

double Runtime::NextDt() {
  double dt = options_.fixedDt;
  if (options_.dtJitter > 0) {
    // xorshift64*: a reproducible jitter for a given seed.
    rng_ ^= rng_ >> 12;
    rng_ ^= rng_ << 25;
    rng_ ^= rng_ >> 27;
    // The top 53 bits over 2^53 give u in [0, 1); u = 0.75 with a jitter of 0.002 adds 0.001 s.
    double u = static_cast<double>((rng_ * 2685821657736338717ULL) >> 11) / 9007199254740992.0;
    dt += (2 * u - 1) * options_.dtJitter;
  }
  // The floor keeps the virtual clock moving forward even when the jitter exceeds fixedDt.
  return std::max(dt, 0.001);
}

void Runtime::HandleSystemEvents(const std::vector<input::InputEvent>& events) {
  for (const auto& e : events) {
    if (e.type == input::EventType::Quit) RequestQuit(status_);
    if (e.type == input::EventType::KeyDown && e.key == "F11") backend_->ToggleFullscreen();
    bool pause = e.type == input::EventType::FocusLost, resume = e.type == input::EventType::FocusGained;
    // A repeated focus event changes nothing; paused_ is set before the hooks run, so they read
    // the new state.
    if ((pause && !paused_) || (resume && paused_)) {
      paused_ = pause;
      RunPhase(Phase::Pause);
    }
  }
}

void Runtime::Frame() {
  std::vector<input::InputEvent> events;
  if (!options_.headless) backend_->PumpEvents(events);
  RunPhase(Phase::FrameStart);  // may inject
  events.insert(events.end(), pending_.begin(), pending_.end());
  pending_.clear();
  // Stable, so events with equal stamps keep their order, this frame's pumped ones ahead of the
  // pending ones.
  std::stable_sort(events.begin(), events.end(), [](auto& a, auto& b) { return a.time < b.time; });
  HandleSystemEvents(events);
  input::Input::Instance().BeginFrame(std::move(events));

  double now = backend_->RealTime();
  time_.dt = time_.frame == 0 ? 0.0 : std::min(now - lastFrameStart_, 0.1);
  // Virtual steps are not clamped: a 0.25 s step stays 0.25, where a real clock would give 0.1.
  if (options_.headless && time_.frame > 0) time_.dt = now - lastFrameStart_;
  lastFrameStart_ = now;
  // Later events are pumped after this moment (or, from a script, stamped after the last frame).
  input::Input::Instance().SetStampHorizon(lateStamps_ ? time_.realTime : now);
  // Set only after the horizon above, which may need the previous frame's time.
  time_.realTime = now;
  RunPhase(Phase::Time);
  RunPhase(Phase::Async);
  SceneManager::Instance().Step();
  frame::RunStarts();
  frame::RunUpdates();
  RunPhase(Phase::Sequences);
  RunPhase(Phase::Tweens);
  frame::RunLateUpdates();
  PumpInto(pending_);
  RunPhase(Phase::Render);
  RunPhase(Phase::EndOfFrame);
  // The swap may block for a refresh: presses made while the frame was drawn, and during the swap,
  // are stamped on either side of it rather than at the next frame's pump.
  PumpInto(pending_);
  backend_->Present();
  PumpInto(pending_);
  frame::DestroyPending();
  RunPhase(Phase::Commit);
  ++time_.frame;
}

bool Runtime::Step() {
  if (quit_) return false;
  Frame();
  // Tested after the frame, so the one that reaches the limit is completed; quit_ and status_ stay
  // as they were.
  if (options_.maxSeconds > 0 && time_.realTime >= options_.maxSeconds) {
    log::Info("run stopped after {:.1f} s (--max-seconds)", time_.realTime);
    return false;
  }
  return !quit_;
}

int Runtime::Run() {
  std::vector<input::InputEvent> early;
  while (Step()) {
    // Counted from the frame's start: at 60 fps, 10 ms of work leaves about 6.7 ms to wait.
    double next = options_.headless ? lastFrameStart_ + NextDt() : lastFrameStart_ + 1.0 / options_.targetFps;
    early.clear();
    backend_->WaitUntil(next, early);
    for (auto& e : early) pending_.push_back(std::move(e));
  }
  RunPhase(Phase::Quit);
  return status_;
}

#ifndef __EMSCRIPTEN__
void Runtime::RunThen(std::function<void(int status)> finished) { finished(Run()); }
#endif

void Runtime::RequestQuit(int status) {
  quit_ = true;
  status_ = status;
}

void Runtime::Shutdown() {
  // Scenes and pending destroys go first, while the backend still exists.
  SceneManager::Instance().Shutdown();
  frame::DestroyPending();
  if (backend_) backend_->Shutdown();
  backend_.reset();
  for (auto& h : hooks_) h.clear();
  ++hookEpoch_;
}

}  // namespace engine::platform
