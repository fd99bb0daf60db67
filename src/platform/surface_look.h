// How a generated surface is painted: a procedural look that the renderer's
// mesh shader draws from the mesh's uv (u runs 0..1 across the surface, v
// along it, one unit per repeat). The game registers looks by name and a
// MeshRenderer names the one it wants; a surface without a look is plain.
#pragma once

#include <string>
#include <string_view>

namespace engine {

struct SurfaceLook {
  // Dashed lines between `lanes` equal lanes across u (none when 0; the two
  // sides get no lane line).
  int lanes = 0;
  float laneLineHalfWidth = 0;   // in lanes
  float dashesPerRepeat = 1;     // dashes along one unit of v
  float dashFraction = 1;        // painted part of each dash period
  // Solid lines `edgeInset` inside each side (none when the half width is 0),
  // half width in units of the road between them.
  float edgeInset = 0;
  float edgeHalfWidth = 0;
  // Faint darker bands across the surface, for a sense of speed.
  float bandsPerRepeat = 0;
  float bandDepth = 0;           // 0..1, how much darker a band is
  float paintWhiteness = 0.75f;  // the paint is the surface colour this far towards white
};

// Registers a look under its name (again with the same name: the new one counts).
void registerSurfaceLook(std::string name, const SurfaceLook& look);
// The named look, or null for an empty or unknown name. The pointer stays valid.
const SurfaceLook* findSurfaceLook(std::string_view name);

}  // namespace engine
