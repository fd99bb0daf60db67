#include "obstacles/obstacle_creator.h"

#include <string>

#include "game_data/saved_keys.h"
#include "levels/level_management.h"
#include "platform/analytics.h"
#include "platform/object.h"
#include "platform/one_per_scene.h"

namespace jelly {

engine::Ref<ObstacleCreator> ObstacleCreator::instance;

namespace {

// Lane offsets in a row's frame, by lane index (0 right, 1 middle, 2 left):
// 0.5 apart, each the origin of a wall five cubes of 0.1 wide to its right.
const std::array<engine::Vec3, 3> kLanePositions = {{
    {0.3f, 0, 0},
    {-0.2f, 0, 0},
    {-0.7f, 0, 0},
}};

}  // namespace

void ObstacleCreator::Awake() {
  // One creator per scene: a second one removes itself before it makes anything.
  if (!engine::claimOnePerScene(instance, *this)) return;
  // The flag tells of this run's crash: however the scene was loaded (the
  // menu, the restart control, the command line), a new run starts uncrashed.
  gameOverFlag = false;

  objectPoolBorder.emplace(borderPrefab);
  objectPoolBorder->createObjectPool(kBorderPoolSize);
  objectPoolObstacle.emplace(obstaclePrefab);
  objectPoolObstacle->createObjectPool(kWallPoolSize);
  objectPoolFloatingText.emplace(FloatingTextPrefab);
  objectPoolFloatingText->createObjectPool(kFloatingTextPoolSize);
  objectPoolItemEffect.emplace(itemHitEffect);
  objectPoolItemEffect->createObjectPool(kItemEffectPoolSize);
  objectPoolItem.emplace(ItemPrefab);
  objectPoolItem->createObjectPool(kPooledCoins, kPooledOfEachOtherItem);

  // The game-over panel's objects may be inactive at this point.
  cameraWrapper = engine::Find("CameraWrapper");
  GameOver = getSceneObject("GameOver");
  Retry = getSceneObject("Retry");
  Resume = getSceneObject("Resume");
  player = engine::Find("Player");

  itemList[0] = coinPrefab;
  itemList[1] = heartPrefab;
  itemList[2] = speedDownPrefab;

  if (coinText)
    coinText->text = endlessRun() ? std::string("COINS 0") : "0 / " + std::to_string(LevelManagement::getLevel()->CoinCount());
  sb.clear();
}

void ObstacleCreator::Start() { prepareForRun(); }

bool ObstacleCreator::endlessRun() { return SavedKeys::infiniteLevel() == SavedKeys::kEndlessMode; }

void ObstacleCreator::prepareForRun() {
  if (preparedForRun_) return;
  preparedForRun_ = true;

  positions = kLanePositions;
  deleteObject.obstacles.clear();
  deleteObject.borders.clear();
  deleteObject.itemEffects.clear();
  deleteObject.floatingTexts.clear();
  if (engine::GameObject coinLabel = engine::Find("CoinText"))
    scoreTextAnimation = coinLabel.GetComponent<engine::Animation>();
  engine::AnalyticsService::initialize();
  totalCoinCount = 0;
  deleteItem.type = -1;
  onclickedResume = false;
  currentLevel = LevelManagement::getLevel()->LevelNumber();
}

std::vector<engine::GameObject> ObstacleCreator::FindAllObjectsInScene() {
  const std::vector<engine::GameObject> roots = engine::GetRootGameObjects();
  std::vector<engine::GameObject> all = roots;
  for (engine::GameObject root : roots) {
    const std::vector<engine::GameObject> tree = engine::GetDescendants(root);
    all.insert(all.end(), tree.begin() + 1, tree.end());  // the root itself is listed already
  }
  return all;
}

engine::GameObject ObstacleCreator::getSceneObject(const std::string& name) {
  for (engine::GameObject obj : FindAllObjectsInScene())
    if (obj.name() == name) return obj;
  return {};
}

}  // namespace jelly
