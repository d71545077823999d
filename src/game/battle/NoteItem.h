#pragma once
// One of the player's notes on screen (a pooled object). The spawner gives it its data when it is
// due; from then on its depth follows the spawn clock (v units per ms since the note's time), and
// each step runs its status machine, in which a jump over several lines takes each in turn:
//
//   MOVING --(depth H - 520)--> CANEAT [SwapBfCharSignal / SwapGfCharSignal when tagged]
//   CANEAT --(miss depth)--> MISS [RemoveNoteSignal(lane)], back to the pool
//   CANEAT --(pressed: short)--> ATE (the lane controller eats and returns it)
//   CANEAT --(pressed: long)--> EATING --(hold end depth)--> [OnEatLongNoteSignal(lane)] --> ATE
//   any status --(end of the lane, 2H)--> back to the pool, without a signal
//
// SetData announces the note with AddNewNoteSignal so the lane controller queues it.
#include "engine/scene/Component.h"
#include "game/rules/BattleTypes.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine::anim {
class Animator;
}
namespace engine::render {
struct Sprite;
}
namespace engine::ui {
class Image;
class RectTransform;
}  // namespace engine::ui
class NoteSpawnController;

class NoteItem : public engine::Cloneable<NoteItem> {
 public:
  // --- set up with the template ---
  engine::anim::Animator* arrow = nullptr;  // the arrow head
  engine::anim::Animator* tail = nullptr;   // the sustain tail (may be absent)
  engine::ui::Image* tailRender = nullptr;  // the tail's picture; its rectangle's height is the tail length
  std::vector<std::shared_ptr<const engine::render::Sprite>> listTailSprite;  // lane + skin x 4

  // --- data of the current use ---
  NoteItemType type = NoteItemType::SHORT;
  NoteItemStatus status = NoteItemStatus::MOVING;
  int32_t direct = 0;      // lane 0..3
  float duration = 0;      // ms a long note is held (length / v); 0 for a tap
  float length = 0;        // tail length in layout units; 0 for a tap
  std::string charToSwap;  // "" or the character shown on this note's side when it becomes hittable
  bool gfNote = false;     // sung by the side character
  double spawnTimeMs = 0;  // spawn-clock moment the note was due (depth 0)

  // Initialises a freshly taken note (every field the status machine reads) and announces it.
  void SetData(int32_t direct, float lenght, float dur, const std::string& charToSwap, bool gfNote);

  // Depth below the spawn anchor when the spawn clock reads clockMs.
  float DepthAt(double clockMs) const;
  // Spawn-clock moment at which a held tail has fully passed (the end of a perfect hold).
  double HoldEndMs() const;
  // Spawn-clock moment at which the note crosses the hit line.
  double HitLineMs() const;
  // Moves the note to where clockMs puts it and runs its status checks: it becomes hittable by
  // clockMs, but is missed, its hold ended or its lane run out only by decidedMs (at most clockMs),
  // so that a press stamped before the frame still finds the note as it was at the press.
  void Step(double clockMs, double decidedMs);
  void Step(double clockMs) { Step(clockMs, clockMs); }
  // Hittable at spawn-clock moment ms: inside the zone by then and not eaten or missed.
  bool HittableAt(double ms) const;
  // Pressed short note or finished hold: ATE, tweens stopped, back to the pool.
  void Eat();
  // Back to the pool (idempotent); it stops being stepped.
  void ReturnToPool();
  // True from the spawner's Take until the note goes back to the pool.
  bool IsLive() const { return spawner_ != nullptr; }

  void RemapReferences(const engine::NodeMap& map) override;

 private:
  friend class NoteSpawnController;
  NoteSpawnController* spawner_ = nullptr;
};
