/*
 * Requests and results meet in one shared state object. A load call checks the name against the
 * registry and records it; endOfFrame acts on the record later, a plain load ahead of a background
 * one, and passes the name to loadNow. That looks the scene up again, clears the world, runs the
 * builder, then wakes the components and queues the starts of active roots.
 */
#include "scene_manager.h"

#include <algorithm>
#include <map>

#include "focus.h"
#include "log.h"
#include "world.h"

namespace engine {

namespace {
struct SceneEntry {
  std::string name;
  int buildIndex;
  SceneBuilder builder;
};

struct SceneState {
  std::vector<SceneEntry> registry;
  std::string active;
  std::vector<std::string> history;
  std::string pendingLoad;
  std::shared_ptr<AsyncOperation> pendingAsync;
  bool quit = false;
};

SceneState& state() {
  static SceneState s;
  return s;
}

// The pointer leads into the registry's vector, so a Register or clearRegistry call can leave it
// dangling.
const SceneEntry* findScene(std::string_view name) {
  for (const auto& e : state().registry)
    if (e.name == name) return &e;
  return nullptr;
}

// When several names share a build index, the one registered earliest wins.
const SceneEntry* findScene(int buildIndex) {
  for (const auto& e : state().registry)
    if (e.buildIndex == buildIndex) return &e;
  return nullptr;
}

// Progress a background load makes per frame until it waits at 0.9.
constexpr float kLoadStep = 0.3f;
constexpr float kActivationGate = 0.9f;
}  // namespace

void SceneManager::Register(std::string name, int buildIndex, SceneBuilder builder) {
  auto& reg = state().registry;
  // Replacement goes by name alone; the new entry moves to the end of the registry.
  std::erase_if(reg, [&](const SceneEntry& e) { return e.name == name; });
  reg.push_back({std::move(name), buildIndex, std::move(builder)});
}

void SceneManager::clearRegistry() { state().registry.clear(); }

bool SceneManager::hasScene(std::string_view name) { return findScene(name) != nullptr; }

void SceneManager::LoadScene(std::string_view name) {
  if (!findScene(name)) {
    Log::error("scenes", "no scene named '" + std::string(name) + "'");
    return;
  }
  state().pendingLoad = name;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
  auto op = std::make_shared<AsyncOperation>();
  if (!findScene(name)) {
    Log::error("scenes", "no scene named '" + std::string(name) + "'");
    return op;  // never done: nothing loads
  }
  op->sceneName = name;
  // A second request replaces the first, whose operation then stops advancing and is never done.
  state().pendingAsync = op;
  return op;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
  const SceneEntry* e = findScene(buildIndex);
  if (!e) {
    Log::error("scenes", "no scene with build index " + std::to_string(buildIndex));
    return std::make_shared<AsyncOperation>();
  }
  return LoadSceneAsync(e->name);
}

const std::string& SceneManager::activeSceneName() { return state().active; }
const std::vector<std::string>& SceneManager::loadHistory() { return state().history; }

void SceneManager::loadNow(std::string_view name) {
  const SceneEntry* e = findScene(name);
  if (!e) {
    Log::error("scenes", "no scene named '" + std::string(name) + "'");
    return;
  }
  const SceneBuilder builder = e->builder;  // the registry may change while building
  World& w = World::get();
  w.clearScene();
  Focus::reset();  // each scene turns the keys' focus on where it wants it
  state().active = e->name;
  state().history.push_back(e->name);

  // Build the whole scene, then run the creation hooks in scene order.
  w.building = true;
  builder();
  w.building = false;
  std::vector<uint32_t> order;
  for (uint32_t root : std::vector<uint32_t>(w.roots())) w.collectTree(root, order);
  for (uint32_t index : order) {
    const ObjectId id = w.idOf(index);
    // The id is checked and the component count read again on every pass, since a creation hook
    // may destroy its object or change its components.
    for (size_t k = 0; w.slot(id) && k < w.at(index).components.size(); ++k)
      w.awakeComponent(index, *w.at(index).components[k]);
  }
  for (uint32_t root : std::vector<uint32_t>(w.roots()))
    if (w.activeInHierarchy(root)) w.queueStarts(root);
}

void SceneManager::endOfFrame() {
  SceneState& s = state();
  if (!s.pendingLoad.empty()) {
    // The request is emptied before loading, so a LoadScene made by the builder or a hook survives
    // until the next endOfFrame.
    const std::string name = std::exchange(s.pendingLoad, {});
    // A plain load drops the background one, whose operation stays unfinished.
    s.pendingAsync.reset();
    loadNow(name);
    return;
  }
  if (auto op = s.pendingAsync) {
    if (op->progress < kActivationGate) {
      // Progress goes 0.3, 0.6, 0.9 over three calls; the fourth can switch scenes.
      op->progress = std::min(kActivationGate, op->progress + kLoadStep);
    } else if (op->allowSceneActivation) {
      // Cleared first, so a background load begun during loadNow is kept; the local pointer keeps
      // this operation alive.
      s.pendingAsync.reset();
      loadNow(op->sceneName);
      op->progress = 1;
      op->isDone = true;
    }
  }
}

// The registry stays, so scenes need not be registered again.
void SceneManager::reset() {
  SceneState& s = state();
  s.active.clear();
  s.history.clear();
  s.pendingLoad.clear();
  s.pendingAsync.reset();
  s.quit = false;
}

void Application::Quit() { state().quit = true; }
bool Application::quitRequested() { return state().quit; }
void Application::clearQuit() { state().quit = false; }

}  // namespace engine
