// Moving cube figures (a spinning item), drawn as instances of their merged
// outer faces: each figure's mesh is uploaded once, in the figure's own
// space, and every group in view that shows it (a coin among the coins) is
// one instance, placed and turned by its object's transform on the GPU. One
// draw per figure and material, a few hundred triangles for the lot, where
// instancing every cube would set up all six faces of each one.
//
// Groups built apart but alike (every coin builds its own) share one mesh:
// a group's build is matched to a figure by its content, once.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "frame_context.h"
#include "gl_objects.h"
#include "platform/render_frame.h"

namespace engine {

// A figure's indices with its faces reordered so that the directions most
// faces look along come first. A translucent figure is drawn in one pass with
// its depth written: where two of its own faces cover one pixel, the first
// drawn hides the other. The broad faces (the front and back of a flat
// picture) come first, so a side face seen through a notch behind the front
// never blends twice.
std::vector<uint32_t> broadFacesFirst(const MergedCubes& cubes);

class FigurePass {
 public:
  // One figure in view this frame, with its instances staged.
  struct Batch {
    size_t figure;   // an index into the pass's figures
    const Material* material;
    float distance2;   // of the instances' mean centre from the camera
    bool translucent;
  };

  bool create(std::string& error);
  // Staging one frame: clear(), add() each moving group in the frame, then
  // upload(); the batches are then those of the figures in view.
  void clear();
  void add(const MergedCubesDraw& draw, const FrameContext& context);
  void upload(Vec3 cameraPosition);
  const std::vector<Batch>& batches() const { return batches_; }
  // Instances and faces staged (faces counted once per instance).
  int instances() const { return instanceCount_; }
  int faces() const { return faceCount_; }

  // Sets up the program; then draw() any number of batches.
  void begin(const FrameContext& context);
  void draw(const Batch& batch);
  // Once a frame, after its last draw: releases figures not shown lately.
  void end();

 private:
  struct Instance {
    float model[16];
  };
  struct Figure {
    const Material* material = nullptr;
    float cubeSize = 1;
    bool translucent = false;
    std::vector<MergedVertex> vertices;   // for matching later builds
    std::vector<uint32_t> indices;
    GLsizei indexCount = 0;
    gl::VertexArray vao;
    gl::Buffer vertexBuffer, indexBuffer;
    long lastShown = 0;
    // This frame's instances: distance² from the camera, then the model.
    std::vector<std::pair<float, Mat4>> staged;
    Vec3 centreSum{0};
    size_t firstInstance = 0;
  };
  struct Known {
    uint64_t version = 0;
    size_t figure = 0;
    long lastShown = 0;
  };
  size_t figureFor(const MergedCubes& cubes);
  size_t makeFigure(const MergedCubes& cubes);
  void bindInstances(size_t first);

  gl::Program program_;
  LitUniforms lit_;
  CubeSkinUniforms skin_;
  GLint viewProjection_ = -1, time_ = -1;
  gl::StreamBuffer instanceBuffer_;
  std::vector<Figure> figures_;
  std::unordered_map<const MergedCubes*, Known> known_;
  std::vector<size_t> shown_;   // figures with instances this frame
  std::vector<Batch> batches_;
  std::vector<Instance> instances_;
  int instanceCount_ = 0, faceCount_ = 0;
  long frame_ = 0;
};

}  // namespace engine
