#pragma once
// The fortune wheel's outcome table. One roll, uniform in [0, 100], decides both what a skipped wheel
// pays and where a spin stops:
//   roll <= 5        25 coins   stop angle in [225, 270)
//   5 < roll <= 30    6 coins   one of [45, 90), [135, 180), [315, 360)
//   roll > 30         3 coins   one of [0, 45), [90, 135), [180, 225), [270, 315)
// With N items, item i covers the angles [i * 360/N, (i + 1) * 360/N); eight items pay
// 3, 6, 3, 6, 3, 25, 3, 6. Stop angles are drawn half-open so that a spin always lands inside the
// sector the roll pays for (an angle of exactly 270 would be item 6, a 3).
#include <functional>

// Uniform random number in [min, max] (the wheel's random source; tests inject their own).
using UniformRandom = std::function<float(float min, float max)>;

// Coins for a roll without spinning.
int RewardNoSpinFor(float roll);
// Degrees in [0, 360) where a spin for that roll stops; `random` picks the range and the angle in it.
double StopAngleFor(float roll, const UniformRandom& random);
// The item the wheel stops on after turning `targetAngle` degrees (eight full turns included).
int WinningItemIndex(double targetAngle, int itemCount);
// Coins of item `index` of an eight-item wheel.
int EightSectorReward(int index);
