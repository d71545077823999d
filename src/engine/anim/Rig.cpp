/*
 * Parses a skeletal rig description into shared RigData and computes poses from it. Parsing goes
 * through bones, slots, skins and animations in that order, because each later section names
 * entries of the earlier ones and stores them as indices. A RigPose starts from the setup
 * transforms, adds a sampled animation to its local transforms and multiplies them down the bone
 * tree into world transforms. The pose code indexes without checks, so it depends on what Parse
 * has verified.
 */
#include "engine/anim/Rig.h"

#include "engine/core/Log.h"
#include "engine/core/Paths.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace engine::anim {

using json = nlohmann::json;

Affine2 Affine2::FromTrs(float x, float y, float rotationDeg, float scaleX, float scaleY) {
  const double r = static_cast<double>(rotationDeg) * 3.14159265358979323846 / 180.0;
  const auto cs = static_cast<float>(std::cos(r));
  const auto sn = static_cast<float>(std::sin(r));
  // The columns are the rotated and scaled axes. A 90 degree turn with scaleX 2 and scaleY 1 gives
  // a=0, b=2, c=-1, d=0, so the point (1, 0) lands 2 above (x, y).
  return {cs * scaleX, sn * scaleX, -sn * scaleY, cs * scaleY, x, y};
}

// The result applies `o` first and then this transform, so a parent must stand on the left: parent
// * local. Swapping the operands changes the pose.
Affine2 Affine2::operator*(const Affine2& o) const {
  return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
          b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
}

int RigData::FindBone(std::string_view name) const {
  for (size_t i = 0; i < bones.size(); ++i)
    if (bones[i].name == name) return static_cast<int>(i);
  return -1;
}

int RigData::FindSlot(std::string_view name) const {
  for (size_t i = 0; i < slots.size(); ++i)
    if (slots[i].name == name) return static_cast<int>(i);
  return -1;
}

const RigAnimation* RigData::FindAnimation(std::string_view name) const {
  for (const RigAnimation& a : animations)
    if (a.name == name) return &a;
  return nullptr;
}

const RegionAttachment* RigData::FindAttachment(std::string_view skin, int slot, std::string_view name) const {
  // The fallback works per attachment, not per skin: a skin that replaces only the body still
  // finds its eyes in "default".
  for (std::string_view s : {skin, std::string_view("default")}) {
    auto sk = skins.find(s);
    if (sk == skins.end()) continue;
    auto sl = sk->second.find(slot);
    if (sl == sk->second.end()) continue;
    auto at = sl->second.find(name);
    if (at != sl->second.end()) return &at->second;
  }
  return nullptr;
}

namespace {

// Reads an optional number field; false when present but not a number.
bool Number(const json& o, const char* key, float& out) {
  // An absent field leaves `out` alone, so the value the caller put there beforehand serves as the
  // default.
  auto it = o.find(key);
  if (it == o.end()) return true;
  if (!it->is_number()) return false;
  out = it->get<float>();
  return std::isfinite(out);
}

bool ReadTransform(const json& o, BoneTransform& t) {
  return Number(o, "x", t.x) && Number(o, "y", t.y) && Number(o, "rotation", t.rotation) &&
         Number(o, "scaleX", t.scaleX) && Number(o, "scaleY", t.scaleY);
}

// The member, or an empty object/list when absent (a reference, so it can be iterated).
const json& Member(const json& o, const char* key, bool list) {
  // The empty values are static because the function returns a reference, which must outlive the
  // call for the caller's loop.
  static const json emptyObject = json::object(), emptyList = json::array();
  auto it = o.find(key);
  return it != o.end() ? *it : (list ? emptyList : emptyObject);
}

// A value of the wrong type reads the same as an absent one, an empty string. Callers that need
// the field therefore test for empty.
std::string Str(const json& o, const char* key) {
  auto it = o.find(key);
  return it != o.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Keys of one timeline; `angle` reads rotate keys. Answers an error text, empty when fine.
std::string ReadKeys(const json& list, bool angle, float defaultValue, std::vector<Key>& out) {
  if (!list.is_array()) return "is not a list of keys";
  for (const json& k : list) {
    if (!k.is_object()) return "has a key that is not an object";
    Key key;
    // A missing coordinate takes the timeline's neutral value. A scale key with only "x": 2
    // becomes (2, 1), leaving the height as it is.
    key.x = key.y = defaultValue;
    if (!Number(k, "time", key.time) || key.time < 0) return "has a key without a valid time";
    bool ok = angle ? Number(k, "angle", key.x) : (Number(k, "x", key.x) && Number(k, "y", key.y));
    if (!ok) return "has a key with a value that is not a number";
    const std::string curve = Str(k, "curve");
    if (curve == "stepped") key.curve = Curve::Stepped;
    else if (!curve.empty() && curve != "linear") return fmt::format("has an unknown curve '{}'", curve);
    // SampleTimeline searches the keys by bisection and needs them sorted. Equal times are allowed
    // and make a jump: from that moment on the later key counts.
    if (!out.empty() && key.time < out.back().time) return "has keys out of time order";
    out.push_back(key);
  }
  return {};
}

}  // namespace

std::shared_ptr<RigData> RigData::Parse(std::string_view text, std::shared_ptr<render::TextureAtlas> atlas,
                                        std::string* error) {
  auto fail = [&](std::string why) -> std::shared_ptr<RigData> {
    if (error) *error = std::move(why);
    return nullptr;
  };
  const json doc = json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) return fail("not a JSON object");
  if (Str(doc, "format") != "rig") return fail("\"format\" is not \"rig\"");
  // Starting from 0 makes a missing version fail the test as well.
  float version = 0;
  if (!Number(doc, "version", version) || version != 1) return fail("unsupported \"version\" (1 is read)");
  auto rig = std::make_shared<RigData>();
  rig->atlas = std::move(atlas);
  if (!Number(doc, "pixelsPerUnit", rig->pixelsPerUnit) || rig->pixelsPerUnit <= 0)
    return fail("\"pixelsPerUnit\" must be a positive number");

