// The interface and the floating 3D texts as one list of quads (glyphs,
// icons, rounded panels) that a single shader draws, so each list is one
// draw call. Quads are built on the CPU into a reused vertex array.
#pragma once

#include <cstdint>
#include <vector>

#include "icons.h"
#include "platform/render_frame.h"
#include "text.h"

namespace engine {

struct QuadVertex {
  float position[3];
  float uv[2];
  uint8_t color[4];
  uint8_t outline[4];   // an image's outline colour (alpha 0: none)
  float params[4];      // see the quad fragment shader
};

class QuadBatch {
 public:
  void clear() { vertices_.clear(); }
  size_t quadCount() const { return vertices_.size() / 4; }
  const std::vector<QuadVertex>& vertices() const { return vertices_; }

  // A quad with corners in order bottom-left, bottom-right, top-right, top-left.
  // `edge` is the distance value of the image's edge; an outline fills the
  // band out to `outlineEdge` in its own colour, under the image's face.
  void addImage(const Vec3 (&corners)[4], Vec4 uv, Color color, float edge);
  void addOutlinedImage(const Vec3 (&corners)[4], Vec4 uv, Color color, float edge, Color outline,
                        float outlineEdge);
  void addPanel(const Rect& rect, float rotationDegrees, Color color, float cornerRadius);

 private:
  void add(const Vec3 (&corners)[4], const Vec2 (&uv)[4], Color color, Color outline, Vec4 params);
  std::vector<QuadVertex> vertices_;
};

// Builds the quads of interface elements and 3D texts from the font and icons.
class OverlayBuilder {
 public:
  // `font` may be unloaded (no text is drawn then).
  OverlayBuilder(const Font& font, const IconSet& icons) : font_(font), icons_(icons) {}

  void addUi(const std::vector<UiDraw>& elements, QuadBatch& batch);
  // Texts facing the camera (right and up are the camera's axes in the world).
  void addTexts3d(const std::vector<Text3DDraw>& texts, Vec3 cameraRight, Vec3 cameraUp,
                  QuadBatch& batch);

 private:
  void addText(const UiDraw& element, QuadBatch& batch);
  void addIcon(const UiDraw& element, QuadBatch& batch);

  const Font& font_;
  const IconSet& icons_;
  TextLayouter layouter_;
  std::vector<GlyphQuad> glyphs_;
};

}  // namespace engine
