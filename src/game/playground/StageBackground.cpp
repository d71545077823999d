/*
 * Turns a stage template into a tree of sprite nodes and keeps the world camera matched to the
 * screen. Both halves work in the same unit of 100 design pixels, so positions built here agree
 * with what the camera shows. The fit is worked out again on each late update, so a changed screen
 * height needs no extra call.
 */
#include "game/playground/StageBackground.h"

#include "engine/assets/StageTemplate.h"
#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Drawables.h"

#include <algorithm>

namespace playground {

std::shared_ptr<engine::Node> BuildStageNode(const engine::assets::StageTemplate& stage, engine::Color tint,
                                             int sortingLayer) {
  auto root = engine::Node::Create("Stage");
  for (const engine::assets::StageLayer& layer : stage.layers) {
    auto n = engine::Node::Create(layer.name.empty() ? "Layer" : layer.name);
    // Layer rectangles are given from the top-left corner, y down.
    const engine::Vec2 centre{layer.position.x + layer.size.x / 2, stage.size.y - layer.position.y - layer.size.y / 2};
    n->localPosition = {centre.x / kPixelsPerUnit, centre.y / kPixelsPerUnit, 0};
    auto* sr = n->AddComponent<engine::ui::SpriteRenderer>();
    sr->sprite = layer.sprite;
    sr->sortingLayer = sortingLayer;
    sr->sortingOrder = layer.sortingOrder;
    sr->color = {layer.color.r * tint.r, layer.color.g * tint.g, layer.color.b * tint.b, layer.color.a * tint.a};
    if (layer.sprite) {
      // Stretch the picture over the layer's rectangle.
      const engine::Vec2 px = layer.sprite->FrameSize() * (kPixelsPerUnit / layer.sprite->pixelsPerUnit);
      // A 200 pixel frame at 50 pixels per unit covers 400 design pixels, so an 800 wide layer
      // gets scale 2. An empty frame skips the division.
      if (px.x > 0 && px.y > 0) n->localScale = {layer.size.x / px.x, layer.size.y / px.y, 1};
    }
    root->AddChild(std::move(n));
  }
  return root;
}

void StageCamera::LateUpdate() {
  auto* camera = node().GetComponent<engine::ui::CameraComponent>();
  const engine::Rect screen = engine::ui::Canvas::ScreenRect();
  const float w = engine::ui::Canvas::kWidth / kPixelsPerUnit;
  const float h = std::max(screen.h, 1.f) / kPixelsPerUnit;
  if (camera) camera->orthographicSize = h / 2;
  node().localPosition = {w / 2, h / 2, node().localPosition.z};
  if (backdrop) {
    // The larger ratio wins so no edge stays bare: a height of 24 units gives 1.25, and the 13.5
    // wide backdrop starts at x = -1.35.
    const float cover = std::max(w / 10.8f, h / 19.2f);
    backdrop->localScale = {cover, cover, 1};
    backdrop->localPosition = {(w - 10.8f * cover) / 2, (h - 19.2f * cover) / 2, 0};
  }
}

}  // namespace playground
