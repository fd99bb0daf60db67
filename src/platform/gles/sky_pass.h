// The sky (platform/sky.h): one full-screen triangle at the far depth, drawn
// after the opaque geometry with the depth test on, so only the pixels that
// nothing covers run its small shader. A flat sky draws nothing: the clear
// colour is the fog's already.
#pragma once

#include <string>

#include "frame_context.h"
#include "gl_objects.h"
#include "platform/render_frame.h"

namespace engine {

class SkyPass {
 public:
  bool create(std::string& error);
  // Draw calls made: 1, or 0 for a flat sky.
  int draw(const RenderFrame& frame, const FrameContext& context);

 private:
  gl::Program program_;
  gl::VertexArray empty_;   // the triangle's corners come from gl_VertexID
  GLint inverseViewProjection_ = -1, camera_ = -1, fogColor_ = -1, topColor_ = -1, reach_ = -1;
};

}  // namespace engine
