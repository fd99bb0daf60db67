// A stretch of road drawn behind the start of the track. The camera rides a
// little behind the jelly, so without it the first moments of a run would
// show the road's start edge over bare fog. It is only drawn: the track, its
// distances and everything placed on it start where they start.
#pragma once

#include <memory>

#include "platform/render.h"

namespace jelly {

// Track distance the lead-in reaches back from the start: further than the
// camera sees behind the jelly at the start of a run, on any screen.
inline constexpr float kRoadLeadInLength = 5;

// The lead-in's surface in the space of the track's start (the first
// segment's origin, heading +z): the road straight back along -z, as wide as
// the laid road, rising at `slope` the way the track descends ahead of it,
// with texture coordinates that run on into the first segment's.
std::shared_ptr<engine::Mesh> makeRoadLeadIn(float length, float slope);

}  // namespace jelly
