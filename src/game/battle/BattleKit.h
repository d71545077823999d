#pragma once
// Builds the player's side of the battle interface from a BattleArt provider, so the battle scene
// (and tests) assemble it in one call: four lane columns across the canvas (touch buttons), and per
// lane its receptor at the hit line, its spawn anchor at depth 0 (height H above the bottom) under the
// mask that hides a held tail past the receptor, the press effect and the pool of judgement pictures,
// each kind in a layer of its own so that pictures of one atlas draw together; plus the note spawner
// with its pool of note objects and the lane controller wired to all of it.
//
//   auto lanes = battle::BuildPlayerLanes(canvasNode, art, noteIdx, effectIdx, metrics, &clock);
//   lanes.controller->bfCharacter = ...;                      // the scene keeps the characters current
//   lanes.spawner->StartSpawn(song.bfNotes, startTimeWithCurChar);
//
// Node names for scripts: "Lane0".."Lane3" (tap targets), "Receptor0".."Receptor3", "NoteSpawner".
#include "game/rules/ScreenMetrics.h"

#include <array>
#include <memory>

namespace engine {
class Node;
}
namespace engine::anim {
class Animator;
}
namespace engine::ui {
class Button;
class RectMask;
}  // namespace engine::ui
class NoteSpawnController;
class ObjectPool;

namespace battle {

class BattleArt;
class BattleClock;
class LaneController;
class LaneInput;

struct PlayerLanes {
  engine::Node* root = nullptr;
  std::array<engine::Node*, 4> lanes{};  // full-height columns holding the buttons
  std::array<engine::ui::Button*, 4> buttons{};
  std::array<engine::Node*, 4> spawnAnchors{};  // listTrans
  std::array<engine::anim::Animator*, 4> receptors{};
  std::array<engine::anim::Animator*, 4> effects{};
  std::array<engine::ui::RectMask*, 4> masks{};
  std::array<ObjectPool*, 4> eatPools{};
  NoteSpawnController* spawner = nullptr;
  ObjectPool* notePool = nullptr;
  LaneInput* input = nullptr;
  LaneController* controller = nullptr;
};

// Height of the band along the top edge where the heads-up display sits and notes are not drawn.
inline constexpr float kHudBand = 360;

// Width of one lane column and size of a receptor, layout units.
inline constexpr float kLaneWidth = 270.f;
inline constexpr float kReceptorSize = 160.f;
// Rising notes: the receptors' centre below the top edge, clear of the heads-up band by half a
// receptor (the press effects around them are twice a receptor's size).
inline constexpr float UpscrollHitLineDepth() { return kHudBand + kReceptorSize; }

// Builds the lanes under `parent` (a node on a canvas), with the receptors at rest.
PlayerLanes BuildPlayerLanes(engine::Node* parent, const BattleArt& art, int noteSkin, int effect,
                             const ScreenMetrics& metrics, BattleClock* clock);
// A note object: NoteItem on a rectangle of size 0 at the note's head, a tail above it, the arrow.
std::shared_ptr<engine::Node> MakeNoteTemplate(const BattleArt& art, int noteSkin);
// A judgement picture: an image that rises and fades.
std::shared_ptr<engine::Node> MakeEatEffectTemplate();

}  // namespace battle
