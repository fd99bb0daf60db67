#include "quad_batch.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float kImageMode = 0, kPanelMode = 1;
// Outline thickness as a fraction of the font size (the distance field
// reaches about a sixth of an em beyond each glyph).
constexpr float kOutlineEm = 0.09f;

uint8_t toByte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

// Turns points about a centre by an angle (counter-clockwise, degrees).
struct Rotation {
  Vec2 centre;
  float c = 1, s = 0;
  Rotation(Vec2 about, float degrees)
      : centre(about), c(std::cos(degrees * kDegToRad)), s(std::sin(degrees * kDegToRad)) {}
  Vec3 operator()(float x, float y) const {
    const float dx = x - centre.x, dy = y - centre.y;
    return {centre.x + c * dx - s * dy, centre.y + s * dx + c * dy, 0};
  }
};

void rectCorners(float x0, float y0, float x1, float y1, const Rotation& turn, Vec3 (&out)[4]) {
  out[0] = turn(x0, y0), out[1] = turn(x1, y0), out[2] = turn(x1, y1), out[3] = turn(x0, y1);
}

Vec2 centreOf(const Rect& r) { return {r.x + r.width * 0.5f, r.y + r.height * 0.5f}; }

// How far an outline `pixels` wide reaches out from the glyph's edge, in
// atlas pixels, when the glyph is drawn `scale` times its baked size.
float outlineAtlasPixels(float pixels, float scale) {
  return std::min(pixels / std::max(scale, 1e-4f), SdfAtlas::kPaddingPixels - 1.0f);
}

// The stored distance value that far out from the glyph's edge.
float edgeValueOut(float atlasPixels) {
  return (SdfAtlas::kEdgeValue - atlasPixels * SdfAtlas::kValuePerPixel) / 255.0f;
}

// A baked glyph's quad reaches kPaddingPixels beyond its ink, all of it
// pixels a software renderer shades and then discards. Keeping only what
// the drawn edge needs (its outline, the antialiasing ramp of about a screen
// pixel, and a texel for the filtering) shrinks the quad and its texture
// coordinates alike, so every kept pixel reads the same texel as before.
GlyphQuad trimmedToInk(const GlyphQuad& g, float reachAtlasPixels, float scale) {
  const float screenPixelInAtlas = 1.0f / std::max(scale, 1e-4f);
  const float keep = reachAtlasPixels + screenPixelInAtlas + 1.0f;
  const float cut = std::max(0.0f, SdfAtlas::kPaddingPixels - keep);
  if (cut <= 0) return g;
  const float atlasWide = (g.x1 - g.x0) / scale, atlasHigh = (g.y1 - g.y0) / scale;
  if (atlasWide <= 2 * cut || atlasHigh <= 2 * cut) return g;
  const float du = (g.uv.z - g.uv.x) * cut / atlasWide, dv = (g.uv.w - g.uv.y) * cut / atlasHigh;
  const float d = cut * scale;
  return {g.x0 + d, g.y0 + d, g.x1 - d, g.y1 - d, {g.uv.x + du, g.uv.y + dv, g.uv.z - du, g.uv.w - dv}};
}

}  // namespace

void QuadBatch::add(const Vec3 (&corners)[4], const Vec2 (&uv)[4], Color color, Color outline,
                    Vec4 params) {
  const uint8_t rgba[4] = {toByte(color.r), toByte(color.g), toByte(color.b), toByte(color.a)};
  const uint8_t ring[4] = {toByte(outline.r), toByte(outline.g), toByte(outline.b), toByte(outline.a)};
  for (int i = 0; i < 4; ++i) {
    QuadVertex v{};
    v.position[0] = corners[i].x, v.position[1] = corners[i].y, v.position[2] = corners[i].z;
    v.uv[0] = uv[i].x, v.uv[1] = uv[i].y;
    std::copy(rgba, rgba + 4, v.color);
    std::copy(ring, ring + 4, v.outline);
    v.params[0] = params.x, v.params[1] = params.y, v.params[2] = params.z, v.params[3] = params.w;
    vertices_.push_back(v);
  }
}

void QuadBatch::addImage(const Vec3 (&corners)[4], Vec4 uv, Color color, float edge) {
  addOutlinedImage(corners, uv, color, edge, Color{0, 0, 0, 0}, edge);
}

void QuadBatch::addOutlinedImage(const Vec3 (&corners)[4], Vec4 uv, Color color, float edge,
                                 Color outline, float outlineEdge) {
  // The atlas's row 0 is the image's top.
  const Vec2 uvs[4] = {{uv.x, uv.w}, {uv.z, uv.w}, {uv.z, uv.y}, {uv.x, uv.y}};
  add(corners, uvs, color, outline, {edge, outlineEdge, 0, kImageMode});
}

