// What the walls, borders and item figures share: each is built of copies of
// a cube template, laid out on a grid in the holder's own frame.
#pragma once

#include <string>

#include "platform/maths.h"
#include "platform/object.h"

namespace jelly::cube_figures {

// The grid spacing of a figure built from `cubeTemplate`: its local x scale.
float cubeWidth(engine::GameObject cubeTemplate);

// Loads the material at `materialPath` and makes it the shared material of the
// renderer on the template's first child, so every later copy shows it. A
// path that names no material leaves the renderer without one.
void setTemplateMaterial(engine::GameObject cubeTemplate, const std::string& materialPath);

// A copy of `cubeTemplate` at `holder`'s position plus its rotation applied to
// `offset`, turned as the holder, and made the holder's child (keeping its
// world placement).
engine::GameObject placeCube(engine::GameObject cubeTemplate, engine::Transform holder, engine::Vec3 offset);

}  // namespace jelly::cube_figures
