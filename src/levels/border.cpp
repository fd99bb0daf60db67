#include "levels/border.h"

#include "game_data/cube_figures.h"
#include "levels/level_management.h"
#include "platform/cube_group.h"
#include "platform/object.h"

namespace jelly {

namespace {
constexpr int kNothingPending = -1;
constexpr int kSide = ObjectTypeDefinitions::kFigureSide;
}  // namespace

void Border::Update() { createObject(); }

void Border::createObject() {
  if (mType == kNothingPending) return;
  // The stored current level, also in the endless mode: borders carry the
  // look of the level the player has reached.
  level = LevelManagement::getLevel();
  materialPath = "Materials/" + level->BorderJellyPrefab();

  for (engine::GameObject cube : cubeList) engine::Destroy(cube);
  cubeList.clear();

  // The standing border is drawn as one mesh of its outer faces.
  if (!GetComponent<engine::CubeGroup>()) gameObject().AddComponent<engine::CubeGroup>();
  const float s = cube_figures::cubeWidth(cubePrefab);
  const ObjectTypeDefinitions::FigureCells& cells = objectDefs.TypeDefList.at(mType);
  cube_figures::setTemplateMaterial(cubePrefab, materialPath);
  for (int r = 0; r < kSide; ++r) {
    for (int c = 0; c < kSide; ++c) {
      if (cells[kSide * r + c] != 1) continue;
      const engine::Vec3 offset{static_cast<float>(c) * s, static_cast<float>(r) * s, 0};
      cubeList.push_back(cube_figures::placeCube(cubePrefab, transform(), offset));
    }
  }
  mType = kNothingPending;
}

}  // namespace jelly
