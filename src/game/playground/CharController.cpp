/*
 * Fills the stage slots with clones of two templates and shows some of one character's clones at a
 * time. AddDad and AddBF build the copies through MakeCopies, which also sets their drawing orders
 * and drivers. Visibility belongs to the slot nodes, not the copies: OnChangeCharNumber switches
 * slots on and off, and IsShown reads the result for PlayAnim and VisibleCount. listAnim points at
 * one of the two lists and decides which character those methods act on; AddDad and SwapChar set
 * it, while AddBF leaves it alone.
 */
#include "game/playground/CharController.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Drawables.h"
#include "game/battle/AnimCharacter.h"
#include "game/core/GameConfig.h"
#include "game/core/PelmPlayerPrefs.h"
#include "game/playground/StageLayout.h"
#include "game/selection/SortingOrderShit.h"

#include <algorithm>

using engine::Node;
using engine::ui::SpriteRenderer;

namespace {

// The sprites a character's order and material apply to: the root's, or every one inside when the
// root has none.
std::vector<SpriteRenderer*> MainSprites(Node& copy) {
  if (auto* own = copy.GetComponent<SpriteRenderer>()) return {own};
  return copy.GetComponentsInChildren<SpriteRenderer>(true);
}

// The copy's driver: the root's AnimCharacter; else one added on the root, driving the root's
// animator or, for a rig whose animator sits lower, the first one inside.
AnimCharacter* DriverOf(Node& copy) {
  if (auto* own = copy.GetComponent<AnimCharacter>()) return own;
  // A driver added here has no references yet, so the animator and sprite are filled in by hand.
  // spriteRenderer comes from the root alone and is null for a rig without a root sprite.
  auto* driver = copy.AddComponent<AnimCharacter>();
  driver->m_anim = copy.GetComponent<engine::anim::Animator>();
  if (!driver->m_anim) driver->m_anim = copy.GetComponentInChildren<engine::anim::Animator>(true);
  driver->spriteRenderer = copy.GetComponent<SpriteRenderer>();
  return driver;
}

void SetDadOrders(Node& copy, int slot) {
  std::vector<SpriteRenderer*> sprites = copy.GetComponentsInChildren<SpriteRenderer>(true);
  if (sprites.empty()) return;
  // The main sprite is the root's when it has one, else the first in the copy.
  if (auto* own = copy.GetComponent<SpriteRenderer>()) {
    // The stable partition moves the root's sprite to the front and keeps the others in their
    // found order, because their position k serves as their order number below.
    std::stable_partition(sprites.begin(), sprites.end(), [own](SpriteRenderer* s) { return s == own; });
  }
  // Our rigs carry no sorting groups; the main sprite and the further ones take the table's orders.
  sprites[0]->sortingOrder = playground::DadMainSortingOrder(slot);
  for (size_t k = 1; k < sprites.size(); ++k) {
    // A SortingOrderShit on the sprite's node overrides its position as the order number. When the
    // table has no entry for that number, the sprite keeps the order it already had.
    const auto* fixed = sprites[k]->node().GetComponent<SortingOrderShit>();
    const int own = fixed ? fixed->sortingOrder : static_cast<int>(k);
    if (auto order = playground::DadExtraSortingOrder(slot, own)) sprites[k]->sortingOrder = *order;
  }
}

void SetBfOrders(Node& copy, int slot) {
  for (SpriteRenderer* s : MainSprites(copy)) s->sortingOrder = playground::BfSortingOrder(slot);
}

}  // namespace

Node* CharController::Slot(bool bf, int slot) const {
  const playground::SlotPlace p = playground::SlotOf(slot);
  Node* holder = (bf ? listBFHolder : listDadHolder)[static_cast<size_t>(p.holder)];
  // A missing holder and a holder with too few children both give null, so callers can skip the
  // slot.
  if (!holder || holder->ChildCount() <= static_cast<size_t>(p.child)) return nullptr;
  return holder->Child(static_cast<size_t>(p.child));
}

std::vector<AnimCharacter*> CharController::MakeCopies(const std::shared_ptr<Node>& tmpl, bool bf) {
  std::vector<AnimCharacter*> views;
  for (int slot = 0; slot < playground::kCopies; ++slot) {
    Node* place = Slot(bf, slot);
    if (!place) {
      engine::log::Error("stage: {} slot {} is missing from the scene", bf ? "bf" : "dad", slot);
      // A skipped slot leaves the list shorter, so a list index equals the slot number only when
      // no slot is missing.
      continue;
    }
    // Clears earlier occupants, so that adding a character again does not stack new copies on old
    // ones.
    for (const auto& old : place->Children()) engine::Destroy(old.get());
    std::shared_ptr<Node> copy = tmpl->Clone();
    copy->localPosition = {0, 0, 0};
    if (bf) SetBfOrders(*copy, slot);
    else SetDadOrders(*copy, slot);
    // The move gives up copy, so orders are set before it and the driver is attached through the
    // returned node.
    Node* added = place->AddChild(std::move(copy));
    views.push_back(DriverOf(*added));
  }
  return views;
}

