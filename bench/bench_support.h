// Shared set-up for the benchmarks: the real game scene at a chosen level,
// with the saved state in memory, driven headless by the autopilot.
// Header only: every bench/*.cpp becomes its own benchmark program.
#pragma once

#include <cstdint>
#include <string>

#include "app/autopilot.h"
#include "content/content.h"
#include "game_data/saved_keys.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/prefs.h"
#include "platform/random.h"
#include "platform/scene_manager.h"
#include "scenes/game_state.h"
#include "scenes/scene_registry.h"

namespace bench {

inline constexpr float kStep = 1.0f / 60;
inline constexpr int kWidth = 540, kHeight = 960;
// Frames ridden before a "mid-run" measurement: ten seconds into the level,
// the track, its rows and items all in steady state.
inline constexpr int kMidRunFrames = 600;

// A fresh engine with the saved progress at `level` (numbered levels) and
// both scenes registered; nothing loaded yet.
inline void prepareGame(int level, uint64_t seed = 1) {
  engine::Engine::reset();
  engine::SceneManager::clearRegistry();
  jelly::resetGameState();
  engine::PlayerPrefs::useMemory();
  engine::Random::seed(seed);
  engine::Screen::setSize(kWidth, kHeight);
  jelly::SavedKeys::setLevel(level);
  jelly::SavedKeys::setInfiniteLevel(jelly::SavedKeys::kNumberedLevels);
  jelly::registerContent();
  jelly::registerScenes();
}

// Loads the game scene and runs its first frame, in which every component
// starts, the pools are filled and the first stretch of track is laid.
inline void loadGameScene() {
  engine::SceneManager::loadNow(jelly::kGameScene);
  engine::Engine::frame(kStep);
}

// One frame of play: the autopilot's touch, then the engine frame.
inline void playFrame(jelly::Autopilot& pilot) {
  pilot.beforeFrame();
  engine::Engine::frame(kStep);
}

// The game scene at `level`, `frames` frames into the run.
inline void startRunAt(jelly::Autopilot& pilot, int level, int frames = kMidRunFrames) {
  prepareGame(level);
  loadGameScene();
  for (int i = 0; i < frames; ++i) playFrame(pilot);
}

inline bool stillInRun() { return engine::SceneManager::activeSceneName() == jelly::kGameScene; }

inline void tearDown() {
  engine::Engine::reset();
  engine::SceneManager::clearRegistry();
}

}  // namespace bench
