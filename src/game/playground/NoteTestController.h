#pragma once
// One item of Test1's note-choice panel: note `idx` of the selected direction's list for the shown
// character, bought once for one coin and then chosen as the note that direction's arrow sings.
//
//   tap the lock cover  -> OnUnlockClick: "UnlockNoteTest1_" + dad|bf click event; no coins: the
//                          more-coins popup; else 1 coin ("unlock_test1_item") and OnSelect
//   tap the item        -> OnSelect: click events, the stage sings the note (seek and play, counted
//                          towards Test1's unlocks), the note is marked bought and chosen, and
//                          OnUpdateNoteTestSignal refreshes every item
// Items refresh on OnUpdateNoteTestSignal and UpdateCoinSignal (from creation to destruction) and
// when shown. The panel (Test1UnlockNotePanel) makes items from a template and links them.
#include "game/charts/Note.h"
#include "engine/scene/Component.h"

#include <cstdint>

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui
namespace gameui {
class ImageAnimator;
}
class Test1Controller;

class NoteTestController : public engine::Cloneable<NoteTestController> {
 public:
  static constexpr float DA_NOTE_DURATION_OFFSET = 0.0f;  // added to a note's end: where playback pauses
  static constexpr float DA_NOTE_ANIM_OFFSET = 0.15f;     // after the pause, before the stage returns to idle

  engine::Node* normal = nullptr;         // look while not chosen
  engine::Node* select = nullptr;         // look while chosen
  engine::ui::Image* bottom = nullptr;    // price plate
  int32_t idx = 0;                        // position in the direction's list
  engine::ui::Image* bg = nullptr;        // tinted by the panel
  engine::ui::Text* txtId = nullptr;      // idx + 1
  engine::ui::Text* txtUnlock = nullptr;  // price
  gameui::ImageAnimator* noteAnim = nullptr;
  engine::Node* lockPanel = nullptr;
  engine::ui::Button* btnSelect = nullptr;  // the item itself
  engine::ui::Button* btnUnlock = nullptr;  // on the lock cover
  Test1Controller* test1Controller = nullptr;
  Note noteData;

  void OnUpdateNoteTestSignal();
  void OnUnlockClick();
  void OnSelect();
  // Stops the vocal track.
  void StopVoice();

  void Awake() override;
  void OnEnable() override;
  void RemapReferences(const engine::NodeMap& map) override;
};
