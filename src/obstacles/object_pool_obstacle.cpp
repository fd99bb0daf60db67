/*
 * Makes new walls for the pool, each a copy of the template with a randomly drawn kind.
 */
#include "obstacles/object_pool_obstacle.h"

#include "game_data/object_type_definitions.h"
#include "obstacles/obstacle.h"
#include "platform/random.h"

namespace jelly {

ObjectPoolObstacle::NewCopy ObjectPoolObstacle::makeNewCopy() {
  const int kind = engine::Random::Range(0, ObjectTypeDefinitions::OT_Count);
  obstacleIndex = kind;
  // The copy later picks its gap cells by mType, so this must come before Instantiate.
  if (auto* wall = prefab.GetComponent<Obstacle>()) wall->mType = kind;
  return {engine::Instantiate(prefab), kind};
}

}  // namespace jelly
