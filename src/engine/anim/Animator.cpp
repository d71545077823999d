/*
 * Loads named sprite animations from a JSON description and plays them on a node. AnimSet owns the
 * atlas and the states; Animator keeps only the current state's name and a time, and looks the
 * state up again at each use. Play resets the time, Update moves it on through Step, and both end
 * in Apply, which gives the matching frame to the node's SpriteRenderer.
 */
#include "engine/anim/Animator.h"

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/scene/Node.h"
#include "engine/scene/Services.h"
#include "engine/ui/Drawables.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace engine::anim {

// The first of equal names wins. The pointer leads into the states vector and is valid only until
// that changes.
const AnimState* AnimSet::Find(std::string_view name) const {
  for (auto& s : states)
    if (s.name == name) return &s;
  return nullptr;
}

std::shared_ptr<const AnimSet> AnimSet::LoadCharacter(const std::filesystem::path& path) {
  std::string text;
  if (!paths::ReadFile(path, text)) {
    log::Error("character {} cannot be read", path.string());
    return nullptr;
  }
  // The last argument turns exceptions off: broken JSON gives a discarded value, which the next
  // check refuses.
  auto doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object() || !doc.contains("atlas") || !doc["atlas"].is_string() ||
      !doc.contains("states") || !doc["states"].is_array()) {
    log::Error("character {} is not a character description (atlas and states are required)", path.string());
    return nullptr;
  }
  auto set = std::make_shared<AnimSet>();
  std::filesystem::path dir = path.parent_path();
  std::string atlasName = doc["atlas"].get<std::string>();
  // Refuses absolute paths and any name containing "..", even "a..b.xml"; "sub/hero.xml" passes.
  if (atlasName.find("..") != std::string::npos || std::filesystem::path(atlasName).is_absolute()) {
    log::Error("character {}: atlas '{}' must be a file beside the description", path.string(), atlasName);
    return nullptr;
  }
  set->atlas = render::TextureAtlas::LoadXml(dir / atlasName);
  if (!set->atlas) return nullptr;  // the atlas loader logged why
  set->scale = doc.value("scale", 1.0f);
  set->flipX = doc.value("flipX", false);
  for (auto& s : doc["states"]) {
    // An entry without a string name is dropped silently, so one bad entry does not cost the whole
    // character.
    if (!s.is_object() || !s.contains("name") || !s["name"].is_string()) continue;
    AnimState st;
    st.name = s["name"].get<std::string>();
    std::string prefix = s.value("prefix", st.name);
    st.frames = set->atlas->FramesWithPrefix(prefix);
    st.fps = s.value("fps", 24.0f);
    st.loop = s.value("loop", false);
    if (s.contains("offset") && s["offset"].is_array() && s["offset"].size() == 2 && s["offset"][0].is_number() &&
        s["offset"][1].is_number())
      st.offset = {s["offset"][0].get<float>(), s["offset"][1].get<float>()};
    if (st.frames.empty()) {
      log::Warn("character {}: state '{}' has no frames with prefix '{}'", path.string(), st.name, prefix);
      continue;
    }
    set->states.push_back(std::move(st));
  }
  if (set->states.empty()) {
    log::Error("character {} has no playable state", path.string());
    return nullptr;
  }
  return set;
}

bool Animator::Play(std::string_view state) {
  if (!set || !set->Find(state)) {
    // The insert succeeds only for a new name, so each missing state is logged once per animator.
    // The state already playing goes on.
    if (missingLogged_.insert(std::string(state)).second)
      log::Warn("animation state '{}' does not exist on {}", state, node().Name());
    return false;
  }
  current_ = std::string(state);
  // Playing the current state again restarts it from its first frame.
  time_ = 0;
  Apply();
  return true;
}

float Animator::CurrentLength() const {
  const AnimState* s = set ? set->Find(current_) : nullptr;
  return s ? s->Length() : 0.f;
}

bool Animator::IsFinished() const {
  const AnimState* s = set ? set->Find(current_) : nullptr;
  // Having no valid state counts as finished, while a looping state does not finish.
  return !s || (!s->loop && time_ >= s->Length());
}

const render::Sprite* Animator::CurrentFrame() const {
  const AnimState* s = set ? set->Find(current_) : nullptr;
  // An empty list has to leave here, or the remainder below would divide by zero.
  if (!s || s->frames.empty()) return nullptr;
  auto i = static_cast<long>(std::floor(time_ * s->fps));
  long n = static_cast<long>(s->frames.size());
  // With 8 frames at 12 fps, a time of 0.75 gives 9: a looping state shows frame 1, another holds
  // frame 7. A negative speed can push the index below zero, which the next line turns into 0.
  i = s->loop ? i % n : std::min(i, n - 1);
  return s->frames[static_cast<size_t>(std::max(0L, i))];
}

void Animator::Step(float dt) {
  if (current_.empty()) return;
  time_ += dt * speed;
  Apply();
}

void Animator::Update() { Step(DeltaTime()); }

void Animator::Apply() {
  auto* sr = node().GetComponent<ui::SpriteRenderer>();
  const render::Sprite* frame = CurrentFrame();
  // Without a renderer or a frame, the sprite shown before stays.
  if (!sr || !frame) return;
  // The set keeps the atlas alive; the renderer holds the frame through an aliasing pointer.
  sr->sprite = std::shared_ptr<const render::Sprite>(set, frame);
  sr->flipX = set->flipX;
}

}  // namespace engine::anim
