// The wall pool: walls filed by their kind (`mType`). A wall builds its own
// figure in its first active frame after it is handed out; callers reset a
// wall before they put it back under its `mType`.
#pragma once

#include "levels/object_pool_common.h"

namespace jelly {

class ObjectPoolObstacle : public KeyedObjectPool<ObjectPoolObstacle> {
 public:
  // The kind drawn for the last new wall.
  int obstacleIndex = 0;

  using KeyedObjectPool::KeyedObjectPool;

  // A new wall of a random kind, set on the template before the copy.
  NewCopy makeNewCopy();
};

}  // namespace jelly
