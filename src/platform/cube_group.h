// Cubes that stand still together (a wall, a border) drawn as merged meshes
// of their outer faces. The group's object carries a CubeGroup; its cube
// renderers below it are gathered as usual, and while their placement
// relative to the group, their materials and tints stay the same from one
// frame to the next, the renderer is handed the group's merged faces
// instead: one mesh per material, without the faces that touch a
// neighbouring cube (a face hidden against its neighbour would only show
// through a translucent skin as a seam). When anything changes (the figure
// is built, breaks or flies apart) the cubes are drawn one by one for that
// frame and the meshes are built again once they hold still. Turning or
// moving the group's own object costs no new meshes: they are in its space.
#pragma once

#include <cstdint>
#include <vector>

#include "maths.h"
#include "object.h"
#include "render.h"

namespace engine {

// One cube of a group: its placement in the group's space and its look.
struct GroupCube {
  Mat4 local{1.0f};
  const Material* material = nullptr;
  Color tint;
  bool operator==(const GroupCube&) const = default;
};

struct MergedVertex {
  float position[3];   // in the group's space
  float normal[3];
  float tint[4];
};

// The outer faces of a group's cubes of one material.
struct MergedCubes {
  const Material* material = nullptr;
  std::vector<MergedVertex> vertices;   // four a face
  std::vector<uint32_t> indices;        // two triangles a face
  uint64_t version = 0;                 // unique to this build, for the GPU's copy
  Vec3 centre{0};                       // bounding sphere in the group's space
  float radius = 0;
  float cubeSize = 1;                   // the wobble's scale
  int cubeCount = 0;                    // cubes merged
  bool translucent = false;
  int faceCount() const { return static_cast<int>(vertices.size() / 4); }
};

// Builds the merged meshes of `cubes`, one per material in order of first
// appearance. A face is dropped when a cube of the same size and turn sits
// right against it.
std::vector<MergedCubes> mergeOuterFaces(const std::vector<GroupCube>& cubes);

class CubeGroup : public ComponentOf<CubeGroup> {
 public:
  DrawRole drawRole() const override { return DrawRole::Group; }
  // What the gatherer saw last frame and the meshes built from it.
  std::vector<GroupCube> seen;
  std::vector<MergedCubes> merged;
  bool mergedUpToDate = false;
  // The group's object moves or turns from one frame to the next (a spinning
  // figure): its meshes stay in the group's space and each group showing the
  // same figure is one instance of one mesh, placed by the object's transform
  // as it is drawn. A still group (false) is placed in the world once, and all
  // those in view of one material are drawn as one mesh.
  bool moving = false;

  // For the gatherer, which skips the walk below a group that held still:
  // the number of the gathering that last found the group unchanged (its
  // merged meshes drawn), 0 if none did, and the looks of the renderers
  // below it then. Moves, activity, children and components are stamped by
  // the world (World::noteChange); a renderer's look is a plain field, so
  // it is compared; its renderer is read only while its object lives.
  struct RendererLook {
    GameObject owner;  // checked alive before `renderer` is read again
    const MeshRenderer* renderer = nullptr;
    const Material* material = nullptr;
    Color tint;
    MeshShape shape = MeshShape::Cube;
    bool enabled = true;
    bool operator==(const RendererLook&) const = default;
  };
  uint32_t stillSince = 0;
  std::vector<RendererLook> looks;
};

}  // namespace engine
