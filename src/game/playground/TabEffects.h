#pragma once
// Small pieces of view behaviour Test1 and Test2 share: the hint bubble of a cover tapped too early
// and the angle of a note's hit effect.
#include <cstdint>

namespace engine {
class Node;
}

namespace playground {

// Shows `hint` from a flat line: (0, 1, 1) at once, full size in 0.2 s, held 1 s, flat again in
// 0.2 s, then hidden (1.4 s in all). Another call restarts it.
void ShowHint(engine::Node* hint);

// A fresh angle in [0, 360) degrees for each call, the same sequence in every run (`state` is the
// caller's: splitmix64).
float NextEffectAngle(uint64_t& state);

}  // namespace playground
