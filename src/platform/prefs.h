// The persistent key-value store: integers, floats and strings under string
// keys. Reading a key under another type than it was stored with, or a key
// never written, gives the default.
//
// On disk: <dir>/prefs.json, {"int":{...},"float":{...},"string":{...}}.
//
// Changes take effect in memory at once and are collected until Save(),
// which the engine calls at the end of every frame and at exit: everything a
// frame changed reaches the disk in one atomic replace (temporary file,
// fsync, rename), so a kill can only leave a state the game had at the end
// of some frame. A save merges: under a lock shared by every copy of the game
// on the same store it re-reads the newest stored values and applies only
// this copy's changes onto them, in order, so keys another copy wrote and
// this one did not are kept. Each change reaches the stored values exactly
// once, however many saves fail before one succeeds.
//
// A frame never waits for the lock: it tries it once, and while another copy
// holds it the changes wait for a later frame. Only the save at exit waits
// (about 2 s). Where the file system has no locks, saves go on without one,
// with one warning.
//
// A file that cannot be parsed is moved aside (prefs.json.corrupt-<time>) and
// the store starts empty, saying so once in the log; if it cannot be moved
// aside it is left untouched and the store plays from memory only. If the
// directory cannot be written the store keeps its values in memory and warns
// once.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

struct PrefsData;

// What a try for the store's lock came to.
enum class PrefsLock {
  Held,         // this copy holds it until unlock()
  Busy,         // another copy holds it: try again later
  Unavailable,  // it could not be asked for now (no file handles left, ...): try again later
  Unsupported,  // the file system has no locks: saves go on without
};

// Where the store keeps its values; the web build uses the browser's store.
class PrefsBackend {
 public:
  virtual ~PrefsBackend() = default;
  // Returns the saved text, or empty when nothing is saved.
  virtual std::string load() = 0;
  // Saves the whole text; false if it could not be saved.
  virtual bool save(const std::string& text) = 0;
  // Keeps a text that could not be parsed aside; returns where, for the log,
  // or empty when no copy could be made (the text must then stay untouched).
  virtual std::string setAside(const std::string& text) = 0;
  // Holds other copies of the game off the store from a fresh load() to the
  // save() after it, waiting up to `waitMs` for a copy that holds it (0: one
  // try, as a frame does). Written without the lock, a save could replace
  // another copy's save with values read before it, so only Unsupported (a
  // place with no locks at all) lets the save go on without one.
  virtual PrefsLock lock(int /*waitMs*/) { return PrefsLock::Held; }
  // Why the last lock() was Unavailable, for the log.
  virtual std::string lockProblem() { return {}; }
  virtual void unlock() {}
  // Changes whenever the stored text may have changed (another copy saved).
  virtual std::string version() { return {}; }
  // False once load() found text it could neither read nor keep a copy of:
  // the store then leaves it untouched and plays from memory.
  virtual bool writable() { return true; }
};

// One change of the stored values. It is applied to the values in memory when
// made and again onto the newest stored values when saved, so it must read
// what it builds on from the data it is given (a gain adds onto the newest
// total, not onto the total this copy last saw).
using PrefsChange = std::function<void(PrefsData&)>;

class PlayerPrefs {
 public:
  static int GetInt(std::string_view key, int defaultValue = 0);
  static float GetFloat(std::string_view key, float defaultValue = 0);
  static std::string GetString(std::string_view key, std::string_view defaultValue = "");
  static void SetInt(std::string_view key, int value);
  static void SetFloat(std::string_view key, float value);
  static void SetString(std::string_view key, std::string_view value);
  static bool HasKey(std::string_view key);
  // Applies `change` now and saves it with the frame's other changes.
  static void Change(PrefsChange change);

  // Writes the changes made since the last save, merged onto the newest
  // stored values, in one replace. Called at the end of every frame and at
  // exit; call it where a change must reach the disk at once.
  static void Save();
  // True while changes of this copy wait for a save (one put off while
  // another copy held the store's lock, or one that failed).
  static bool HasUnsavedChanges();
  // The last save of a run: tried again while another copy holds the lock
  // (each try waits for it briefly, about 2 s in all), and once more after a
  // failed write (the disk may have room by now); if the changes still could
  // not be written, says so, naming how many are lost, instead of ending
  // quietly.
  static void SaveAtExit(int tries = 20);
  // Re-reads the stored values if another copy may have changed them (this
  // copy's unsaved changes stay on top); true when the values changed.
  static bool ReloadIfChanged();

  // Uses a prefs.json under `dir` (created if missing).
  static void openDirectory(const std::string& dir);
  // `location` names the backend's store in log lines.
  static void useBackend(std::unique_ptr<PrefsBackend> backend, std::string location = "the saved-key store");
  // Memory only (the default until a directory or backend is opened).
  static void useMemory();

  // The whole store as prefs.json text (for reports and tests).
  static std::string serialize();
};

// Parses prefs.json text into the three maps; false if it is not a valid store.
struct PrefsData {
  std::map<std::string, int, std::less<>> ints;
  std::map<std::string, float, std::less<>> floats;
  std::map<std::string, std::string, std::less<>> strings;

  // A key holds one value: setting it under one type removes it from the
  // other maps, so reading it under another type gives that read's default.
  void setInt(std::string_view key, int value);
  void setFloat(std::string_view key, float value);
  void setString(std::string_view key, std::string value);
  int intOr(std::string_view key, int defaultValue) const;
  float floatOr(std::string_view key, float defaultValue) const;
  std::string stringOr(std::string_view key, std::string_view defaultValue) const;
  bool operator==(const PrefsData&) const = default;
};
bool parsePrefs(std::string_view text, PrefsData& out);
// Compact prefs.json text. Values JSON cannot hold (non-finite floats) stay
// out of it.
std::string serializePrefs(const PrefsData& data);

}  // namespace engine
