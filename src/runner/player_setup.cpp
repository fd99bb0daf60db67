// The jelly's set-up: what it finds and chooses when it starts, the level's
// colours, and Initialize once the first stretch of track is laid.
#include <string>

#include "game_data/saved_keys.h"
#include "levels/level_management.h"
#include "obstacles/obstacle_creator.h"
#include "platform/analytics.h"
#include "platform/render.h"
#include "runner/camera_controller.h"
#include "runner/player.h"
#include "screens/main_menu.h"
#include "track/arc_segment.h"
#include "track/track_manager.h"

namespace jelly {

bool Player::confettiFlag = true;

namespace {

// The UI text on child `index` of `panel`, or null.
engine::Text* childText(engine::GameObject panel, int index) {
  if (!panel || panel.transform().childCount() <= index) return nullptr;
  return panel.transform().GetChild(index).gameObject().GetComponent<engine::Text>();
}

void setChildTextColor(engine::GameObject panel, int index, const std::string& htmlColor) {
  const auto color = engine::parseHtmlColor(htmlColor);
  if (!color) return;
  if (engine::Text* text = childText(panel, index)) text->color = *color;
}

}  // namespace

void Player::Start() {
  obstacleCreater = engine::Find("obstacleCreator").GetComponent<ObstacleCreator>();
  cameraController = engine::Find("Main Camera").GetComponent<CameraController>();

  if (soundtrackEffect) {
    if (MainMenu::AudioEnabled)
      soundtrackEffect->Play();
    else
      soundtrackEffect->Stop();
  }

  const bool endless = SavedKeys::infiniteLevel() == SavedKeys::kEndlessMode;
  Currentlevel = endless ? LevelManagement::getLevel(LevelManagement::kEndlessLevelNumber)
                         : LevelManagement::getLevel();
  const int levelNumber = Currentlevel->LevelNumber();
  if (MainScreenLevelText)
    MainScreenLevelText->text = endless ? std::string("LEVEL ∞") : "LEVEL " + std::to_string(levelNumber);

  engine::AnalyticsService::initialize();
  engine::AnalyticsService::progression("start", "World", "Level_" + std::to_string(levelNumber),
                                        "Level_Progress");
  engine::PublisherAnalytics::levelStarted(levelNumber, 0);

  initLevelColors();
  materialPath = "Materials/" + Currentlevel->PlayerJellyPrefab();
}

namespace {
// A text in a level's own colour may be dark or pale: it gets the outline,
// dark or light, that stands out from it more, so it reads on any fog.
void outlineForContrast(engine::GameObject panel, int index) {
  static constexpr engine::Color kDark{0, 0, 0, 0.75f}, kLight{1, 1, 1, 0.9f};
  engine::Text* text = childText(panel, index);
  if (!text) return;
  const engine::Color black{0, 0, 0, 1}, white{1, 1, 1, 1};
  text->outline = engine::contrastRatio(text->color, black) >= engine::contrastRatio(text->color, white) ? kDark : kLight;
}
}  // namespace

void Player::initLevelColors() {
  if (const auto fog = engine::parseHtmlColor(Currentlevel->FogColor()))
    engine::RenderSettings::setFogColor(*fog);
  setChildTextColor(LevelComplete, 0, Currentlevel->TextBorderColor());
  setChildTextColor(gameOver, 0, Currentlevel->TextBorderColor());
  setChildTextColor(LevelComplete, 1, Currentlevel->TextColor());
  setChildTextColor(gameOver, 1, Currentlevel->TextColor());
  outlineForContrast(LevelComplete, 1);
  outlineForContrast(gameOver, 1);
}

void Player::Initialize() {
  currentArc = TrackManager::instance->currentArc;
  mType = obstacleCreater->initialize();
  mTypeIndex = 0;
  // The jelly starts at the very start of the first segment, wherever the
  // run manager put it.
  distanceTravelled = currentArc->startAngle;
  // Standing there now, turned along the track, the jelly hands the camera
  // its real heading in the first step (the camera trails the jelly's heading
  // by a frame): the first frame drawn looks down the track, not aside along
  // the run manager's turn.
  placeOnTrack();
  drawType();
}

int Player::shownFigure() const { return objectDefs.ConvertableTypes[mType][mTypeIndex]; }

bool Player::onTheRoad() const {
  return roadPositionOffset == 0 || roadPositionOffset == 1 || roadPositionOffset == -1;
}

}  // namespace jelly
