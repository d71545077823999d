#pragma once
// The banner picture of a category: label <name> of the category "category" in the sprite library
// "category" of the built-in resources; where the content has none, a banner drawn in code in the
// category's colours. The library is read at the first banner asked for (again when the resources'
// root changes); its pictures are kept.
#include "engine/render/Sprite.h"

#include <memory>
#include <string_view>

std::shared_ptr<const engine::render::Sprite> CategoryBannerPicture(std::string_view category);
