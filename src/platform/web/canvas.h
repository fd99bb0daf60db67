// The page's canvas: its backing store follows its CSS size times the
// device pixel ratio, and page positions become game positions.
#pragma once

#include "platform/maths.h"

namespace engine::web {

inline constexpr const char* kCanvas = "#canvas";

// Sets the backing store to CSS size × device pixel ratio if it differs and
// tells Screen the size and the density; true when the size changed.
bool fitCanvasToPage();

// A position in CSS pixels relative to the canvas (y down) in canvas pixels
// with y growing upwards, as the game reads touches.
Vec2 cssToCanvasPixels(double cssX, double cssY);

}  // namespace engine::web
