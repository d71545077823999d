#pragma once
// Shows a rig (Rig.h) in the world: one child node per bone ("Bone_<name>", nested as the bones
// are, each at the bone's current local transform) and under it one node per slot ("Slot_<name>")
// with a SpriteRenderer at the attachment's transform, drawn at sortingOrder + the slot's index.
// Every slot draws with one material (the "character" shader unless given), so SetColor tints the
// whole rig through "_Color".
//
//   auto* sk = node->AddComponent<Skeleton>();
//   sk->SetData(RigData::Load(path));                              // builds the child nodes
//   if (!sk->SetSkin("B")) log...;                                // refusals change nothing
//   sk->SetAttachment("Eyes", "Eyes/3");
//   sk->Play("idle");                                              // loops; Update advances it
#include "engine/anim/Rig.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"

#include <memory>
#include <string>
#include <vector>

namespace engine::anim {

class Skeleton : public Cloneable<Skeleton> {
 public:
  int sortingLayer = 0;
  int sortingOrder = 0;
  float speed = 1;

  // Takes the rig and (re)builds the bone and slot nodes (earlier ones are destroyed).
  void SetData(std::shared_ptr<const RigData> data);
  const std::shared_ptr<const RigData>& Data() const { return pose_.Data(); }
  bool IsReady() const { return pose_.Data() != nullptr; }
  // Skin and attachment switches of the pose (Rig.h), shown at once; false when refused.
  bool SetSkin(std::string_view skin);
  bool SetAttachment(std::string_view slot, std::string_view attachment);
  // Starts an animation from its beginning; false (the current one goes on) when the rig has none of that name.
  bool Play(std::string_view animation, bool loop = true);
  const std::string& CurrentAnimation() const { return animation_; }
  const RigPose& Pose() const { return pose_; }
  // Advances the animation by dt seconds (times speed) and shows the pose; Update calls it.
  void Step(float dt);
  void Update() override;

  // The material every slot draws with; SetMaterial gives the slots another one (nullptr: a fresh default).
  const std::shared_ptr<render::Material>& GetMaterial() const { return material_; }
  void SetMaterial(std::shared_ptr<render::Material> material);
  // Sets "_Color" on the rig's material (the colour multiplies every slot).
  void SetColor(Color color);
  Node* SlotNode(int slot) const { return slotNodes_[static_cast<size_t>(slot)]; }

  void RemapReferences(const NodeMap& map) override;

 private:
  void Show();
  RigPose pose_;
  std::vector<Node*> boneNodes_, slotNodes_;
  std::shared_ptr<render::Material> material_;
  std::string animation_;
  bool loop_ = true;
  float time_ = 0;
};

}  // namespace engine::anim
