#pragma once
// GL context helpers. The platform layer creates the window and the context (OpenGL 3.3 core
// on desktop, OpenGL ES 3.0 on phones or with --gles) and makes it current; libepoxy needs no
// initialisation, so the renderer can be created right after. Shaders are written once as GLSL
// bodies; ShaderPreamble() supplies the #version line of the current context's dialect.
#include <string>

namespace engine::render::gl {

enum class Stage { Vertex, Fragment };

// True when the current context is OpenGL ES (false for desktop core profile).
bool IsGles();
// "#version 330 core" or "#version 300 es" plus default precisions, for the given stage.
std::string ShaderPreamble(Stage stage);
// "vendor / renderer / version / GLSL version" of the current context, for the start-up log.
std::string ContextDescription();
// Logs every pending GL error (one line each, naming `where`) and answers how many there were.
int DrainErrors(const char* where);

}  // namespace engine::render::gl
