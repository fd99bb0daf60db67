/*
 * Runs the engine's frame as a fixed sequence over the one World and the static clock, input and
 * interface state. Clock and input advance first, so starts, updates and GUI code all read the
 * same frame's values. Scene switches and the preference save wait for finishFrame.
 */
#include "engine.h"

#include "analytics.h"
#include "audio.h"
#include "collider.h"
#include "focus.h"
#include "input.h"
#include "prefs.h"
#include "render.h"
#include "scene_manager.h"
#include "time.h"
#include "ui.h"
#include "world.h"

namespace engine {

void Engine::reset() {
  World::get().clearAll();
  SceneManager::reset();
  Time::reset();
  Input::reset();
  Focus::reset();
  GUI::beginFrame();
  RenderSettings::reset();
  resetTriggerContacts();
  // Goes to the audio backend as well, so even a reset with nothing paused sends it a resume.
  AudioListener::setPause(false);
}

void Engine::frame(float rawStep) {
  runFrame(rawStep);
  finishFrame();
}

void Engine::runFrame(float rawStep) {
  World& w = World::get();
  Time::advance(rawStep);
  Input::beginFrame();
  GUI::beginFrame();
  w.runStarts();
  dispatchInterfaceInput();
  dispatchFocusInput();
  w.runUpdates();
  runTriggerContacts();
  w.runRoutines();
  w.runGUI();
  w.flushDestroyed();
}

void Engine::finishFrame() {
  SceneManager::endOfFrame();
  // Everything the frame changed reaches the disk together.
  PlayerPrefs::Save();
}

long Engine::frameCount() { return Time::frameCount(); }

void Engine::applicationQuit() { World::get().tellApplicationQuit(); }

void Engine::applicationPause(bool paused) {
  World::get().tellApplicationPause(paused);
  PlayerPrefs::Save();
}

}  // namespace engine
