#pragma once
// One item of Test3's row of copies: how many copies of the shown character stand on the stage
// (1 to 5). Bought once per song for `cost` coins on its lock cover, then chosen by a tap on the item.
//
//   tap the lock cover  -> OnUnlockClick: click event "UnlockCharacterNumberTest3"; too few coins:
//                          the more-coins popup; else `cost` coins ("unlock_item"), marked bought,
//                          chosen
//   tap the item        -> OnSelect (bought only): click event "SelectCharacterNumberTest3",
//                          CHAR_NUMBER = number, the stage shows that many, OnUpdateCharacterNumber
// Refreshes (chosen look, price plate grey / green, price text white / red, lock) on the signals
// OnUpdateCharacterNumber and UpdateCoinSignal and when shown. Store keys (S = full song name):
// CHAR_NUMBER (S, default 1), UNLOCK_CHAR_NUMBER (number + "_" + S).
#include "engine/scene/Component.h"

#include <cstdint>
#include <string>

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui
class CharController;

class Test3CharNumber : public engine::Component {
 public:
  int32_t cost = 1;
  int32_t number = 1;
  engine::Node* normal = nullptr;
  engine::Node* select = nullptr;
  engine::ui::Image* bottom = nullptr;  // price plate
  engine::ui::Text* txtUnlock = nullptr;
  engine::Node* lockPanel = nullptr;
  engine::Node* lockPre = nullptr;  // optional: shown while number - 1 is not bought
  CharController* charController = nullptr;

  void OnUnlockClick();
  void OnSelect();
  void OnUpdateCharacterNumber();

  // Whether `number` copies are bought for the current song.
  static bool IsBought(int number);

  void Awake() override;
  void OnEnable() override;

 private:
};
