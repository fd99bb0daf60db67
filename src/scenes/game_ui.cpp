#include "scenes/game_ui.h"

#include "platform/object.h"
#include "scenes/scene_kit.h"
#include "screens/game_manager.h"
#include "screens/pause.h"
#include "screens/show_score.h"

namespace jelly {

namespace {
using engine::Color;
using engine::GameObject;
using engine::TextAnchor;
using engine::Vec2;

constexpr Vec2 kTopLeft{0, 1}, kTop{0.5f, 1}, kTopRight{1, 1}, kCentre{0.5f, 0.5f};

engine::Text& label(GameObject obj, const char* text, float size, TextAnchor align = TextAnchor::MiddleCenter) {
  return kit::addLabel(obj, text, size, align);
}

GameObject hidden(GameObject obj) {
  obj.SetActive(false);
  return obj;
}

GameObject icon(const char* name, const char* texture, Vec2 anchor, Vec2 offset, Vec2 size) {
  GameObject obj = kit::uiObject(name, anchor, offset, size);
  kit::addIcon(obj, texture);
  return hidden(obj);
}

void buildTopBar(GameUi& ui) {
  GameObject level = kit::uiObject("levelLabel", kTopLeft, {24, -22}, {220, 50});
  ui.mainScreenLevelText = &label(level, "LEVEL 1", 34, TextAnchor::MiddleLeft);

  GameObject coins = kit::uiObject("CoinText", kTop, {0, -22}, {220, 56});
  ui.coinText = &label(coins, "0 / 15", 42);
  auto& pop = coins.AddComponent<engine::Animation>();
  pop.clip = "pop";
  pop.duration = 0.35f;
  pop.strength = 0.35f;

  GameObject distance = kit::uiObject("DistanceText", kTop, {0, -82}, {320, 34});
  ui.distanceText = &label(distance, "DISTANCE : 0", 22);

  GameObject score = kit::uiObject("ScoreText", kTopLeft, {24, -76}, {200, 30});
  ui.scoreLabel = &label(score, "", 20, TextAnchor::MiddleLeft);

  GameObject best = kit::uiObject("LastScore", {0, 0}, {24, 18}, {200, 28});
  label(best, "0", 18, TextAnchor::MiddleLeft);
  best.AddComponent<ShowScore>();
}

void buildPauseControls(GameUi& ui) {
  GameObject paused = hidden(kit::uiObject("PausedText", kCentre, {0, 80}, {400, 90}));
  label(paused, "PAUSED", 64);

  GameObject restart = kit::uiObject("RestartButton", kTopRight, {-100, -20}, {64, 64});
  kit::addPanel(restart, {0, 0, 0, 0.25f}, 32);
  kit::addIcon(restart, "restart");
  kit::addButton(restart, [] {
    if (auto gm = GameManager::instance) gm->restartLevel();
  });

  GameObject pauseButton = kit::uiObject("PauseButton", kTopRight, {-20, -20}, {64, 64});
  kit::addPanel(pauseButton, {0, 0, 0, 0.25f}, 32);
  kit::addIcon(pauseButton, "pause");
  auto& pause = pauseButton.AddComponent<Pause>();
  pause.pausedText = paused;
  pause.restartButton = restart;
  ui.pausedText = paused;
  ui.restartButton = restart;
  ui.pauseButton = pauseButton;
  engine::Ref<Pause> ref = &pause;
  kit::addButton(pauseButton, [ref] {
    if (ref) ref->pauseGame();
  });
}

void buildIcons(GameUi& ui) {
  const Vec2 hint{0.5f, 0.28f}, hintSize{120, 120};
  ui.swipeLeft = icon("swipeLeft", "swipe_left", hint, {0, 0}, hintSize);
  ui.swipeRight = icon("swipeRight", "swipe_right", hint, {0, 0}, hintSize);
  ui.swipeUp = icon("swipeUp", "swipe_up", hint, {0, 0}, hintSize);
  ui.swipeDown = icon("swipeDown", "swipe_down", hint, {0, 0}, hintSize);
  const Vec2 effect{24, -118}, effectSize{56, 56};
  ui.speedUpIcon = icon("speedUpIcon", "speed_up", kTopLeft, effect, effectSize);
  ui.speedDownIcon = icon("speedDownIcon", "speed_down", kTopLeft, effect, effectSize);
  ui.reverseIcon = icon("reverseIcon", "reverse", kTopLeft, effect, effectSize);
}

void buildEndScreens(GameUi& ui) {
  ui.background = hidden(kit::uiObject("LevelCompletedBackground", kCentre, {0, 0}, {4000, 4000}));
  kit::addPanel(ui.background, {0, 0, 0, 0.45f});

  GameObject levelText = hidden(kit::uiObject("LevelText", {0.5f, 0.7f}, {0, 0}, {420, 80}));
  ui.levelText = &label(levelText, "", 54);

  // The compliment twice: child 0 in the level's border colour a little
  // lower, child 1 in its text colour on top, so it reads as outlined.
  ui.levelComplete = hidden(kit::uiObject("LevelComplete", {0.5f, 0.58f}, {0, 0}, {520, 120}));
  GameObject back = kit::uiObject("ComplimentBorder", kCentre, {2, -4}, {520, 120}, ui.levelComplete);
  kit::addText(back, "", 56);
  GameObject front = kit::uiObject("Compliment", kCentre, {0, 0}, {520, 120}, ui.levelComplete);
  kit::addText(front, "", 56);

  ui.gameOver = hidden(kit::uiObject("GameOver", kCentre, {0, 0}, {440, 320}));
  kit::addPanel(ui.gameOver, {0, 0, 0, 0.6f}, 24);
  kit::addText(kit::uiObject("GameOverTitle", {0.5f, 0.8f}, {0, 0}, {400, 70}, ui.gameOver), "GAME OVER", 48);
  kit::addText(kit::uiObject("GameOverHint", {0.5f, 0.55f}, {0, 0}, {400, 50}, ui.gameOver), "", 28);
  kit::addText(kit::uiObject("Retry", {0.3f, 0.2f}, {0, 0}, {160, 60}, ui.gameOver), "RETRY", 30);
  kit::addText(kit::uiObject("Resume", {0.7f, 0.2f}, {0, 0}, {160, 60}, ui.gameOver), "RESUME", 30);

  ui.gameOverSingle = hidden(kit::uiObject("GameOverSingle", kCentre, {0, 40}, {440, 160}));
  kit::addPanel(ui.gameOverSingle, {0, 0, 0, 0.55f}, 28);
  label(kit::uiObject("GameOverText", kCentre, {0, 0}, {440, 160}, ui.gameOverSingle), "GAME OVER", 60);
}
}  // namespace

GameUi buildGameUi() {
  GameUi ui;
  buildTopBar(ui);
  buildIcons(ui);
  buildEndScreens(ui);
  buildPauseControls(ui);
  return ui;
}

}  // namespace jelly
