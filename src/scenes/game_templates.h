// The templates of the game scene: the cubes every figure is made of, the
// wall, border and item figures, the effects and the arc segment.
#pragma once

#include "platform/object.h"

namespace jelly {

struct GameTemplates {
  engine::GameObject playerCube;
  engine::GameObject wall;
  engine::GameObject border;
  engine::GameObject item;
  engine::GameObject itemHitEffect;
  engine::GameObject floatingText;
  engine::GameObject confetti;
  engine::GameObject arcSegment;
};

GameTemplates makeGameTemplates();
// The confetti burst of a completed level and of a newly unlocked item.
engine::GameObject makeConfettiTemplate();
// The item template (also the menu's showcase item is made like it).
engine::GameObject makeItemTemplate();

}  // namespace jelly
