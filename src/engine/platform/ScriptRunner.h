#pragma once
// Headless scripts: one step per line; '#' at the start of a line or after a blank starts a comment.
//   wait SECONDS | wait-scene NAME [TIMEOUT] | tap NODE | tap-at X Y | key down|up|press KEY
//   drag X1 Y1 X2 Y2 SECONDS                  (pressed, moved once a frame, released; the script waits)
//   at-audio NODE SECONDS key down|up KEY     (a watcher: the script goes on at once)
//   expect-scene NAME | expect-pref KEY VALUE | expect-text NODE TEXT | screenshot FILE | quit
// Steps run at the start of frames, as many as are due; a screenshot (of the frame then drawn) is the
// last step of its frame, so it shows what the steps before it did and none of the steps after it.
// The first failed expectation ends the run with status 1 and one line naming the script line, what
// was expected and what was found; a malformed line is reported at load with its line number
// (status 2).
#include "engine/core/Math.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Node;
}

namespace engine::platform {

// What the runner asks of the modules above it (wired by the application).
struct ScriptProbes {
  // Canvas point to tap for a node; empty when the node is not interactable.
  std::function<std::optional<Vec2>(Node*)> tapPoint;
  // Brings a node inside scroll views into view; answers whether anything moved.
  std::function<bool(Node*)> scrollIntoView;
  std::function<std::optional<std::string>(Node*)> text;
  std::function<std::optional<double>(Node*)> audioPosition;  // seconds
  std::function<std::optional<bool>(Node*)> muted;            // the node's audio source is muted
  std::function<std::optional<std::string>(const std::string& key)> pref;
  // Queues a capture of the frame being rendered; answers false when there is no renderer.
  std::function<bool(const std::string& file)> screenshot;
};

struct ScriptStep {
  int line = 0;
  std::string op;
  std::vector<std::string> args;
};

class ScriptRunner {
 public:
  // Parses a script; answers false and sets `error` ("script.txt:7: ...") for a malformed line.
  bool Load(const std::string& path, std::string& error);
  bool LoadText(const std::string& text, const std::string& name, std::string& error);
  void SetProbes(ScriptProbes probes) { probes_ = std::move(probes); }
  // Installs the runner into the runtime's FrameStart phase.
  void Attach();
  // Runs due steps; called once per frame by the hook.
  void Step();
  // True when a step takes a screenshot (a headless run then needs to draw).
  bool TakesScreenshots() const;
  bool Failed() const { return failed_; }
  bool Finished() const { return next_ >= steps_.size(); }
  const std::string& FailureMessage() const { return failure_; }

 private:
  struct Watcher {
    int line;
    std::string node;
    double seconds;
    bool down;
    std::string key;
  };
  struct Drag {
    double start, end;
    bool atEnd;  // the pointer has reached the end point; it is released at the next frame
  };
  bool RunStep(const ScriptStep& s);  // answers false to wait (step not finished)
  void Fail(int line, const std::string& expected, const std::string& found);
  Node* FindTappable(const std::string& name, Vec2& point);
  Node* FindActive(const std::string& name);
  void CheckWatchers();

  std::string name_;
  std::vector<ScriptStep> steps_;
  size_t next_ = 0;
  ScriptProbes probes_;
  std::vector<Watcher> watchers_;
  std::vector<std::pair<double, std::function<void()>>> later_;  // releases for taps and key presses
  double waitUntil_ = -1;
  std::optional<Drag> drag_;
  bool failed_ = false;
  std::string failure_;
};

}  // namespace engine::platform
