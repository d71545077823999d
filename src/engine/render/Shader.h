#pragma once
// Shaders are described once on the CPU (GLSL bodies without a #version line, and the defaults of
// their named parameters) and compiled by the GL renderer the first time something draws with
// them, with the #version line of the current context (desktop 330 core or ES 300).
//
// Vertex interface every shader sees (the default vertex stage passes it on):
//   layout(location = 0) in vec2 a_position;  // clip space: the renderer transforms on the CPU
//   layout(location = 1) in vec2 a_uv;        // texture coordinate
//   layout(location = 2) in vec4 a_color;     // vertex colour, straight alpha
//   layout(location = 3) in vec4 a_uvRect;    // the sprite's rectangle in the texture (u0, v0, u1, v1)
//   out highp vec2 v_uv; out vec4 v_color (premultiplied); out highp vec4 v_uvRect;
// Fragment stages read `uniform sampler2D u_texture` (premultiplied colour), `uniform vec2
// u_texelSize`, one `uniform float NAME` / `uniform vec4 NAME` per material parameter, and write
// premultiplied colour to `out vec4 fragColor`.
//
// Built in: "sprite" (texture x vertex colour) and "character" (chromatic aberration
// "_ChromAberrAmount" as a fraction of the sprite's width, an outline of opacity "_OutlineAlpha",
// width "_OutlineWidth" texels and colour "_OutlineColor", saturation "_HsvSaturation" where 1 is
// unchanged and 0 grey, and a tint "_Color").
#include "engine/core/Math.h"

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine::render {

struct Shader {
  std::string name;
  std::string vertexBody;  // empty: the default vertex stage
  std::string fragmentBody;
  std::vector<std::pair<std::string, float>> floatDefaults;
  std::vector<std::pair<std::string, Color>> colorDefaults;
  // Sprite quads drawn with this shader grow by padTexels texels plus padFraction of the sprite on
  // every side (seen as transparent by the shader), so outlines and offsets can leave the sprite.
  float padTexels = 0;
  float padFraction = 0;
};

// Registers (or replaces) a shader by name and answers the stored description.
std::shared_ptr<const Shader> RegisterShader(Shader shader);
// The shader registered under `name`, or nullptr.
std::shared_ptr<const Shader> FindShader(std::string_view name);
// The default vertex stage body (for shaders that only change the fragment stage).
const std::string& DefaultVertexBody();

}  // namespace engine::render
