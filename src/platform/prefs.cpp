// The saved-key store: three typed maps in memory (the view every read sees),
// the changes made since the last save, and a backend (a file, the browser's
// store, or nothing) that the changes are merged into at each save.
//
// The view is always "the stored values as last read or written, with this
// copy's unsaved changes on top". A save re-reads the newest stored values
// under the backend's lock, replays the unsaved changes onto them, writes the
// result in one piece and makes it the new view. A save that fails keeps the
// values it read as the stored ones and the changes as unsaved, so the next
// save replays each change once onto what is really stored: a gain of coins
// is never counted twice.
#include "platform/prefs.h"

#include <cmath>
#include <utility>
#include <vector>

#include "platform/log.h"
#include "platform/prefs_detail.h"

namespace engine {

namespace {

struct Store {
  PrefsData data;                         // what reads see
  PrefsData stored;                       // the backend's values as last read or written
  std::vector<PrefsChange> unsaved;       // changes not yet on the backend, in order
  std::unique_ptr<PrefsBackend> backend;  // null: memory only
  std::string location;                   // for log lines
  std::string knownVersion;               // the backend's version when last read or written
  bool failedSinceChange = false;         // the last save failed and nothing changed since
  PrefsLock lastRefusal = PrefsLock::Held;  // why the last save was put off (Busy or Unavailable)
  bool warnedUnsaved = false;
  bool warnedLock = false;
  bool warnedNoLocks = false;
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

// Stops writing to the backend for this run: what it holds is left alone.
void keepToMemory() {
  Store& s = store();
  s.backend.reset();
  s.unsaved.clear();
}

enum class ReadResult { Read, Empty, Refused };

// Reads and parses the backend's text into `out`. Text that is not a store
// is set aside (and the store goes to memory only if it cannot be).
ReadResult readBackend(PrefsData& out) {
  Store& s = store();
  std::string text = s.backend->load();
  if (!s.backend->writable()) {
    s.warnedUnsaved = true;  // the backend said why
    keepToMemory();
    return ReadResult::Refused;
  }
  if (text.empty()) return ReadResult::Empty;
  PrefsData data;
  PrefsParseResult result = parsePrefsDetailed(text, data);
  if (!result.ok) {
    std::string where = s.backend->setAside(text);
    if (where.empty()) {
      Log::warn("prefs", s.location + ": not a valid store (" + result.error +
                             "); could not keep a copy of it, so it is left untouched and the game "
                             "plays from defaults in memory for this run");
      s.warnedUnsaved = true;
      keepToMemory();
    } else {
      Log::warn("prefs", s.location + ": not a valid store (" + result.error + "); moved it to " + where +
                             "; starting from defaults");
    }
    return ReadResult::Refused;
  }
  if (!result.dropped.empty())
    Log::warn("prefs", s.location + ": ignored values of the wrong type: " + joinNames(result.dropped));
  out = std::move(data);
  return ReadResult::Read;
}

// The view: the newest stored values with the unsaved changes on top.
void rebuildView() {
  Store& s = store();
  s.data = s.stored;
  for (const PrefsChange& change : s.unsaved) change(s.data);
}

// Replaces the store with what the backend holds.
void adopt(std::unique_ptr<PrefsBackend> backend, std::string location) {
  PlayerPrefs::Save();  // changes made on the old backend stay there
  Store& s = store();
  s = Store{};
  s.backend = std::move(backend);
  s.location = std::move(location);
  if (!s.backend) return;
  s.knownVersion = s.backend->version();
  readBackend(s.stored);
  rebuildView();
}

template <class Map>
void eraseKey(Map& map, std::string_view key) {
  if (auto it = map.find(key); it != map.end()) map.erase(it);
}

template <class Map, class Value>
void setIn(PrefsData& d, Map PrefsData::*map, std::string_view key, Value value) {
  eraseKey(d.ints, key);
  eraseKey(d.floats, key);
  eraseKey(d.strings, key);
  (d.*map).emplace(std::string(key), std::move(value));
}

template <class Map, class Value>
Value getIn(const Map& map, std::string_view key, Value defaultValue) {
  auto it = map.find(key);
  return it == map.end() ? defaultValue : it->second;
}

}  // namespace

void PrefsData::setInt(std::string_view key, int value) { setIn(*this, &PrefsData::ints, key, value); }
void PrefsData::setFloat(std::string_view key, float value) { setIn(*this, &PrefsData::floats, key, value); }
void PrefsData::setString(std::string_view key, std::string value) {
  setIn(*this, &PrefsData::strings, key, std::move(value));
}
int PrefsData::intOr(std::string_view key, int defaultValue) const { return getIn(ints, key, defaultValue); }
float PrefsData::floatOr(std::string_view key, float defaultValue) const {
  return getIn(floats, key, defaultValue);
}
std::string PrefsData::stringOr(std::string_view key, std::string_view defaultValue) const {
  auto it = strings.find(key);
  return it == strings.end() ? std::string(defaultValue) : it->second;
}

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) { return store().data.intOr(key, defaultValue); }

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
  return store().data.floatOr(key, defaultValue);
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
  return store().data.stringOr(key, defaultValue);
}

void PlayerPrefs::Change(PrefsChange change) {
  Store& s = store();
  change(s.data);
  s.failedSinceChange = false;
  if (s.backend) s.unsaved.push_back(std::move(change));
}

void PlayerPrefs::SetInt(std::string_view key, int value) {
  Change([key = std::string(key), value](PrefsData& d) { d.setInt(key, value); });
}

void PlayerPrefs::SetFloat(std::string_view key, float value) {
  if (!std::isfinite(value))
    Log::warn("prefs", std::string(1, '"').append(key).append("\" is not a finite number; it is kept for this run only"));
  Change([key = std::string(key), value](PrefsData& d) { d.setFloat(key, value); });
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
  Change([key = std::string(key), value = std::string(value)](PrefsData& d) { d.setString(key, value); });
}

bool PlayerPrefs::HasKey(std::string_view key) {
  const PrefsData& d = store().data;
  return d.ints.count(key) || d.floats.count(key) || d.strings.count(key);
}

namespace {

// Takes the backend's lock for one save; false when the save is put off.
bool takeLock(Store& s, int waitMs) {
  const PrefsLock got = s.backend->lock(waitMs);
  switch (got) {
    case PrefsLock::Held:
      return true;
    case PrefsLock::Unsupported:
      if (!s.warnedNoLocks) {
        s.warnedNoLocks = true;
        Log::warn("prefs", s.location + ": locks are not supported here; saving without one, so two copies of "
                                        "the game at once are not safe on this store");
      }
      return true;
    case PrefsLock::Busy:
      // Another copy is saving. Written now, this save could replace that
      // one with values read before it: a lost completion.
      if (!s.warnedLock) {
        s.warnedLock = true;
        Log::warn("prefs", s.location + ": another copy of the game holds the store's lock; saving when it lets go");
      }
      break;
    case PrefsLock::Unavailable:
      // Never written unlocked for want of a file handle: another copy may
      // be saving right now.
      if (!s.warnedLock) {
        s.warnedLock = true;
        Log::warn("prefs", s.location + ": cannot take the store's lock (" + s.backend->lockProblem() +
                               "); saving when it can be taken");
      }
      break;
  }
  s.lastRefusal = got;
  return false;
}

// One try at writing the unsaved changes, waiting up to `lockWaitMs` for the
// lock; the changes stay unsaved when the lock is not had or the write fails.
void trySave(int lockWaitMs) {
  Store& s = store();
  // A save that failed (an unwritable directory) is tried again only once
  // something new is to be saved, not every frame.
  if (!s.backend || s.unsaved.empty() || s.failedSinceChange) return;
  if (!takeLock(s, lockWaitMs)) return;  // the changes go with a later save

  PrefsData newest;
  ReadResult read = readBackend(newest);
  if (!s.backend) return;  // the stored text is to be left alone
  // A store that vanished or was refused since: this copy's last stored
  // values are the best base there is.
  PrefsData base = read == ReadResult::Read ? std::move(newest) : s.stored;
  PrefsData merged = base;
  for (const PrefsChange& change : s.unsaved) change(merged);

  std::vector<std::string> dropped;
  const std::string text = serializePrefsWithin(merged, kMaxPrefsBytes, dropped);
  if (!dropped.empty())
    Log::warn("prefs", s.location + ": the store would be larger than the reader accepts; left out " +
                           joinNames(dropped));
  const bool saved = s.backend->save(text);
  if (saved) s.knownVersion = s.backend->version();
  s.backend->unlock();

  if (saved) {
    s.stored = std::move(merged);
    s.unsaved.clear();
  } else {
    // What is stored is still `base`; the changes are applied to it again,
    // once, by the next save.
    s.stored = std::move(base);
    s.failedSinceChange = true;
    warnUnsavedOnce("cannot write " + s.location);
  }
  rebuildView();
}

}  // namespace

// A frame never waits for the lock: one try, and a held lock keeps the
// changes for the end of a later frame.
void PlayerPrefs::Save() { trySave(0); }

bool PlayerPrefs::HasUnsavedChanges() { return !store().unsaved.empty(); }

void PlayerPrefs::SaveAtExit(int tries) {
  Store& s = store();
  // The last chance for changes a failed write kept: the disk may have room now.
  s.failedSinceChange = false;
  for (int i = 0; i < tries && !s.unsaved.empty() && !s.failedSinceChange; ++i) trySave(kPrefsLockRetryMs);
  if (s.unsaved.empty() || s.failedSinceChange) return;  // saved, or the failed write has said so
  const std::string lost = std::to_string(s.unsaved.size()) + " change(s) of this copy are not saved";
  if (s.lastRefusal == PrefsLock::Unavailable)
    Log::warn("prefs", s.location + ": could not take the store's lock (" + s.backend->lockProblem() + "); " + lost);
  else
    Log::warn("prefs", s.location + ": another copy of the game kept the store's lock; " + lost);
}

bool PlayerPrefs::ReloadIfChanged() {
  Store& s = store();
  if (!s.backend) return false;
  std::string version = s.backend->version();
  if (version.empty() || version == s.knownVersion) return false;
  s.knownVersion = std::move(version);
  PrefsData newest;
  if (readBackend(newest) != ReadResult::Read) return false;
  const PrefsData before = s.data;
  s.stored = std::move(newest);
  rebuildView();
  return !(s.data == before);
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
