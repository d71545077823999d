#include "engine/render/GlInfo.h"

#include "engine/core/Log.h"

#include "engine/render/Gl.h"

namespace engine::render::gl {

#ifdef __EMSCRIPTEN__
bool IsGles() { return true; }  // WebGL 2
#else
bool IsGles() { return !epoxy_is_desktop_gl(); }
#endif

std::string ShaderPreamble(Stage stage) {
  if (!IsGles()) return "#version 330 core\n";
  // Positions stay highp in the vertex stage; colours are fine at mediump. Texture coordinates
  // are declared highp where they are used, since mediump cannot address a 4096 px atlas exactly.
  return stage == Stage::Vertex ? "#version 300 es\nprecision highp float;\n"
                                : "#version 300 es\nprecision mediump float;\n";
}

std::string ContextDescription() {
  auto str = [](GLenum e) {
    const GLubyte* s = glGetString(e);
    return s ? std::string(reinterpret_cast<const char*>(s)) : std::string("?");
  };
  return str(GL_VENDOR) + " / " + str(GL_RENDERER) + " / " + str(GL_VERSION) + " / GLSL " +
         str(GL_SHADING_LANGUAGE_VERSION);
}

int DrainErrors(const char* where) {
  int count = 0;
  for (GLenum e = glGetError(); e != GL_NO_ERROR && count < 16; e = glGetError()) {
    log::Error("GL error 0x{:x} after {}", e, where);
    ++count;
  }
  return count;
}

}  // namespace engine::render::gl
