#pragma once
// Spawns the player's notes: walks the note list on the spawn clock and, when a note's time has come,
// takes a note object from the pool onto its lane's anchor (at most one per frame, so notes of one
// time come out on consecutive frames; each starts as far down its lane as its lateness says). Then
// it steps every note on screen to the clock, in LateUpdate, after the lanes have judged this frame's
// presses; CatchUp lets a press bring the notes to its own moment first.
//
//   spawner->clock = &battleClock;                       // optional: otherwise frame time drives it
//   spawner->StartSpawn(song.bfNotes, startTimeWithCurChar);
//
// Nothing moves, spawns or changes status while GameConfig::BattlePause is set.
#include "engine/scene/Component.h"
#include "game/charts/Note.h"
#include "game/rules/ScreenMetrics.h"

#include <array>
#include <cstdint>
#include <vector>

class NoteItem;
class ObjectPool;
namespace battle {
class BattleClock;
}

class NoteSpawnController : public engine::Component {
 public:
  // --- set up with the scene ---
  std::array<engine::Node*, 4> listTrans{};  // spawn anchor of each lane (notes become their children)
  ObjectPool* pool = nullptr;                // found on this node when the scene starts if not set
  double visualOffsetMs = 0;                 // notes are drawn this much further on (the display's delay)
  battle::BattleClock* clock = nullptr;      // the battle's clocks; without one, frame time drives `time`
  battle::ScreenMetrics metrics = battle::ScreenMetrics::ForHeight(1920);
  bool metricsFromWindow = true;  // take `metrics` from the window at Awake
  // How notes are drawn (the player's settings): distances to the hit line times `scrollSpeed`, and
  // arrows upright when the lanes are turned over for upward scrolling. Judging never reads them.
  float scrollSpeed = 1.f;
  bool scrollUp = false;

  // --- state ---
  std::vector<Note> listNotes;  // the notes to spawn, earliest first
  bool startSpawn = false;
  int32_t noteIdx = 0;  // next note to spawn
  float time = 0;       // the spawn clock, ms

  // Starts spawning `notes` with the spawn clock at `time` ms (and starts the battle clock if set).
  void StartSpawn(std::vector<Note> notes, float time);
  // Spawns one note now; note.length is rewritten to the visible tail in ms.
  void Spawn(Note& note);
  // Runs the status checks of every note on screen at spawn-clock moment clockMs (before a press).
  void CatchUp(double clockMs);
  // The notes on screen, in spawn order.
  const std::vector<NoteItem*>& LiveNotes() const { return live_; }

  void Awake() override;
  void Start() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  friend class NoteItem;
  void Release(NoteItem* note);  // a note went back to the pool
  void StepNotes(double clockMs, double decidedMs);
  std::vector<NoteItem*> live_;
  std::vector<NoteItem*> stepping_;
};
