/*
 * Mirrors a rig's pose in scene nodes and sprite renderers. SetData builds the nodes; skin,
 * attachment and playback changes then go into the pose or the playback fields and on to Show,
 * which samples the current animation, places the nodes and refreshes the renderers. boneNodes_
 * and slotNodes_ run parallel to the rig's bones and slots, so an index means the same in both.
 * Until SetData has given a rig, Show draws nothing.
 */
#include "engine/anim/Skeleton.h"

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Services.h"
#include "engine/ui/Drawables.h"

#include <cmath>

namespace engine::anim {

namespace {

// Positions are divided by pixelsPerUnit, which must not be zero: at 100 pixels per unit, x = 250
// becomes 2.5. Rotation turns about z only.
void PlaceNode(Node* n, const BoneTransform& t, float pixelsPerUnit) {
  n->localPosition = {t.x / pixelsPerUnit, t.y / pixelsPerUnit, 0};
  n->localEulerDegrees = {0, 0, t.rotation};
  n->localScale = {t.scaleX, t.scaleY, 1};
}

}  // namespace

void Skeleton::SetData(std::shared_ptr<const RigData> data) {
  if (!boneNodes_.empty()) Destroy(boneNodes_.front());  // the root bone holds every other node
  boneNodes_.clear();
  slotNodes_.clear();
  pose_ = RigPose(std::move(data));
  animation_.clear();
  time_ = 0;
  const RigData* rig = pose_.Data().get();
  if (!rig) return;
  if (!material_) material_ = std::make_shared<render::Material>("character", "Rig");
  for (const RigBone& b : rig->bones) {
    // Parents must come before their children in rig->bones, because the parent's node is looked
    // up among those already built.
    Node* parent = b.parent < 0 ? &node() : boneNodes_[static_cast<size_t>(b.parent)];
    boneNodes_.push_back(parent->AddChild(Node::Create("Bone_" + b.name)));
  }
  for (size_t i = 0; i < rig->slots.size(); ++i) {
    Node* n = boneNodes_[static_cast<size_t>(rig->slots[i].bone)]->AddChild(Node::Create("Slot_" + rig->slots[i].name));
    n->AddComponent<ui::SpriteRenderer>();
    slotNodes_.push_back(n);
  }
  Show();
}

bool Skeleton::SetSkin(std::string_view skin) {
  if (!pose_.SetSkin(skin)) return false;
  Show();
  return true;
}

bool Skeleton::SetAttachment(std::string_view slot, std::string_view attachment) {
  if (!pose_.SetAttachment(slot, attachment)) return false;
  Show();
  return true;
}

bool Skeleton::Play(std::string_view animation, bool loop) {
  if (!pose_.Data() || !pose_.Data()->FindAnimation(animation)) return false;
  animation_ = std::string(animation);
  loop_ = loop;
  time_ = 0;
  Show();
  return true;
}

void Skeleton::Step(float dt) {
  // Without an animation the clock stands still, but Show still runs, which carries changes of the
  // public sorting fields to the renderers.
  if (!animation_.empty()) time_ += dt * speed;
  Show();
}

void Skeleton::Update() { Step(DeltaTime()); }

void Skeleton::SetMaterial(std::shared_ptr<render::Material> material) {
  material_ = material ? std::move(material) : std::make_shared<render::Material>("character", "Rig");
  Show();
}

void Skeleton::SetColor(Color color) {
  // A colour set before SetData lasts, since SetData makes a material only when there is none. No
  // Show is needed: the slots share this material.
  if (!material_) material_ = std::make_shared<render::Material>("character", "Rig");
  material_->SetColor("_Color", color);
}

void Skeleton::Show() {
  const RigData* rig = pose_.Data().get();
  if (!rig || boneNodes_.size() != rig->bones.size()) return;
  if (const RigAnimation* a = animation_.empty() ? nullptr : rig->FindAnimation(animation_))
    pose_.Apply(*a, time_, loop_);
  for (size_t i = 0; i < boneNodes_.size(); ++i)
    PlaceNode(boneNodes_[i], pose_.Local(static_cast<int>(i)), rig->pixelsPerUnit);
  for (size_t i = 0; i < slotNodes_.size(); ++i) {
    auto* sr = slotNodes_[i]->GetComponent<ui::SpriteRenderer>();
    const RegionAttachment* att = pose_.Attachment(static_cast<int>(i));
    // A slot without an attachment keeps its last placement and just loses its sprite.
    if (att) PlaceNode(slotNodes_[i], att->transform, rig->pixelsPerUnit);
    // The rig keeps the atlas alive; the renderer holds the region through an aliasing pointer.
    sr->sprite = att && att->sprite ? std::shared_ptr<const render::Sprite>(pose_.Data(), att->sprite) : nullptr;
    sr->material = material_;
    sr->sortingLayer = sortingLayer;
    sr->sortingOrder = sortingOrder + static_cast<int>(i);
  }
}

void Skeleton::RemapReferences(const NodeMap& map) {
  // The copied lists still name the source's nodes; unmapped, the copy's next Show would move
  // those instead of its own.
  for (Node*& n : boneNodes_) n = Remap(n, map);
  for (Node*& n : slotNodes_) n = Remap(n, map);
  // A copy draws with its own material, so tinting one copy leaves the others alone.
  if (material_) material_ = std::make_shared<render::Material>(*material_);
}

}  // namespace engine::anim
