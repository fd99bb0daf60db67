#include "levels/item.h"

#include <string>

#include "game_data/cube_figures.h"
#include "levels/level_management.h"
#include "platform/cube_group.h"
#include "platform/object.h"

namespace jelly {

namespace {

using Defs = ObjectTypeDefinitions;

constexpr int kNothingPending = -1;
constexpr int kSide = Defs::kItemSide;
// The picture is centred on the item: column 5 stands at its origin.
constexpr int kCentreColumn = 5;
// Each level still to go before the unlock hides a fifth of the figure.
constexpr int kPercentPerLevel = 20;
constexpr int kWholeFigure = 100;

bool isItemKind(int kind) { return kind >= 0 && kind < Defs::IT_Count; }

}  // namespace

void Item::Start() {
  // The figure turns every frame: it is drawn as one instance of the mesh of
  // its outer faces, which every item of its kind shares.
  if (!GetComponent<engine::CubeGroup>()) gameObject().AddComponent<engine::CubeGroup>().moving = true;
  setUpShowcase();
}

void Item::Update() {
  // The caption's animation loops while the showcase celebrates an unlock.
  if (mainMenuItem && ItemTextAnim && !ItemTextAnim->isPlaying()) ItemTextAnim->Play();
  createShape();
  transform().Rotate({0, rotSpeed, 0});
}

void Item::setCaption(const std::string& text) {
  if (ItemText) ItemText->text = text;
}

void Item::setUpShowcase() {
  itemAvailable = false;
  if (!mainMenuItem) return;
  const int level = LevelManagement::getLevel()->LevelNumber();

  // The unlock list runs in ascending order of level: the first entry not yet
  // behind the player is the next kind to come.
  const auto& unlocks = LevelManagement::levelItemList;
  auto next = unlocks.begin();
  while (next != unlocks.end() && next->second < level) ++next;
  if (next == unlocks.end()) {
    mType = kNothingPending;
    setCaption("");
    return;
  }

  itemAvailable = true;
  mType = next->first;
  const int levelsToGo = next->second - level;
  cubeCount = kWholeFigure - kPercentPerLevel * levelsToGo;
  if (levelsToGo < 1) {
    setCaption("NEW ITEM");
    if (engine::GameObject caption = engine::Find("ItemText"))
      ItemTextAnim = caption.GetComponent<engine::Animation>();
    if (ItemTextAnim) ItemTextAnim->Play();
    engine::Instantiate(confetti, transform().position(), transform().rotation());
  } else {
    setCaption("NEXT ITEM % " + std::to_string(cubeCount));
  }
}

engine::GameObject Item::chooseCubeTemplate(int kind) {
  switch (kind) {
    case Defs::IT_Coin:      ItemPrefab = CoinPrefab; break;
    case Defs::IT_Heart:     ItemPrefab = HeartPrefab; break;
    case Defs::IT_SpeedUp:   ItemPrefab = SpeedUpPrefab; break;
    case Defs::IT_SpeedDown: ItemPrefab = SpeedDownPrefab; break;
    case Defs::IT_Random:    ItemPrefab = RandomPrefab; break;
    case Defs::IT_Gamble:    ItemPrefab = GamblePrefab; break;
    case Defs::IT_Reverse:   ItemPrefab = ReversePrefab; break;
    default:                 break;  // the five-coin signs and the doubling keep ItemPrefab
  }
  return ItemPrefab;
}

void Item::createShape() {
  if (!isItemKind(mType)) {
    mType = kNothingPending;
    return;
  }
  // The first column's offset uses the template in use before the choice;
  // the templates share one size, so this only matters for odd scene data.
  const float s0 = cube_figures::cubeWidth(ItemPrefab);
  const engine::GameObject cubeTemplate = chooseCubeTemplate(mType);
  const float s = cube_figures::cubeWidth(cubeTemplate);
  const Defs::ItemCells& cells = objectDefs.ItemDefList[mType];

  // Row 0 is the bottom row; the figure rises by s per row.
  for (int r = 0; r < kSide; ++r) {
    for (int c = 0; c < kSide; ++c) {
      if (cells[kSide * r + c] != 1) continue;
      const engine::Vec3 offset{-kCentreColumn * s0 + static_cast<float>(c) * s, static_cast<float>(r) * s, 0};
      cube_figures::placeCube(cubeTemplate, transform(), offset);
    }
    if (mainMenuItem && kSide * r >= cubeCount) break;
  }
  mType = kNothingPending;
}

}  // namespace jelly
