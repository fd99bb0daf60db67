// Inside the saved-key store: the detailed parser and the file backend.
// Code outside the store uses prefs.h.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/prefs.h"

namespace engine {

// A saved text larger than this is not a store we wrote: it is set aside unread.
inline constexpr std::size_t kMaxPrefsBytes = 1 << 20;

struct PrefsParseResult {
  bool ok = false;
  std::string error;                 // why the text is not a store (when !ok)
  std::vector<std::string> dropped;  // "int.level"-style names of values skipped for their type
};

// Parses prefs.json text. A value of the wrong type inside a map is skipped
// and named in `dropped`; anything else unexpected fails the whole text.
PrefsParseResult parsePrefsDetailed(std::string_view text, PrefsData& out);

// The store's text, never larger than `limit`: when it would be, the largest
// values are taken out of `data` first and named ("string.pad") in `dropped`.
std::string serializePrefsWithin(PrefsData& data, std::size_t limit, std::vector<std::string>& dropped);

// Keeps the store in <dir>/prefs.json, replacing it atomically on every save.
class FilePrefsBackend : public PrefsBackend {
 public:
  explicit FilePrefsBackend(std::string dir);

  std::string load() override;
  bool save(const std::string& text) override;
  std::string setAside(const std::string& text) override;
  PrefsLock lock(int waitMs) override;
  std::string lockProblem() override { return lockProblem_; }
  void unlock() override;
  std::string version() override;
  bool writable() override { return writable_; }

  const std::string& path() const { return path_; }
  // False when the directory could not be created.
  bool directoryReady() const { return directoryReady_; }

 private:
  void removeStaleTemporaries();

  std::string dir_;
  std::string path_;
  bool directoryReady_ = false;
  int lockFd_ = -1;
  std::string lockProblem_;
  bool writable_ = true;
};

// How long each try of the save at exit waits for another copy to let go of
// the lock (the frames' saves never wait): 20 tries, about 2 s in all.
inline constexpr int kPrefsLockRetryMs = 100;

}  // namespace engine
