// localStorage through small JavaScript functions. Every call is wrapped in
// try/catch: private modes and full quotas throw, and then the store behaves
// like an unwritable directory (values kept in memory, one warning). The calls
// are synchronous, so a value set just before the page reloads is kept.
//
// Progress always wins over analytics: a save that meets a full quota drops
// the analytics list and tries again, and the list itself is bounded in lines
// and bytes. Other tabs of the game share the store: every save re-reads it
// first (the store merges), and their saves reach this tab through the
// `storage` event, which moves the version the store polls.
#include "platform/web/browser_store.h"

#include <emscripten.h>

#include <cstddef>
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

// Stored texts cross between the page and the game with their length in
// bytes, never as C strings: a NUL inside one must reach the parser (which
// refuses it, as it refuses it in a file) instead of ending the text there.

// The stored text (malloc'ed, freed by the caller; its length in *length),
// or null when there is none.
EM_JS(char*, jr_storage_get, (const char* key, int* length), {
  try {
    var value = window.localStorage.getItem(UTF8ToString(key));
    if (value === null) return 0;
    var size = lengthBytesUTF8(value) + 1;
    var text = _malloc(size);
    stringToUTF8(value, text, size);
    HEAP32[length >> 2] = size - 1;
    return text;
  } catch (e) {
    return 0;
  }
});

EM_JS(int, jr_storage_set, (const char* key, const char* value, int length), {
  try {
    var text = new TextDecoder().decode(HEAPU8.subarray(value, value + length));
    window.localStorage.setItem(UTF8ToString(key), text);
    return 1;
  } catch (e) {
    return 0;
  }
});

// As jr_storage_set, but a full quota first gives up the analytics list.
EM_JS(int, jr_storage_set_before_analytics, (const char* key, const char* value, int length, const char* analyticsKey), {
  var name = UTF8ToString(key);
  var text = new TextDecoder().decode(HEAPU8.subarray(value, value + length));
  try {
    window.localStorage.setItem(name, text);
    return 1;
  } catch (e) {
  }
  try {
    window.localStorage.removeItem(UTF8ToString(analyticsKey));
    window.localStorage.setItem(name, text);
    return 1;
  } catch (e) {
    return 0;
  }
});

// Counts the other tabs' changes to `key` (or their clearing of the store).
EM_JS(void, jr_storage_watch, (const char* key), {
  var name = UTF8ToString(key);
  Module.jrStoreChanges = 0;
  window.addEventListener('storage', function(event) {
    if (event.key === null || event.key === name) Module.jrStoreChanges++;
  });
});

EM_JS(int, jr_storage_changes, (), { return Module.jrStoreChanges | 0; });

EM_JS(void, jr_storage_remove, (const char* key), {
  try {
    window.localStorage.removeItem(UTF8ToString(key));
  } catch (e) {
  }
});

// One analytics line to the console and to the end of the bounded list; a
// list that is not an array of lines starts again. The list keeps at most
// `kept` lines and `keptBytes` characters, and when the quota is short it
// gives way (the oldest half goes, then the whole list) rather than take
// room that progress may need.
EM_JS(void, jr_analytics_line, (const char* key, const char* line, int kept, int keptBytes), {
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
    var size = JSON.stringify(lines).length;
    while (lines.length > 1 && size > keptBytes) {
      size -= JSON.stringify(lines[0]).length + 1;
      lines.shift();
    }
    while (lines.length > 0) {
      try {
        storage.setItem(name, JSON.stringify(lines));
        return;
      } catch (e) {
        lines.splice(0, Math.ceil(lines.length / 2));
      }
    }
    storage.removeItem(name);
  } catch (e) {
  }
});

bool readItem(const std::string& key, std::string& out) {
  int length = 0;
  std::unique_ptr<char, decltype(&std::free)> text(jr_storage_get(key.c_str(), &length), &std::free);
  if (!text) return false;
  out.assign(text.get(), static_cast<std::size_t>(length));
  return true;
}

bool writeItem(const std::string& key, const std::string& text) {
  return jr_storage_set(key.c_str(), text.data(), static_cast<int>(text.size())) != 0;
}

class LocalStoragePrefs final : public PrefsBackend {
 public:
  LocalStoragePrefs() { jr_storage_watch(kPrefsKey); }

  std::string load() override {
    std::string text;
    if (!readItem(kPrefsKey, text)) return {};
    if (text.size() <= kMaxPrefsBytes) return text;
    // As with an oversized file: not a store we wrote, kept aside unread.
    const std::string where = setAside(text);
    if (where.empty()) {
      // No room for a copy: the value stays as it is, and nothing replaces it.
      writable_ = false;
      Log::warn("prefs", std::string(kPrefsKey) + " is larger than 1 MB and there is no room to keep a copy of "
                         "it; it is left untouched and the game plays from defaults in memory for this visit");
      return {};
    }
    Log::warn("prefs", std::string(kPrefsKey) + " is larger than 1 MB; moved it to " + where +
                           "; starting from defaults");
    return {};
  }

  bool save(const std::string& text) override {
    return jr_storage_set_before_analytics(kPrefsKey, text.data(), static_cast<int>(text.size()), kAnalyticsKey) != 0;
  }

  std::string version() override { return std::to_string(jr_storage_changes()); }
  bool writable() override { return writable_; }

  // Copies the text to jellyrun.prefs.corrupt-<time> and removes the original.
  std::string setAside(const std::string& text) override {
    const std::string base =
        std::string(kPrefsKey) + ".corrupt-" + std::to_string(static_cast<long long>(std::time(nullptr)));
    std::string target = base, existing;
    for (int n = 1; readItem(target, existing) && n < 1000; ++n) target = base + "-" + std::to_string(n);
    if (!writeItem(target, text)) return {};
    jr_storage_remove(kPrefsKey);
    return "localStorage " + target;
  }

 private:
  bool writable_ = true;
};

void sendAnalyticsLine(const std::string& line) {
  jr_analytics_line(kAnalyticsKey, line.c_str(), kAnalyticsLinesKept, kAnalyticsBytesKept);
}

}  // namespace

void useBrowserStorage() {
  PlayerPrefs::useBackend(std::make_unique<LocalStoragePrefs>(), std::string("localStorage ") + kPrefsKey);
  setAnalyticsLineSink(sendAnalyticsLine);
}

}  // namespace engine::web
