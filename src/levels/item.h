// A track item's figure (a coin, a heart, a speed arrow, ...): a flat picture
// of small cubes, up to ten by ten, that turns slowly about its up axis. The
// same component is the menu's next-item showcase: with `mainMenuItem` set it
// shows the next kind the player will unlock, built in proportion to how
// close the player is, with its caption, or "NEW ITEM" with confetti in the
// level where the kind unlocks.
#pragma once

#include <vector>

#include "game_data/object_type_definitions.h"
#include "platform/behaviour.h"
#include "platform/ui.h"

namespace jelly {

class Item : public engine::BehaviourOf<Item> {
 public:
  // Cube templates per kind. The five-coin signs and the doubling have none
  // of their own and use whatever `ItemPrefab` holds when they are built.
  engine::GameObject CoinPrefab;
  engine::GameObject HeartPrefab;
  engine::GameObject SpeedUpPrefab;
  engine::GameObject SpeedDownPrefab;
  engine::GameObject GamblePrefab;
  engine::GameObject ReversePrefab;
  engine::GameObject RandomPrefab;
  // The cube template in use (set from the kind by each build).
  engine::GameObject ItemPrefab;
  // The item kind (ItemType 0 to 9) to build next, or -1 when nothing is pending.
  int mType = -1;
  // The shape and picture tables (constant; one shared instance serves every item).
  const ObjectTypeDefinitions& objectDefs = ObjectTypeDefinitions::shared();
  // Carried with the item; nothing uses them.
  std::vector<engine::GameObject> Items;
  int ShapeType = 0;
  // Turn per frame, degrees (per frame, not per second).
  float rotSpeed = 1;
  // The menu's showcase item.
  bool mainMenuItem = false;
  // The showcase's percentage of the figure to build.
  int cubeCount = 20;
  // The showcase caption and, in the unlock level, its animation (taken from
  // the object named "ItemText").
  engine::Ref<engine::Text> ItemText;
  engine::Ref<engine::Animation> ItemTextAnim;
  // The celebration shown with "NEW ITEM".
  engine::GameObject confetti;
  // There is a next kind to show.
  bool itemAvailable = false;

  void Start() override;
  void Update() override;

  // Builds the figure of kind `mType` if one is pending, then clears it. A
  // track item is always built whole; the showcase stops after the first row
  // r with 10·r >= cubeCount.
  void createShape();

 private:
  void setUpShowcase();
  void setCaption(const std::string& text);
  // The cube template for `kind`, stored into ItemPrefab where the kind has one.
  engine::GameObject chooseCubeTemplate(int kind);
};

}  // namespace jelly
