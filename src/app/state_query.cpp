#include "app/state_query.h"

#include "game_data/saved_keys.h"
#include "game_data/scene_names.h"
#include "levels/level_management.h"
#include "obstacles/obstacle_creator.h"
#include "platform/input.h"
#include "platform/motion.h"
#include "platform/object.h"
#include "platform/render.h"
#include "platform/scene_manager.h"
#include "platform/ui.h"
#include "runner/player.h"
#include "screens/pause.h"

namespace jelly {

namespace {

// Where an interface element lies as a page's touch and picture see it:
// left, top, width and height in CSS pixels from the top left.
nlohmann::json cssRect(engine::GameObject obj) {
  const auto* placed = obj.GetComponent<engine::RectTransform>();
  if (!placed) return nullptr;
  const float density = engine::Screen::density() > 0 ? engine::Screen::density() : 1;
  const engine::Rect r = placed->screenRect();
  return {r.x / density, (engine::Screen::height() - r.y - r.height) / density, r.width / density, r.height / density};
}

// A touch at the control's centre would press it: nothing lies on top.
bool pressableAtItsCentre(engine::GameObject obj) {
  const auto* placed = obj.GetComponent<engine::RectTransform>();
  if (!placed) return false;
  const engine::Rect r = placed->screenRect();
  return engine::controlAt({r.x + r.width / 2, r.y + r.height / 2}) == obj;
}

}  // namespace

nlohmann::json describeGameState(long frames, std::string_view drawnScene, size_t drawnLoad) {
  const bool inGame = engine::SceneManager::activeSceneName() == kGameScene;
  nlohmann::json state{
      {"scene", engine::SceneManager::activeSceneName()},
      // The scene of the picture on screen: a scene loaded at the end of a
      // frame is drawn from the next frame on, once it has run.
      {"drawnScene", drawnScene},
      // How many scene loads had been made when it was drawn: the frames of
      // one run share it, a restart's run is one more.
      {"drawnLoad", drawnLoad},
      {"version", engine::Application::version()},
      {"frames", frames},
      {"screen", {engine::Screen::width(), engine::Screen::height()}},
      {"density", engine::Screen::density()},
      // The 3D scene's pixels per screen pixel (below 1 it is drawn smaller).
      {"sceneScale", engine::Screen::sceneScale()},
      {"paused", Pause::isPaused},
      // The player asked for less motion (the page's prefers-reduced-motion).
      {"reducedMotion", engine::Motion::reduced()},
      // The run on screen has crashed (the flag itself outlives the run).
      {"gameOver", inGame && ObstacleCreator::gameOverFlag},
      {"store", SavedKeys::savedKeysReport()},
  };
  const engine::Color fog = engine::RenderSettings::fogColor();
  auto byte = [](float c) { return static_cast<int>(c * 255.0f + 0.5f); };
  state["fogColor"] = {byte(fog.r), byte(fog.g), byte(fog.b)};
  engine::GameObject jelly = engine::Find("Player");
  const Player* player = jelly ? jelly.GetComponent<Player>() : nullptr;
  // roadPosition: -1 left, 0 middle, 1 right.
  state["roadPosition"] = player ? nlohmann::json(player->roadPosition) : nlohmann::json(nullptr);
  // The figure's place in its turn cycle, and the cycle's length.
  state["figureIndex"] = player ? nlohmann::json(player->mTypeIndex) : nlohmann::json(nullptr);
  state["figureTurns"] = player ? nlohmann::json(player->objectDefs.ConvertableTypes[player->mType].size())
                                : nlohmann::json(nullptr);
  const ObstacleCreator* creator = ObstacleCreator::instance.get();
  // The level the screen shows: the run's once it has set itself up ("∞" in
  // the endless mode); before that, and in the menu, the one the saved keys
  // select.
  if (inGame && SavedKeys::infiniteLevel() == SavedKeys::kEndlessMode)
    state["level"] = "∞";
  else
    state["level"] = creator && creator->currentLevel != 0 ? creator->currentLevel
                                                           : LevelManagement::getLevel()->LevelNumber();
  state["coinValue"] = creator ? nlohmann::json(creator->coinValue) : nlohmann::json(nullptr);
  // The controls a player can press now, by name (not those a modal layer
  // covers, nor the layers themselves, which act on nothing), and where they
  // and the labels shown are (the first of a name wins).
  nlohmann::json controls = nlohmann::json::array(), controlRects = nlohmann::json::object(),
                 labelRects = nlohmann::json::object();
  for (engine::GameObject root : engine::GetRootGameObjects())
    for (engine::GameObject obj : engine::GetDescendants(root)) {
      if (!obj.activeInHierarchy()) continue;
      const auto* button = obj.GetComponent<engine::Button>();
      const bool control = button != nullptr;
      if (button && button->onClick && pressableAtItsCentre(obj)) controls.push_back(obj.name());
      nlohmann::json& rects = control ? controlRects : labelRects;
      if ((control || obj.GetComponent<engine::Text>()) && !rects.contains(obj.name())) rects[obj.name()] = cssRect(obj);
    }
  state["controls"] = controls;
  state["controlRects"] = controlRects;
  state["labels"] = visibleLabels();
  state["labelRects"] = labelRects;
  // The level number the menu shows (none outside the menu).
  const engine::GameObject levelText = engine::Find("levelText");
  const engine::Text* shown = levelText ? levelText.GetComponent<engine::Text>() : nullptr;
  state["menuLevelText"] = shown ? nlohmann::json(shown->text) : nlohmann::json(nullptr);
  return state;
}

nlohmann::json visibleLabels() {
  nlohmann::json labels = nlohmann::json::object();
  for (engine::GameObject root : engine::GetRootGameObjects())
    for (engine::GameObject obj : engine::GetDescendants(root)) {
      const auto* text = obj.GetComponent<engine::Text>();
      if (text && obj.activeInHierarchy() && !labels.contains(obj.name())) labels[obj.name()] = text->text;
    }
  return labels;
}

}  // namespace jelly
