#pragma once
// The GL entry points: through epoxy's loader on desktop; in the browser the WebGL 2 context is
// OpenGL ES 3.0 and its functions are linked directly.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif
