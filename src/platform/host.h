// What a platform supplies to the engine and the program, in one list. Each
// build fills it in once: the desktop in platform/desktop/desktop_host.cpp
// (and its window in platform/glfw/), the browser in platform/web/. Nothing
// outside those backends asks which platform it runs on, so the core files
// hold no platform switches.
#pragma once

#include <memory>
#include <string>

#include "platform/window_backend.h"

namespace engine::host {

// The platform's name as the game asks for it: "linux", "macos", "windows" or "web".
const char* name();

// The window with its GL ES context and its input (GLFW on the desktop, the
// page's canvas in the browser), not yet open.
std::unique_ptr<WindowBackend> makeWindow();

// Opens where the saved keys and the analytics lines live: files in `dataDir`
// on the desktop; the browser's own store in the page, which has no folder
// that outlives it (`dataDir` is not used there).
void openStorage(const std::string& dataDir);

// Hands an http(s) link, already checked, to the system: the desktop's opener
// (no shell in between), a new tab in the browser. False if it could not start.
bool openLink(const std::string& url);

// Connects engine::Haptics to the device's vibration motor where it has one
// (a phone's browser); nothing where there is none.
void useVibration();

// Where an installed program's data lies (<prefix>/share/jellyrun for a
// program at <prefix>/bin/jellyrun, from the program's own path), or empty
// when there is no such folder (a build tree, the browser).
std::string installedDataDir();

// Repeats a start-up moment on the platform's own timeline where it keeps one
// (the page's performance marks, "jellyrun:NAME"); nothing elsewhere.
void markStartupMoment(const char* name);

}  // namespace engine::host
