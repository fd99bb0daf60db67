#include "cube_group.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace engine {

namespace {

// The faces of a unit cube centred on its origin: normal, u axis, v axis
// (u x v = normal), corners counter-clockwise seen from outside; the same
// box the instanced cubes are drawn with.
constexpr float kFaces[6][3][3] = {
    {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
    {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
    {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},   {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
};
constexpr float kCorners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
// How far the corner normals lean outwards, for the soft rounded look.
constexpr float kNormalLean = 0.35f;

Vec3 v3(const float (&a)[3]) { return {a[0], a[1], a[2]}; }

// A mirrored cube is the same box mirrored back along x, right side out.
Mat4 rightSideOut(Mat4 m) {
  if (glm::determinant(glm::mat3(m)) < 0) m[0] = -m[0];
  return m;
}

// True when `other` sits right against face `axis` (+1 or -1 along it) of
// `cube`, with the same size and turn, so it covers that face whole.
bool covers(const Mat4& cube, const Mat4& other, int axis, float side) {
  const Vec3 step = Vec3(cube[axis]) * side;
  const float size = glm::length(Vec3(cube[axis]));
  const float tolerance = 0.02f * size;
  if (glm::length(Vec3(other[3]) - (Vec3(cube[3]) + step)) > tolerance) return false;
  for (int k = 0; k < 3; ++k)
    if (glm::length(glm::abs(Vec3(other[k])) - glm::abs(Vec3(cube[k]))) > tolerance) return false;
  return true;
}

// The face of kFaces[face] lies along this axis and side of the cube.
int axisOf(int face) { return face / 2; }
float sideOf(int face) { return face % 2 == 0 ? 1.0f : -1.0f; }

void addFace(MergedCubes& out, const Mat4& m, const glm::mat3& normalMatrix, int face, const Color& tint) {
  const Vec3 n = v3(kFaces[face][0]), u = v3(kFaces[face][1]), v = v3(kFaces[face][2]);
  const auto base = static_cast<uint32_t>(out.vertices.size());
  for (const auto& c : kCorners) {
    const Vec3 p = Vec3(m * Vec4(0.5f * (n + c[0] * u + c[1] * v), 1));
    const Vec3 normal = glm::normalize(normalMatrix * glm::normalize(n + kNormalLean * (c[0] * u + c[1] * v)));
    out.vertices.push_back({{p.x, p.y, p.z}, {normal.x, normal.y, normal.z}, {tint.r, tint.g, tint.b, tint.a}});
  }
  for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) out.indices.push_back(base + i);
}

void bound(MergedCubes& part, const std::vector<Mat4>& models, const std::vector<size_t>& members) {
  Vec3 low(INFINITY), high(-INFINITY);
  float size = 0;
  for (size_t i : members) {
    low = glm::min(low, Vec3(models[i][3]));
    high = glm::max(high, Vec3(models[i][3]));
    size += glm::length(Vec3(models[i][1]));
  }
  part.cubeSize = size / static_cast<float>(members.size());
  part.centre = 0.5f * (low + high);
  float reach = 0;
  for (size_t i : members) {
    const float half = 0.87f * std::max({glm::length(Vec3(models[i][0])), glm::length(Vec3(models[i][1])),
                                         glm::length(Vec3(models[i][2]))});
    reach = std::max(reach, glm::length(Vec3(models[i][3]) - part.centre) + half);
  }
  part.radius = reach;
}

uint64_t nextVersion() {
  static std::atomic<uint64_t> version{0};
  return ++version;
}

}  // namespace

std::vector<MergedCubes> mergeOuterFaces(const std::vector<GroupCube>& cubes) {
  std::vector<Mat4> models;
  models.reserve(cubes.size());
  for (const GroupCube& c : cubes) models.push_back(rightSideOut(c.local));

  std::vector<MergedCubes> parts;
  std::vector<size_t> members;
  std::vector<bool> taken(cubes.size(), false);
  for (size_t first = 0; first < cubes.size(); ++first) {
    if (taken[first]) continue;
    MergedCubes part;
    part.material = cubes[first].material;
    members.clear();
    for (size_t i = first; i < cubes.size(); ++i)
      if (!taken[i] && cubes[i].material == part.material) members.push_back(i), taken[i] = true;
    for (size_t i : members) {
      const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(models[i])));
      for (int face = 0; face < 6; ++face) {
        bool hidden = false;
        for (size_t j = 0; j < cubes.size() && !hidden; ++j)
          hidden = j != i && covers(models[i], models[j], axisOf(face), sideOf(face));
        if (!hidden) addFace(part, models[i], normalMatrix, face, cubes[i].tint);
      }
      if (cubes[i].tint.a < 0.999f) part.translucent = true;
    }
    if (part.material && part.material->color.a < 0.999f) part.translucent = true;
    bound(part, models, members);
    part.cubeCount = static_cast<int>(members.size());
    part.version = nextVersion();
    if (!part.vertices.empty()) parts.push_back(std::move(part));
  }
  return parts;
}

}  // namespace engine
