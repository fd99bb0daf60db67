// localStorage through small JavaScript functions. Every call is wrapped in
// try/catch: private modes and full quotas throw, and then the store behaves
// like an unwritable directory (values kept in memory, one warning). The calls
// are synchronous, so a value set just before the page reloads is kept.
#include "platform/web/browser_store.h"

#include <emscripten.h>

#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>

#include "platform/analytics.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/prefs_detail.h"

namespace engine::web {

namespace {

// The stored text (malloc'ed, freed by the caller), or null when there is none.
EM_JS(char*, jr_storage_get, (const char* key), {
  try {
    var value = window.localStorage.getItem(UTF8ToString(key));
    if (value === null) return 0;
    var size = lengthBytesUTF8(value) + 1;
    var text = _malloc(size);
    stringToUTF8(value, text, size);
    return text;
  } catch (e) {
    return 0;
  }
});

EM_JS(int, jr_storage_set, (const char* key, const char* value), {
  try {
    window.localStorage.setItem(UTF8ToString(key), UTF8ToString(value));
    return 1;
  } catch (e) {
    return 0;
  }
});

EM_JS(void, jr_storage_remove, (const char* key), {
  try {
    window.localStorage.removeItem(UTF8ToString(key));
  } catch (e) {
  }
});

// One analytics line to the console and to the end of the bounded list; a
// list that is not an array of lines starts again.
EM_JS(void, jr_analytics_line, (const char* key, const char* line, int kept), {
  var text = UTF8ToString(line);
  console.log(text);
  try {
    var storage = window.localStorage;
    var name = UTF8ToString(key);
    var lines = [];
    try {
      lines = JSON.parse(storage.getItem(name) || '[]');
    } catch (e) {
    }
    if (!Array.isArray(lines)) lines = [];
    lines.push(text);
    if (lines.length > kept) lines.splice(0, lines.length - kept);
    storage.setItem(name, JSON.stringify(lines));
  } catch (e) {
  }
});

bool readItem(const std::string& key, std::string& out) {
  std::unique_ptr<char, decltype(&std::free)> text(jr_storage_get(key.c_str()), &std::free);
  if (!text) return false;
  out = text.get();
  return true;
}

class LocalStoragePrefs final : public PrefsBackend {
 public:
  std::string load() override {
    std::string text;
    if (!readItem(kPrefsKey, text)) return {};
    if (text.size() <= kMaxPrefsBytes) return text;
    // As with an oversized file: not a store we wrote, kept aside unread.
    const std::string where = setAside(text);
    Log::warn("prefs", std::string(kPrefsKey) + " is larger than 1 MB; " +
                           (where.empty() ? "could not move it aside" : "moved it to " + where) +
                           "; starting from defaults");
    return {};
  }

  bool save(const std::string& text) override { return jr_storage_set(kPrefsKey, text.c_str()) != 0; }

  // Copies the text to jellyrun.prefs.corrupt-<time> and removes the original.
  std::string setAside(const std::string& text) override {
    const std::string base =
        std::string(kPrefsKey) + ".corrupt-" + std::to_string(static_cast<long long>(std::time(nullptr)));
    std::string target = base, existing;
    for (int n = 1; readItem(target, existing) && n < 1000; ++n) target = base + "-" + std::to_string(n);
    if (!jr_storage_set(target.c_str(), text.c_str())) return {};
    jr_storage_remove(kPrefsKey);
    return "localStorage " + target;
  }
};

void sendAnalyticsLine(const std::string& line) {
  jr_analytics_line(kAnalyticsKey, line.c_str(), kAnalyticsLinesKept);
}

}  // namespace

void useBrowserStorage() {
  PlayerPrefs::useBackend(std::make_unique<LocalStoragePrefs>(), std::string("localStorage ") + kPrefsKey);
  setAnalyticsLineSink(sendAnalyticsLine);
}

}  // namespace engine::web
