// A border piece: a flat jelly figure of one of the nineteen shapes, in the
// level's border material, standing with each row of walls. The border pool
// builds it once right after making it; it keeps that figure (and material)
// while pooled and every time it is placed again.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game_data/object_type_definitions.h"
#include "levels/level.h"
#include "platform/behaviour.h"

namespace jelly {

class Border : public engine::BehaviourOf<Border> {
 public:
  // The template of one cube; its first child carries the renderer whose
  // material is set, its local x scale is the figure's grid spacing.
  engine::GameObject cubePrefab;
  // The shape to build next (0 to 18), or -1 when nothing is pending.
  int mType = -1;
  // The shape tables (constant; one shared instance serves every border).
  const ObjectTypeDefinitions& objectDefs = ObjectTypeDefinitions::shared();
  // The cubes of the current figure (children of the border).
  std::vector<engine::GameObject> cubeList;
  // The shape the border shows; the pool files the border under it.
  int mTypeIndex = -1;
  // The level record and material path of the last build.
  std::shared_ptr<const Level> level;
  std::string materialPath;

  void Update() override;

  // Builds the figure of shape `mType`, replacing any earlier figure, then
  // clears the pending shape. Rows stand upwards from the border's origin
  // (row r at height r·s), columns along its local x axis.
  void createObject();
};

}  // namespace jelly
