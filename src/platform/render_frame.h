// One frame's drawing, gathered from the scene by the engine and handed to a
// renderer backend. Plain data: the backend needs nothing else of the game.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "cube_group.h"
#include "maths.h"
#include "render.h"
#include "surface_look.h"
#include "ui.h"

namespace engine {

// All cubes of one material: one instanced draw.
struct CubeBatch {
  const Material* material = nullptr;   // null: plain white
  std::vector<Mat4> models;
  std::vector<Color> tints;             // one per model
};

// A standing group's outer faces of one material, placed by the group's
// object (see cube_group.h).
struct MergedCubesDraw {
  const MergedCubes* cubes = nullptr;
  Mat4 model{1.0f};
  bool moving = false;   // see CubeGroup::moving
};

struct MeshDraw {
  const Mesh* mesh = nullptr;
  const Material* material = nullptr;
  Mat4 model{1.0f};
  Color tint;
  const SurfaceLook* look = nullptr;   // null: a plain surface
};

struct ParticleDraw {
  Vec3 position;
  Color color;
  float size;
  float spin;   // radians, for the confetti's flutter
};

struct Text3DDraw {
  Mat4 model{1.0f};
  std::string text;
  Color color;
  float size;
  Color outline{0, 0, 0, 0};
  float screenMargin = 0;   // dp; see TextMesh
};

// Interface elements in draw order. Rects are pixels, origin bottom-left.
struct UiDraw {
  enum class Kind { Panel, Image, Text } kind = Kind::Panel;
  Rect rect;
  Color color;
  float rotation = 0;          // degrees, counter-clockwise about the rect's centre
  float cornerRadius = 0;      // pixels (panels)
  std::string texture;         // Image: the icon's name
  std::string text;            // Text: UTF-8
  float fontSize = 0;          // Text: pixels
  TextAnchor alignment = TextAnchor::MiddleCenter;
  Color outline{0, 0, 0, 0};
};

struct RenderFrame {
  int width = 0, height = 0;    // framebuffer pixels
  // The 3D scene's pixels per framebuffer pixel (at most 1): below 1 the
  // scene is drawn smaller and stretched, the interface stays at full size.
  float sceneScale = 1;
  Mat4 view{1.0f}, projection{1.0f};
  Vec3 cameraPosition{0, 0, 0};
  Color fogColor;               // also the clear colour
  SkyGradient sky;              // above the horizon, where nothing else is drawn
  float fogStart = 10, fogEnd = 40;
  float time = 0;               // seconds, for the wobble
  std::vector<CubeBatch> cubes;
  std::vector<MergedCubesDraw> mergedCubes;
  std::vector<MeshDraw> meshes;
  std::vector<ParticleDraw> particles;
  std::vector<Text3DDraw> texts3d;
  std::vector<UiDraw> ui;
};

// What the last frame submitted to the GPU (for benchmarks): cubes drawn
// one by one (all six faces each) or as faces of merged meshes, and the
// triangles of both.
struct DrawStats {
  int drawCalls = 0;
  int cubes = 0;       // instanced cubes submitted
  int faces = 0;       // cube faces submitted, instanced and merged
  int triangles = 0;   // of those faces
  int figures = 0;     // moving figures drawn as instances of their merged faces
  int mergedUploads = 0;   // standing groups' combined meshes uploaded anew (a group in one changed, came or went)
};

class RendererBackend {
 public:
  virtual ~RendererBackend() = default;
  virtual void draw(const RenderFrame& frame) = 0;
  // Draw calls issued by the last draw() (for benchmarks).
  virtual int lastDrawCalls() const = 0;
  virtual DrawStats lastStats() const { return {lastDrawCalls(), 0, 0, 0}; }
  // Hands the drawn frame's commands to the GPU without waiting for them
  // (before a frame is presented late; see gles/present_policy.h).
  virtual void flush() {}
  // Where the rasteriser has cores to spare (the frames are presented late
  // then), each frame's opaque scene is handed over as soon as it is drawn,
  // so that it is rasterised while the translucent rest is issued.
  virtual void flushOpaqueEarly(bool /*on*/) {}
  // Reads the last frame back as RGBA rows, bottom row first.
  virtual bool readPixels(int& width, int& height, std::vector<uint8_t>& rgba) = 0;
};

// Gathers the active scene into `frame` (cameras, cubes by material, meshes,
// particles, 3D texts, interface, immediate labels). Work is proportional to
// the active objects, less those of cube groups unchanged since they were
// last found still (see CubeGroup::stillSince).
void buildRenderFrame(RenderFrame& frame, int width, int height);

}  // namespace engine
