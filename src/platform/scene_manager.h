// Scene registry and loading. Every load takes effect at the end of the frame:
// the old scene's objects are destroyed, the new scene is built by its
// builder, and then every component of the new scene gets its creation hook
// in scene order.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

using SceneBuilder = std::function<void()>;

// A background load. Progress rises over a few frames to 0.9 and waits there
// while activation is held back; once allowed, the scene switches at the end
// of that frame and the operation reports done.
class AsyncOperation {
 public:
  float progress = 0;
  bool isDone = false;
  bool allowSceneActivation = true;

 private:
  friend class SceneManager;
  std::string sceneName;
};

class SceneManager {
 public:
  static void Register(std::string name, int buildIndex, SceneBuilder builder);
  static void clearRegistry();

  // Switches to the named scene at the end of this frame.
  static void LoadScene(std::string_view name);
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);

  static const std::string& activeSceneName();
  // Names of every scene loaded so far, in order, the first included.
  static const std::vector<std::string>& loadHistory();
  static bool hasScene(std::string_view name);

  // Engine loop: advances background loads and applies a pending switch.
  static void endOfFrame();
  // Builds a scene now (start-up and tests).
  static void loadNow(std::string_view name);
  static void reset();
};

class Application {
 public:
  static void Quit();
  static bool quitRequested();
  static void clearQuit();
  // "linux", "web", "windows", "macos", "ios" or "android".
  static const char* platform();
  // This build's version: the project's version, then "+g" and the commit when built
  // from a git checkout ("1.0.0+g1a2b3c4d"), ".dirty" after it with uncommitted changes.
  static const char* version();
  // Where an installed program's data lies: <prefix>/share/jellyrun for a program
  // at <prefix>/bin/jellyrun, found from the program's own path and never from the
  // working directory. Empty when there is no such folder (a build tree, the browser).
  static const std::string& installedDataDir();
  // Opens a link with the desktop's opener (no shell); false if it could not start.
  static bool OpenURL(const std::string& url);
};

}  // namespace engine
