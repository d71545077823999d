/*
 * Owns the running tweens and moves them once per frame. To, Virtual and CreateSequence pass a new
 * core to Adopt, which lists it and returns a weak handle. Update adds the frame's delta to each
 * eligible core and calls its Advance, which sets values and runs callbacks. A kill only marks the
 * core; its entry stays listed until the end of an Update, so the walks here skip killed and
 * parented entries.
 */
#include "engine/flow/TweenManager.h"

#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "engine/flow/detail/TweenCore.h"

#include <algorithm>
#include <cmath>

namespace engine::flow {

using detail::SequenceCore;
using detail::TweenCore;
using detail::ValueTween;

TweenManager::TweenManager(const Clock& clock) : clock_(clock) {}

TweenManager::~TweenManager() {
  // Clearing the back pointers keeps a core that outlives the manager from calling Retarget on it
  // when killed.
  for (auto& t : tweens_) {
    if (t->IsSequence()) {
      static_cast<SequenceCore&>(*t).DetachManager();
    } else {
      t->manager = nullptr;
    }
  }
}

Tween TweenManager::Adopt(std::shared_ptr<TweenCore> core, double durationSec) {
  // A refused length becomes 0, so the tween goes straight to its end on its first step.
  if (!std::isfinite(durationSec) || durationSec < 0) {
    log::Error("tween: duration of {} s refused (must be finite and not negative); using 0", durationSec);
    durationSec = 0;
  }
  core->duration = durationSec;
  core->manager = this;
  // Counted from the frame it was made in: it first moves on the next frame, by that frame's delta.
  core->createdFrame = clock_.Now().frameCount;
  tweens_.push_back(core);
  return Tween(core);
}

// To sees TweenCore only as a forward declaration, so these overloads create the typed core for
// it. Each type in kIsTweenValue needs one here.
std::shared_ptr<TweenCore> TweenManager::Make(std::function<float()> g, std::function<void(float)> s, float end) {
  return std::make_shared<ValueTween<float>>(std::move(g), std::move(s), end);
}
std::shared_ptr<TweenCore> TweenManager::Make(std::function<int()> g, std::function<void(int)> s, int end) {
  return std::make_shared<ValueTween<int>>(std::move(g), std::move(s), end);
}
std::shared_ptr<TweenCore> TweenManager::Make(std::function<Vec2()> g, std::function<void(Vec2)> s, Vec2 end) {
  return std::make_shared<ValueTween<Vec2>>(std::move(g), std::move(s), end);
}
std::shared_ptr<TweenCore> TweenManager::Make(std::function<Vec3()> g, std::function<void(Vec3)> s, Vec3 end) {
  return std::make_shared<ValueTween<Vec3>>(std::move(g), std::move(s), end);
}
std::shared_ptr<TweenCore> TweenManager::Make(std::function<Vec4()> g, std::function<void(Vec4)> s, Vec4 end) {
  return std::make_shared<ValueTween<Vec4>>(std::move(g), std::move(s), end);
}
std::shared_ptr<TweenCore> TweenManager::Make(std::function<Color()> g, std::function<void(Color)> s, Color end) {
  return std::make_shared<ValueTween<Color>>(std::move(g), std::move(s), end);
}

Tween TweenManager::Virtual(float from, float to, double durationSec, std::function<void(float)> onValue) {
  ENG_ASSERT(onValue && "TweenManager::Virtual needs a function that receives the value");
  // The getter answers the constant `from`, so the usual reading of the start value works without
  // a real property.
  return To<float>([from] { return from; }, std::move(onValue), to, durationSec);
}

Sequence TweenManager::CreateSequence() {
  // Starts with length 0; placing items on the core extends it.
  auto core = std::make_shared<SequenceCore>();
  Tween t = Adopt(core, 0);
  return Sequence(t.core_);
}

// Moves one count from the old target to the new one; null on either side means no target. Entries
// are erased at zero, so a key's presence alone means a live tween.
void TweenManager::Retarget(const void* from, const void* to) {
  if (from) {
    auto it = targetCounts_.find(from);
    if (it != targetCounts_.end() && --it->second <= 0) targetCounts_.erase(it);
  }
  if (to) ++targetCounts_[to];
}

void TweenManager::Update() {
  ENG_ASSERT(!updating_ && "TweenManager::Update called from inside a tween callback");
  updating_ = true;
  const FrameTime& now = clock_.Now();
  // Tweens made during this walk are appended and wait for the next frame anyway.
  const size_t n = tweens_.size();
  // Walks by index because callbacks may append and reallocate the vector. The raw pointer stays
  // valid, as entries are erased only after the walk.
  for (size_t i = 0; i < n; ++i) {
    TweenCore* t = tweens_[i].get();
    if (t->killed || t->parent || t->paused || t->completed || t->createdFrame >= now.frameCount) continue;
    t->elapsed += t->ignoreTimeScale ? now.unscaledDeltaTime : now.deltaTime;
    // With a delay of 0.5 and frames of 0.2, elapsed reaches 0.2 and 0.4 without a step, then 0.6
    // advances to position 0.1.
    if (t->elapsed + detail::kTweenEpsilon < t->delay) continue;
    t->Advance(std::max(0.0, t->elapsed - t->delay));
  }
  updating_ = false;
  // Killed tweens, and tweens that moved into a sequence, leave the list (handles then expire).
  std::erase_if(tweens_, [](const std::shared_ptr<TweenCore>& t) { return t->killed || t->parent; });
}

int TweenManager::KillTweensOf(const void* target, bool complete) {
  if (!target || !targetCounts_.count(target)) return 0;
  int count = 0;
  const size_t n = tweens_.size();
  for (size_t i = 0; i < n; ++i) {
    TweenCore* t = tweens_[i].get();
    if (t->killed || t->parent) continue;
    if (t->target == target) {
      if (complete) {
        t->CompleteAndKill();
      } else {
        t->Kill();
      }
      // A matching sequence counts as one; the children that die with it are not added.
      ++count;
    } else if (t->IsSequence()) {
      count += static_cast<SequenceCore&>(*t).KillChildrenOf(target);
    }
  }
  return count;
}

void TweenManager::KillAll(bool complete) {
  // The size is taken first, so tweens made by callbacks during this walk survive it.
  const size_t n = tweens_.size();
  for (size_t i = 0; i < n; ++i) {
    TweenCore* t = tweens_[i].get();
    if (t->killed || t->parent) continue;
    if (complete) {
      t->CompleteAndKill();
    } else {
      t->Kill();
    }
  }
}

bool TweenManager::IsTweening(const void* target) const { return target && targetCounts_.count(target) != 0; }

size_t TweenManager::ActiveCount() const {
  // Entries killed or moved into a sequence since the last Update are still listed and must be
  // left out.
  return static_cast<size_t>(
      std::count_if(tweens_.begin(), tweens_.end(), [](const auto& t) { return !t->killed && !t->parent; }));
}

}  // namespace engine::flow
