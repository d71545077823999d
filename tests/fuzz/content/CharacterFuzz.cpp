// libFuzzer target: character descriptions over arbitrary text, with one real atlas the resolver
// hands out ("a.xml" and its picture "a.png"; every other name is refused). Traps when a loaded
// character breaks what the animator relies on.
#include "engine/core/Log.h"
#include "engine/anim/Animator.h"
#include "engine/render/Bitmap.h"

#include <cmath>
#include <fstream>
#include <stdlib.h>

namespace {

std::filesystem::path AtlasFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "fuzz-character-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) std::abort();
  const std::filesystem::path dir = pattern;
  engine::render::Bitmap(32, 16, {255, 255, 255, 255}).WritePng(dir / "a.png");
  std::ofstream(dir / "a.xml") << R"(<TextureAtlas imagePath="a.png">
    <SubTexture name="idle0000" x="0" y="0" width="8" height="8"/>
    <SubTexture name="idle0001" x="8" y="0" width="8" height="8"/>
    <SubTexture name="left0000" x="16" y="0" width="8" height="16"/></TextureAtlas>)";
  return dir;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::log::SetQuiet(true);  // most inputs are refused with a log line
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::filesystem::path dir = AtlasFolder();
  static const engine::paths::FileResolver resolve = [](std::string_view name) -> std::filesystem::path {
    return name == "a.xml" || name == "a.png" ? dir / std::string(name) : std::filesystem::path();
  };
  const auto set = engine::anim::AnimSet::ParseCharacter(std::string_view(reinterpret_cast<const char*>(data), size),
                                                         "fuzz", resolve);
  if (!set) return 0;
  if (!(set->scale > 0) || !std::isfinite(set->scale) || set->states.empty()) __builtin_trap();
  for (const auto& st : set->states) {
    if (st.frames.empty() || !(st.fps > 0) || !std::isfinite(st.Length())) __builtin_trap();
  }
  return 0;
}
