#pragma once
// Per-frame input state built from the frame's events: keys held, pressed and released this
// frame, the pointer, and the ordered list of this frame's events with their timestamps for code
// that judges by the moment of a press rather than by the frame that handles it.
#include "engine/input/InputEvent.h"

#include <set>
#include <string>
#include <vector>

namespace engine::input {

class Input {
 public:
  static Input& Instance();

  // Starts a frame with these events (in time order).
  void BeginFrame(std::vector<InputEvent> events);
  const std::vector<InputEvent>& Events() const { return events_; }

  bool GetKey(const std::string& key) const { return held_.count(key) != 0; }
  bool GetKeyDown(const std::string& key) const { return down_.count(key) != 0; }
  bool GetKeyUp(const std::string& key) const { return up_.count(key) != 0; }
  // Time stamp of this frame's first press of the key (or -1).
  double KeyDownTime(const std::string& key) const;

  Vec2 PointerPosition() const { return pointer_; }
  bool PointerHeld() const { return pointerHeld_; }
  bool PointerDown() const { return pointerDown_; }
  bool PointerUp() const { return pointerUp_; }
  Vec2 Wheel() const { return wheel_; }

  // Drops held keys and pointer (on focus loss, so nothing stays stuck).
  void ReleaseAll();
  // While captured (a full-screen advertisement over the game), key events do not reach the game:
  // the keys held when the capture starts are released at the next frame, and none is pressed
  // until it ends. Pointer input is left to the interface's blockers.
  void SetKeysCaptured(bool captured);
  bool KeysCaptured() const { return keysCaptured_; }
  // Keys pressed this frame while captured: for the screen that holds the capture (Escape closes it).
  bool CapturedKeyDown(const std::string& key) const { return capturedDown_.count(key) != 0; }

  // The earliest stamp (runtime clock, seconds) that an event not delivered yet may still carry.
  // Whatever is decided by time alone (a note passing its miss line) is decided no later than this,
  // so that a press on its way is judged against the world as it stood at the press. Infinite (no
  // bound: decide at the frame) unless the runtime or a test sets it.
  double StampHorizon() const { return stampHorizon_; }
  void SetStampHorizon(double t) { stampHorizon_ = t; }

 private:
  std::vector<InputEvent> events_;
  std::set<std::string> held_, down_, up_, capturedDown_;
  Vec2 pointer_{0, 0}, wheel_{0, 0};
  bool pointerHeld_ = false, pointerDown_ = false, pointerUp_ = false;
  bool keysCaptured_ = false, releaseKeys_ = false;
  double stampHorizon_ = 1e300;
};

}  // namespace engine::input
