/*
 * Loads frame-animated characters from JSON and plays their states on a node. Parsing builds one
 * AnimSet whose states hold raw pointers to the atlas's sprites, so the set owns the atlas as
 * well. An Animator shares that set and keeps just a state name and a clock. Play resets the
 * clock, Step advances it, and both finish in Apply, which works out the frame from the clock and
 * hands it to the SpriteRenderer.
 */
#include "engine/anim/Animator.h"

#include "engine/core/JsonField.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/scene/Node.h"
#include "engine/scene/Services.h"
#include "engine/ui/Drawables.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace engine::anim {

// With duplicate names the first state wins. The pointer leads into the states vector, so it holds
// only while the set lives and its states stay unchanged.
const AnimState* AnimSet::Find(std::string_view name) const {
  for (auto& s : states)
    if (s.name == name) return &s;
  return nullptr;
}

namespace {

// One state of a description; false (with `why`) when a field has the wrong type.
bool ReadState(const nlohmann::json& s, const render::TextureAtlas& atlas, AnimState& st, std::string& prefix,
               std::string& why) {
  if (!s.is_object() || !s.contains("name") || !s["name"].is_string()) {
    why = "a state needs a name";
    return false;
  }
  st.name = s["name"].get<std::string>();
  // An absent field takes the default given here, while an empty result means a wrong type, which
  // is why the three are tested together below. The prefix falls back to the state's own name.
  auto p = json::OptionalField<std::string>(s, "prefix", st.name);
  auto fps = json::OptionalField<float>(s, "fps", 24.0f);
  auto loop = json::OptionalField<bool>(s, "loop", false);
  if (!p || !fps || !loop || !std::isfinite(*fps) || *fps <= 0) {
    why = fmt::format("state '{}': prefix must be a string, fps a positive number and loop true or false", st.name);
    return false;
  }
  prefix = *p;
  st.fps = *fps;
  st.loop = *loop;
  if (s.contains("offset")) {
    const auto& o = s["offset"];
    if (!o.is_array() || o.size() != 2 || !o[0].is_number() || !o[1].is_number()) {
      why = fmt::format("state '{}': offset must be [x, y]", st.name);
      return false;
    }
    st.offset = {o[0].get<float>(), o[1].get<float>()};
  }
  st.frames = atlas.FramesWithPrefix(prefix);
  return true;
}

}  // namespace

std::shared_ptr<const AnimSet> AnimSet::LoadCharacter(const std::filesystem::path& path,
                                                      const paths::FileResolver& resolveGiven) {
  std::string text;
  if (!paths::ReadFile(path, text)) {
    log::Error("character {} cannot be read", path.string());
    return nullptr;
  }
  // An empty resolver is replaced here, because ParseCharacter calls the one it gets without
  // checking it.
  return ParseCharacter(text, path.string(), resolveGiven ? resolveGiven : paths::InsideFolder(path.parent_path()));
}

std::shared_ptr<const AnimSet> AnimSet::ParseCharacter(std::string_view text, std::string_view name,
                                                       const paths::FileResolver& resolve) {
  // Exceptions are off, so broken JSON comes back as a discarded value instead of throwing.
  auto doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object() || !doc.contains("atlas") || !doc["atlas"].is_string() ||
      !doc.contains("states") || !doc["states"].is_array()) {
    log::Error("character {} is not a character description (atlas and states are required)", name);
    return nullptr;
  }
  const std::string atlasName = doc["atlas"].get<std::string>();
  const std::filesystem::path atlasFile = resolve(atlasName);
  if (atlasFile.empty()) {
    log::Error("character {}: atlas '{}' must be a file beside the description", name, atlasName);
    return nullptr;
  }
  const auto scale = json::OptionalField<float>(doc, "scale", 1.0f);
  const auto flipX = json::OptionalField<bool>(doc, "flipX", false);
  if (!scale || !flipX || !std::isfinite(*scale) || *scale <= 0) {
    log::Error("character {}: scale must be a positive number and flipX true or false", name);
    return nullptr;
  }
  auto set = std::make_shared<AnimSet>();
  set->atlas = render::TextureAtlas::LoadXml(atlasFile, resolve);
  if (!set->atlas) return nullptr;  // the atlas loader logged why
  set->scale = *scale;
  set->flipX = *flipX;
  for (auto& s : doc["states"]) {
    AnimState st;
    std::string prefix, why;
    if (!ReadState(s, *set->atlas, st, prefix, why)) {
      log::Error("character {} is malformed: {}", name, why);
      return nullptr;
    }
    // A state without frames is dropped and the rest still load, whereas a malformed state above
    // rejects the whole character. Play later treats the dropped state as unknown.
    if (st.frames.empty()) {
      log::Warn("character {}: state '{}' has no frames with prefix '{}'", name, st.name, prefix);
      continue;
    }
    set->states.push_back(std::move(st));
  }
  if (set->states.empty()) {
    log::Error("character {} has no playable state", name);
    return nullptr;
  }
  return set;
}

// Playing the current state again restarts it. Apply runs at once, so the first frame shows
// without waiting for the next Update.
bool Animator::Play(std::string_view state) {
  if (!set || !set->Find(state)) {
    if (missingLogged_.insert(std::string(state)).second)
      log::Warn("animation state '{}' does not exist on {}", state, node().Name());
    return false;
  }
  current_ = std::string(state);
  time_ = 0;
  Apply();
  return true;
}

float Animator::CurrentLength() const {
  const AnimState* s = set ? set->Find(current_) : nullptr;
  return s ? s->Length() : 0.f;
}

// Having no state counts as finished, and a looping state never finishes.
bool Animator::IsFinished() const {
  const AnimState* s = set ? set->Find(current_) : nullptr;
  return !s || (!s->loop && time_ >= s->Length());
}

const render::Sprite* Animator::CurrentFrame() const {
  const AnimState* s = set ? set->Find(current_) : nullptr;
  if (!s || s->frames.empty()) return nullptr;
  auto i = static_cast<long>(std::floor(time_ * s->fps));
  long n = static_cast<long>(s->frames.size());
  // With 4 frames at 24 fps, 0.2 s gives floor(4.8) = 4: a looping state wraps to frame 0, another
  // holds frame 3. A negative speed can push the clock below zero, and the clamp in the return
  // line then gives frame 0.
  i = s->loop ? i % n : std::min(i, n - 1);
  return s->frames[static_cast<size_t>(std::max(0L, i))];
}

void Animator::Step(float dt) {
  if (current_.empty()) return;
  // The clock is not wrapped for looping states, so StateTime keeps growing past the clip's
  // length.
  time_ += dt * speed;
  Apply();
}

void Animator::Update() { Step(DeltaTime()); }

void Animator::Apply() {
  auto* sr = node().GetComponent<ui::SpriteRenderer>();
  const render::Sprite* frame = CurrentFrame();
  if (!sr || !frame) return;
  // The set keeps the atlas alive; the renderer holds the frame through an aliasing pointer.
  sr->sprite = std::shared_ptr<const render::Sprite>(set, frame);
  sr->flipX = set->flipX;
}

}  // namespace engine::anim
