// The page's canvas: its backing store follows its CSS size times a scale
// (at most the device pixel ratio), and page positions become game positions.
#pragma once

#include "platform/maths.h"

namespace engine::web {

inline constexpr const char* kCanvas = "#canvas";

// Sets the backing store to CSS size × `scale` (buffer pixels per CSS pixel)
// if it differs and tells Screen the size and the density; true when the size
// changed.
bool fitCanvasToPage(double scale);

// A position in CSS pixels relative to the canvas (y down) in canvas pixels
// with y growing upwards, as the game reads touches.
Vec2 cssToCanvasPixels(double cssX, double cssY);

// True once after positions were handed out by cssToCanvasPixels: they are
// in the current backing size, and the game has not read them all yet.
bool takePositionsHandedOut();

}  // namespace engine::web
