/*
 * Ties each scene name to its build index and the function that builds the scene.
 */
#include "scenes/scene_registry.h"

#include "platform/scene_manager.h"
#include "scenes/game_scene.h"
#include "scenes/menu_scene.h"

namespace jelly {

void registerScenes() {
  engine::SceneManager::Register(kMenuScene, 0, buildMenuScene);
  engine::SceneManager::Register(kGameScene, 1, buildGameScene);
}

}  // namespace jelly