void QuadBatch::addPanel(const Rect& rect, float rotationDegrees, Color color, float cornerRadius) {
  if (rect.width <= 0 || rect.height <= 0 || color.a <= 0) return;
  const Vec2 half(rect.width * 0.5f, rect.height * 0.5f);
  const float radius = std::clamp(cornerRadius, 0.0f, std::min(half.x, half.y));
  // Grown by a pixel so the antialiased edge is not clipped.
  const Vec2 grow = half + Vec2(1);
  const Vec2 centre = centreOf(rect);
  Vec3 corners[4];
  rectCorners(centre.x - grow.x, centre.y - grow.y, centre.x + grow.x, centre.y + grow.y,
              Rotation(centre, rotationDegrees), corners);
  const Vec2 local[4] = {{-grow.x, -grow.y}, {grow.x, -grow.y}, {grow.x, grow.y}, {-grow.x, grow.y}};
  add(corners, local, color, Color{0, 0, 0, 0}, {half.x, half.y, radius, kPanelMode});
}

void OverlayBuilder::addUi(const std::vector<UiDraw>& elements, QuadBatch& batch) {
  for (const UiDraw& e : elements) {
    switch (e.kind) {
      case UiDraw::Kind::Panel:
        batch.addPanel(e.rect, e.rotation, e.color, e.cornerRadius);
        break;
      case UiDraw::Kind::Image:
        addIcon(e, batch);
        break;
      case UiDraw::Kind::Text:
        addText(e, batch);
        break;
    }
  }
}

void OverlayBuilder::addIcon(const UiDraw& e, QuadBatch& batch) {
  if (e.texture.empty()) {
    // An image without a texture shows its plain colour.
    batch.addPanel(e.rect, e.rotation, e.color, 0);
    return;
  }
  const Vec4* uv = icons_.find(e.texture);
  if (uv == nullptr || e.color.a <= 0) return;
  // The icon's shape fills the rect; its cell's margin lies outside it.
  const float mx = e.rect.width * IconSet::kMargin * 0.5f;
  const float my = e.rect.height * IconSet::kMargin * 0.5f;
  Vec3 corners[4];
  rectCorners(e.rect.x - mx, e.rect.y - my, e.rect.x + e.rect.width + mx,
              e.rect.y + e.rect.height + my, Rotation(centreOf(e.rect), e.rotation), corners);
  batch.addImage(corners, *uv, e.color, SdfAtlas::kEdgeSample);
}

void OverlayBuilder::addText(const UiDraw& e, QuadBatch& batch) {
  if (!font_.loaded() || e.text.empty() || e.fontSize <= 0) return;
  glyphs_.clear();
  layouter_.layout(font_, e.text, {e.fontSize, e.rect, e.alignment, true}, glyphs_);
  const Rotation turn(centreOf(e.rect), e.rotation);
  const float scale = e.fontSize / Font::kBakeEmPixels;
  if (e.color.a <= 0 && e.outline.a <= 0) return;
  // Each glyph is one quad, its face and outline from one sample.
  const float reach = e.outline.a > 0 ? outlineAtlasPixels(kOutlineEm * e.fontSize, scale) : 0.0f;
  const float outlineEdge = edgeValueOut(reach);
  for (const GlyphQuad& glyph : glyphs_) {
    const GlyphQuad g = trimmedToInk(glyph, reach, scale);
    Vec3 corners[4];
    rectCorners(g.x0, g.y0, g.x1, g.y1, turn, corners);
    batch.addOutlinedImage(corners, g.uv, e.color, SdfAtlas::kEdgeSample, e.outline, outlineEdge);
  }
}

void OverlayBuilder::addTexts3d(const std::vector<Text3DDraw>& texts, Vec3 right, Vec3 up,
                                QuadBatch& batch) {
  if (!font_.loaded()) return;
  for (const Text3DDraw& t : texts) {
    if (t.text.empty() || t.size <= 0 || t.color.a <= 0) continue;
    const Vec3 origin(t.model[3]);
    const float scale = glm::length(Vec3(t.model[1]));
    // `size` is the world height of a line: lay out in those units.
    const float em = t.size * scale / font_.lineHeight();
    glyphs_.clear();
    layouter_.layout(font_, t.text, {em, Rect{}, TextAnchor::MiddleCenter, false}, glyphs_);
    // The outline fades with the text; its width is the interface's, in em.
    Color outline = t.outline;
    outline.a *= t.color.a;
    const float reach = outline.a > 0 ? outlineAtlasPixels(kOutlineEm * em, em / Font::kBakeEmPixels) : 0.0f;
    const float outlineEdge = edgeValueOut(reach);
    for (const GlyphQuad& g : glyphs_) {
      const Vec3 corners[4] = {origin + right * g.x0 + up * g.y0, origin + right * g.x1 + up * g.y0,
                               origin + right * g.x1 + up * g.y1, origin + right * g.x0 + up * g.y1};
      batch.addOutlinedImage(corners, g.uv, t.color, SdfAtlas::kEdgeSample, outline, outlineEdge);
    }
  }
}

}  // namespace engine
