#pragma once

// The GL entry points: libepoxy's loader on the desktop. The browser's WebGL 2
// is OpenGL ES 3.0, whose own header declares every call the renderer makes.
#if defined(__EMSCRIPTEN__)
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif
