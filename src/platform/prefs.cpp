// The saved-key store: three typed maps in memory, written through to a
// backend (a file, the browser's store, or nothing) after every change.
//
// A key holds one value: setting it under one type removes it from the other
// maps, so reading it under another type gives that read's default.
#include "platform/prefs.h"

#include <cmath>
#include <utility>

#include "platform/log.h"
#include "platform/prefs_detail.h"

namespace engine {

namespace {

struct Store {
  PrefsData data;
  std::unique_ptr<PrefsBackend> backend;  // null: memory only
  std::string location;                   // for log lines
  bool warnedUnsaved = false;
};

Store& store() {
  static Store s;
  return s;
}

std::string joinNames(const std::vector<std::string>& names) {
  constexpr size_t kShown = 8;
  std::string out;
  for (size_t i = 0; i < names.size() && i < kShown; ++i) {
    if (i) out += ", ";
    out += names[i];
  }
  if (names.size() > kShown) out += ", ... (" + std::to_string(names.size()) + " in all)";
  return out;
}

void warnUnsavedOnce(std::string_view what) {
  Store& s = store();
  if (s.warnedUnsaved) return;
  s.warnedUnsaved = true;
  Log::warn("prefs", std::string(what) + "; keeping the saved keys in memory for this run");
}

void save() {
  Store& s = store();
  if (!s.backend) return;
  if (!s.backend->save(serializePrefs(s.data))) warnUnsavedOnce("cannot write " + s.location);
}

// Replaces the store with what the backend holds.
void adopt(std::unique_ptr<PrefsBackend> backend, std::string location) {
  Store& s = store();
  s.data = {};
  s.backend = std::move(backend);
  s.location = std::move(location);
  s.warnedUnsaved = false;
  if (!s.backend) return;

  std::string text = s.backend->load();
  if (text.empty()) return;  // nothing saved yet
  PrefsData data;
  PrefsParseResult result = parsePrefsDetailed(text, data);
  if (!result.ok) {
    std::string where = s.backend->setAside(text);
    Log::warn("prefs", s.location + ": not a valid store (" + result.error + "); " +
                           (where.empty() ? "could not move it aside" : "moved it to " + where) +
                           "; starting from defaults");
    return;
  }
  if (!result.dropped.empty())
    Log::warn("prefs", s.location + ": ignored values of the wrong type: " + joinNames(result.dropped));
  s.data = std::move(data);
}

template <class Map>
void eraseKey(Map& map, std::string_view key) {
  if (auto it = map.find(key); it != map.end()) map.erase(it);
}

template <class Map, class Value>
void setValue(Map& map, std::string_view key, Value value) {
  PrefsData& d = store().data;
  eraseKey(d.ints, key);
  eraseKey(d.floats, key);
  eraseKey(d.strings, key);
  map.emplace(std::string(key), std::move(value));
  save();
}

}  // namespace

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
  const auto& m = store().data.ints;
  auto it = m.find(key);
  return it == m.end() ? defaultValue : it->second;
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
  const auto& m = store().data.floats;
  auto it = m.find(key);
  return it == m.end() ? defaultValue : it->second;
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
  const auto& m = store().data.strings;
  auto it = m.find(key);
  return it == m.end() ? std::string(defaultValue) : it->second;
}

void PlayerPrefs::SetInt(std::string_view key, int value) { setValue(store().data.ints, key, value); }

void PlayerPrefs::SetFloat(std::string_view key, float value) {
  if (!std::isfinite(value))
    Log::warn("prefs", "\"" + std::string(key) + "\" is not a finite number; it is kept for this run only");
  setValue(store().data.floats, key, value);
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
  setValue(store().data.strings, key, std::string(value));
}

bool PlayerPrefs::HasKey(std::string_view key) {
  const PrefsData& d = store().data;
  return d.ints.count(key) || d.floats.count(key) || d.strings.count(key);
}

void PlayerPrefs::openDirectory(const std::string& dir) {
  auto backend = std::make_unique<FilePrefsBackend>(dir);
  bool ready = backend->directoryReady();
  std::string location = backend->path();
  adopt(std::move(backend), location);
  if (!ready) warnUnsavedOnce("cannot create the directory " + dir);
}

void PlayerPrefs::useBackend(std::unique_ptr<PrefsBackend> backend, std::string location) {
  adopt(std::move(backend), std::move(location));
}

void PlayerPrefs::useMemory() { adopt(nullptr, "memory"); }

std::string PlayerPrefs::serialize() { return serializePrefs(store().data); }

}  // namespace engine
