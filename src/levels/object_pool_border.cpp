/*
 * Draws a random shape, writes it onto the template, copies the template and has the copy build
 * its figure, returning the shape as the key to file it under.
 */
#include "levels/object_pool_border.h"

#include "game_data/object_type_definitions.h"
#include "levels/border.h"
#include "platform/random.h"

namespace jelly {

ObjectPoolBorder::NewCopy ObjectPoolBorder::makeNewCopy() {
  const int shape = engine::Random::Range(0, ObjectTypeDefinitions::OT_Count);
  borderIndex = shape;
  if (auto* border = prefab.GetComponent<Border>()) {
    border->mType = shape;
    border->mTypeIndex = shape;
  }
  const engine::GameObject copy = engine::Instantiate(prefab);
  if (auto* border = copy.GetComponent<Border>()) border->createObject();
  return {copy, shape};
}

}  // namespace jelly
