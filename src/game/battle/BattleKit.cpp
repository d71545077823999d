#include "game/battle/BattleKit.h"

#include "game/core/PlayerSettings.h"

#include "engine/anim/Animator.h"
#include "engine/ui/Drawables.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "game/battle/AnimatorImage.h"
#include "game/battle/BattleArt.h"
#include "game/battle/LaneController.h"
#include "game/battle/LaneInput.h"
#include "game/battle/NoteItem.h"
#include "game/battle/NoteSkins.h"
#include "game/battle/NoteSpawnController.h"
#include "game/battle/ObjectPool.h"
#include "game/rules/NoteGeometry.h"

#include <fmt/format.h>

namespace battle {

namespace {

using engine::Node;
using engine::Vec2;
using engine::ui::RectTransform;

// A child rectangle anchored at (anchor) of its parent with the given pivot, size and position.
Node* Rect(Node* parent, const std::string& name, Vec2 anchor, Vec2 pivot, Vec2 size, Vec2 position) {
  Node* n = parent->AddChild(Node::Create(name));
  auto* rt = n->AddComponent<RectTransform>();
  rt->anchorMin = rt->anchorMax = anchor;
  rt->pivot = pivot;
  rt->sizeDelta = size;
  n->localPosition = {position.x, position.y, 0};
  return n;
}

// The node has no parent, so the returned shared pointer is what keeps it alive until a pool takes
// it as its prototype.
std::shared_ptr<Node> Detached(const std::string& name, Vec2 pivot, Vec2 size) {
  auto n = Node::Create(name);
  auto* rt = n->AddComponent<RectTransform>();
  rt->anchorMin = rt->anchorMax = {0.5f, 0.5f};
  rt->pivot = pivot;
  rt->sizeDelta = size;
  return n;
}

// Pictures ignore the pointer, so a press on a lane reaches the column's button beneath them.
engine::ui::Image* PictureOn(Node* n) {
  auto* image = n->AddComponent<engine::ui::Image>();
  image->raycastTarget = false;
  return image;
}

// All three components sit on one node because AnimatorImage looks for the Animator and the Image
// beside itself.
engine::anim::Animator* AnimatedPicture(Node* n, std::shared_ptr<const engine::anim::AnimSet> set) {
  PictureOn(n);
  auto* a = n->AddComponent<engine::anim::Animator>();
  a->set = std::move(set);
  n->AddComponent<AnimatorImage>();
  return a;
}

}  // namespace

std::shared_ptr<engine::Node> MakeNoteTemplate(const BattleArt& art, int noteSkin) {
  auto root = Detached("Note", {0.5f, 0.5f}, {0, 0});
  auto* item = root->AddComponent<NoteItem>();
  // The tail trails the head, towards the spawn anchor (up), from the head's centre.
  Node* tail = Rect(root.get(), "Tail", {0.5f, 0.5f}, {0.5f, 0.f}, {kReceptorSize * 0.32f, 0}, {0, 0});
  item->tailRender = PictureOn(tail);
  Node* arrow = Rect(root.get(), "Arrow", {0.5f, 0.5f}, {0.5f, 0.5f}, {kReceptorSize, kReceptorSize}, {0, 0});
  item->arrow = AnimatedPicture(arrow, art.NoteSkin(noteSkin));
  // Sized to hold lane 3's index, which the other lanes must not exceed; slots the loop does not
  // write stay null.
  item->listTailSprite.resize(static_cast<size_t>(TailSpriteIndex(noteSkin, 3) + 1));
  for (int lane = 0; lane < 4; ++lane)
    item->listTailSprite[static_cast<size_t>(TailSpriteIndex(noteSkin, lane))] = art.NoteTail(noteSkin, lane);
  return root;
}

std::shared_ptr<engine::Node> MakeEatEffectTemplate() {
  auto n = Detached("EatEffect", {0.5f, 0.5f}, {300, 120});
  n->AddComponent<engine::ui::Image>()->raycastTarget = false;
  return n;
}

PlayerLanes BuildPlayerLanes(engine::Node* parent, const BattleArt& art, int noteSkin, int effect,
                             const ScreenMetrics& m, BattleClock* clock) {
  PlayerLanes out;
  out.root = parent->AddChild(Node::Create("PlayerLanes"));
  auto* rootRect = out.root->AddComponent<RectTransform>();
  rootRect->Stretch();

  const float hitLineY = m.H - HitLineDepth(m);  // c(305) above the bottom: spawn anchors sit at H
  const PlayerSettings& look = PlayerSettings::Current();
  // Rising notes: the lanes are turned over and moved down so that the receptors, and the press
  // effects twice their size around them, sit clear below the heads-up band; the notes past them are
  // hidden from the band up, as falling notes are.
  const float upShift = hitLineY - UpscrollHitLineDepth();
  const float notesBottom = look.scrollUp ? upShift + kHudBand : 0.f;
  auto skinSet = art.NoteSkin(noteSkin);
  auto effectSet = art.HitEffect(effect);
  // One layer per kind of picture (receptors, notes, press effects, judgements) so pictures of one
  // atlas draw together; the lane columns only take the pointer.
  auto layer = [&](const char* name) {
    Node* n = out.root->AddChild(Node::Create(name));
    n->AddComponent<RectTransform>()->Stretch();
    return n;
  };
  Node* buttons = layer("Buttons");
  Node* receptors = layer("Receptors");
  // Notes show only below the heads-up band along the top edge (progress, health, score, pause).
  Node* notes = layer("Notes");
  notes->AddComponent<engine::ui::RectMask>();
  auto* notesRect = notes->GetComponent<RectTransform>();
  if (look.scrollUp) {
    notesRect->pivot = {0.5f, 1.f};
    notesRect->sizeDelta = {0, -notesBottom};
  } else {
    notesRect->pivot = {0.5f, 0.f};
    notesRect->sizeDelta = {0, -kHudBand};
  }
  Node* effects = layer("Effects");
  Node* judgements = layer("Judgements");
  for (int lane = 0; lane < 4; ++lane) {
    const size_t i = static_cast<size_t>(lane);
    const float x = kLaneWidth * (static_cast<float>(lane) + 0.5f);
    Node* column = Rect(buttons, fmt::format("Lane{}", lane), {0, 0}, {0.5f, 0.f}, {kLaneWidth, m.H}, {x, 0});
    column->AddComponent<engine::ui::Blocker>();
    auto* button = column->AddComponent<engine::ui::Button>();
    button->tint = false;
    out.lanes[i] = column;
    out.buttons[i] = button;

    Node* receptor = Rect(receptors, fmt::format("Receptor{}", lane), {0, 0}, {0.5f, 0.5f},
                          {kReceptorSize, kReceptorSize}, {x, hitLineY});
    out.receptors[i] = AnimatedPicture(receptor, skinSet);

    // The mask covers the lane from the hit line up: with it on, a held tail ends at the receptor.
    Node* mask =
        Rect(notes, fmt::format("Mask{}", lane), {0, 0}, {0.5f, 0.f}, {kLaneWidth, m.H}, {x, hitLineY - notesBottom});
    out.masks[i] = mask->AddComponent<engine::ui::RectMask>();
    out.masks[i]->SetEnabled(false);
    out.spawnAnchors[i] =
        Rect(mask, fmt::format("Spawn{}", lane), {0.5f, 0.f}, {0.5f, 0.5f}, {0, 0}, {0, m.H - hitLineY});

    Node* burst = Rect(effects, fmt::format("Effect{}", lane), {0, 0}, {0.5f, 0.5f},
                       {kReceptorSize * 2, kReceptorSize * 2}, {x, hitLineY});
    out.effects[i] = AnimatedPicture(burst, effectSet);

    Node* eat = Rect(judgements, fmt::format("EatEffects{}", lane), {0, 0}, {0.5f, 0.5f}, {0, 0},
                     {x, hitLineY + kReceptorSize});
    out.eatPools[i] = eat->AddComponent<ObjectPool>();
    out.eatPools[i]->prototype = MakeEatEffectTemplate();
  }

  // The player's scrolling: speed for the notes' drawing; upward, the lanes are turned over about the
  // screen's middle (receptors at the top) with every picture turned back upright.
  if (look.scrollUp) {
    out.root->localScale.y = -1;
    out.root->localPosition.y = upShift;
    for (int lane = 0; lane < 4; ++lane) {
      out.receptors[static_cast<size_t>(lane)]->node().localScale.y = -1;
      out.effects[static_cast<size_t>(lane)]->node().localScale.y = -1;
      out.eatPools[static_cast<size_t>(lane)]->node().localScale.y = -1;
    }
  }

  Node* spawnerNode = out.root->AddChild(Node::Create("NoteSpawner"));
  out.notePool = spawnerNode->AddComponent<ObjectPool>();
  out.notePool->prototype = MakeNoteTemplate(art, noteSkin);
  out.spawner = spawnerNode->AddComponent<NoteSpawnController>();
  out.spawner->metricsFromWindow = false;
  out.spawner->metrics = m;
  out.spawner->scrollSpeed = look.scrollSpeed;
  out.spawner->scrollUp = look.scrollUp;
  out.spawner->pool = out.notePool;
  out.spawner->clock = clock;
  out.spawner->listTrans = out.spawnAnchors;

  out.input = out.root->AddComponent<LaneInput>();
  for (int lane = 0; lane < 4; ++lane) out.input->BindButton(lane, out.buttons[static_cast<size_t>(lane)]);

  out.controller = out.root->AddComponent<LaneController>();
  auto* c = out.controller;
  c->listNote = out.receptors;
  c->listEffect = out.effects;
  c->listMask = out.masks;
  c->listPoolEatEffect = out.eatPools;
  for (int t = 0; t < 5; ++t) c->listEatEffectSprite[static_cast<size_t>(t)] = art.EatPicture(static_cast<EatType>(t));
  c->noteSpawnController = out.spawner;
  c->clock = clock;
  c->input = out.input;
  c->noteIdx = noteSkin;
  c->effectIdx = effect;

  for (int lane = 0; lane < 4; ++lane) {
    out.receptors[static_cast<size_t>(lane)]->Play(ReceptorState(noteSkin, lane));
    out.receptors[static_cast<size_t>(lane)]->node().GetComponent<AnimatorImage>()->Refresh();
  }
  return out;
}

}  // namespace battle
