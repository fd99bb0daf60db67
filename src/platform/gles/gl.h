// The GL ES 3.0 API as the renderer uses it. The same header serves the
// desktop (Mesa, ANGLE) and the browser (WebGL2 through emscripten).
#pragma once

#include <GLES3/gl3.h>
