/*
 * Lets the scene be drawn into a texture of its own size and then stretched over the screen. In a
 * frame, bind() comes first, then the caller's scene drawing, then present(), which needs the
 * program from create(). The texture, depth buffer and framebuffer are made and dropped together,
 * and a zero framebuffer_ means that there are none.
 */
#include "scene_target.h"

#include <algorithm>
#include <cmath>

#include "gles_shaders.h"

namespace engine {

int scaledSide(int pixels, float scale) {
  // Written as !(scale > 0) so that NaN also falls back to the full size. Below 1 the side is
  // rounded: 1080 at 0.75 gives 810, while 1 at 0.3 rounds to 0 and is raised to 1.
  if (!(scale > 0) || scale >= 1) return pixels;
  return std::clamp(static_cast<int>(std::lround(pixels * scale)), 1, std::max(1, pixels));
}

bool SceneTarget::create(std::string& error) {
  if (!program_.build(shaders::stretchVertex().c_str(), shaders::stretchFragment().c_str(), error))
    return false;
  sampler_ = program_.uniform("uScene");
  empty_ = gl::makeVertexArray();
  return true;
}

// The viewport is not touched here; the caller sets it to the target's size.
void SceneTarget::bind(int width, int height) {
  if (framebuffer_ == 0 || width != width_ || height != height_) {
    release();
    width_ = width, height_ = height;
    colour_ = gl::makeTexture();
    glBindTexture(GL_TEXTURE_2D, colour_.id());
    // This storage is immutable and cannot be resized, which is why a new size needs a new
    // texture.
    glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, width, height);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour_.id(), 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    // The new framebuffer is still bound from the attaching above, so both paths end with it as
    // the target.
    return;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
}

void SceneTarget::present(int width, int height) {
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, width, height);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  program_.use();
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, colour_.id());
  glUniform1i(sampler_, 0);
  glBindVertexArray(empty_.id());
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
}

// May be called repeatedly: the zeroed names prevent a second delete and make the next bind()
// build everything again. The destructor calls it too, so the GL context must still be current
// then.
void SceneTarget::release() {
  if (framebuffer_ != 0) glDeleteFramebuffers(1, &framebuffer_);
  if (depth_ != 0) glDeleteRenderbuffers(1, &depth_);
  framebuffer_ = depth_ = 0;
  colour_.reset();
  width_ = height_ = 0;
}

}  // namespace engine