  if (!doc.contains("bones") || !doc["bones"].is_array() || doc["bones"].empty())
    return fail("\"bones\" must list at least one bone");
  for (const json& b : doc["bones"]) {
    RigBone bone;
    bone.name = b.is_object() ? Str(b, "name") : "";
    if (bone.name.empty()) return fail("a bone has no name");
    if (rig->FindBone(bone.name) >= 0) return fail(fmt::format("bone '{}' appears twice", bone.name));
    const std::string parent = Str(b, "parent");
    // The two conditions must agree: the first bone has no parent and every later one names one.
    // This leaves exactly one root, at index 0.
    if (rig->bones.empty() != parent.empty())
      return fail(fmt::format("bone '{}': only the first bone has no parent", bone.name));
    // Only bones already read can be found, so a parent's index is always lower than its child's.
    // That rules out cycles and lets WorldTransforms work in a single pass.
    if (!parent.empty() && (bone.parent = rig->FindBone(parent)) < 0)
      return fail(fmt::format("bone '{}': parent '{}' is not listed before it", bone.name, parent));
    if (!ReadTransform(b, bone.setup))
      return fail(fmt::format("bone '{}': a transform field is not a number", bone.name));
    rig->bones.push_back(std::move(bone));
  }

  if (doc.contains("slots") && !doc["slots"].is_array()) return fail("\"slots\" is not a list");
  for (const json& s : Member(doc, "slots", true)) {
    RigSlot slot;
    slot.name = s.is_object() ? Str(s, "name") : "";
    if (slot.name.empty()) return fail("a slot has no name");
    if (rig->FindSlot(slot.name) >= 0) return fail(fmt::format("slot '{}' appears twice", slot.name));
    // Bone names are never empty, so a slot without a "bone" field fails here too.
    if ((slot.bone = rig->FindBone(Str(s, "bone"))) < 0) return fail(fmt::format("slot '{}': unknown bone", slot.name));
    // The setup attachment is not checked against the skins. A slot whose attachment is in neither
    // the current skin nor "default" simply starts empty.
    slot.attachment = Str(s, "attachment");
    rig->slots.push_back(std::move(slot));
  }