float CharController::FootOffset(const Node& tmpl) {
  const engine::render::Sprite* frame = nullptr;
  if (auto* sr = tmpl.GetComponent<SpriteRenderer>(); sr && sr->sprite) frame = sr->sprite.get();
  // A template without a root sprite picture is measured by its animator's current frame instead;
  // with neither, the offset is 0.
  if (!frame)
    if (auto* animator = tmpl.GetComponentInChildren<engine::anim::Animator>(true)) frame = animator->CurrentFrame();
  // The lower edge is negative when the frame reaches below the pivot: -2 gives an offset of 2,
  // which lifts the copy by that much.
  return frame ? -frame->LocalBounds().y : 0.f;
}

void CharController::AddDad(const std::shared_ptr<Node>& dadGO) {
  if (!dadGO) return;
  defaultScaleDad = dadGO->localScale;
  footDad_ = FootOffset(*dadGO);
  listDadAnim = MakeCopies(dadGO, false);
  listAnim = &listDadAnim;
}

void CharController::AddBF(const std::shared_ptr<Node>& bfGO) {
  if (!bfGO) return;
  defaultScaleBF = bfGO->localScale;
  footBf_ = FootOffset(*bfGO);
  listBFAnim = MakeCopies(bfGO, true);
  const std::string& song = GameConfig::GetCurrentSong();
  // The count applies to whatever listAnim points at, which is still the dad after AddDad. The
  // effect covers both lists, so it has to wait until the bf copies exist.
  OnChangeCharNumber(Pelm::PelmPlayerPrefs::GetInt(Pelm::IntPrefs::CHAR_NUMBER, 1, song));
  OnChangeCharEffect(Pelm::PelmPlayerPrefs::GetInt(Pelm::IntPrefs::CHAR_EFFECT, 0, song));
}

void CharController::OnChangeCharNumber(int number) {
  // Hides the slots of the current list only; the other character's slots stay as they are.
  for (AnimCharacter* copy : *listAnim)
    if (Node* slot = copy->node().Parent()) slot->SetActive(false);
  if (number <= 0) return;
  const float factor = playground::CopyScaleFactor(number);
  const bool bf = listAnim == &listBFAnim;
  // Scaling starts from the stored template scale, so repeated calls do not compound. With scale
  // 1, a foot offset of 2 and a factor of 0.7, the copy is raised by 1.4.
  const engine::Vec3 scale = (bf ? defaultScaleBF : defaultScaleDad) * factor;
  const float foot = (bf ? footBf_ : footDad_) * scale.y;
  const size_t shown = std::min(static_cast<size_t>(number), listAnim->size());
  for (size_t i = 0; i < shown; ++i) {
    Node& copy = (*listAnim)[i]->node();
    if (Node* slot = copy.Parent()) slot->SetActive(true);
    copy.localScale = scale;
    copy.localPosition = {0, foot, 0};
  }
}

void CharController::OnChangeCharEffect(int idx) {
  if (listMaterials.empty()) return;
  if (idx < 0 || static_cast<size_t>(idx) >= listMaterials.size()) idx = 0;
  const std::shared_ptr<engine::render::Material>& material = listMaterials[static_cast<size_t>(idx)];
  // Hidden copies are included, so a later swap or higher count shows them with the right effect.
  for (auto* list : {&listDadAnim, &listBFAnim})
    for (AnimCharacter* copy : *list)
      for (SpriteRenderer* s : MainSprites(copy->node())) s->material = material;
}

void CharController::SwapChar() {
  listAnim = GameConfig::TurnOnBf ? &listBFAnim : &listDadAnim;
  // Both characters are hidden here because listAnim has already changed, and OnChangeCharNumber
  // would leave the previous character's slots showing.
  for (bool bf : {false, true})
    for (int slot = 0; slot < playground::kCopies; ++slot)
      if (Node* place = Slot(bf, slot)) place->SetActive(false);
  OnChangeCharNumber(Pelm::PelmPlayerPrefs::GetInt(Pelm::IntPrefs::CHAR_NUMBER, 1, GameConfig::GetCurrentSong()));
}

bool CharController::IsShown(const AnimCharacter* copy) const {
  return copy && !copy->node().IsDestroyed() && copy->node().ActiveInHierarchy();
}

void CharController::PlayAnim(const std::string& anim, bool _loop) {
  if (listAnim->empty()) return;
  for (AnimCharacter* copy : *listAnim)
    if (IsShown(copy)) copy->Play(anim, _loop);
}

int CharController::VisibleCount() const {
  int n = 0;
  for (AnimCharacter* copy : *listAnim) n += IsShown(copy) ? 1 : 0;
  return n;
}
