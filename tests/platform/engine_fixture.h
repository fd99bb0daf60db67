// A clean engine for every test, with a scene named "Test" built by the test.
#pragma once

#include <functional>

#include <gtest/gtest.h>

#include "platform/engine.h"
#include "platform/scene_manager.h"

namespace enginetest {

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::Engine::reset(); }
  void TearDown() override {
    engine::Engine::reset();
    engine::SceneManager::clearRegistry();
  }
  void loadScene(std::function<void()> build, const char* name = "Test") {
    engine::SceneManager::Register(name, 0, std::move(build));
    engine::SceneManager::loadNow(name);
  }
  void frames(int n, float step = 1.0f / 60) {
    for (int i = 0; i < n; ++i) engine::Engine::frame(step);
  }
};

}  // namespace enginetest
