#pragma once
// What scene nodes draw: Image and Text on canvases (layout from the node's RectTransform), and
// SpriteRenderer and LineRenderer in the world (the node's world matrix, sorted by sorting layer
// and order). DrawScene submits everything visible to a renderer once per frame.
#include "engine/render/DrawCommands.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

#include <memory>
#include <string>
#include <vector>

namespace engine::render {
class Renderer;
class Font;
}  // namespace engine::render

namespace engine::ui {

// Collects the frame's draw commands; canvas items get consecutive orders in hierarchy order.
class DrawList {
 public:
  explicit DrawList(render::Renderer& renderer) : renderer_(renderer) {}
  void Quad(render::QuadCmd cmd);
  void Text(render::TextCmd cmd);
  void Line(render::LineCmd cmd);
  // Canvas state for the graphic being drawn.
  int canvasLayer = 0;
  int nextOrder = 0;
  std::optional<Rect> clip;

 private:
  render::Renderer& renderer_;
};

class Image : public Cloneable<Image, Graphic> {
 public:
  std::shared_ptr<const render::Sprite> sprite;  // none: a solid rectangle of `color`
  render::Fill fill;                             // method None: simple
  bool preserveAspect = false;
  std::shared_ptr<render::Material> material;  // none: the default sprite shader
  void Draw(DrawList& list, float alpha) const override;
  void SetFillAmount(float amount) override { fill.amount = amount; }
  // Sizes the rectangle to the sprite's frame in pixels (canvas units).
  void SetNativeSize();
};

class Text : public Cloneable<Text, Graphic> {
 public:
  std::string text;
  std::shared_ptr<render::Font> font;  // none: the default font (bold when `bold`)
  bool bold = false;
  render::TextStyle style;  // style.color is ignored: the graphic's colour is used
  float outlineWidth = 0;
  Color outlineColor = Color::Black();
  // Text wider (or, wrapped, taller) than its box shrinks, down to minFitScale of its size, and what
  // still does not fit ends in "...". Off: drawn at its size whatever the box.
  bool fitToBox = true;
  float minFitScale = 0.5f;
  Text() { raycastTarget = false; }
  void Draw(DrawList& list, float alpha) const override;
  // The text and size drawn in the current box (after shrinking and cutting).
  struct Fitted {
    std::string text;
    float size = 0;
  };
  Fitted Fit() const;

 private:
  // The last fit, reused while the text, style and box stay the same.
  mutable std::string fitText_;
  mutable float fitSize_ = -1, fitW_ = -1, fitH_ = -1;
  mutable bool fitBold_ = false, fitWrap_ = false;
  mutable Fitted fitted_;
};

// A sprite in the world, drawn with the node's world matrix.
class SpriteRenderer : public Cloneable<SpriteRenderer> {
 public:
  std::shared_ptr<const render::Sprite> sprite;
  Color color = Color::White();
  bool flipX = false, flipY = false;
  int sortingLayer = 0;
  int sortingOrder = 0;
  std::shared_ptr<render::Material> material;  // shared by clones unless replaced
  // Gives this renderer its own copy of the material (so parameter changes stay local).
  render::Material& OwnMaterial();
};

class LineRenderer : public Cloneable<LineRenderer> {
 public:
  std::vector<Vec2> points;  // node space
  float width = 0.05f;
  Color color = Color::White();
  bool loop = false;
  int sortingLayer = 0, sortingOrder = 0;
};

// The world camera: the first active one in the scene is used.
class CameraComponent : public Cloneable<CameraComponent> {
 public:
  float orthographicSize = 5;
  Color background{0.08f, 0.06f, 0.14f, 1};
};

// Sets `camera` from the first active CameraComponent of the active scene; answers its clear colour.
Color FindWorldCamera(render::Camera& camera);
// Submits every visible world item and canvas graphic of the active and persistent scenes.
void DrawScene(render::Renderer& renderer);

}  // namespace engine::ui
