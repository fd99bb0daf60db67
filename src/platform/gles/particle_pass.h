// Particles (confetti, sparks): camera-facing quads, all in one instanced draw.
#pragma once

#include <string>
#include <vector>

#include "frame_context.h"
#include "gl_objects.h"
#include "platform/render_frame.h"

namespace engine {

class ParticlePass {
 public:
  bool create(std::string& error);
  int draw(const std::vector<ParticleDraw>& particles, const FrameContext& context);

 private:
  // Copied to the GPU byte for byte: nine floats, a stride of 36 bytes. The attribute pointers in
  // create() must follow any change here.
  struct Instance {
    float centreSize[4];
    float color[4];
    float spin;
  };
  gl::Program program_;
  LitUniforms lit_;
  GLint viewProjection_ = -1, right_ = -1, up_ = -1;
  gl::VertexArray vao_;
  gl::Buffer corners_;
  gl::StreamBuffer instances_;
  // Refilled by each draw(); a member so that its capacity is reused.
  std::vector<Instance> staged_;
};

}  // namespace engine
