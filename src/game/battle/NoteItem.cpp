/*
 * Turns a pooled object into a moving, judged note and back again. The spawner sets spawner_ and
 * spawnTimeMs and then calls SetData, which dresses the note and announces it. After that, Step
 * works out the depth afresh from the elapsed time and acts on the answer of battle::CheckNote.
 * ReturnToPool clears spawner_, the mark of a live note, so code that runs after a signal has to
 * test it again.
 */
#include "game/battle/NoteItem.h"

#include "engine/anim/Animator.h"
#include "engine/ui/Drawables.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Tweens.h"
#include "game/battle/AnimatorImage.h"
#include "game/battle/NoteSkins.h"
#include "game/battle/NoteSpawnController.h"
#include "game/core/PelmPlayerPrefs.h"
#include "game/framework/GameSignals.h"
#include "game/rules/NoteGeometry.h"

#include <algorithm>

void NoteItem::SetData(int32_t direct_, float lenght, float dur, const std::string& charToSwap_, bool gfNote_) {
  direct = direct_;
  length = lenght;
  duration = dur;
  charToSwap = charToSwap_;
  gfNote = gfNote_;

  const int skin = Pelm::PelmPlayerPrefs::GetInt(Pelm::IntPrefs::NOTE, 0);
  if (arrow) {
    arrow->SetEnabled(true);
    arrow->Play(battle::ArrowState(skin, direct));
    if (auto* shown = arrow->node().GetComponent<AnimatorImage>()) shown->Refresh();
    const float s = battle::ArrowScale(skin);
    // Lanes turned over for upward scrolling keep their arrows upright.
    arrow->node().localScale = {s, spawner_ && spawner_->scrollUp ? -s : s, 1};
  }
  if (tailRender) {
    const int index = battle::TailSpriteIndex(skin, direct);
    if (index >= 0 && index < static_cast<int>(listTailSprite.size()) && listTailSprite[static_cast<size_t>(index)])
      tailRender->sprite = listTailSprite[static_cast<size_t>(index)];
    // Only the picture is stretched by the scroll speed: a length of 300 at speed 1.5 is drawn 450
    // high, while `length` stays 300 for the status checks.
    if (auto* rt = tailRender->node().GetComponent<engine::ui::RectTransform>())
      rt->sizeDelta.y = length * (spawner_ ? spawner_->scrollSpeed : 1.f);
    // Set for taps too, since a reused object may still show the tail of an earlier long note.
    tailRender->SetEnabled(length > 0);
  }
  type = length > 0 ? NoteItemType::LONG : NoteItemType::SHORT;
  // Reset before the dispatch, because listeners receive the note itself and a reused one still
  // carries the ATE or MISS of its last use.
  status = NoteItemStatus::MOVING;

  Signals::Get<AddNewNoteSignal>().Dispatch(this);
}

float NoteItem::DepthAt(double clockMs) const {
  return battle::DepthAt(clockMs - spawnTimeMs, spawner_ ? spawner_->metrics : battle::ScreenMetrics{});
}

double NoteItem::HoldEndMs() const {
  const auto& m = spawner_ ? spawner_->metrics : battle::ScreenMetrics{};
  return spawnTimeMs + battle::HoldEndDepth(length, m) / m.v;
}

double NoteItem::HitLineMs() const {
  const auto& m = spawner_ ? spawner_->metrics : battle::ScreenMetrics{};
  return spawnTimeMs + battle::HitLineDepth(m) / m.v;
}

// The status may come from a step to a later moment than ms, so the depth at ms is tested as well;
// a press stamped before the note reached the zone is refused.
bool NoteItem::HittableAt(double ms) const {
  if (status != NoteItemStatus::CANEAT) return false;
  const auto& m = spawner_ ? spawner_->metrics : battle::ScreenMetrics{};
  return DepthAt(ms) >= battle::ZoneDepth(m);
}

void NoteItem::Step(double clockMs, double decidedMs) {
  if (!spawner_) return;
  const battle::ScreenMetrics& m = spawner_->metrics;
  const double elapsed = clockMs - spawnTimeMs;
  const float depth = battle::DepthAt(elapsed, m);
  const float drawn = battle::DepthAt(elapsed + spawner_->visualOffsetMs, m);
  const double decidedElapsed = std::min(decidedMs, clockMs) - spawnTimeMs;
  const float decidedDepth = battle::DepthAt(decidedElapsed, m);
  const float speed = spawner_->scrollSpeed;
  node().localPosition = {0, -(speed == 1.f ? drawn : battle::ShownDepth(drawn, m, speed)), node().localPosition.z};

  // At most: entering the zone, then (same step, after a long jump) the miss; a hold end once.
  for (int i = 0; i < 2 && spawner_; ++i) {
    // With clockMs 1000 and decidedMs 980, a moving note enters the zone by its depth at 1000, but
    // the second turn judges the miss by its depth at 980.
    switch (battle::CheckNote(status, status == NoteItemStatus::MOVING ? depth : decidedDepth, length, m)) {
      case battle::NoteCheck::None:
        // The break leaves only the switch; setting i to 2 is what ends the loop.
        i = 2;
        break;
      case battle::NoteCheck::EnterZone:
        status = NoteItemStatus::CANEAT;
        if (!charToSwap.empty()) {
          if (gfNote) Signals::Get<SwapGfCharSignal>().Dispatch(charToSwap);
          else Signals::Get<SwapBfCharSignal>().Dispatch(charToSwap);
        }
        break;
      case battle::NoteCheck::Miss:
        engine::ui::KillTweens(&node());
        status = NoteItemStatus::MISS;
        Signals::Get<RemoveNoteSignal>().Dispatch(direct);
        ReturnToPool();
        return;
      case battle::NoteCheck::HoldEnd:
        Signals::Get<OnEatLongNoteSignal>().Dispatch(direct);  // the lane controller eats it in this call
        i = 2;
        break;
    }
  }
  // A listener of the hold end may have returned the note already, which clears spawner_; the test
  // keeps the end-of-lane check to notes still in play.
  if (spawner_ && decidedElapsed >= m.TravelMs()) ReturnToPool();
}

void NoteItem::Eat() {
  status = NoteItemStatus::ATE;
  engine::ui::KillTweens(&node());
  ReturnToPool();
}

void NoteItem::ReturnToPool() {
  if (!spawner_) return;
  NoteSpawnController* s = spawner_;
  // Cleared before Release, so a repeated call stops at the test above and the spawner's snapshot
  // walk skips this note.
  spawner_ = nullptr;
  s->Release(this);
}

void NoteItem::RemapReferences(const engine::NodeMap& map) {
  arrow = RemapComponent(arrow, map);
  tail = RemapComponent(tail, map);
  tailRender = RemapComponent(tailRender, map);
}
