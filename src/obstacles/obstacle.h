// One lane's jelly wall: a 5x5 square of small cubes whose figure cells form
// the gap the jelly must fit through. The cubes are children of the wall's
// object. When the jelly reaches the row, the cubes fly apart; a row later
// the wall is reset and goes back to the wall pool for a later arc.
//
// Lifecycle: waiting to build (shapeType != -1) -> standing (25 cubes) ->
// optionally emptied (25 plain cubes) -> flying -> reset -> pooled -> again.
#pragma once

#include <string>
#include <vector>

#include "game_data/object_type_definitions.h"
#include "platform/behaviour.h"
#include "platform/maths.h"

namespace jelly {

class Obstacle : public engine::BehaviourOf<Obstacle> {
 public:
  // The solid jelly cube. Its first child carries the renderer that gets the
  // level's wall material; its local x scale is the cube width of the wall.
  engine::GameObject cubePrefab;
  // The cube that fills a gap cell of a normal wall.
  engine::GameObject cubeEmptyPlacesPrefab;
  // The cube used for all 25 cells of an emptied wall.
  engine::GameObject cubeOpaque;
  // The wall's kind: the figure of its gap, an ObjectType 0 to 18.
  int mType = 0;
  // Request to break apart; served and cleared by the next frame.
  bool fly = false;
  // The cubes are flying (moved every frame).
  bool velocitesCalculated = false;
  // The 25 cubes exist and are listed in `objects`.
  bool objectsCreated = false;
  // Any value but -1 makes the next frame build the cubes; -1 after a build.
  int shapeType = 0;
  // Reset destroys the cubes when set. Set from construction on, never cleared.
  bool isEmpty = true;
  // The shape tables (constant; one shared instance serves every wall).
  const ObjectTypeDefinitions& objectDefs = ObjectTypeDefinitions::shared();
  // The cubes; element 5·r + c is the cube of row r, column c.
  std::vector<engine::GameObject> objects;
  // One velocity per cube (world units per second), drawn at the first
  // break-apart of this wall object and reused by every later one.
  std::vector<engine::Vec3> velocities;
  // Resource path of the wall material, fixed when the wall first starts.
  std::string materialPath;

  // The wall's figure grid is 5 by 5 cubes.
  static constexpr int kCubeCount = ObjectTypeDefinitions::kFigureCells;

  void Start() override;
  void Update() override;

  // Builds the pending figure. With `empty` the current cubes are destroyed
  // and all 25 cells are rebuilt from cubeOpaque at once, without the level
  // material: the look of a row the jelly passes whatever its figure.
  void createShape(bool empty);
  // Stops the flight and marks a build as pending; destroys the cubes, so the
  // wall shows nothing until its next active frame.
  void reset();
  // Kept for the wall's interface; the walls have no shader state to reset.
  void resetShader();

 private:
  void drawVelocities();
  void moveCubes();
  void destroyCubes();
};

}  // namespace jelly
