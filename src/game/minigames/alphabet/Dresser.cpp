/*
 * Sets a skin and two attachments on a skeleton that the caller supplies.
 */
#include "game/minigames/alphabet/Dresser.h"

#include "engine/anim/Skeleton.h"

bool Dresser::DressItem(std::string_view letter, std::string_view eye, std::string_view teeth) {
  if (!skeleton || !skeleton->IsReady() || !skeleton->SetSkin(letter)) return false;
  // Both slots are tried before the results are combined, so refused eyes do not hold back the
  // mouth.
  const bool eyes = skeleton->SetAttachment("Eyes", eye.empty() ? std::string() : "Eyes/" + std::string(eye));
  const bool mouth = skeleton->SetAttachment("Mouths", teeth.empty() ? std::string() : "Mouth/" + std::string(teeth));
  return eyes && mouth;
}
