// The border pool: borders filed by the shape they show. Every new border is
// built at once, so a border taken out during play is only moved and shown.
#pragma once

#include "levels/object_pool_common.h"

namespace jelly {

class ObjectPoolBorder : public KeyedObjectPool<ObjectPoolBorder> {
 public:
  // The shape drawn for the last new border.
  int borderIndex = 0;

  using KeyedObjectPool::KeyedObjectPool;

  // A new border of a random shape, built: the shape is set as both the one
  // to build and the one shown on the template, the copy then builds it.
  NewCopy makeNewCopy();
};

}  // namespace jelly
