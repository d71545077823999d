#pragma once
// The shop's screen parts: the panel (built hidden, on a canvas of its own above the scene's and below
// the popups), the button that opens it with its new-items badge, and the live stage a background
// template makes on the interface. Node names in ShopNames.h.
#include "engine/core/Math.h"

#include <memory>

namespace engine {
class Node;
class Scene;
namespace assets {
struct StageTemplate;
}
namespace ui {
class Button;
}
}  // namespace engine
class ShopController;

namespace shop {

// Canvas order of the shop: over the scene's interface (0 and 10), under the popups and the loading overlay.
inline constexpr int kShopSortingOrder = 100;

// The hidden shop panel of `scene`, its controller wired.
ShopController* BuildShopPanel(engine::Scene& scene);
// A button under `parent` that opens `shop`, with the new-items badge (ShopButtonController).
engine::ui::Button* AddShopButton(engine::Node* parent, engine::Vec2 anchor, engine::Vec2 size, engine::Vec2 pos,
                                  ShopController* shop);
// The stage's layers as interface images back to front, in a node of the stage's design size centred on
// its parent and grown to cover the screen.
std::shared_ptr<engine::Node> BuildStageImages(const engine::assets::StageTemplate& stage);

}  // namespace shop
