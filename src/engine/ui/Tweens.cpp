/*
 * Builds tweens on the one manager held by the services, each from a getter, a setter, an end
 * value and a duration. The setters write straight into the node, graphic or material through
 * captured pointers. SetTarget tags the tween with the address that KillTweens later looks for,
 * while DOVirtual sets none and hands its steps to the callback.
 */
#include "engine/ui/Tweens.h"

#include "engine/flow/TweenManager.h"
#include "engine/scene/Node.h"
#include "engine/scene/Services.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {
namespace {
flow::TweenManager& Tweens() { return GetServices().tweens; }
}  // namespace

flow::Tween DOScale(Node* node, Vec3 end, double d) {
  return Tweens()
      .To<Vec3>([node] { return node->localScale; }, [node](Vec3 v) { node->localScale = v; }, end, d)
      .SetTarget(node);
}

flow::Tween DOScale(Node* node, float end, double d) { return DOScale(node, Vec3(end, end, end), d); }

flow::Tween DOLocalMove(Node* node, Vec3 end, double d) {
  return Tweens()
      .To<Vec3>([node] { return node->localPosition; }, [node](Vec3 v) { node->localPosition = v; }, end, d)
      .SetTarget(node);
}

flow::Tween DOMove(Node* node, Vec3 end, double d) {
  // Reads and writes go through the world position, so `end` is a world point whatever the
  // parent's transform.
  return Tweens()
      .To<Vec3>([node] { return node->WorldPosition(); }, [node](Vec3 v) { node->SetWorldPosition(v); }, end, d)
      .SetTarget(node);
}

flow::Tween DOLocalRotate(Node* node, Vec3 end, double d) {
  return Tweens()
      .To<Vec3>([node] { return node->localEulerDegrees; }, [node](Vec3 v) { node->localEulerDegrees = v; }, end, d)
      .SetTarget(node);
}

flow::Tween DOFade(Graphic* g, float end, double d) {
  // Tagged with the graphic's node, so KillTweens needs the node's address, not the graphic's.
  // Only alpha is written, whereas DOColor writes all four channels and would compete with a fade
  // running on the same graphic.
  return Tweens().To<float>([g] { return g->color.a; }, [g](float a) { g->color.a = a; }, end, d).SetTarget(&g->node());
}

flow::Tween DOColor(Graphic* g, Color end, double d) {
  return Tweens().To<Color>([g] { return g->color; }, [g](Color c) { g->color = c; }, end, d).SetTarget(&g->node());
}

flow::Tween DOFloat(std::shared_ptr<render::Material> m, std::string name, float end, double d) {
  render::Material* raw = m.get();
  // Both lambdas copy the shared_ptr, which keeps the material alive; the target is its bare
  // address.
  return Tweens()
      .To<float>([m, name] { return m->GetFloat(name); }, [m, name](float v) { m->SetFloat(name, v); }, end, d)
      .SetTarget(raw);
}

flow::Tween DOVirtual(float from, float to, double d, std::function<void(float)> onValue) {
  return Tweens().Virtual(from, to, d, std::move(onValue));
}

int KillTweens(const void* target, bool complete) { return Tweens().KillTweensOf(target, complete); }

}  // namespace engine::ui
