#pragma once
// The player's side of a battle: what a lane press or release does, how it is judged against the
// first note of the lane, how each judgement moves the score, the counters and health, and the
// feedback of each judgement (receptor and press effect, judgement pictures, the player character's
// pose and material flashes, the held tail's mask, a haptic tap).
//
// Each frame, in Update, it takes the frame's lane events (LaneInput) in the order they happened and,
// for each, brings the notes to the event's own moment on the spawn clock (NoteSpawnController::
// CatchUp) before judging it: a press is judged by where its note was when the key went down, not
// where it is when the frame handles it. Notes are stepped to the frame afterwards, in LateUpdate.
//
// Listens, while enabled: AddNewNoteSignal -> OnAddNewNote, RemoveNoteSignal -> OnRemoveNote,
// OnEatLongNoteSignal -> the end of a hold (OnNoteUp at the moment the tail fully passed).
// The battle scene reads `tally` (score, counters, health) and sets the current characters.
#include "engine/flow/Scheduler.h"
#include "engine/scene/Component.h"
#include "game/rules/BattleScore.h"
#include "game/rules/BattleTypes.h"
#include "game/rules/ScreenMetrics.h"

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <random>

namespace engine::anim {
class Animator;
}
namespace engine::render {
struct Sprite;
}
namespace engine::ui {
class RectMask;
class SpriteRenderer;
}  // namespace engine::ui
class AnimCharacter;
class NoteItem;
class NoteSpawnController;
class ObjectPool;

namespace battle {

class BattleClock;
class LaneInput;
struct LaneEvent;

// One judged note, for the battle's statistics and timing checks.
struct Judgement {
  int32_t lane = 0;
  EatType type = EatType::MISS;
  bool hold = false;    // a long note's hold (type judged by held time)
  double atMs = 0;      // spawn-clock moment of the press, release or miss
  double offsetMs = 0;  // press: how far the press was from the hit line (negative = early); hold: held ms
};

class LaneController : public engine::Component {
 public:
  // --- set up with the scene ---
  std::array<engine::anim::Animator*, 4> listNote{};    // lane receptors
  std::array<engine::anim::Animator*, 4> listEffect{};  // per-lane press effects
  std::array<engine::ui::RectMask*, 4> listMask{};      // hide the part of a held tail past the receptor
  std::array<ObjectPool*, 4> listPoolEatEffect{};       // judgement pictures of each lane
  std::array<std::shared_ptr<const engine::render::Sprite>, 5> listEatEffectSprite{};  // by EatType
  NoteSpawnController* noteSpawnController = nullptr;
  BattleClock* clock = nullptr;  // without one the spawner's `time` is the clock
  LaneInput* input = nullptr;    // without one only direct calls press lanes
  int32_t noteIdx = 0;           // equipped note skin (NOTE)
  int32_t effectIdx = 0;         // equipped press effect (EFFECT)
  bool battleAsDad = false;

  // --- the characters shown now (the battle scene updates them on swaps) ---
  AnimCharacter* bfCharacter = nullptr;  // the player's singer
  AnimCharacter* gfCharacter = nullptr;  // the side character, if any

  // --- state ---
  BattleScore tally;                                  // score, sick..miss, health
  std::array<std::deque<NoteItem*>, 4> listNoteItem;  // per lane, the notes on screen in spawn order
  std::array<double, 4> listTimeClick{};              // per lane, spawn-clock ms the long note was pressed
  float timeLoopNoteBF = 0;                           // s a held pose lasts before idle
  bool isWaitBFIdle = false;                          // the player's idle return is armed
  float deltaDt = 0;                                  // s since it was armed
  std::function<void(const Judgement&)> onJudged;     // every judgement, after the tally moved
  // Every press taken from `input`: its event, its spawn-clock moment, and its judgement if it hit.
  std::function<void(const LaneEvent&, double atMs, const Judgement* hit)> onPress;

  // A lane is pressed / released now, or at spawn-clock moment atMs.
  void OnNoteDown(int32_t direct);
  void OnNoteDown(int32_t direct, double atMs);
  void OnNoteUp(int32_t direct);
  void OnNoteUp(int32_t direct, double atMs);
  // Signal listeners.
  void OnAddNewNote(NoteItem* noteItem);
  void OnRemoveNote(int32_t direct);
  void OnEatLongNote(int32_t direct);
  // Shows a judgement picture on the lane, rising and fading over 0.5 s.
  void SpawnEatEffect(int32_t direct, EatType type);
  // Puts a character's material effects back to rest (nothing without a sprite).
  void ResetBulkEffect(engine::ui::SpriteRenderer* spr);
  // The player (and the side character) return to "idle"; the idle return is disarmed.
  void PlayBfIdle();
  // Spawn clock now.
  double NowMs() const;
  // Seeds the press effect's random turn (tests).
  void SeedEffects(uint32_t seed) { random_.seed(seed); }

  void OnEnable() override;
  void Update() override;

 private:
  NoteItem* Front(int32_t direct) const;
  void Judged(const Judgement& j);
  void HitFlash(AnimCharacter* singer);
  void MissFlash(AnimCharacter* singer);
  engine::flow::TaskHandle pendingIdle_;
  std::mt19937 random_{20240601u};
};

}  // namespace battle
