#pragma once
// A small 2D skeletal rig: bones with local transforms in a tree, slots (drawn in list order) that
// each show at most one region attachment, skins (named sets of attachments) and keyed bone
// animations. RigData is the loaded, shared, read-only description; RigPose is one instance's
// state (skin, each slot's attachment, the bones' current local transforms) and the pure maths;
// the Skeleton component (Skeleton.h) shows a pose with one sprite per slot.
//
// File format (`*.rig.json`, written by the art generator; every length is in pixels of the art,
// y up, angles in degrees counter-clockwise):
//
//   {
//     "format": "rig", "version": 1,
//     "atlas": "Letters.xml",              XML texture atlas beside the file (regions by name)
//     "pixelsPerUnit": 100,                pixels per world unit (default 100)
//     "bones": [                           parents before children; the first bone is the root
//       {"name": "root"},
//       {"name": "head", "parent": "root", "x": 0, "y": 180, "rotation": 0, "scaleX": 1, "scaleY": 1}
//     ],
//     "slots": [                           draw order: first drawn first (at the back)
//       {"name": "Body", "bone": "root", "attachment": "Body"},   setup attachment (optional)
//       {"name": "Eyes", "bone": "head", "attachment": "Eyes/1"}
//     ],
//     "skins": {                           skin -> slot -> attachment name -> region attachment
//       "default": {"Eyes": {"Eyes/1": {"region": "eyes_1", "x": 0, "y": 10}}},
//       "A": {"Body": {"Body": {"region": "A_body", "x": 0, "y": 0, "rotation": 0, "scaleX": 1, "scaleY": 1}}}
//     },
//     "animations": {
//       "idle": {"duration": 1.2,          seconds (default: the last key's time)
//                "bones": {"head": {
//                  "translate": [{"time": 0, "x": 0, "y": 0}, {"time": 0.6, "x": 0, "y": 8, "curve": "stepped"}],
//                  "rotate":    [{"time": 0, "angle": 0}, {"time": 0.6, "angle": 5}],
//                  "scale":     [{"time": 0, "x": 1, "y": 1}, {"time": 0.6, "x": 1.05, "y": 0.95}]}}}
//     }
//   }
//
// Transform of a bone or attachment: translate(x, y) * rotate(rotation) * scale(scaleX, scaleY);
// a bone's world transform is its parent's world transform times its local one, an attachment's is
// its bone's times its own. Keys are offsets from the setup pose: translate adds, rotate adds
// degrees (no wrap to the shortest turn), scale multiplies. A key's "curve" ("linear", the
// default, or "stepped") says how the value goes from that key to the next. Before the first key
// a timeline holds the first value, after the last key the last value. A looping animation
// samples time modulo its duration.
//
// Attachments are looked up in the current skin first, then in "default". Setting a skin puts
// every slot back to its setup attachment as the new skin (or "default") has it.
#include "engine/core/Math.h"
#include "engine/render/TextureAtlas.h"

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::anim {

// 2D affine transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct Affine2 {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
  static Affine2 FromTrs(float x, float y, float rotationDeg, float scaleX, float scaleY);
  Affine2 operator*(const Affine2& o) const;
  Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
};

struct BoneTransform {
  float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
  Affine2 Matrix() const { return Affine2::FromTrs(x, y, rotation, scaleX, scaleY); }
  friend bool operator==(const BoneTransform&, const BoneTransform&) = default;
};

struct RigBone {
  std::string name;
  int parent = -1;  // index into RigData::bones; -1 for the root
  BoneTransform setup;
};

struct RigSlot {
  std::string name;
  int bone = 0;
  std::string attachment;  // setup attachment ("" = empty)
};

struct RegionAttachment {
  std::string region;  // frame name in the atlas
  BoneTransform transform;
  const render::Sprite* sprite = nullptr;  // resolved against the atlas (nullptr without one)
};

enum class Curve { Linear, Stepped };

struct Key {
  float time = 0;
  float x = 0, y = 0;  // rotate keys use x as the angle
  Curve curve = Curve::Linear;
};

struct BoneTimelines {
  int bone = 0;
  std::vector<Key> translate, rotate, scale;
};

struct RigAnimation {
  std::string name;
  float duration = 0;
  std::vector<BoneTimelines> bones;
};

// skin -> slot index -> attachment name -> attachment
using SkinAttachments = std::map<int, std::map<std::string, RegionAttachment, std::less<>>>;

struct RigData {
  std::shared_ptr<render::TextureAtlas> atlas;
  float pixelsPerUnit = 100;
  std::vector<RigBone> bones;
  std::vector<RigSlot> slots;
  std::map<std::string, SkinAttachments, std::less<>> skins;
  std::vector<RigAnimation> animations;

  int FindBone(std::string_view name) const;
  int FindSlot(std::string_view name) const;
  const RigAnimation* FindAnimation(std::string_view name) const;
  bool HasSkin(std::string_view name) const { return skins.find(name) != skins.end(); }
  // The attachment named `name` for the slot in `skin`, else in "default"; nullptr when neither has it.
  const RegionAttachment* FindAttachment(std::string_view skin, int slot, std::string_view name) const;

  // Parses a description; `atlas` may be null (attachments then have no sprite). On a malformed
  // document answers nullptr and puts one line saying what is wrong into `error`.
  static std::shared_ptr<RigData> Parse(std::string_view json, std::shared_ptr<render::TextureAtlas> atlas,
                                        std::string* error);
  // Reads the file and its atlas (a file beside it); nullptr and one log line on failure.
  static std::shared_ptr<const RigData> Load(const std::filesystem::path& path);
};

// Value of a timeline at `time` (see the file comment); {0, 0} or {1, 1} for an empty one is the caller's.
Vec2 SampleTimeline(const std::vector<Key>& keys, float time);

// One instance's state over shared data.
class RigPose {
 public:
  RigPose() = default;
  explicit RigPose(std::shared_ptr<const RigData> data);

  const std::shared_ptr<const RigData>& Data() const { return data_; }
  const std::string& Skin() const { return skin_; }
  // Switches skin and resets every slot to its setup attachment in it; false (nothing changes) when
  // the rig has no skin of that name.
  bool SetSkin(std::string_view skin);
  // Shows `attachment` in the slot ("" clears it); false (nothing changes) when the slot does not
  // exist or neither the current skin nor "default" has that attachment for it.
  bool SetAttachment(std::string_view slot, std::string_view attachment);
  // The attachment a slot shows ("" when empty), and its description (nullptr when empty).
  const std::string& AttachmentName(int slot) const { return attachmentNames_[static_cast<size_t>(slot)]; }
  const RegionAttachment* Attachment(int slot) const;

  // Bones back to the setup pose.
  void SetToSetupPose();
  // Setup pose plus the animation at `time` (modulo its duration when `loop`).
  void Apply(const RigAnimation& animation, float time, bool loop);
  const BoneTransform& Local(int bone) const { return local_[static_cast<size_t>(bone)]; }
  // World transform of every bone (in pixels, relative to the rig's origin).
  std::vector<Affine2> WorldTransforms() const;

 private:
  std::shared_ptr<const RigData> data_;
  std::string skin_;
  std::vector<std::string> attachmentNames_;
  std::vector<BoneTransform> local_;
};

}  // namespace engine::anim
