#include "obstacles/obstacle.h"

#include <algorithm>

#include "game_data/cube_figures.h"
#include "levels/level_management.h"
#include "obstacles/flying_pieces.h"
#include "platform/cube_group.h"
#include "platform/object.h"
#include "platform/random.h"
#include "platform/time.h"

namespace jelly {

namespace {
constexpr int kNoBuildPending = -1;
constexpr int kSide = ObjectTypeDefinitions::kFigureSide;
}  // namespace

void Obstacle::Start() {
  // The first frame builds the figure; the material is the level current now
  // and stays with this wall object for the rest of the scene.
  shapeType = mType;
  // The standing figure is drawn as one mesh of its outer faces.
  if (!GetComponent<engine::CubeGroup>()) gameObject().AddComponent<engine::CubeGroup>();
  materialPath = "Materials/" + LevelManagement::getLevel()->ObstacleJellyPrefab();
}

void Obstacle::Update() {
  createShape(false);
  if (fly) {
    if (velocities.empty()) drawVelocities();
    fly = false;
    velocitesCalculated = true;
  }
  if (!velocitesCalculated) return;
  moveCubes();
}

void Obstacle::drawVelocities() {
  // Apart to the side and forwards, always falling.
  velocities.reserve(objects.size());
  for (size_t i = 0; i < objects.size(); ++i) {
    const int x = engine::Random::Range(0, 2);
    const int y = engine::Random::Range(-2, 0);
    const int z = engine::Random::Range(0, 2);
    velocities.emplace_back(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
  }
}

void Obstacle::moveCubes() {
  flyApart(objects, velocities, engine::Time::deltaTime());
}

void Obstacle::destroyCubes() {
  for (engine::GameObject cube : objects) engine::Destroy(cube);
  objects.clear();
}

void Obstacle::createShape(bool empty) {
  engine::GameObject solidTemplate = cubePrefab;
  engine::GameObject gapTemplate = cubeEmptyPlacesPrefab;
  if (empty) {
    destroyCubes();
    isEmpty = true;
    objectsCreated = false;
    shapeType = mType;
    solidTemplate = gapTemplate = cubeOpaque;
  }
  if (shapeType == kNoBuildPending) return;

  const float s = cube_figures::cubeWidth(cubePrefab);
  const ObjectTypeDefinitions::FigureCells& cells = objectDefs.TypeDefList.at(mType);
  const engine::Transform root = transform();
  // A normal wall's solid cubes show the level's wall material; the material
  // goes on the template before the first copy, so every copy shares it.
  const bool buildsNewCubes = !objectsCreated;
  if (buildsNewCubes && !empty) cube_figures::setTemplateMaterial(solidTemplate, materialPath);
  if (buildsNewCubes) objects.reserve(kCubeCount);

  // Row 0 stands highest (5·s), row 4 lowest (s); columns run along local x.
  for (int r = 0; r < kSide; ++r) {
    const float h = static_cast<float>(kSide - r) * s;
    for (int c = 0; c < kSide; ++c) {
      const int cell = kSide * r + c;
      if (objectsCreated) {
        if (cell < static_cast<int>(objects.size())) objects[cell].transform().SetParent(root, true);
        continue;
      }
      const engine::GameObject cubeTemplate = cells[cell] == 1 ? gapTemplate : solidTemplate;
      objects.push_back(cube_figures::placeCube(cubeTemplate, root, {static_cast<float>(c) * s, h, 0}));
    }
  }
  objectsCreated = true;
  shapeType = kNoBuildPending;
}

void Obstacle::reset() {
  fly = false;
  velocitesCalculated = false;
  shapeType = mType;
  if (isEmpty) {
    destroyCubes();
    objectsCreated = false;
  }
}

void Obstacle::resetShader() {}

}  // namespace jelly
