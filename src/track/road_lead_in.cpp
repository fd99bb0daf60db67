#include "track/road_lead_in.h"

#include <algorithm>
#include <cmath>

#include "track/arc_segment.h"

namespace jelly {

std::shared_ptr<engine::Mesh> makeRoadLeadIn(float length, float slope) {
  auto mesh = std::make_shared<engine::Mesh>();
  // One row a unit of length, as the laid segments have (the fog is worked
  // out per vertex); across, the two edges are enough for a straight road.
  const int rows = std::max(1, static_cast<int>(std::ceil(length))) + 1;
  for (int i = 0; i < rows; ++i) {
    // Track distance here, negative behind the start.
    const float distance = -length + length * static_cast<float>(i) / (rows - 1);
    const float v = distance / ArcSegment::kTrackDistancePerTextureRepeat;
    for (const float across : {0.0f, 1.0f}) {
      // At heading 0 the right of travel is +x.
      const float right = ArcSegment::kRoadLeftEdge + (ArcSegment::kRoadRightEdge - ArcSegment::kRoadLeftEdge) * across;
      mesh->vertices.push_back({right, slope * distance, distance});
      mesh->uv.push_back({across, v});
    }
  }
  mesh->normals.assign(mesh->vertices.size(), engine::Vec3(0, 1, 0));
  // Two triangles a row, wound as the laid segments' are: the cross product
  // of their first two edges points up.
  for (uint32_t i = 0; i + 1 < static_cast<uint32_t>(rows); ++i) {
    const uint32_t a = 2 * i, b = a + 1, c = a + 2, d = a + 3;   // left, right, then a row ahead
    mesh->triangles.insert(mesh->triangles.end(), {a, c, b, b, c, d});
  }
  mesh->markChanged();
  return mesh;
}

}  // namespace jelly
