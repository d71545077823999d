/*
 * Pairs a shader with its own copy of the parameter values. Construction copies the shader's
 * defaults, the setters then overwrite or add entries by name, and SameState compares the result
 * to decide whether draws can be batched. Names are found by a linear search through the lists.
 */
#include "engine/render/Material.h"

#include "engine/core/Assert.h"
#include "engine/core/Log.h"

namespace engine::render {
namespace {

std::shared_ptr<const Shader> ShaderOrSprite(std::string_view name) {
  if (auto s = FindShader(name)) return s;
  log::Error("material: no shader named '{}', drawing with 'sprite'", name);
  // This is null if "sprite" itself is not registered; the constructor's assertion catches that.
  return FindShader("sprite");
}

template <typename T>
T* Lookup(std::vector<std::pair<std::string, T>>& list, std::string_view name) {
  // The pointer leads into the vector, so it holds only until an entry is added.
  for (auto& [n, v] : list)
    if (n == name) return &v;
  return nullptr;
}

template <typename T>
const T* Lookup(const std::vector<std::pair<std::string, T>>& list, std::string_view name) {
  for (const auto& [n, v] : list)
    if (n == name) return &v;
  return nullptr;
}

}  // namespace

Material::Material() : Material(FindShader("sprite")) {}

Material::Material(std::string_view shaderName, std::string name)
    : Material(ShaderOrSprite(shaderName), std::move(name)) {}

Material::Material(std::shared_ptr<const Shader> shader, std::string name)
    : shader_(std::move(shader)), name_(std::move(name)) {
  ENG_ASSERT(shader_ && "Material needs a shader: RegisterShader it first");
  // These are copies, so setting a value here leaves the shader and its other materials alone.
  floats_ = shader_->floatDefaults;
  colors_ = shader_->colorDefaults;
}

void Material::SetFloat(std::string_view name, float value) {
  if (float* v = Lookup(floats_, name)) *v = value;
  else floats_.emplace_back(std::string(name), value);
}

float Material::GetFloat(std::string_view name, float fallback) const {
  const float* v = Lookup(floats_, name);
  return v ? *v : fallback;
}

void Material::SetColor(std::string_view name, Color value) {
  if (Color* v = Lookup(colors_, name)) *v = value;
  else colors_.emplace_back(std::string(name), value);
}

Color Material::GetColor(std::string_view name, Color fallback) const {
  const Color* v = Lookup(colors_, name);
  return v ? *v : fallback;
}

bool Material::HasFloat(std::string_view name) const { return Lookup(floats_, name) != nullptr; }
bool Material::HasColor(std::string_view name) const { return Lookup(colors_, name) != nullptr; }

// Shaders are compared by pointer and the lists in order, so the same extra parameters added in a
// different order count as different. The name is ignored.
bool Material::SameState(const Material& other) const {
  return shader_ == other.shader_ && blend_ == other.blend_ && floats_ == other.floats_ && colors_ == other.colors_;
}

}  // namespace engine::render
