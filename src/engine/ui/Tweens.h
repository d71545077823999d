#pragma once
// Tween shortcuts for nodes, graphics and materials on the game's tween manager. Each tween's
// target is the node (or material) it changes, so destroying the node kills it, and
// KillTweens(node) stops them all; the returned handle takes eases, delays, loops and callbacks.
#include "engine/flow/Tween.h"
#include "engine/render/Material.h"

#include <memory>
#include <string>

namespace engine {
class Node;
}

namespace engine::ui {

class Graphic;

flow::Tween DOScale(Node* node, Vec3 end, double durationSec);
flow::Tween DOScale(Node* node, float end, double durationSec);
flow::Tween DOLocalMove(Node* node, Vec3 end, double durationSec);
flow::Tween DOMove(Node* node, Vec3 worldEnd, double durationSec);
flow::Tween DOLocalRotate(Node* node, Vec3 eulerDegreesEnd, double durationSec);
// Alpha of a graphic's colour.
flow::Tween DOFade(Graphic* graphic, float end, double durationSec);
flow::Tween DOColor(Graphic* graphic, Color end, double durationSec);
// A float parameter of a material ("_OutlineAlpha", ...); the material is kept alive meanwhile.
flow::Tween DOFloat(std::shared_ptr<render::Material> material, std::string parameter, float end, double durationSec);
// A value with no target: onValue receives each step.
flow::Tween DOVirtual(float from, float to, double durationSec, std::function<void(float)> onValue);
int KillTweens(const void* target, bool complete = false);

}  // namespace engine::ui