  if (doc.contains("skins") && !doc["skins"].is_object()) return fail("\"skins\" is not an object");
  for (const auto& [skinName, slots] : Member(doc, "skins", false).items()) {
    if (!slots.is_object()) return fail(fmt::format("skin '{}' is not an object", skinName));
    // The entry is created even if the skin lists nothing, so HasSkin knows an empty skin and
    // SetSkin accepts it.
    SkinAttachments& skin = rig->skins[skinName];
    for (const auto& [slotName, attachments] : slots.items()) {
      const int slot = rig->FindSlot(slotName);
      if (slot < 0) return fail(fmt::format("skin '{}': unknown slot '{}'", skinName, slotName));
      if (!attachments.is_object()) return fail(fmt::format("skin '{}', slot '{}': not an object", skinName, slotName));
      for (const auto& [name, a] : attachments.items()) {
        RegionAttachment att;
        att.region = a.is_object() ? Str(a, "region") : "";
        if (att.region.empty() || !ReadTransform(a, att.transform))
          return fail(fmt::format("skin '{}', attachment '{}': needs a region and numeric transform", skinName, name));
        // Without an atlas the region name is kept unchecked and the sprite stays null, which
        // allows a rig to be parsed without its images.
        if (rig->atlas && !(att.sprite = rig->atlas->Find(att.region)))
          return fail(
              fmt::format("skin '{}', attachment '{}': region '{}' is not in the atlas", skinName, name, att.region));
        skin[slot].emplace(name, std::move(att));
      }
    }
  }

  if (doc.contains("animations") && !doc["animations"].is_object()) return fail("\"animations\" is not an object");
  for (const auto& [animName, a] : Member(doc, "animations", false).items()) {
    RigAnimation anim;
    anim.name = animName;
    if (!a.is_object()) return fail(fmt::format("animation '{}' is not an object", animName));
    float end = 0;
    for (const auto& [boneName, timelines] : Member(a, "bones", false).items()) {
      BoneTimelines t;
      if ((t.bone = rig->FindBone(boneName)) < 0)
        return fail(fmt::format("animation '{}': unknown bone '{}'", animName, boneName));
      if (!timelines.is_object())
        return fail(fmt::format("animation '{}', bone '{}': not an object", animName, boneName));
      struct Kind {
        const char* name;
        std::vector<Key>* keys;
        bool angle;
        float defaultValue;
      };
      for (const Kind& k : {Kind{"translate", &t.translate, false, 0}, Kind{"rotate", &t.rotate, true, 0},
                            Kind{"scale", &t.scale, false, 1}}) {
        if (!timelines.contains(k.name)) continue;
        if (std::string why = ReadKeys(timelines[k.name], k.angle, k.defaultValue, *k.keys); !why.empty())
          return fail(fmt::format("animation '{}', bone '{}': {} {}", animName, boneName, k.name, why));
        // Keys are in time order, so the last one is the latest. The maximum over all timelines
        // becomes the duration unless the file gives its own: last keys at 0.6 and 1.2 make 1.2
        // seconds.
        if (!k.keys->empty()) end = std::max(end, k.keys->back().time);
      }
      anim.bones.push_back(std::move(t));
    }
    anim.duration = end;
    if (!Number(a, "duration", anim.duration) || anim.duration < 0)
      return fail(fmt::format("animation '{}': \"duration\" must be a number of seconds", animName));
    rig->animations.push_back(std::move(anim));
  }
  return rig;
}

std::shared_ptr<const RigData> RigData::Load(const std::filesystem::path& path) {
  std::string text;
  if (!paths::ReadFile(path, text)) {
    log::Error("rig {} cannot be read", path.string());
    return nullptr;
  }
  // This first parse only fetches the atlas name, since the atlas must be loaded before Parse can
  // resolve regions against it. Broken JSON ends up as an empty name and is reported as a bad
  // atlas.
  const json head = json::parse(text, nullptr, false);
  const std::string atlasName = head.is_object() ? Str(head, "atlas") : "";
  // A bare file name without separators, and not "." or "..", keeps the joined path directly in
  // the rig's folder.
  const bool beside = !atlasName.empty() && atlasName != "." && atlasName != ".." &&
                      atlasName.find_first_of("/\\") == std::string::npos;
  if (!beside) {
    log::Error("rig {}: \"atlas\" must name a file beside the rig", path.string());
    return nullptr;
  }
  auto atlas = render::TextureAtlas::LoadXml(path.parent_path() / atlasName);
  if (!atlas) return nullptr;  // the atlas loader said why
  std::string error;
  auto rig = Parse(text, std::move(atlas), &error);
  if (!rig) log::Error("rig {}: {}", path.string(), error);
  return rig;
}

