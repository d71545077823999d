#pragma once
// Placed on parts of a character template to override their draw order: the stage characters use
// sortingOrder instead of the part's position among the template's sprites when they stack copies.
#include "engine/scene/Component.h"

#include <cstdint>

class SortingOrderShit : public engine::Cloneable<SortingOrderShit> {
 public:
  int32_t sortingOrder = 1;
};
