#pragma once
// Runs frames of the scene tree and the frame services without a window or a runtime, in the order
// of the real loop: time, scene load step, Start, Update, timed sequences, tweens, LateUpdate,
// end-of-frame sequences, destroys. Scenes and the persistent scene are torn down afterwards.
// Log lines can be collected with CaptureLog.
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Services.h"

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

class SceneHarness {
 public:
  SceneHarness() {
    engine::ConnectServicesToScene();
    engine::GetServices().clock.SetTimeScale(1);
  }
  ~SceneHarness() {
    engine::SceneManager::Instance().Shutdown();
    engine::frame::DestroyPending();
    engine::log::SetListener({});
  }

  // One frame of `dt` seconds of real time.
  void Frame(double dt = 1.0 / 60.0) {
    auto& s = engine::GetServices();
    s.clock.Advance(dt);
    engine::SceneManager::Instance().Step();
    engine::frame::RunStarts();
    engine::frame::RunUpdates();
    s.scheduler.Update();
    s.tweens.Update();
    engine::frame::RunLateUpdates();
    s.scheduler.UpdateEndOfFrame();
    engine::frame::DestroyPending();
  }
  // Frames for about `seconds` of real time.
  void Run(double seconds, double dt = 1.0 / 60.0) {
    for (double t = 0; t < seconds - 1e-9; t += dt) Frame(dt);
  }
  // Registers and loads a scene now (at the next frame's load step).
  void Load(const std::string& name, engine::SceneManager::Builder builder) {
    engine::SceneManager::Instance().Register(name, std::move(builder));
    engine::SceneManager::Instance().LoadScene(name);
    Frame();
  }

  void CaptureLog() {
    engine::log::SetListener([this](engine::log::Level, std::string_view line) {
      std::lock_guard lock(mutex_);
      lines_.emplace_back(line);
    });
  }
  std::vector<std::string> Lines() {
    std::lock_guard lock(mutex_);
    return lines_;
  }
  int Count(const std::string& line) {
    int n = 0;
    for (const auto& l : Lines()) n += l == line ? 1 : 0;
    return n;
  }

 private:
  std::mutex mutex_;
  std::vector<std::string> lines_;
};
