#include "game/selection/ItemListLayout.h"

#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"

int ItemListLayout::Apply() {
  auto* content = node().GetComponent<engine::ui::RectTransform>();
  if (!content) return 0;
  float along = horizontal ? padding.x : padding.y;
  int placed = 0;
  for (const auto& child : node().Children()) {
    if (!child->ActiveSelf() || child->IsDestroyed()) continue;
    auto* rt = child->GetComponent<engine::ui::RectTransform>();
    if (!rt) continue;
    const engine::Vec2 size = rt->sizeDelta;
    // Items hang from the content's top-left corner: x grows right, y grows down.
    rt->anchorMin = rt->anchorMax = {0, 1};
    rt->pivot = {0, 1};
    if (horizontal) rt->SetAnchoredPosition({along, -padding.y});
    else rt->SetAnchoredPosition({padding.x, -along});
    along += (horizontal ? size.x : size.y) + spacing;
    ++placed;
  }
  if (placed > 0) along -= spacing;
  along += horizontal ? padding.x : padding.y;
  // Along the list the content is as long as its items (it must not stretch on that axis).
  if (horizontal) content->sizeDelta.x = along;
  else content->sizeDelta.y = along;
  return placed;
}
