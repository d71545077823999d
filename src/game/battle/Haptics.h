#pragma once
// The battle's one haptic: a light-impact tap on every accepted press (the platform decides what a
// tap is on this machine; headless runs count them).
namespace battle {

void LightImpactTap();

}  // namespace battle
