#pragma once
// Frame-animation controller: named states, each a list of atlas frames played at a frame rate,
// looping or holding the last frame, with a per-state offset. Play(name) starts a state from its
// first frame; CurrentState() and CurrentLength() tell what plays and for how long. Disabling the
// component freezes the frame; enabling it resumes from there. Drives the node's SpriteRenderer.
#include "engine/render/TextureAtlas.h"
#include "engine/scene/Component.h"

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace engine::anim {

struct AnimState {
  std::string name;
  std::vector<const render::Sprite*> frames;
  float fps = 24;
  bool loop = false;
  Vec2 offset{0, 0};  // pixels, x right, y up
  float Length() const { return frames.empty() || fps <= 0 ? 0.f : static_cast<float>(frames.size()) / fps; }
};

// A loaded character: its atlas, states and scale, shared by every copy of the character.
struct AnimSet {
  std::shared_ptr<render::TextureAtlas> atlas;
  std::vector<AnimState> states;
  float scale = 1;
  bool flipX = false;
  const AnimState* Find(std::string_view name) const;
  // Reads a character description (`*.char.json`: atlas, image, scale, flipX, states with name,
  // prefix, fps, loop, offset). nullptr and one log line when anything is missing or malformed.
  // The files it names (atlas, then the atlas's image) are found through `resolve`; by default
  // beside the description, never outside its folder.
  static std::shared_ptr<const AnimSet> LoadCharacter(const std::filesystem::path& descriptionPath,
                                                      const paths::FileResolver& resolve = {});
  // The same from the description's text (`nameForLog` names it in log lines); `resolve` is required.
  static std::shared_ptr<const AnimSet> ParseCharacter(std::string_view text, std::string_view nameForLog,
                                                       const paths::FileResolver& resolve);
};

class Animator : public Cloneable<Animator> {
 public:
  std::shared_ptr<const AnimSet> set;
  float speed = 1;

  // Starts the state from its first frame; an unknown state logs once and keeps the current one.
  bool Play(std::string_view state);
  const std::string& CurrentState() const { return current_; }
  // Length in seconds of the current state's clip (0 when none).
  float CurrentLength() const;
  // Seconds since the current state started (frozen while disabled).
  float StateTime() const { return time_; }
  bool IsFinished() const;
  const render::Sprite* CurrentFrame() const;
  // Advances by dt; called by Update with the frame time (tests call it directly).
  void Step(float dt);
  void Update() override;

 private:
  void Apply();
  std::string current_;
  float time_ = 0;
  std::set<std::string> missingLogged_;  // each missing state is reported once
};

}  // namespace engine::anim
