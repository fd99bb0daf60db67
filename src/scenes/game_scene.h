// The game scene "Game": what buildGameScene() makes, handed back so that the
// program, the tests and the benchmarks all reach the same objects.
#pragma once

#include "platform/object.h"
#include "scenes/game_templates.h"
#include "scenes/game_ui.h"

namespace engine {
class AudioSource;
}  // namespace engine

namespace jelly {

class ObstacleCreator;
class Player;
class TrackManager;
class GameManager;

struct GameSceneParts {
  GameTemplates templates;
  GameUi ui;
  // The camera rig: the follower, the wrapper that tilts it, the shaking lens.
  engine::GameObject mainCamera, cameraWrapper, cameraShake;
  engine::Ref<engine::AudioSource> soundtrack, pointSound, hitSound;
  engine::Ref<TrackManager> track;
  engine::Ref<ObstacleCreator> creator;
  engine::Ref<Player> player;
  engine::Ref<GameManager> gameManager;
};

// Builds the game scene "Game" into the active scene.
GameSceneParts buildGameScene();

}  // namespace jelly
