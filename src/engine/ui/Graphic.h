#pragma once
// Base of everything drawn on a canvas (Image, Text, Blocker). A graphic with raycastTarget set
// receives pointer hits over its rectangle; hits go to the topmost graphic (the last drawn) and
// then bubble up the parents to the first pointer handler (Button, Toggle, ScrollRect, Slider).
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine::ui {

class DrawList;

class Graphic : public Component {
 public:
  Color color = Color::White();
  // Multiplies `color`; set by widgets for their pressed and disabled states.
  Color stateTint = Color::White();
  bool raycastTarget = true;
  // color × stateTint with the groups' alpha.
  Color DrawColor(float alpha) const {
    return {color.r * stateTint.r, color.g * stateTint.g, color.b * stateTint.b, color.a * stateTint.a * alpha};
  }
  // Multiplies the colour's alpha (used by fades of whole groups through CanvasGroup-like tweens).
  // Draws the graphic; `alpha` is the product of the parents' group alphas.
  virtual void Draw(DrawList& list, float alpha) const = 0;
  // Graphics that can be partly filled (Image) take 0..1; others ignore it.
  virtual void SetFillAmount(float) {}

 protected:
  Graphic() = default;
  Graphic(const Graphic&) = default;
};

// An invisible rectangle that swallows pointer input (under popups, while loading).
class Blocker : public Cloneable<Blocker, Graphic> {
 public:
  void Draw(DrawList&, float) const override {}
};

// Clips the drawing and the pointer hits of its subtree to its rectangle (scroll view viewports).
class RectMask : public Cloneable<RectMask> {};

// Multiplies the alpha of every graphic below it; interactable false stops hits in its subtree.
class CanvasGroup : public Cloneable<CanvasGroup> {
 public:
  float alpha = 1.f;
  bool interactable = true;
  bool blocksRaycasts = true;
};

}  // namespace engine::ui
