// The battle's characters: placing both sides and the side character, icons, swaps.
#include "game/battle/BattleSceneController.h"

#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Services.h"
#include "engine/ui/Drawables.h"
#include "engine/ui/Widgets.h"
#include "game/battle/AnimCharacter.h"
#include "game/battle/CharacterMaterial.h"
#include "game/battle/LaneController.h"
#include "game/charts/ContentCases.h"
#include "game/core/GameConfig.h"
#include "game/core/GameUtils.h"

#include <algorithm>

// Stands the battle's characters on the stage and changes them during play. LoadCharacter clones
// the starting characters and the ones the notes swap to, with Place adding each clone to its
// side's three parallel lists of names, objects and animators. Swap-ins wait there hidden, so a
// swap only looks up the key's index, hides the old object and shows the new one. The current
// indices are shared by the three lists of a side, so these must keep equal length and order.
// LoadCharacter has to run before a swap, because a key that was never placed is logged and
// ignored.
std::shared_ptr<engine::Node> BattleSceneController::GetTemplate(const std::string& name) const {
  return FindCharacterTemplate(listTemplate, name);
}

// Reuses the template kept in the shared config data when its node name equals the key. A fresh
// lookup is stored only if the key is that side's current character, so with the sides exchanged
// the opponent's template is normally returned without being stored.
std::shared_ptr<engine::Node> BattleSceneController::MainTemplate(const std::string& key, bool opponentSide) {
  auto& data = GameConfig::CurrentTestData;
  auto& cached = opponentSide ? data.dadObject : data.bfObject;
  if (cached && cached->Name() == key) return cached;
  auto tmpl = GetTemplate(key);
  const std::string& current = opponentSide ? GameConfig::GetCurrentDad() : GameConfig::GetCurrentBf();
  if (tmpl && key == current) cached = tmpl;
  return tmpl;
}

AnimCharacter* BattleSceneController::Place(Side side, const std::shared_ptr<engine::Node>& tmpl,
                                            const std::string& key, bool shown) {
  // The name goes in even when no clone can be made, with null object and animator beside it. This
  // keeps the indices aligned and stops later notes with the same key from trying again.
  side.names->push_back(key);
  if (!tmpl && shown) engine::log::Error("battle: no character {}", key);
  if (!tmpl || !side.holder) {
    side.objects->push_back(nullptr);
    side.anims->push_back(nullptr);
    return nullptr;
  }
  engine::Node* obj = side.holder->AddChild(tmpl->Clone());
  obj->SetName(key);
  AnimCharacter* anim = obj->GetComponent<AnimCharacter>();
  if (!anim) anim = AnimCharacter::AddTo(*obj);
  side.objects->push_back(obj);
  side.anims->push_back(anim);
  if (CharacterMaterial* material = CharacterMaterial::Instance(); material && anim)
    anim->SetMaterial(material->m_SwagCharacter);
  // A negative order leaves the renderer's own value alone; the side character passes -1 for this.
  if (engine::ui::SpriteRenderer* sprite = anim ? anim->m_SpriteRenderer() : nullptr; sprite && side.sortingOrder >= 0)
    sprite->sortingOrder = side.sortingOrder;
  obj->SetActive(shown);
  return anim;
}

