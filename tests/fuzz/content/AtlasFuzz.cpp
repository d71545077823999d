// libFuzzer target: XML atlases over arbitrary text against a 64 x 64 texture. Traps when a frame
// it keeps reaches outside the texture or has no size.
#include "engine/core/Log.h"
#include "engine/render/TextureAtlas.h"
#include "engine/render/Texture.h"

using namespace engine::render;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::log::SetQuiet(true);  // most inputs are refused with a log line
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const auto texture = Texture::FromBitmap(Bitmap(64, 64, {255, 255, 255, 255}), "fuzz");
  const auto atlas =
      TextureAtlas::ParseXml(std::string_view(reinterpret_cast<const char*>(data), size), texture, "fuzz");
  if (!atlas) return 0;
  for (const Sprite& s : atlas->Frames()) {
    if (!(s.pixelRect.w > 0) || !(s.pixelRect.h > 0) || s.pixelRect.x < 0 || s.pixelRect.y < 0 ||
        s.pixelRect.x + s.pixelRect.w > 64 || s.pixelRect.y + s.pixelRect.h > 64)
      __builtin_trap();
  }
  (void)atlas->FramesWithPrefix("idle");
  return 0;
}
