/*
 * Parses a line-based script into steps and plays it against the running engine, injecting input
 * events and comparing scenes, nodes, audio and prefs with what the script expects. Loading checks
 * ops, argument counts and argument forms, so the running half converts arguments without testing
 * them again. Attach hooks Step into the start of frames, where due releases go out first, then
 * audio watchers, then as many steps as can finish. An unfinished step keeps its place and is run
 * again next frame, its progress held in waitUntil_ or drag_. The first failure stops the script
 * and requests a quit with status 1.
 */
#include "engine/platform/ScriptRunner.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/Runtime.h"
#include "engine/scene/SceneManager.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <sstream>

namespace engine::platform {
namespace {

// Minimum and maximum argument counts per step ("rest" steps join their last arguments).
struct Shape {
  size_t min, max;
};
// Each op listed here needs its own branch in RunStep, which passes over an op it does not know as
// if it had succeeded.
const std::map<std::string, Shape>& Shapes() {
  static const std::map<std::string, Shape> shapes = {
      {"wait", {1, 1}},          {"wait-scene", {1, 2}}, {"tap", {1, 1}},          {"tap-at", {2, 2}},
      {"key", {2, 2}},           {"at-audio", {5, 5}},   {"expect-scene", {1, 1}}, {"expect-pref", {2, 2}},
      {"expect-text", {2, 2}},   {"screenshot", {1, 1}}, {"quit", {0, 0}},         {"wait-audio", {2, 3}},
      {"expect-active", {2, 2}}, {"drag", {5, 5}},       {"expect-muted", {2, 2}}, {"focus", {1, 1}}};
  return shapes;
}

// std::stod throws when the text does not start with a number or exceeds a double's range; both
// become false here. It also stops quietly at the first foreign character, so the used count is
// compared: "5s" uses 1 of 2 characters and is refused.
bool ParseDouble(const std::string& s, double& out) {
  try {
    size_t used = 0;
    out = std::stod(s, &used);
    return used == s.size() && std::isfinite(out);  // "inf" and "nan" would never end a wait
  } catch (...) { return false; }
}

// A canvas coordinate: a number a float holds.
bool ParseCoordinate(const std::string& s) {
  // RunStep passes the same text to std::stof, which throws on a value too large for a float: 1e39
  // fits a double but is refused here.
  double d = 0;
  return ParseDouble(s, d) && std::abs(d) <= std::numeric_limits<float>::max();
}

// Splits on blanks; a double-quoted argument may hold blanks. The last argument of expect-text
// and expect-pref is the rest of the line, so texts need no quotes.
std::vector<std::string> Split(const std::string& line, const std::string& op, size_t max, bool& unterminated) {
  // The caller passes the op's maximum count less one, so max is the index of the last argument.
  // For expect-text that is 1: the first word is the node and the remainder is one text. For
  // screenshot it is 0, so the whole remainder is the file name.
  std::vector<std::string> out;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && isspace(static_cast<unsigned char>(line[i]))) ++i;
    if (i >= line.size()) break;
    bool restOfLine = (op == "expect-text" || op == "expect-pref" || op == "screenshot") && out.size() == max;
    // Tested before the rest-of-line case, so a last argument that begins with a quote ends at its
    // closing quote; words after it count as extra arguments and fail the count check.
    if (line[i] == '"') {
      size_t end = line.find('"', i + 1);
      if (end == std::string::npos) {
        unterminated = true;
        end = line.size();
      }
      out.push_back(line.substr(i + 1, end - i - 1));
      i = end + 1;
    } else if (restOfLine) {
      std::string rest = line.substr(i);
      while (!rest.empty() && isspace(static_cast<unsigned char>(rest.back()))) rest.pop_back();
      out.push_back(rest);
      break;
    } else {
      size_t end = i;
      while (end < line.size() && !isspace(static_cast<unsigned char>(line[end]))) ++end;
      out.push_back(line.substr(i, end - i));
      i = end;
    }
  }
  return out;
}

}  // namespace