void BattleSceneController::LoadCharacter() {
  engine::Node* bfAnchor = bfHolder;  // where the scene stands the bf character, whoever plays it
  // Exchanges the members themselves, so it must come before the Side values below take their
  // holders. Each character keeps its usual place while the bf lists now hold the player's
  // character, whichever that is.
  if (battleAsDad) std::swap(dadHolder, bfHolder);
  const std::string oppKey = battleAsDad ? GameConfig::GetCurrentBf() : GameConfig::GetCurrentDad();
  const std::string playerKey = battleAsDad ? GameConfig::GetCurrentDad() : GameConfig::GetCurrentBf();
  const std::string gfKey = GameConfig::GetCurrentGf();
  const Side dadSide{&listDadName, &listDadObject, &listDadAnim, dadHolder, 1};
  const Side bfSide{&listBfName, &listBfObject, &listBfAnim, bfHolder, 2};
  const Side gfSide{&listGfName, &listGfObject, &listGfAnim, gfHolder, -1};

  // The side-character keys stand where the side character stands, behind the others.
  auto toSideAnchor = [this](engine::Node* obj, const std::string& key) {
    if (!obj || !gfHolder || !content::IsSideCharacterKey(key)) return;
    obj->SetParent(gfHolder);
    obj->localPosition = {0, 0, 0};
    // Order 0 draws below the 1 and 2 that Place gave the opponent and the player.
    if (auto* a = obj->GetComponent<AnimCharacter>(); a && a->m_SpriteRenderer())
      a->m_SpriteRenderer()->sortingOrder = 0;
  };

  // Opponent side.
  SetIcon(dadIcon, oppKey, battleAsDad);
  Place(dadSide, MainTemplate(oppKey, true), oppKey, true);
  // front() is valid even after a failed load, since Place always appends one entry.
  toSideAnchor(listDadObject.front(), oppKey);
  for (const Note& n : song.dadNotes) {
    // Each key is placed once: notes naming A, B, A add two entries. Side-character notes are left
    // to the loop over both note lists further down.
    if (n.charToSwap.empty() || n.isGfNote || IndexOf(listDadName, n.charToSwap) >= 0) continue;
    auto tmpl = GetTemplate(n.charToSwap);
    if (!tmpl) engine::log::Error("null dad {}", n.charToSwap);
    Place(dadSide, tmpl, n.charToSwap, false);
  }
  // Player side.
  SetIcon(bfIcon, playerKey, !battleAsDad);
  Place(bfSide, MainTemplate(playerKey, false), playerKey, true);
  toSideAnchor(listBfObject.front(), playerKey);
  for (const Note& n : song.bfNotes) {
    if (n.charToSwap.empty() || n.isGfNote || IndexOf(listBfName, n.charToSwap) >= 0) continue;
    auto tmpl = GetTemplate(n.charToSwap);
    if (!tmpl) engine::log::Error("battle: no character {} to swap in for the player", n.charToSwap);
    Place(bfSide, tmpl, n.charToSwap, false);
  }
  // Side character.
  if (gfKey.empty()) {
    // An empty entry holds index 0, so swap-ins start at 1 and the first of them is not taken for
    // the starting side character.
    listGfName.push_back("");
    listGfObject.push_back(nullptr);
    listGfAnim.push_back(nullptr);
  } else {
    Place(gfSide, GetTemplate(gfKey), gfKey, true);
  }
  for (const auto* list : {&song.bfNotes, &song.dadNotes})
    for (const Note& n : *list) {
      if (n.charToSwap.empty() || !n.isGfNote || IndexOf(listGfName, n.charToSwap) >= 0) continue;
      Place(gfSide, GetTemplate(n.charToSwap), n.charToSwap, false);
    }

  // Turns the saved anchor, because bfHolder may by now be the other side's.
  if (const content::SongFamily* family = content::FamilyOf(songName); family && family->playerFacesBack && bfAnchor)
    bfAnchor->localEulerDegrees.y = 180;
  if (lanes) {
    // The lanes keep their own character pointers, so these are set here and again after each
    // swap.
    lanes->bfCharacter = CurrentBf();
    lanes->gfCharacter = CurrentGf();
  }
  for (AnimCharacter* a : {CurrentDad(), CurrentBf(), CurrentGf()})
    if (a) a->Play("idle", false);

  HideLoadingScreen();
  countdown_ = engine::StartCoroutine(*this, AfterFirstCountdown());
}

int BattleSceneController::IndexOf(const std::vector<std::string>& names, const std::string& key) {
  auto it = std::find(names.begin(), names.end(), key);
  return it == names.end() ? -1 : static_cast<int>(it - names.begin());
}

// Ignores a bad index or a null entry, so swapping to a character that failed to load hides the
// old one and shows nothing.
void BattleSceneController::ShowAt(const std::vector<engine::Node*>& objects, int idx, bool shown) {
  if (idx >= 0 && idx < static_cast<int>(objects.size()) && objects[static_cast<size_t>(idx)])
    objects[static_cast<size_t>(idx)]->SetActive(shown);
}

namespace {
AnimCharacter* At(const std::vector<AnimCharacter*>& anims, int idx) {
  return idx >= 0 && idx < static_cast<int>(anims.size()) ? anims[static_cast<size_t>(idx)] : nullptr;
}
}  // namespace

AnimCharacter* BattleSceneController::CurrentBf() const { return At(listBfAnim, bfIdx); }
AnimCharacter* BattleSceneController::CurrentDad() const { return At(listDadAnim, dadIdx); }
AnimCharacter* BattleSceneController::CurrentGf() const { return At(listGfAnim, gfIdx); }

void BattleSceneController::SetIcon(engine::ui::Image* icon, const std::string& key, bool fallbackToBf) {
  if (!icon) return;
  icon->sprite = GameUtils::LoadIcon(key, fallbackToBf);
  // Alpha follows the sprite, so an icon that could not be loaded stays invisible.
  icon->color.a = icon->sprite ? 1.f : 0.f;
}

void BattleSceneController::OnSwapBfChar(const std::string& key) {
  const int idx = IndexOf(listBfName, key);
  if (idx < 0) {
    engine::log::Error("battle: {} was never placed on the player's side", key);
    return;
  }
  // The old object must be hidden before bfIdx changes. Swapping to the character already shown
  // hides it and shows it again.
  ShowAt(listBfObject, bfIdx, false);
  bfIdx = idx;
  ShowAt(listBfObject, bfIdx, true);
  SetIcon(bfIcon, key, true);
  if (lanes) lanes->bfCharacter = CurrentBf();
}

// Works like the player's swap, but there is no icon to update.
void BattleSceneController::OnSwapGfChar(const std::string& key) {
  const int idx = IndexOf(listGfName, key);
  if (idx < 0) {
    engine::log::Error("battle: {} was never placed as the side character", key);
    return;
  }
  ShowAt(listGfObject, gfIdx, false);
  gfIdx = idx;
  ShowAt(listGfObject, gfIdx, true);
  if (lanes) lanes->gfCharacter = CurrentGf();
}
