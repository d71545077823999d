#pragma once
// Lines up the active children of a scroll view's content node along one axis, in sibling order,
// from the content's top-left corner, and sizes the content to hold them (so the scroll view knows
// how far it can move); the content must not stretch along that axis. Hidden children take no
// room. Apply() after the children change.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

class ItemListLayout : public engine::Component {
 public:
  bool horizontal = false;       // a row (mod strip) instead of a column (song list)
  float spacing = 16;            // canvas units between two items
  engine::Vec2 padding{16, 16};  // before the first item and after the last, on the list's axis

  // Places the children and resizes the content; answers the number of items placed.
  int Apply();
};