bool ScriptRunner::Load(const std::string& path, std::string& error) {
  std::error_code ec;
  std::ifstream in(path);
  // A directory can open as a stream on some systems and then yield no text, which would pass as a
  // script without steps.
  if (!in || std::filesystem::is_directory(path, ec)) {
    error = path + ": cannot be read";
    return false;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  return LoadText(ss.str(), path, error);
}

bool ScriptRunner::LoadText(const std::string& text, const std::string& name, std::string& error) {
  name_ = name;
  steps_.clear();
  std::istringstream in(text);
  std::string raw;
  int lineNo = 0;
  while (std::getline(in, raw)) {
    ++lineNo;
    // '#' starts a comment at the start of a line or after a blank ("<color=#ff0000>" is text).
    for (size_t h = raw.find('#'); h != std::string::npos; h = raw.find('#', h + 1))
      if (h == 0 || isspace(static_cast<unsigned char>(raw[h - 1]))) {
        // The cut is made before quotes are looked at, so a blank followed by '#' ends the line
        // even inside a quoted argument.
        raw.resize(h);
        break;
      }
    std::istringstream first(raw);
    std::string op;
    // A blank or comment-only line adds no step, but it has been counted, so reported line numbers
    // match the script.
    if (!(first >> op)) continue;
    auto shape = Shapes().find(op);
    if (shape == Shapes().end()) {
      error = name + ":" + std::to_string(lineNo) + ": unknown step '" + op + "'";
      return false;
    }
    std::string rest = raw.substr(raw.find(op) + op.size());
    bool unterminated = false;
    ScriptStep step{lineNo, op, Split(rest, op, shape->second.max - 1, unterminated)};
    const auto& a = step.args;
    std::string problem;
    double d = 0;
    // One chain of tests, so that the count is settled before any argument is indexed; the checks
    // below rely on that order.
    if (unterminated) problem = "a quote is not closed";
    else if (a.size() < shape->second.min || a.size() > shape->second.max) problem = "wrong number of arguments";
    else if (op == "wait" && (!ParseDouble(a[0], d) || d < 0)) problem = "'" + a[0] + "' is not a number of seconds";
    else if (op == "wait-scene" && a.size() == 2 && !ParseDouble(a[1], d)) problem = "bad timeout '" + a[1] + "'";
    else if (op == "tap-at" && (!ParseCoordinate(a[0]) || !ParseCoordinate(a[1])))
      problem = "coordinates must be numbers";
    else if (op == "drag" && (!ParseCoordinate(a[0]) || !ParseCoordinate(a[1]) || !ParseCoordinate(a[2]) ||
                              !ParseCoordinate(a[3]) || !ParseDouble(a[4], d) || d < 0))
      problem = "expected: drag X1 Y1 X2 Y2 SECONDS";
    else if (op == "key" && (a[0] != "down" && a[0] != "up" && a[0] != "press"))
      problem = "key takes down, up or press";
    else if (op == "key" && !input::IsKnownKey(a[1])) problem = "unknown key '" + a[1] + "'";
    else if (op == "focus" && a[0] != "lost" && a[0] != "gained") problem = "focus takes lost or gained";
    else if (op == "at-audio" &&
             (!ParseDouble(a[1], d) || a[2] != "key" || (a[3] != "down" && a[3] != "up") || !input::IsKnownKey(a[4])))
      problem = "expected: at-audio NODE SECONDS key down|up KEY";
    else if (op == "wait-audio" && (!ParseDouble(a[1], d) || (a.size() == 3 && !ParseDouble(a[2], d))))
      problem = "expected: wait-audio NODE SECONDS [TIMEOUT]";
    else if (op == "expect-active" && a[1] != "yes" && a[1] != "no") problem = "expected: expect-active NODE yes|no";
    else if (op == "expect-muted" && a[1] != "yes" && a[1] != "no") problem = "expected: expect-muted NODE yes|no";
    if (!problem.empty()) {
      error = name + ":" + std::to_string(lineNo) + ": " + problem + ": " + raw;
      return false;
    }
    steps_.push_back(std::move(step));
  }
  return true;
}

bool ScriptRunner::TakesScreenshots() const {
  return std::any_of(steps_.begin(), steps_.end(), [](const ScriptStep& s) { return s.op == "screenshot"; });
}

void ScriptRunner::Attach() {
  // The hook captures this, so the runner must stay alive and in place for as long as the runtime
  // may call it.
  Runtime::Instance().AddHook(Phase::FrameStart, [this] { Step(); });
  Runtime::Instance().AllowLateStamps(true);  // at-audio presses are stamped in the previous frame
}

void ScriptRunner::Fail(int line, const std::string& expected, const std::string& found) {
  // Later failures are dropped so that the message names the first cause. From here on Step
  // returns at its top, so pending releases and watchers no longer run either.
  if (failed_) return;
  failed_ = true;
  failure_ = name_ + ":" + std::to_string(line) + ": expected " + expected + ", found " + found;
  log::Error("script failed: {}", failure_);
  Runtime::Instance().RequestQuit(1);
}

Node* ScriptRunner::FindActive(const std::string& name) {
  auto& sm = SceneManager::Instance();
  Node* found = nullptr;
  auto search = [&](Scene* s) {
    if (!s) return;
    for (auto& r : s->Roots()) {
      r->Visit([&](const Node& n) {
        if (found || !n.ActiveInHierarchy()) return false;
        if (n.Name() == name) found = const_cast<Node*>(&n);
        return !found;
      });
      if (found) return;
    }
  };
  // The active scene wins when both scenes hold an active node of that name. FindTappable searches
  // them the other way round, so a tap and an expectation on one name can concern different nodes.
  search(sm.ActiveScene());
  if (!found) search(&sm.Persistent());
  return found;
}

Node* ScriptRunner::FindTappable(const std::string& name, Vec2& point) {
  auto& sm = SceneManager::Instance();
  Node* found = nullptr;
  auto search = [&](Scene* s) {
    if (!s) return;
    // Later roots draw on top (popups, overlays): search them first.
    for (auto it = s->Roots().rbegin(); it != s->Roots().rend() && !found; ++it) {
      (*it)->Visit([&](const Node& n) {
        // A matching name is not enough: a node without a tap point is passed over and the search
        // goes on, so it does not hide an interactable node of the same name.
        if (found || !n.ActiveInHierarchy()) return false;
        if (n.Name() == name && probes_.tapPoint)
          if (auto p = probes_.tapPoint(const_cast<Node*>(&n))) {
            found = const_cast<Node*>(&n);
            point = *p;
          }
        return !found;
      });
    }
  };
  search(&sm.Persistent());
  if (!found) search(sm.ActiveScene());
  return found;
}

void ScriptRunner::CheckWatchers() {
  auto& rt = Runtime::Instance();
  for (size_t i = 0; i < watchers_.size();) {
    Watcher& w = watchers_[i];
    Node* n = FindActive(w.node);
    // A missing node, probe or position all give an empty value, and the watcher is then kept and
    // tried again next frame.
    std::optional<double> pos = n && probes_.audioPosition ? probes_.audioPosition(n) : std::nullopt;
    if (pos && *pos >= w.seconds) {
      input::InputEvent e;
      e.type = w.down ? input::EventType::KeyDown : input::EventType::KeyUp;
      e.key = w.key;
      // The moment the source passed the position, on the runtime clock. The position is as the
      // previous frame left it, so it belongs to that frame's time (the runtime's, not the backend's).
      e.time = rt.Time().realTime - (*pos - w.seconds);
      // With a realTime of 10.00, a position of 2.03 and a wanted 2.00, the event is stamped 9.97.
      rt.InjectEvent(e);
      // The next watcher moves into slot i, so i stays. The reference w must not be used after
      // this.
      watchers_.erase(watchers_.begin() + static_cast<long>(i));
    } else {
      ++i;
    }
  }
}

void ScriptRunner::Step() {
  // Steps see the world as the previous frame left it, so nothing runs before the first frame.
  if (failed_ || Runtime::Instance().Time().frame == 0) return;
  double now = Runtime::Instance().GetBackend().RealTime();
  for (size_t i = 0; i < later_.size();) {
    if (later_[i].first <= now) {
      // Taken out and erased before the call, so each entry runs once and the loop does not depend
      // on what the call does to later_.
      auto fn = std::move(later_[i].second);
      later_.erase(later_.begin() + static_cast<long>(i));
      fn();
    } else {
      ++i;
    }
  }
  // Runs before the steps, so a watcher that at-audio adds in this frame is first checked in the
  // next.
  CheckWatchers();
  while (!failed_ && next_ < steps_.size()) {
    if (!RunStep(steps_[next_])) return;
    // A screenshot is of the frame drawn at the end of this one: the steps after it wait for the
    // next frame, or a key pressed right after the shot would already show in it.
    const bool shot = steps_[next_].op == "screenshot";
    ++next_;
    // Marks that no deadline is set, so the next timed step starts its own.
    waitUntil_ = -1;
    if (shot) break;
  }
  // Running out of steps is success, but the quit waits until queued releases are sent and the
  // watchers have fired. Nothing here times a watcher out, so one whose position is not reached
  // keeps the run going.
  if (next_ >= steps_.size() && !failed_ && watchers_.empty() && later_.empty() && !Runtime::Instance().QuitRequested())
    Runtime::Instance().RequestQuit(0);
}

bool ScriptRunner::RunStep(const ScriptStep& s) {
  auto& rt = Runtime::Instance();
  auto& sm = SceneManager::Instance();
  double now = rt.GetBackend().RealTime();
  const auto& a = s.args;
  // Copies of this lambda sit in later_ and run after RunStep has returned, so it may use the
  // runtime but not locals such as now or a.
  auto inject = [&](input::EventType type, const std::string& key, Vec2 pos, double t) {
    input::InputEvent e;
    e.type = type;
    e.key = key;
    e.position = pos;
    e.time = t;
    rt.InjectEvent(e);
  };
  if (s.op == "wait") {
    // Set on the first call only. Begun at 2.0, "wait 0.5" keeps 2.5 as its deadline over the
    // following frames; the 1e-9 forgives rounding in the clock.
    if (waitUntil_ < 0) waitUntil_ = now + std::stod(a[0]);
    return now >= waitUntil_ - 1e-9;
  }
  if (s.op == "wait-scene") {
    if (waitUntil_ < 0) waitUntil_ = now + (a.size() > 1 ? std::stod(a[1]) : 30.0);
    // Compared before the deadline, so a scene that arrives in the very last frame still passes.
    if (sm.ActiveSceneName() == a[0]) return true;
    if (now >= waitUntil_)
      Fail(s.line, "scene " + a[0],
           "scene " + (sm.ActiveSceneName().empty() ? "(none)" : sm.ActiveSceneName()) + " after the time-out");
    return false;
  }
  if (s.op == "tap" || s.op == "tap-at") {
    Vec2 p{0, 0};
    if (s.op == "tap") {
      // Looked up anew on each call, so after a scroll the tap uses the node's new point.
      Node* target = FindTappable(a[0], p);
      if (!target) {
        Fail(s.line, "an active, interactable node '" + a[0] + "'", "none");
        return false;
      }
      // A node scrolled out of its view is scrolled in first; the tap comes a frame later, once
      // lists that follow their scroll position have laid out.
      if (probes_.scrollIntoView && probes_.scrollIntoView(target)) return false;
    } else {
      p = {std::stof(a[0]), std::stof(a[1])};
    }
    inject(input::EventType::PointerDown, "", p, now);
    // Due just after now, and Step sends releases before it runs steps, so the release comes in a
    // later frame than the press. This step is already done, so following steps may run while the
    // pointer is down.
    later_.push_back({now + 1e-6, [inject, p, this] {
                        inject(input::EventType::PointerUp, "", p, Runtime::Instance().GetBackend().RealTime());
                      }});
    return true;
  }
  if (s.op == "drag") {
    // Pressed at the start, moved once a frame along the straight line, at the end point for one
    // frame, released the frame after: the next step runs once the pointer is up.
    const Vec2 from{std::stof(a[0]), std::stof(a[1])}, to{std::stof(a[2]), std::stof(a[3])};
    // The first call only presses. Even a drag of 0 seconds takes three frames: press, move to the
    // end, release.
    if (!drag_) {
      drag_ = Drag{now, now + std::stod(a[4]), false};
      inject(input::EventType::PointerDown, "", from, now);
      return false;
    }
    if (drag_->atEnd) {
      inject(input::EventType::PointerUp, "", to, now);
      // Without this the next drag step would find atEnd set and release at once instead of
      // pressing.
      drag_.reset();
      return true;
    }
    const double span = drag_->end - drag_->start;
    // For 0.5 seconds begun at 2.0, a frame at 2.25 gives 0.5, half way along, and a late one at
    // 2.7 is clamped to 1, the end point itself. A span of 0 counts as done, which avoids dividing
    // by it.
    const float f = span <= 0 ? 1.0f : static_cast<float>(std::clamp((now - drag_->start) / span, 0.0, 1.0));
    inject(input::EventType::PointerMove, "", from + (to - from) * f, now);
    drag_->atEnd = f >= 1.0f;
    return false;
  }
  if (s.op == "key") {
    if (a[0] == "down" || a[0] == "press") inject(input::EventType::KeyDown, a[1], {}, now);
    if (a[0] == "up") inject(input::EventType::KeyUp, a[1], {}, now);
    if (a[0] == "press") {
      std::string key = a[1];
      later_.push_back({now + 1e-6, [inject, key] {
                          inject(input::EventType::KeyUp, key, {}, Runtime::Instance().GetBackend().RealTime());
                        }});
    }
    return true;
  }
  if (s.op == "focus") {
    inject(a[0] == "lost" ? input::EventType::FocusLost : input::EventType::FocusGained, "", {}, now);
    return true;
  }
  if (s.op == "at-audio") {
    watchers_.push_back({s.line, a[0], std::stod(a[1]), a[3] == "down", a[4]});
    return true;
  }
  if (s.op == "wait-audio") {
    // A missing node or source is no failure before the deadline, so this step may be reached
    // before the sound starts.
    if (waitUntil_ < 0) waitUntil_ = now + (a.size() > 2 ? std::stod(a[2]) : 120.0);
    Node* n = FindActive(a[0]);
    std::optional<double> pos = n && probes_.audioPosition ? probes_.audioPosition(n) : std::nullopt;
    if (pos && *pos >= std::stod(a[1])) return true;
    if (now >= waitUntil_)
      Fail(s.line, a[0] + " playing past " + a[1] + " s",
           pos ? std::to_string(*pos) + " s after the time-out" : "no audio source after the time-out");
    return false;
  }
  if (s.op == "expect-active") {
    const bool want = a[1] == "yes", found = FindActive(a[0]) != nullptr;
    if (want != found)
      Fail(s.line, (want ? "an active node " : "no active node ") + a[0], found ? "an active one" : "none active");
    return true;
  }
  if (s.op == "expect-muted") {
    Node* n = FindActive(a[0]);
    std::optional<bool> muted = n && probes_.muted ? probes_.muted(n) : std::nullopt;
    const bool want = a[1] == "yes";
    // Without a known state both "yes" and "no" fail: a missing source does not count as not
    // muted.
    if (!muted || *muted != want)
      Fail(s.line, a[0] + (want ? " muted" : " not muted"),
           !muted   ? "no audio source"
           : *muted ? "muted"
                    : "not muted");
    return true;
  }
  if (s.op == "expect-scene") {
    if (sm.ActiveSceneName() != a[0]) Fail(s.line, "scene " + a[0], "scene " + sm.ActiveSceneName());
    return true;
  }
  if (s.op == "expect-pref") {
    std::optional<std::string> v = probes_.pref ? probes_.pref(a[0]) : std::nullopt;
    // Compared as text, so "1" and "1.0" differ.
    if (!v || *v != a[1]) Fail(s.line, "pref " + a[0] + " = " + a[1], v ? *v : std::string("(absent)"));
    return true;
  }
  if (s.op == "expect-text") {
    Node* n = FindActive(a[0]);
    std::optional<std::string> t = n && probes_.text ? probes_.text(n) : std::nullopt;
    if (!n) Fail(s.line, "text '" + a[1] + "' on " + a[0], "no active node " + a[0]);
    else if (!t || *t != a[1])
      Fail(s.line, "text '" + a[1] + "' on " + a[0], t ? "'" + *t + "'" : std::string("no text"));
    return true;
  }
  if (s.op == "screenshot") {
    // A shot that cannot be taken is only a warning, so a script can still pass without a
    // renderer.
    if (!probes_.screenshot || !probes_.screenshot(a[0]))
      log::Warn("{}:{}: no renderer, screenshot skipped", name_, s.line);
    return true;
  }
  if (s.op == "quit") {
    rt.RequestQuit(0);
    // Skips the remaining steps. Returning false keeps Step from moving next_ past the end.
    next_ = steps_.size();
    return false;
  }
  return true;
}

}  // namespace engine::platform
