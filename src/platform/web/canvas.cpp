/*
 * Sizes the canvas's backing store from its CSS size and turns page positions into game pixels.
 * Both jobs measure the element afresh, so a position is converted at the size in force at that
 * moment. A shared flag records that such positions are out, and reading it clears it.
 */
#include "platform/web/canvas.h"

#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>

#include "platform/input.h"

namespace engine::web {

namespace {

struct Sizes {
  double cssWidth = 0, cssHeight = 0;
  int width = 0, height = 0;
};

bool positionsHandedOut = false;

Sizes measure() {
  Sizes s;
  emscripten_get_element_css_size(kCanvas, &s.cssWidth, &s.cssHeight);
  emscripten_get_canvas_element_size(kCanvas, &s.width, &s.height);
  return s;
}

}  // namespace

bool fitCanvasToPage(double ratio) {
  const Sizes s = measure();
  // A canvas not laid out yet (or hidden) keeps its size rather than becoming 0×0.
  const int width = std::max(1, static_cast<int>(std::lround(s.cssWidth * ratio)));
  const int height = std::max(1, static_cast<int>(std::lround(s.cssHeight * ratio)));
  const bool changed = s.cssWidth > 0 && s.cssHeight > 0 && (width != s.width || height != s.height);
  if (changed) emscripten_set_canvas_element_size(kCanvas, width, height);
  // Read back rather than taken from width and height, which were not applied if the canvas has no
  // layout.
  int w = 0, h = 0;
  emscripten_get_canvas_element_size(kCanvas, &w, &h);
  Screen::setSize(w, h);
  // Canvas pixels per CSS pixel, as touches are scaled by cssToCanvasPixels.
  Screen::setDensity(s.cssWidth > 0 ? static_cast<float>(w / s.cssWidth) : static_cast<float>(ratio));
  return changed;
}

Vec2 cssToCanvasPixels(double cssX, double cssY) {
  positionsHandedOut = true;
  const Sizes s = measure();
  const double sx = s.cssWidth > 0 ? s.width / s.cssWidth : 1;
  const double sy = s.cssHeight > 0 ? s.height / s.cssHeight : 1;
  // With 400×800 CSS pixels and an 800×1600 backing store, (100, 200) becomes (200, 1600 - 400) =
  // (200, 1200).
  return {static_cast<float>(cssX * sx), static_cast<float>(s.height - cssY * sy)};
}

bool takePositionsHandedOut() {
  const bool handedOut = positionsHandedOut;
  positionsHandedOut = false;
  return handedOut;
}

}  // namespace engine::web
