// The analytics service and the publisher's kit as local services: each
// event becomes one JSON line, appended to <data dir>/analytics.jsonl or
// handed to a line sink (the browser build). Events are rare (a few per run),
// so the file is opened for each line, which also means a crash loses none.
#include "platform/analytics.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "platform/log.h"

namespace engine {

namespace {

using ordered_json = nlohmann::ordered_json;

struct AnalyticsState {
  bool serviceInitialized = false;
  bool publisherInitialized = false;
  std::vector<ProgressionEvent> events;
  std::string directory;
  void (*sink)(const std::string&) = nullptr;
  bool warnedUnwritable = false;
};

AnalyticsState& state() {
  static AnalyticsState s;
  return s;
}

// Appends one whole line or nothing: a write cut short (a full disk) is
// taken back, so the next line never starts in the middle of this one. The
// log must be a regular file: a link planted at its name is not followed and
// a FIFO is not waited on. On failure errno says why.
bool appendLine(const std::string& dir, const std::string& line) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  std::string path = dir + "/analytics.jsonl";
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  struct stat st;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    errno = EINVAL;
    return false;
  }
  const std::string text = line + '\n';
  size_t written = 0;
  while (written < text.size()) {
    ssize_t n = ::write(fd, text.data() + written, text.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = ENOSPC;
      const int why = errno;
      // Take back the part that was written; the error that matters is `why`.
      [[maybe_unused]] const int undone = written > 0 ? ::ftruncate(fd, st.st_size) : 0;
      ::close(fd);
      errno = why;
      return false;
    }
    written += static_cast<size_t>(n);
  }
  if (::close(fd) != 0) return false;
  return true;
}

void emit(const ordered_json& event) {
  std::string line = event.dump(-1, ' ', false, ordered_json::error_handler_t::replace);
  AnalyticsState& s = state();
  if (s.sink) {
    s.sink(line);
    return;
  }
  if (s.directory.empty()) return;
  if (appendLine(s.directory, line) || s.warnedUnwritable) return;
  const int why = errno;
  s.warnedUnwritable = true;
  Log::warn("analytics", "cannot append to " + s.directory + "/analytics.jsonl (" +
                             (why == EINVAL ? std::string("not a regular file") : std::strerror(why)) +
                             "); events are kept in memory only");
}

void publisherEvent(const char* name, int level, int score) {
  emit(ordered_json{{"service", "publisher"}, {"event", name}, {"level", level}, {"score", score}});
}

}  // namespace

void AnalyticsService::initialize() { state().serviceInitialized = true; }

bool AnalyticsService::initialized() { return state().serviceInitialized; }

void AnalyticsService::progression(const std::string& status, const std::string& name1,
                                   const std::string& name2, const std::string& name3,
                                   std::optional<int> score) {
  state().events.push_back({status, {name1, name2, name3}, score});
  ordered_json line{{"service", "progression"}, {"status", status}, {"names", {name1, name2, name3}}};
  if (score) line["score"] = *score;
  emit(line);
}

const std::vector<ProgressionEvent>& AnalyticsService::events() { return state().events; }

void PublisherAnalytics::initialize() { state().publisherInitialized = true; }

void PublisherAnalytics::levelStarted(int level, int score) { publisherEvent("level_started", level, score); }

void PublisherAnalytics::levelCompleted(int level, int score) { publisherEvent("level_completed", level, score); }

void PublisherAnalytics::levelFailed(int level, int score) { publisherEvent("level_failed", level, score); }

void setAnalyticsDirectory(const std::string& dir) {
  state().directory = dir;
  state().warnedUnwritable = false;
}

void setAnalyticsLineSink(void (*sink)(const std::string& line)) { state().sink = sink; }

void resetAnalytics() { state() = AnalyticsState{}; }

}  // namespace engine
