#pragma once
// Where the stage puts the copies of a character and how it stacks them. Each character has three
// holders with two, two and one slots: slot 0 = holder 0 child 0, 1 = holder 0 child 1,
// 2 = holder 1 child 0, 3 = holder 1 child 1, 4 = holder 2 child 0. Slots 0 and 1 stand in front.
//
// Draw orders (higher draws in front), i = slot:
//                                slots 0, 1            slots 2, 3, 4
//   dad, its main sprite         i + 5                 i
//   dad, each further sprite     own order + i + 5     unchanged
//   bf, its sprite(s)            i + 4                 i - 1
// ("own order" of a further sprite: its SortingOrderShit value when it has one, else its position
// in the copy's sprite list.) A visible copy is the character's own scale x 1 when one copy stands
// on the stage, x 0.7 when more do.
#include "engine/core/Math.h"

#include <array>
#include <optional>

namespace playground {

inline constexpr int kCopies = 5;
inline constexpr int kHolders = 3;
inline constexpr std::array<int, kHolders> kSlotsPerHolder = {2, 2, 1};

struct SlotPlace {
  int holder = 0;
  int child = 0;
  friend bool operator==(const SlotPlace&, const SlotPlace&) = default;
};

// The holder and child of a slot (0..4).
SlotPlace SlotOf(int slot);

int DadMainSortingOrder(int slot);
// The order of a further dad sprite whose own order is `ownOrder`; none when the slot leaves it alone.
std::optional<int> DadExtraSortingOrder(int slot, int ownOrder);
int BfSortingOrder(int slot);

// Scale factor of every visible copy when `shown` copies stand on the stage.
float CopyScaleFactor(int shown);

// Where a slot stands from the stage's centre on the floor, in canvas units (the scene's layout).
engine::Vec2 SlotPosition(int slot);

}  // namespace playground
