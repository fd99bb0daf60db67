// The 3D scene drawn at fewer pixels than the screen: a colour texture and a
// depth buffer of the scene's size, then stretched over the whole screen by
// one full-screen triangle with linear filtering. The interface is drawn
// after it straight into the screen, so text and icons keep the screen's
// sharpness whatever the scene's scale.
#pragma once

#include <string>

#include "gl_objects.h"

namespace engine {

class SceneTarget {
 public:
  SceneTarget() = default;
  SceneTarget(const SceneTarget&) = delete;
  SceneTarget& operator=(const SceneTarget&) = delete;
  ~SceneTarget() { release(); }

  bool create(std::string& error);
  // Makes the target `width`×`height` (kept from frame to frame, made again
  // only when the size changes) and draws into it from now on.
  void bind(int width, int height);
  // Draws into the screen again and covers its `width`×`height` pixels with
  // the target. Leaves depth test, blending and face culling off.
  void present(int width, int height);
  // Gives the texture and depth buffer back (the scene is at full size again).
  void release();

  int width() const { return width_; }
  int height() const { return height_; }

 private:
  gl::Program program_;
  GLint sampler_ = -1;
  gl::VertexArray empty_;   // the triangle's corners come from gl_VertexID
  gl::Texture colour_;
  GLuint depth_ = 0, framebuffer_ = 0;
  int width_ = 0, height_ = 0;
};

// The scene's size in pixels for a screen side of `pixels` at `scale` (at
// least 1, never more than the screen).
int scaledSide(int pixels, float scale);

}  // namespace engine
