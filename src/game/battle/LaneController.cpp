#include "game/battle/LaneController.h"

#include "engine/anim/Animator.h"
#include "engine/render/Material.h"
#include "engine/scene/Services.h"
#include "engine/ui/Drawables.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Tweens.h"
#include "game/battle/AnimCharacter.h"
#include "game/battle/AnimatorImage.h"
#include "game/battle/Haptics.h"
#include "game/battle/LaneInput.h"
#include "game/battle/NoteItem.h"
#include "game/battle/NoteSkins.h"
#include "game/battle/NoteSpawnController.h"
#include "game/battle/ObjectPool.h"
#include "game/core/GameConfig.h"
#include "game/framework/GameSignals.h"
#include "game/rules/BattleClock.h"
#include "game/rules/Judge.h"
#include "game/rules/NoteGeometry.h"

#include <algorithm>
#include <string>

namespace battle {

namespace {

bool ValidLane(int32_t d) { return d >= 0 && d < 4; }

// A uniform scale that keeps a receptor turned the way it is (rising notes turn the receptors over
// inside lanes turned over, so that they show upright).
engine::Vec3 Upright(const engine::Node& receptor, float s) { return {s, receptor.localScale.y < 0 ? -s : s, s}; }

void PlayOn(engine::anim::Animator* a, const std::string& state) {
  if (!a) return;
  a->SetEnabled(true);
  a->Play(state);
  if (auto* shown = a->node().GetComponent<AnimatorImage>()) shown->Refresh();
}

void SetMask(engine::ui::RectMask* mask, bool on) {
  if (mask) mask->SetEnabled(on);
}

}  // namespace

void LaneController::OnEnable() {
  Signals::Get<AddNewNoteSignal>().Listen(this, &LaneController::OnAddNewNote, engine::Until::Disabled);
  Signals::Get<RemoveNoteSignal>().Listen(this, &LaneController::OnRemoveNote, engine::Until::Disabled);
  Signals::Get<OnEatLongNoteSignal>().Listen(this, &LaneController::OnEatLongNote, engine::Until::Disabled);
}

double LaneController::NowMs() const {
  // Until the battle clock starts, the spawner's own time stands in, and 0 when there is no
  // spawner.
  if (clock && clock->Started()) return clock->SpawnMs();
  return noteSpawnController ? noteSpawnController->time : 0.0;
}

NoteItem* LaneController::Front(int32_t direct) const {
  const auto& q = listNoteItem[static_cast<size_t>(direct)];
  return q.empty() ? nullptr : q.front();
}

void LaneController::Update() {
  const bool paused = GameConfig::BattlePause;
  if (input) {
    // Taken even while paused, so presses made during the pause are dropped rather than replayed.
    const std::vector<LaneEvent> events = input->TakeEvents();
    if (!paused) {
      for (const LaneEvent& e : events) {
        const double atMs = clock && clock->Started() ? clock->SpawnMsAt(e.time) : NowMs();
        if (noteSpawnController) noteSpawnController->CatchUp(atMs);
        if (e.down) {
          Judgement hit;
          bool judgedNow = false;
          if (onPress) {
            auto keep = std::move(onJudged);
            onJudged = [&](const Judgement& j) {
              hit = j;
              judgedNow = true;
              if (keep) keep(j);
            };
            OnNoteDown(e.lane, atMs);
            onJudged = std::move(keep);
            onPress(e, atMs, judgedNow ? &hit : nullptr);
          } else {
            OnNoteDown(e.lane, atMs);
          }
        } else {
          OnNoteUp(e.lane, atMs);
        }
      }
    }
  }
  if (paused) return;
  if (isWaitBFIdle) {
    deltaDt += engine::DeltaTime();
    if (deltaDt >= timeLoopNoteBF) PlayBfIdle();
  }
}

void LaneController::OnNoteDown(int32_t direct) { OnNoteDown(direct, NowMs()); }
void LaneController::OnNoteUp(int32_t direct) { OnNoteUp(direct, NowMs()); }

void LaneController::OnNoteDown(int32_t direct, double atMs) {
  if (!ValidLane(direct)) return;
  const size_t lane = static_cast<size_t>(direct);

  // Press feedback, whether or not anything can be hit.
  if (engine::anim::Animator* receptor = listNote[lane]) {
    engine::ui::KillTweens(&receptor->node());
    PlayOn(receptor, ArrowState(noteIdx, direct));
    engine::ui::DOScale(&receptor->node(), Upright(receptor->node(), ReceptorPressScale(noteIdx)), 0.1);
  }
  if (engine::anim::Animator* effect = listEffect[lane]) {
    effect->node().localEulerDegrees.z = std::uniform_real_distribution<float>(0.f, 360.f)(random_);
    PlayOn(effect, EffectState(effectIdx, direct));
  }

  NoteItem* n = Front(direct);
  // A press stamped before its frame may come before the note had entered the zone.
  if (!n || !n->HittableAt(atMs)) return;

  LightImpactTap();
  if (pendingIdle_) {
    engine::StopCoroutine(pendingIdle_);
    pendingIdle_ = {};
  }
  const bool sustain = n->length > 0;
  if (sustain) {
    timeLoopNoteBF = std::max(n->length / 1000.f, 0.15f);
    isWaitBFIdle = true;
  } else {
    isWaitBFIdle = false;
  }
  const std::string pose = std::to_string(direct);
  if (n->gfNote) {
    if (gfCharacter) gfCharacter->Play(pose, sustain);
  } else {
    if (bfCharacter) bfCharacter->Play(pose, sustain);
    deltaDt = 0;
    HitFlash(bfCharacter);
  }

  const ScreenMetrics m = noteSpawnController ? noteSpawnController->metrics : ScreenMetrics{};
  const EatType type = JudgeByDistance(DistanceFromHitLine(n->DepthAt(atMs), m), m);
  if (sustain) {
    // The press judgement is not used: a hold is judged by how long it is held.
    SetMask(listMask[lane], true);
    n->status = NoteItemStatus::EATING;
    listTimeClick[lane] = atMs;
    return;
  }
  const double offsetMs = atMs - n->HitLineMs();
  SpawnEatEffect(direct, type);
  tally.Apply(type);
  listNoteItem[lane].pop_front();
  n->Eat();
  Judged({direct, type, false, atMs, offsetMs});
}

void LaneController::OnNoteUp(int32_t direct, double atMs) {
  if (!ValidLane(direct)) return;
  const size_t lane = static_cast<size_t>(direct);

  // Release feedback, always.
  if (engine::anim::Animator* receptor = listNote[lane]) {
    engine::ui::KillTweens(&receptor->node());
    PlayOn(receptor, ReceptorState(noteIdx, direct));
    receptor->node().localScale = Upright(receptor->node(), kReceptorReleaseScale);
    engine::ui::DOScale(&receptor->node(), Upright(receptor->node(), 1.f), 0.1);
  }
  SetMask(listMask[lane], false);

  NoteItem* n = Front(direct);
  if (!n || n->status != NoteItemStatus::EATING) return;

  pendingIdle_ = engine::Invoke(*this, n->length / 1000.0, [this] {
    pendingIdle_ = {};
    PlayBfIdle();
  });
  const double heldMs = atMs - listTimeClick[lane];
  const EatType type = JudgeHold(heldMs, n->duration);
  SpawnEatEffect(direct, type);
  tally.Apply(type);
  listNoteItem[lane].pop_front();
  n->Eat();
  Judged({direct, type, true, atMs, heldMs});
}

// Uses the release path even if the key is still down, so the receptor and the mask also return to
// rest.
void LaneController::OnEatLongNote(int32_t direct) {
  if (!ValidLane(direct)) return;
  NoteItem* n = Front(direct);
  // The tail has fully passed: the hold ends at that moment, not at the frame that noticed it.
  OnNoteUp(direct, n && n->status == NoteItemStatus::EATING ? n->HoldEndMs() : NowMs());
}

void LaneController::OnAddNewNote(NoteItem* noteItem) {
  if (!noteItem || !ValidLane(noteItem->direct)) return;
  // Front relies on notes being announced in spawn order, since nothing sorts them here.
  listNoteItem[static_cast<size_t>(noteItem->direct)].push_back(noteItem);
}

void LaneController::OnRemoveNote(int32_t direct) {
  if (!ValidLane(direct)) return;
  auto& q = listNoteItem[static_cast<size_t>(direct)];
  // The missed note is normally the first of the lane; it is not when a tap passes under a long
  // note that is still held at the front, and removing the front then would strand the hold.
  auto missed = std::find_if(q.begin(), q.end(), [](NoteItem* n) { return n->status == NoteItemStatus::MISS; });
  // When no note is marked MISS, the front one is taken. With an empty lane the miss still counts,
  // stamped with the current time.
  if (missed == q.end() && !q.empty()) missed = q.begin();
  double atMs = NowMs();
  if (missed != q.end()) {
    const NoteItem* n = *missed;
    const ScreenMetrics m = noteSpawnController ? noteSpawnController->metrics : ScreenMetrics{};
    // The moment of the miss is worked out from the note's travel rather than the frame: a miss
    // depth of 1200 at a speed of 0.8 puts it 1500 ms after the spawn.
    atMs = n->spawnTimeMs + MissDepth(n->length, m) / m.v;
    q.erase(missed);
  }
  SpawnEatEffect(direct, EatType::MISS);
  tally.Apply(EatType::MISS);
  MissFlash(bfCharacter);
  Judged({direct, EatType::MISS, false, atMs, 0});
}

void LaneController::Judged(const Judgement& j) {
  // The callback is optional, and each caller has already moved the tally and taken the note off
  // its queue.
  if (onJudged) onJudged(j);
}

}  // namespace battle
