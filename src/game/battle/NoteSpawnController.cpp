#include "game/battle/NoteSpawnController.h"

#include "engine/core/Log.h"
#include "engine/scene/Services.h"
#include "game/battle/NoteItem.h"
#include "game/battle/ObjectPool.h"
#include "game/battle/WindowMetrics.h"
#include "game/core/GameConfig.h"
#include "game/rules/BattleClock.h"
#include "game/rules/NoteGeometry.h"

#include <algorithm>

void NoteSpawnController::Awake() {
  if (metricsFromWindow) metrics = battle::WindowMetrics();
}

void NoteSpawnController::Start() {
  if (!pool) pool = node().GetComponent<ObjectPool>();
}

void NoteSpawnController::StartSpawn(std::vector<Note> notes, float startMs) {
  // The walk takes notes in list order; a list that is not in time order (one chart moves opponent
  // notes to the end of the player's list) would otherwise hold them back until the walk gets there.
  std::stable_sort(notes.begin(), notes.end(), NoteTimeLess);
  listNotes = std::move(notes);
  noteIdx = 0;
  time = startMs;
  startSpawn = true;
  if (clock) clock->Start(startMs, battle::LeadInMs(metrics));
}

void NoteSpawnController::Spawn(Note& note) {
  if (note.direct < 0 || note.direct > 3 || !listTrans[static_cast<size_t>(note.direct)]) {
    engine::log::Error("note at {} ms has no lane {}", note.time, note.direct);
    return;
  }
  if (!pool) pool = node().GetComponent<ObjectPool>();
  if (!pool) {
    engine::log::Error("NoteSpawnController on {} has no pool of notes", node().Name());
    return;
  }
  const float tail = battle::TailLength(note.length, metrics);
  note.length = tail / metrics.v;

  engine::Node* anchor = listTrans[static_cast<size_t>(note.direct)];
  engine::Node* n = pool->Take(anchor->WorldPosition(), anchor);
  n->localPosition = {0, 0, 0};
  n->SetAsFirstSibling();
  auto* item = n->GetComponent<NoteItem>();
  if (!item) {
    engine::log::Error("the note template of {} has no NoteItem", node().Name());
    pool->Return(n);
    return;
  }
  item->spawner_ = this;
  item->spawnTimeMs = note.time;
  live_.push_back(item);
  item->SetData(note.direct, tail, note.length, note.charToSwap, note.isGfNote);
}

void NoteSpawnController::CatchUp(double clockMs) {
  if (GameConfig::BattlePause) return;
  StepNotes(clockMs, clockMs);
}

void NoteSpawnController::StepNotes(double clockMs, double decidedMs) {
  // A step may return notes to the pool (and a signal listener may eat others): walk a snapshot.
  stepping_ = live_;
  for (NoteItem* n : stepping_)
    if (n->spawner_ == this) n->Step(clockMs, decidedMs);
}

void NoteSpawnController::Release(NoteItem* note) {
  live_.erase(std::remove(live_.begin(), live_.end(), note), live_.end());
  if (pool) pool->Return(&note->node());
}

void NoteSpawnController::LateUpdate() {
  if (GameConfig::BattlePause) return;
  const bool clocked = clock && clock->Started();
  if (clocked) time = static_cast<float>(clock->SpawnMs());
  if (startSpawn) {
    if (noteIdx < static_cast<int32_t>(listNotes.size()) && time >= listNotes[static_cast<size_t>(noteIdx)].time) {
      Spawn(listNotes[static_cast<size_t>(noteIdx)]);
      ++noteIdx;
    }
    if (noteIdx >= static_cast<int32_t>(listNotes.size())) startSpawn = false;
  }
  // Misses and ends of holds wait for presses still on their way (stamped before the frame).
  if (clocked) StepNotes(clock->SpawnMs(), clock->DecidedMs());
  else StepNotes(time, time);
  if (!clocked) time += engine::DeltaTime() * 1000.f;
}

void NoteSpawnController::OnDestroy() {
  // Notes still on screen go with the scene; they must not call back into a spawner that is gone.
  for (NoteItem* n : live_) n->spawner_ = nullptr;
  live_.clear();
}
