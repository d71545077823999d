#pragma once
// One item of Test3's row of colour effects: a material of the stage's list drawn on every copy of
// both characters. Bought once per song for `cost` coins on its lock cover, then chosen by a tap.
//
//   tap the lock cover  -> OnUnlockClick: click event "UnlockCharacterEffectTest3"; too few coins:
//                          the more-coins popup; else `cost` coins ("unlock_item") and the choice
//   tap the item        -> OnSelect (bought, or just paid for): click event
//                          "SelectCharacterEffectTest3", marked bought, CHAR_EFFECT = idx, the stage
//                          draws it, OnUpdateCharacterEffect
// Refreshes on OnUpdateCharacterEffect and UpdateCoinSignal and when shown; when first woken, an item
// other than 0 shows its material on `preview` and the material's name. Store keys (S = full song
// name): CHAR_EFFECT (S, default 0), UNLOCK_CHAR_EFFECT (idx + "_" + S).
#include "engine/scene/Component.h"

#include <cstdint>

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui
class CharController;

class Test3CharEffect : public engine::Component {
 public:
  int32_t cost = 1;
  int32_t idx = 0;
  engine::Node* normal = nullptr;
  engine::Node* select = nullptr;
  engine::ui::Image* bottom = nullptr;
  engine::ui::Image* preview = nullptr;
  engine::ui::Text* txtEffectName = nullptr;
  engine::ui::Text* txtUnlock = nullptr;
  engine::Node* lockPanel = nullptr;
  CharController* charController = nullptr;

  void OnUnlockClick();
  void OnSelect();
  void OnUpdateCharacterEffect();

  // Whether effect `idx` is bought for the current song.
  static bool IsBought(int idx);

  void Awake() override;
  void OnEnable() override;

 private:
  void Choose();
};
