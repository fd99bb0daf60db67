// The persistent key-value store: integers, floats and strings under string
// keys. Reading a key under another type than it was stored with, or a key
// never written, gives the default.
//
// On disk: <dir>/prefs.json, {"int":{...},"float":{...},"string":{...}}.
// Every write replaces the file atomically (temporary file, fsync, rename).
// A file that cannot be parsed is moved aside (prefs.json.corrupt-<time>) and
// the store starts empty, saying so once in the log. If the directory cannot
// be written the store keeps its values in memory and warns once.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

// Where the store keeps its values; the web build uses the browser's store.
class PrefsBackend {
 public:
  virtual ~PrefsBackend() = default;
  // Returns the saved text, or empty when nothing is saved.
  virtual std::string load() = 0;
  // Saves the whole text; false if it could not be saved.
  virtual bool save(const std::string& text) = 0;
  // Keeps a text that could not be parsed aside; returns where, for the log.
  virtual std::string setAside(const std::string& text) = 0;
};

class PlayerPrefs {
 public:
  static int GetInt(std::string_view key, int defaultValue = 0);
  static float GetFloat(std::string_view key, float defaultValue = 0);
  static std::string GetString(std::string_view key, std::string_view defaultValue = "");
  static void SetInt(std::string_view key, int value);
  static void SetFloat(std::string_view key, float value);
  static void SetString(std::string_view key, std::string_view value);
  static bool HasKey(std::string_view key);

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
};
bool parsePrefs(std::string_view text, PrefsData& out);
std::string serializePrefs(const PrefsData& data);

}  // namespace engine
