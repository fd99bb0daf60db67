// The GL ES 3.0 renderer (desktop GL ES and WebGL2). A frame is drawn as:
// clear to the fog colour; opaque cube batches (one instanced draw each);
// meshes; the sky where nothing was drawn (one draw, none for a flat sky);
// particles (one draw); translucent cube batches far to near (each in one
// draw, its cubes nearest first with their depth written, so only its outer
// skin blends); 3D texts (one draw); the interface (one draw). Moving
// figures (turning items) are instances of their merged faces, one draw per
// figure in view (figure_pass.h); standing groups one draw per material.
//
// A frame whose sceneScale is below 1 draws everything up to the translucent
// cubes into a smaller target and stretches it over the screen; the 3D
// texts and the interface are then drawn at the screen's full size.
//
// Text needs a font (see Font::candidatePaths): without one the renderer
// still draws everything else and logs a single error.
#pragma once

#include <memory>
#include <string>

#include "platform/render_frame.h"

namespace engine {

// Call with the window's GL context current. Null, with the reason in
// `error`, when the shaders cannot be built.
//
// readPixels() reads the frame just drawn: call it after draw() and before
// the window swaps its buffers.
std::unique_ptr<RendererBackend> makeGlesRenderer(std::string& error);

}  // namespace engine
