#include "scenes/scene_registry.h"

#include "platform/object.h"
#include "platform/render.h"
#include "platform/scene_manager.h"

namespace jelly {

namespace {
void buildMenu() {
  engine::CreateObject("Main Camera").AddComponent<engine::Camera>();
}

void buildGame() {
  engine::CreateObject("Main Camera").AddComponent<engine::Camera>();
}
}  // namespace

void registerScenes() {
  engine::SceneManager::Register(kMenuScene, 0, buildMenu);
  engine::SceneManager::Register(kGameScene, 1, buildGame);
}

}  // namespace jelly
