#pragma once
// The animation driver of a singing character. Play(pose, loop) starts a pose ("idle", or the lane
// digits "0".."3") and lines the sprite up through the character's AnimOffset. A one-shot pose is
// watched: 0.15 s after it starts, the clip that is playing is sampled; once the pose has run for the
// clip's length the animator stops (its last frame stays on screen), and 0.15 s later "idle" plays.
// "idle" and held poses (loop true, for sustained notes) never return to idle by themselves; any
// Play interrupts whatever is pending. Without an animator, Play only applies the offset.
#include "engine/scene/Component.h"

#include <memory>
#include <string>

namespace engine::anim {
class Animator;
}
namespace engine::render {
class Material;
}
namespace engine::ui {
class SpriteRenderer;
}
class AnimOffset;

class AnimCharacter : public engine::Cloneable<AnimCharacter> {
 public:
  struct ClipInfo {
    std::string name;  // the state sampled
    float length = 0;  // its clip's length, seconds
  };

  engine::anim::Animator* m_anim = nullptr;  // taken from this node at creation when not set
  AnimOffset* m_animOffset = nullptr;        // taken from this node at creation
  engine::ui::SpriteRenderer* spriteRenderer = nullptr;

  std::string statePlaying;
  bool checkAnim = false;      // a one-shot pose is being watched
  float durationTime = 0.15f;  // delay before the playing clip is sampled, s
  float currentDuration = 0;
  float animTime = 0;                  // time since the pose started, s
  bool waitIdle = false;               // the pose ended; "idle" is pending
  float durationTimeWaitIdle = 0.15f;  // delay between the end of a one-shot pose and "idle", s
  float currentDurationWaitIdle = 0;
  ClipInfo clipInfo;
  bool getClipInfo = false;  // the clip still has to be sampled

  // Plays pose `_name`; with `_loop` the pose is held until the next Play.
  void Play(const std::string& _name, bool _loop);
  // Gives the sprite its own instance of `_mat` (nothing without a sprite), so flashing one
  // character leaves the others alone.
  void SetMaterial(const std::shared_ptr<engine::render::Material>& _mat);
  // The sprite: this node's, else the animator's, else found below this node; null when none.
  engine::ui::SpriteRenderer* m_SpriteRenderer();
  AnimOffset* animOffset() const { return m_animOffset; }

  // Makes a character node (SpriteRenderer + Animator, as the character templates are) sing: adds an
  // AnimOffset with the poses' offsets from its animation set, and the AnimCharacter, unless present.
  static AnimCharacter* AddTo(engine::Node& character);

  void Awake() override;
  void Update() override;
  // Advances the watch by dt seconds (Update passes the frame time).
  void Tick(float dt);
  void RemapReferences(const engine::NodeMap& map) override;
};
