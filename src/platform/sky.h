// The sky above the horizon: the fog's own colour at the horizon, so the
// fogged far end of a scene melts into it, shading smoothly to a deeper
// tone of the fog's colour towards the top. Below the horizon it is the fog.
// One rule serves the renderer (which draws it) and anyone who needs to know
// what lies behind a label at the top of the screen.
#pragma once

#include "maths.h"

namespace engine {

struct SkyGradient {
  // How much darker than the fog the sky is at its top: 0 keeps the flat
  // fog colour (no sky is drawn), 1 would be black.
  float deepening = 0;
  // Degrees above the horizon where the top colour is reached; higher up the
  // sky keeps it.
  float fullElevation = 20;
};

// The colour of the sky at its top (and above fullElevation).
Color skyTopColor(Color fog, const SkyGradient& sky);
// The sky's colour in a direction `elevation` degrees above the horizon
// (negative: below it, the fog). Exactly the fog colour at the horizon.
Color skyColorAt(Color fog, const SkyGradient& sky, float elevation);
// The sine of fullElevation: where the ramp below reaches the top colour.
float skyReach(const SkyGradient& sky);
// Share of the top colour in a direction whose upward component is `sineOfElevation`
// (0 at and below the horizon, 1 from fullElevation up): the shader's ramp.
float skyBlend(const SkyGradient& sky, float sineOfElevation);

}  // namespace engine
