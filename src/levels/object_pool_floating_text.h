// The floating-text pool: one stack of "+1"-style texts, made when the scene starts.
#pragma once

#include "levels/object_pool_common.h"

namespace jelly {

class ObjectPoolFloatingText : public StackObjectPool {
 public:
  using StackObjectPool::StackObjectPool;
};

}  // namespace jelly
