// What the browser supplies (platform/host.h): the page's canvas as its
// window (web_window.cpp), the browser's store for the saves, a new tab for a
// link, navigator.vibrate, and the page's performance timeline for the
// start-up marks. A page has no installed data folder.
#include "platform/host.h"

#include <emscripten.h>

#include "platform/web/browser_store.h"
#include "platform/web/handheld.h"

#ifdef EM_JS_DEPS
EM_JS_DEPS(jr_browser_host_deps, "$UTF8ToString");
#endif

// clang-format off
// A new tab without a handle back to the game's page.
EM_JS(void, jr_open_window, (const char* url), { window.open(UTF8ToString(url), '_blank', 'noopener'); });
EM_JS(void, jr_performance_mark, (const char* name), {
  if (typeof performance === 'object' && performance.mark) performance.mark('jellyrun:' + UTF8ToString(name));
});
// clang-format on

namespace engine::host {

const char* name() { return "web"; }

void openStorage(const std::string& /*dataDir*/) { web::useBrowserStorage(); }

bool openLink(const std::string& url) {
  jr_open_window(url.c_str());
  return true;
}

void useVibration() { web::useVibration(); }

std::string installedDataDir() { return std::string(); }

void markStartupMoment(const char* name) { jr_performance_mark(name); }

}  // namespace engine::host
