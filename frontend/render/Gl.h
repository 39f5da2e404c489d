#pragma once
// The one place that says which GL is used: OpenGL ES 3.0, so the same shaders serve a
// WebGL2 build.
#include <GLES3/gl3.h>
