#include "game/playground/StageLayout.h"

#include "engine/core/Assert.h"

namespace playground {

SlotPlace SlotOf(int slot) {
  ENG_ASSERT(slot >= 0 && slot < kCopies && "a character has five slots, 0 to 4");
  return {slot / 2, slot % 2};
}

int DadMainSortingOrder(int slot) { return slot < 2 ? slot + 5 : slot; }

std::optional<int> DadExtraSortingOrder(int slot, int ownOrder) {
  if (slot < 2) return ownOrder + slot + 5;
  return std::nullopt;
}

int BfSortingOrder(int slot) { return slot < 2 ? slot + 4 : slot - 1; }

float CopyScaleFactor(int shown) { return shown == 1 ? 1.f : 0.7f; }

engine::Vec2 SlotPosition(int slot) {
  // Front row: the lead in the middle, its partner a step nearer on the right; the other three
  // further back, so a crowd of five reads as two rows.
  static constexpr std::array<engine::Vec2, kCopies> kPlaces = {engine::Vec2{0, 0}, engine::Vec2{300, -50},
                                                                engine::Vec2{-300, 30}, engine::Vec2{170, 150},
                                                                engine::Vec2{-160, 170}};
  return kPlaces[static_cast<size_t>(slot)];
}

}  // namespace playground
