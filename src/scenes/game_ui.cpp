// The game scene's interface. Portrait screens (at least 540x960 reference
// pixels) stack the HUD in rows under the top edge: level label left, restart
// and pause right, the coin counter under them, distance and best under that.
// Landscape screens (at least 960x540) have the width for level, coins and
// controls in one row. Every label's rectangle is wide enough for its longest
// text (level 9999, 99999 coins) at its font size, and no two overlap.
#include "scenes/game_ui.h"

#include "platform/object.h"
#include "scenes/scene_kit.h"
#include "screens/device_icon.h"
#include "screens/game_manager.h"
#include "screens/game_over_figures.h"
#include "screens/pause.h"
#include "screens/restart_confirmation.h"
#include "screens/show_score.h"

namespace jelly {

namespace {
using engine::Color;
using engine::GameObject;
using engine::TextAnchor;
using engine::Vec2;

constexpr Vec2 kTopLeft{0, 1}, kTop{0.5f, 1}, kTopRight{1, 1}, kBottomLeft{0, 0}, kCentre{0.5f, 0.5f};
// 16 dp from every edge on the narrowest screens in use (2/3 dp to the
// reference pixel on a phone 360 CSS pixels across).
constexpr float kMargin = 24;
// Controls are 76 reference pixels: at least 48 CSS pixels on a phone 360
// CSS pixels wide (the narrowest in use), in either orientation.
constexpr float kControl = 76;
constexpr Color kControlPanel{0, 0, 0, 0.25f};

engine::Text& label(GameObject obj, const char* text, float size, TextAnchor align = TextAnchor::MiddleCenter) {
  return kit::addLabel(obj, text, size, align);
}

GameObject hidden(GameObject obj) {
  obj.SetActive(false);
  return obj;
}

GameObject icon(const char* name, const char* texture, Vec2 anchor, Vec2 offset, Vec2 size, GameObject parent = {}) {
  GameObject obj = kit::uiObject(name, anchor, offset, size, parent);
  kit::addIcon(obj, texture);
  return hidden(obj);
}

GameObject roundControl(const char* name, Vec2 anchor, Vec2 offset, const char* iconName, GameObject parent = {}) {
  GameObject obj = kit::uiObject(name, anchor, offset, {kControl, kControl}, parent);
  kit::addPanel(obj, kControlPanel, kControl / 2);
  kit::addIcon(obj, iconName);
  return obj;
}

void buildTopBar(GameUi& ui) {
  GameObject level = kit::uiObject("levelLabel", kTopLeft, {kMargin, -kMargin}, {230, 56});
  ui.mainScreenLevelText = &label(level, "LEVEL 1", 30, TextAnchor::MiddleLeft);

  GameObject coins = kit::uiObject("CoinText", kTop, {0, -96}, {400, 60});
  kit::onLandscape(coins, kTop, {0, -kMargin}, {400, 60});
  ui.coinText = &label(coins, "0 / 15", 42);
  auto& pop = coins.AddComponent<engine::Animation>();
  pop.clip = "pop";
  pop.duration = 0.35f;
  pop.strength = 0.35f;

  // Distance and, in the endless mode, the best beside it.
  GameObject distance = kit::uiObject("DistanceText", kTop, {-125, -160}, {250, 34});
  kit::onLandscape(distance, kTop, {-125, -84}, {250, 34});
  ui.distanceText = &label(distance, "DISTANCE : 0", 22);
  GameObject best = hidden(kit::uiObject("BestText", kTop, {130, -160}, {220, 34}));
  kit::onLandscape(best, kTop, {130, -84}, {220, 34});
  ui.bestText = &label(best, "BEST 0", 22);
  auto& cheer = best.AddComponent<engine::Animation>();
  cheer.clip = "pop";
  cheer.duration = 0.8f;
  cheer.strength = 0.5f;

  // The last run's score, captioned, in the bottom-left corner; the
  // obstacle creator's score label (emptied at a crash) above it.
  label(kit::uiObject("LastScoreCaption", kBottomLeft, {kMargin, kMargin}, {140, 30}), "LAST SCORE", 18,
        TextAnchor::MiddleLeft);
  GameObject last = kit::uiObject("LastScore", kBottomLeft, {kMargin + 144, kMargin}, {110, 30});
  label(last, "0", 18, TextAnchor::MiddleLeft);
  last.AddComponent<ShowScore>();
  GameObject score = kit::uiObject("ScoreText", kBottomLeft, {kMargin, kMargin + 34}, {200, 30});
  ui.scoreLabel = &label(score, "", 18, TextAnchor::MiddleLeft);
}

// A level-1 hint: the swipe, the arrow key or the d-pad of the device in hand.
GameObject hintIcon(const char* name, const std::string& direction, GameObject holder) {
  const Vec2 hint{0.5f, 0.28f}, hintSize{120, 120};
  GameObject obj = icon(name, ("swipe_" + direction).c_str(), hint, {0, 0}, hintSize, holder);
  obj.AddComponent<DeviceIcon>().icons = {"swipe_" + direction, "key_" + direction, "dpad_" + direction};
  return obj;
}

void buildIcons(GameUi& ui) {
  // The hints under one holder, which the pause screen hides.
  ui.swipeHints = kit::uiObject("SwipeHints", kCentre, {0, 0}, {0, 0});
  kit::fillParent(ui.swipeHints);
  ui.swipeLeft = hintIcon("swipeLeft", "left", ui.swipeHints);
  ui.swipeRight = hintIcon("swipeRight", "right", ui.swipeHints);
  ui.swipeUp = hintIcon("swipeUp", "up", ui.swipeHints);
  ui.swipeDown = hintIcon("swipeDown", "down", ui.swipeHints);
  // A speed change and the reversed swipes can be active together: side by side.
  const Vec2 speed{kMargin, -216}, reverse{kMargin + 64, -216}, speedLandscape{kMargin, -100},
      reverseLandscape{kMargin + 64, -100}, size{56, 56};
  ui.speedUpIcon = icon("speedUpIcon", "speed_up", kTopLeft, speed, size);
  ui.speedDownIcon = icon("speedDownIcon", "speed_down", kTopLeft, speed, size);
  ui.reverseIcon = icon("reverseIcon", "reverse", kTopLeft, reverse, size);
  kit::onLandscape(ui.speedUpIcon, kTopLeft, speedLandscape, size);
  kit::onLandscape(ui.speedDownIcon, kTopLeft, speedLandscape, size);
  kit::onLandscape(ui.reverseIcon, kTopLeft, reverseLandscape, size);
}

void buildEndScreens(GameUi& ui) {
  ui.background = hidden(kit::uiObject("LevelCompletedBackground", kCentre, {0, 0}, {0, 0}));
  kit::fillParent(ui.background);
  kit::addPanel(ui.background, {0, 0, 0, 0.45f});

  GameObject levelText = hidden(kit::uiObject("LevelText", kCentre, {0, 100}, {420, 80}));
  ui.levelText = &label(levelText, "", 54);

  // The compliment twice: child 0 in the level's border colour a little
  // lower, child 1 in its text colour on top, so it reads as outlined.
  ui.levelComplete = hidden(kit::uiObject("LevelComplete", kCentre, {0, -30}, {520, 120}));
  GameObject back = kit::uiObject("ComplimentBorder", kCentre, {2, -4}, {520, 120}, ui.levelComplete);
  kit::addText(back, "", 50);
  GameObject front = kit::uiObject("Compliment", kCentre, {0, 0}, {520, 120}, ui.levelComplete);
  kit::addText(front, "", 50);

  ui.gameOver = hidden(kit::uiObject("GameOver", kCentre, {0, 0}, {440, 320}));
  kit::addPanel(ui.gameOver, {0, 0, 0, 0.6f}, 24);
  kit::addText(kit::uiObject("GameOverTitle", {0.5f, 0.8f}, {0, 0}, {400, 70}, ui.gameOver), "GAME OVER", 48);
  kit::addText(kit::uiObject("GameOverHint", {0.5f, 0.55f}, {0, 0}, {400, 50}, ui.gameOver), "", 28);
  kit::addText(kit::uiObject("Retry", {0.3f, 0.2f}, {0, 0}, {160, 60}, ui.gameOver), "RETRY", 30);
  kit::addText(kit::uiObject("Resume", {0.7f, 0.2f}, {0, 0}, {160, 60}, ui.gameOver), "RESUME", 30);

  // The panel shown before the return to the menu, with the run's figures in
  // rows under the title: coins, distance and, on an endless run, the best.
  constexpr float kTitle = 100, kRow = 48, kBottom = 16;
  ui.gameOverSingle = hidden(kit::uiObject("GameOverSingle", kCentre, {0, 0}, {440, kTitle + 3 * kRow + kBottom}));
  kit::addPanel(ui.gameOverSingle, {0, 0, 0, 0.55f}, 28);
  label(kit::uiObject("GameOverText", kTop, {0, -16}, {420, 80}, ui.gameOverSingle), "GAME OVER", 56);
  auto row = [&ui](const char* name, int i) {
    return &label(kit::uiObject(name, kTop, {0, -(kTitle + i * kRow)}, {400, kRow - 4}, ui.gameOverSingle), "", 30);
  };
  auto& figures = ui.gameOverSingle.AddComponent<GameOverFigures>();
  figures.coinsText = row("GameOverCoins", 0);
  figures.distanceText = row("GameOverDistance", 1);
  figures.bestText = row("GameOverBest", 2);
  figures.bestRowHeight = kRow;
  auto& cheer = figures.bestText->gameObject().AddComponent<engine::Animation>();
  cheer.clip = "pop";
  cheer.duration = 0.8f;
  cheer.strength = 0.5f;
}

// The pause screen dims the run and shows "PAUSED" above the horizon (off
// the track ahead) with a resume control; the pause and restart controls
// come after it in the listing, so they stay on top and answer. PAUSED stays
// clear of the restart question: under the distance and above the question
// on portrait screens, in the left column beside it on landscape ones.
void buildPauseControls(GameUi& ui) {
  GameObject paused = hidden(kit::modalLayer("PauseScreen", 0.45f));
  GameObject title = kit::uiObject("PausedText", {0.5f, 0.76f}, {0, 0}, {400, 90}, paused);
  kit::onLandscape(title, {0.22f, 0.56f}, kCentre, {0, 0}, {340, 90});
  label(title, "PAUSED", 64);
  GameObject resume = kit::uiObject("ResumeButton", kCentre, {0, 0}, {150, 150}, paused);
  kit::addPanel(resume, {0, 0, 0, 0.4f}, 75);
  kit::addIcon(kit::uiObject("ResumeIcon", kCentre, {0, 0}, {90, 90}, resume), "play");

  GameObject restart = roundControl("RestartButton", kTopRight, {-(kMargin + kControl + 12), -kMargin}, "restart");
  GameObject pauseButton = roundControl("PauseButton", kTopRight, {-kMargin, -kMargin}, "pause");
  auto& pause = pauseButton.AddComponent<Pause>();
  pause.pausedText = paused;
  pause.restartButton = restart;
  pause.hiddenWhilePaused = {ui.swipeHints};
  engine::Ref<Pause> pauseRef = &pause;
  auto toggle = [pauseRef] {
    if (pauseRef) pauseRef->pauseGame();
  };
  kit::addButton(pauseButton, toggle);
  kit::addButton(resume, toggle).defaultFocus = true;  // where the keys' focus starts while paused

  auto& confirmation = restart.AddComponent<RestartConfirmation>();
  engine::Ref<RestartConfirmation> confirm = &confirmation;
  confirmation.pause = pauseRef;
  confirmation.question = kit::question(
      "RestartQuestion", "RESTART THE RUN?", [confirm] { if (confirm) confirm->confirm(); },
      [confirm] { if (confirm) confirm->cancel(); });
  confirmation.hiddenWhileAsking = {pauseButton, resume};
  // Beside PAUSED on a landscape screen, not over it.
  kit::onLandscape(kit::childNamed(confirmation.question, "QuestionBox"), kCentre, {150, 0}, kit::kQuestionBox);
  kit::addButton(restart, [confirm] { if (confirm) confirm->ask(); });

  ui.pauseButton = pauseButton;
  ui.restartButton = restart;
  ui.pausedText = paused;
  if (auto* figures = ui.gameOverSingle.GetComponent<GameOverFigures>())
    figures->runControls = {restart, pauseButton};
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
