/*
 * Holds a process-wide table of shader descriptions by name, filled with two built-in shaders the
 * first time anything asks for it. Registering and finding both go through one mutex and hand out
 * shared pointers to const descriptions, so a caller can keep reading one after its lock is gone.
 * No GLSL is compiled here.
 */
#include "engine/render/Shader.h"

#include <map>
#include <mutex>

namespace engine::render {
namespace {

// Colour is multiplied by alpha before interpolation: straight (1, 0, 0, 0.5) leaves as (0.5, 0,
// 0, 0.5).
const char* kDefaultVertex = R"(
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
layout(location = 3) in vec4 a_uvRect;
out highp vec2 v_uv;
out vec4 v_color;
out highp vec4 v_uvRect;
void main() {
  v_uv = a_uv;
  v_color = vec4(a_color.rgb * a_color.a, a_color.a);
  v_uvRect = a_uvRect;
  gl_Position = vec4(a_position, 0.0, 1.0);
}
)";

// Both factors are premultiplied, so a plain product stays premultiplied.
const char* kSpriteFragment = R"(
in highp vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_texture;
out vec4 fragColor;
void main() {
  fragColor = texture(u_texture, v_uv) * v_color;
}
)";

// Effects in the order they apply: channel split, saturation, tint, then the outline underneath.
const char* kCharacterFragment = R"(
in highp vec2 v_uv;
in vec4 v_color;
in highp vec4 v_uvRect;
uniform sampler2D u_texture;
uniform vec2 u_texelSize;
uniform float _ChromAberrAmount;
uniform float _OutlineAlpha;
uniform float _OutlineWidth;
uniform vec4 _OutlineColor;
uniform float _HsvSaturation;
uniform vec4 _Color;
out vec4 fragColor;

// Texels outside the sprite's own rectangle (its padding, or a neighbour in the atlas) are empty.
vec4 Sample(highp vec2 uv) {
  bool inside = all(greaterThanEqual(uv, v_uvRect.xy)) && all(lessThanEqual(uv, v_uvRect.zw));
  return inside ? texture(u_texture, uv) : vec4(0.0);
}

void main() {
  vec4 c = Sample(v_uv);
  if (_ChromAberrAmount != 0.0) {
    highp vec2 shift = vec2(_ChromAberrAmount * (v_uvRect.z - v_uvRect.x), 0.0);
    vec4 r = Sample(v_uv - shift);
    vec4 b = Sample(v_uv + shift);
    c = vec4(r.r, c.g, b.b, max(c.a, max(r.a, b.a)));
  }
  float grey = dot(c.rgb, vec3(0.299, 0.587, 0.114));
  c.rgb = clamp(mix(vec3(grey), c.rgb, _HsvSaturation), 0.0, c.a);
  c *= vec4(_Color.rgb * _Color.a, _Color.a);
  if (_OutlineAlpha > 0.0) {
    highp vec2 d = u_texelSize * _OutlineWidth;
    highp vec2 e = d * 0.7071;
    float n = max(max(Sample(v_uv + vec2(d.x, 0.0)).a, Sample(v_uv - vec2(d.x, 0.0)).a),
                  max(Sample(v_uv + vec2(0.0, d.y)).a, Sample(v_uv - vec2(0.0, d.y)).a));
    n = max(n, max(max(Sample(v_uv + e).a, Sample(v_uv - e).a),
                   max(Sample(v_uv + vec2(e.x, -e.y)).a, Sample(v_uv + vec2(-e.x, e.y)).a)));
    float o = clamp(n * _OutlineAlpha * _OutlineColor.a, 0.0, 1.0);
    c += vec4(_OutlineColor.rgb, 1.0) * o * (1.0 - c.a);
  }
  fragColor = c * v_color;
}
)";

// The transparent comparator std::less<> lets find take a string_view without building a
// std::string.
struct Library {
  std::mutex mutex;
  std::map<std::string, std::shared_ptr<const Shader>, std::less<>> byName;

  // Fills the map without locking, since it runs only while the static in Lib() is being
  // initialised.
  Library() {
    Shader sprite;
    sprite.name = "sprite";
    sprite.fragmentBody = kSpriteFragment;
    byName.emplace("sprite", std::make_shared<const Shader>(std::move(sprite)));

    Shader character;
    character.name = "character";
    character.fragmentBody = kCharacterFragment;
    // With these values the shift and outline branches are skipped and saturation changes nothing;
    // the width matters once _OutlineAlpha is above 0.
    character.floatDefaults = {
        {"_ChromAberrAmount", 0.f}, {"_OutlineAlpha", 0.f}, {"_OutlineWidth", 3.f}, {"_HsvSaturation", 1.f}};
    character.colorDefaults = {{"_Color", Color::White()}, {"_OutlineColor", Color::White()}};
    // Leaves room for the default 3 texel outline and a channel shift of up to 0.03 of the width;
    // a 100 texel wide sprite grows by 4 + 3 = 7 texels on each side.
    character.padTexels = 4;
    character.padFraction = 0.03f;
    byName.emplace("character", std::make_shared<const Shader>(std::move(character)));
  }
};

// Built on first use, so shaders can also be registered during static initialisation.
Library& Lib() {
  static Library lib;
  return lib;
}

}  // namespace

std::shared_ptr<const Shader> RegisterShader(Shader shader) {
  auto stored = std::make_shared<const Shader>(std::move(shader));
  Library& lib = Lib();
  std::lock_guard lock(lib.mutex);
  // Replaces an entry of the same name, built-ins included; holders of the old pointer keep the
  // old description.
  lib.byName[stored->name] = stored;
  return stored;
}

std::shared_ptr<const Shader> FindShader(std::string_view name) {
  Library& lib = Lib();
  std::lock_guard lock(lib.mutex);
  auto it = lib.byName.find(name);
  // The pointer is copied while the lock is still held.
  return it == lib.byName.end() ? nullptr : it->second;
}

const std::string& DefaultVertexBody() {
  static const std::string body = kDefaultVertex;
  return body;
}

}  // namespace engine::render
