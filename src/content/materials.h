// The game's named materials (assets/materials.json, compiled into the
// program): the jelly, wall, border, item and road looks of every level.
#pragma once

namespace jelly {

// Hands every material to the engine (engine::Resources::registerMaterials),
// so that "Materials/<name>" finds it. Again is harmless: the materials are
// updated in place.
void registerMaterials();

}  // namespace jelly
