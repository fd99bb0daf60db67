// The item-hit effect pool: one stack of effects, made when the scene starts.
#pragma once

#include "levels/object_pool_common.h"

namespace jelly {

class ObjectPoolItemEffect : public StackObjectPool {
 public:
  using StackObjectPool::StackObjectPool;
};

}  // namespace jelly