Vec2 SampleTimeline(const std::vector<Key>& keys, float time) {
  if (keys.empty()) return {0, 0};
  if (time <= keys.front().time) return {keys.front().x, keys.front().y};
  // The last key at or before `time`.
  auto next = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& k) { return t < k.time; });
  // Stepping back is valid because `time` is past the first key here, so `next` cannot be the
  // beginning.
  const Key& k0 = *(next - 1);
  if (next == keys.end() || k0.curve == Curve::Stepped) return {k0.x, k0.y};
  const float span = next->time - k0.time;
  // With keys y=0 at 0 s and y=8 at 0.6 s, a time of 0.3 gives f = 0.5 and y = 4.
  const float f = span > 0 ? (time - k0.time) / span : 1.f;
  return {k0.x + (next->x - k0.x) * f, k0.y + (next->y - k0.y) * f};
}

// Null data leaves an empty pose without slots or bones. Otherwise a slot begins with its setup
// attachment only if "default" has it; one that exists just in another skin stays empty until
// SetSkin chooses that skin.
RigPose::RigPose(std::shared_ptr<const RigData> data) : data_(std::move(data)) {
  if (!data_) return;
  attachmentNames_.resize(data_->slots.size());
  skin_ = "default";
  for (size_t i = 0; i < data_->slots.size(); ++i)
    if (data_->FindAttachment(skin_, static_cast<int>(i), data_->slots[i].attachment))
      attachmentNames_[i] = data_->slots[i].attachment;
  SetToSetupPose();
}

// The skin must be listed in the file, and this goes for "default" too, although a new pose starts
// with that name regardless. Attachments chosen earlier through SetAttachment are lost.
bool RigPose::SetSkin(std::string_view skin) {
  if (!data_ || !data_->HasSkin(skin)) return false;
  skin_ = std::string(skin);
  for (size_t i = 0; i < data_->slots.size(); ++i) {
    const std::string& setup = data_->slots[i].attachment;
    attachmentNames_[i] = data_->FindAttachment(skin_, static_cast<int>(i), setup) ? setup : std::string();
  }
  return true;
}

bool RigPose::SetAttachment(std::string_view slot, std::string_view attachment) {
  if (!data_) return false;
  const int s = data_->FindSlot(slot);
  if (s < 0) return false;
  if (!attachment.empty() && !data_->FindAttachment(skin_, s, attachment)) return false;
  attachmentNames_[static_cast<size_t>(s)] = std::string(attachment);
  return true;
}

// `slot` must be a valid index, as nothing checks it. The result points into the shared data and
// stays valid as long as that does.
const RegionAttachment* RigPose::Attachment(int slot) const {
  const std::string& name = attachmentNames_[static_cast<size_t>(slot)];
  return name.empty() ? nullptr : data_->FindAttachment(skin_, slot, name);
}

void RigPose::SetToSetupPose() {
  local_.clear();
  if (!data_) return;
  for (const RigBone& b : data_->bones) local_.push_back(b.setup);
}

// The animation must come from this pose's own rig, because its bone indices go straight into the
// local transforms.
void RigPose::Apply(const RigAnimation& animation, float time, bool loop) {
  // Starting from the setup pose each time keeps offsets from piling up over frames, and bones the
  // animation does not touch return to their setup.
  SetToSetupPose();
  // At a duration of 1.2, time 3.0 samples 0.6, and 1.2 itself samples 0. A zero duration is
  // skipped because fmod by zero gives NaN.
  if (loop && animation.duration > 0) time = std::fmod(time, animation.duration);
  for (const BoneTimelines& t : animation.bones) {
    BoneTransform& b = local_[static_cast<size_t>(t.bone)];
    if (!t.translate.empty()) {
      const Vec2 v = SampleTimeline(t.translate, time);
      b.x += v.x;
      b.y += v.y;
    }
    if (!t.rotate.empty()) b.rotation += SampleTimeline(t.rotate, time).x;
    // The empty check matters most here: SampleTimeline answers {0, 0} for an empty timeline,
    // which would shrink the bone to nothing.
    if (!t.scale.empty()) {
      const Vec2 v = SampleTimeline(t.scale, time);
      b.scaleX *= v.x;
      b.scaleY *= v.y;
    }
  }
}

std::vector<Affine2> RigPose::WorldTransforms() const {
  std::vector<Affine2> world;
  if (!data_) return world;
  world.reserve(local_.size());
  for (size_t i = 0; i < local_.size(); ++i) {
    const int parent = data_->bones[i].parent;
    const Affine2 local = local_[i].Matrix();
    // The parent's world transform is already in the list, thanks to the parents-first order. A
    // root at x=10 turned 90 degrees puts a child with local x=5 at (10, 5).
    world.push_back(parent < 0 ? local : world[static_cast<size_t>(parent)] * local);
  }
  return world;
}

}  // namespace engine::anim
