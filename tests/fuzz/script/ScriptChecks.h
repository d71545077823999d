#pragma once
// What the headless script reader must keep for any text (shared by the fuzz target and the unit
// test that replays its seeds): a refused script names itself and a line it has; a loaded one runs
// on the virtual clock, over a small scene, until its end or a time limit, without a crash; a
// failed expectation names the script too. Answers "" or what went wrong.
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/platform/Runtime.h"
#include "engine/platform/ScriptRunner.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

namespace script_checks {

inline std::string CheckScript(std::string_view bytes) {
  using namespace engine::platform;
  const std::string text(bytes);
  const std::string name = "fuzz.txt";
  ScriptRunner runner;
  std::string error;
  if (!runner.LoadText(text, name, error)) {
    if (error.rfind(name + ":", 0) != 0) return "a refusal does not name the script: " + error;
    size_t used = 0;
    long line = 0;
    try {
      line = std::stol(error.substr(name.size() + 1), &used);
    } catch (...) { return "a refusal does not name a line: " + error; }
    const long lines = static_cast<long>(std::count(text.begin(), text.end(), '\n')) + 1;
    if (line < 1 || line > lines)
      return "a refusal names line " + std::to_string(line) + " of " + std::to_string(lines);
    return "";
  }
  auto& sm = engine::SceneManager::Instance();
  sm.Register("Fuzz", [](engine::Scene& s) {
    auto* title = s.CreateRoot("Title");
    title->AddChild(engine::Node::Create("Button"));
  });
  sm.Register("Other", [](engine::Scene& s) { s.CreateRoot("Voice"); });
  auto backend = CreateHeadlessBackend();
  BackendConfig config;
  config.wantGl = false;
  backend->Init(config);
  Runtime::Options o;
  o.headless = true;
  o.fixedDt = 0.25;  // long waits and time-outs pass within the limit
  o.maxSeconds = 20;
  auto& rt = Runtime::Instance();
  rt.Init(std::move(backend), o);
  ScriptProbes probes;  // answers of the kind the application's probes give
  probes.tapPoint = [](engine::Node* n) -> std::optional<engine::Vec2> {
    if (n->Name() == "Button") return engine::Vec2{10, 20};
    return std::nullopt;
  };
  probes.scrollIntoView = [](engine::Node*) { return false; };
  probes.text = [](engine::Node* n) -> std::optional<std::string> { return n->Name(); };
  probes.audioPosition = [](engine::Node*) -> std::optional<double> { return Runtime::Instance().Time().realTime; };
  probes.muted = [](engine::Node* n) -> std::optional<bool> { return n->Name() == "Voice"; };
  probes.pref = [](const std::string& key) -> std::optional<std::string> {
    if (key == "coins") return "5";
    return std::nullopt;
  };
  probes.screenshot = [](const std::string&) { return false; };
  runner.SetProbes(probes);
  runner.Attach();
  rt.AddHook(Phase::Time, [] {
    if (Runtime::Instance().Time().realTime >= 2 && engine::SceneManager::Instance().ActiveSceneName() == "Fuzz")
      engine::SceneManager::Instance().LoadScene("Other");
  });
  sm.LoadScene("Fuzz");
  rt.Run();
  rt.Shutdown();
  if (runner.Failed() && runner.FailureMessage().rfind(name + ":", 0) != 0)
    return "a failure does not name the script: " + runner.FailureMessage();
  return "";
}

}  // namespace script_checks
