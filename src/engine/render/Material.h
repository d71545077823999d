#pragma once
// A material is a shader plus values for its named parameters ("_OutlineAlpha" = 0.5,
// "_Color" = red) and a blend mode. Materials are plain copyable values: copy one to give each
// character its own instance, and animate it with SetFloat/SetColor every frame. A renderer reads
// the parameters when it flushes, so a material must outlive the frame it was submitted in.
// Consecutive draws with equal materials (same shader, blend and values) share one draw call.
#include "engine/core/Math.h"
#include "engine/render/Shader.h"

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine::render {

enum class BlendMode { Alpha, Additive };

class Material {
 public:
  // The built-in "sprite" shader.
  Material();
  // A registered shader by name; an unknown name logs one line and falls back to "sprite".
  explicit Material(std::string_view shaderName, std::string name = {});
  explicit Material(std::shared_ptr<const Shader> shader, std::string name = {});

  const Shader& GetShader() const { return *shader_; }
  const std::shared_ptr<const Shader>& ShaderPtr() const { return shader_; }
  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  BlendMode Blend() const { return blend_; }
  void SetBlend(BlendMode blend) { blend_ = blend; }

  // Sets a float parameter (added when the shader has no default for it).
  void SetFloat(std::string_view name, float value);
  // The parameter's value; `fallback` when it was never set and the shader has no default.
  float GetFloat(std::string_view name, float fallback = 0) const;
  void SetColor(std::string_view name, Color value);
  Color GetColor(std::string_view name, Color fallback = Color::White()) const;
  bool HasFloat(std::string_view name) const;
  bool HasColor(std::string_view name) const;

  const std::vector<std::pair<std::string, float>>& Floats() const { return floats_; }
  const std::vector<std::pair<std::string, Color>>& Colors() const { return colors_; }
  // Same shader, blend and parameter values: draws may share a batch.
  bool SameState(const Material& other) const;

 private:
  std::shared_ptr<const Shader> shader_;
  std::string name_;
  BlendMode blend_ = BlendMode::Alpha;
  std::vector<std::pair<std::string, float>> floats_;
  std::vector<std::pair<std::string, Color>> colors_;
};

}  // namespace engine::render
